#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <array>

#include "medfile/memo_store.h"

class QHBoxLayout;
class QLabel;
class QLineEdit;

namespace orvane {

class DateBox;
class MeasurementChart;
class OverlayPanel;
class PictureButton;
class RecordGrid;
class Session;

// The " Mémo" tab of the medical file: the patient's dated measurements under five captions
// that belong to the patient, and the panel that adds a memo or changes one. The medical
// file owns the captions' storage (TTR1..TTR5); the tab writes only table Memos.
class MemoTab : public QWidget {
    Q_OBJECT

public:
    // `overlayHost` is the area the memo panel covers (it holds the tab and already has its
    // parent); nothing under it responds while the panel is shown. The panel lives beside it,
    // in its parent.
    MemoTab(Session& session, QWidget* overlayHost, QWidget* parent = nullptr);
    ~MemoTab() override;

    // The captions of a patient who has none of his own.
    static QStringList DefaultCaptions();

    // The five caption boxes above the grid (missing entries are emptied).
    void SetCaptions(const QStringList& five);
    // The five captions as typed.
    QStringList Captions() const;
    // Lists the patient's memos; 0 shows an empty grid and leaves the actions without effect.
    void ListMemos(int patientNum);
    // The read-only medical file hides the three action pictures (their captions stay) and
    // the actions then do nothing.
    void SetActionsVisible(bool visible);

    // The actions, as the pictures run them.
    void NewMemo();
    void EditMemo();
    void DeleteMemo();
    // OK and cancel of the memo panel.
    void AcceptPanel();
    void CancelPanel();

    bool PanelShown() const;

    // "Courbe": shows the chart of the measurements beside the grid, or hides it.
    void ToggleChart();
    bool ChartShown() const;
    // Null until the chart is first shown.
    MeasurementChart* Chart() const { return chart_; }
    // The patient's name, printed under the chart's title.
    void SetPatientName(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class PanelMode { New, Modify };

    void BuildPanel(QWidget* overlayHost);
    void ShowPanel(PanelMode mode);
    bool HasMemos() const;
    // The box the panel's keyboard table moves to from `box` on `key`, or null.
    QWidget* PanelTarget(QObject* box, int key) const;
    QWidget* HeaderTarget(QObject* box, int key) const;
    // Hands the listed memos and the captions to the chart while it is shown.
    void RefreshChart();

    Session& session_;
    int patientNum_ = 0;
    bool actionsVisible_ = true;
    PanelMode mode_ = PanelMode::New;
    int editingNum_ = 0;       // the memo the panel changes
    QByteArray editingStamp_;  // that memo as listed, checked when it is saved

    std::array<QLineEdit*, 5> captions_{};
    RecordGrid* grid_ = nullptr;
    std::array<PictureButton*, 3> actions_{};  // Nouveau, Modifier, Supprimer
    PictureButton* chartButton_ = nullptr;
    QHBoxLayout* body_ = nullptr;  // the grid's column, then the chart
    MeasurementChart* chart_ = nullptr;
    QList<Memo> memos_;  // as listed in the grid
    QString patientName_;

    QPointer<OverlayPanel> panel_;
    QLabel* panelTitle_ = nullptr;
    DateBox* date_ = nullptr;
    std::array<QLineEdit*, 5> panelCaptions_{};
    std::array<QLineEdit*, 5> values_{};
};

}  // namespace orvane
