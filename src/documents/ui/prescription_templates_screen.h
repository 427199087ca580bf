#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <optional>

class QFrame;
class QLabel;
class QLineEdit;

namespace orvane {

class OverlayPanel;
class PictureButton;
class RecordGrid;
class Session;
class TemplateNameFrame;

// `F_ModOrd`: maintenance of the saved prescription templates (table Modeles). Names,
// observations and posologies are corrected, templates deleted and moved; moves stay on the
// screen until "Quitter", which writes Ordre 1..n. Templates are created, and their lines
// chosen, in the prescription editor only.
class PrescriptionTemplatesScreen : public QDialog {
    Q_OBJECT

public:
    PrescriptionTemplatesScreen(Session& session, QWidget* parent = nullptr);

    // The commands, as the pictures run them.
    void StartCorrection();
    void SaveCorrection();
    void CancelCorrection();
    void OpenLinePanel();
    void SaveLine();
    void CancelLine();
    void DeleteTemplate();
    // Moves the current template one place towards the end (+1) or the start (-1).
    void Move(int direction);
    void Quit();
    // Escape: leaves the line panel or the correction, otherwise quits as "Quitter" does.
    void reject() override;
    bool LinePanelShown() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The list of templates with its move pictures.
    QWidget* BuildTemplatePanel(QWidget* sides);
    // The name frame of the template shown, its lines and their commands.
    QWidget* BuildDetailPanel(QWidget* sides);
    // The panel that corrects one line's posology, over both side panels.
    void BuildLinePanel(QWidget* sides);
    // Reads the list again and shows the template numbered `show` (the first one when it is
    // not listed or not given).
    void FillTemplates(std::optional<int> show = std::nullopt);
    void ShowTemplate(int row);
    void ClearDetails();
    void CopyLine(int row);
    void SetCorrecting(bool on);

    Session& session_;
    bool moved_ = false;
    bool correcting_ = false;
    // The template whose lines are shown (0 when none) and what its boxes showed.
    int shownNum_ = 0;
    int lineCount_ = 0;
    QString shownName_;
    QString shownObs_;
    // Its row as read: a save over another desk's since is refused.
    QByteArray shownStamp_;

    QFrame* templatePanel_ = nullptr;
    RecordGrid* templates_ = nullptr;
    PictureButton* delete_ = nullptr;

    TemplateNameFrame* nameFrame_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* obs_ = nullptr;
    PictureButton* edit_ = nullptr;
    RecordGrid* lines_ = nullptr;
    PictureButton* editLine_ = nullptr;
    PictureButton* quit_ = nullptr;

    OverlayPanel* linePanel_ = nullptr;
    QLabel* drug_ = nullptr;
    QLineEdit* posology_ = nullptr;
};

}  // namespace orvane
