#pragma once

#include <QDialog>
#include <array>

class QComboBox;
class QLineEdit;
class QTabWidget;

namespace orvane {

class DateBox;
class PictureButton;
class Session;

// `Rapp`: records one consultation of the patient of the medical file (tab "Consultation",
// table Ordonnances) or one radiology or analyses document (tab "Radios / Analyses", table
// Exams). The patient comes from SharedTexts 1 to 5 and CurrentNum; each save closes the
// screen, so one opening writes at most one row.
class ConsultationReportScreen : public QDialog {
    Q_OBJECT

public:
    ConsultationReportScreen(Session& session, QWidget* parent = nullptr);

    // "Sauvegarde" of each tab.
    void SaveConsultation();
    void SaveDocument();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildHeader();
    QWidget* BuildConsultationTab();
    QWidget* BuildDocumentTab();
    PictureButton* DocumentButton(const QString& objectName, const QString& picture, const QString& caption,
                                  const QString& screen, QWidget* parent);
    void Load();
    // The checks shared by both saves, in order; false after telling the user.
    bool EntryComplete(const std::array<QLineEdit*, 10>& lines, const QString& emptyMessage);
    QString ClockNow() const;

    Session& session_;
    QLineEdit* name_ = nullptr;
    QLineEdit* firstName_ = nullptr;
    QLineEdit* age_ = nullptr;
    QLineEdit* sex_ = nullptr;
    DateBox* date_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QComboBox* diagnosis_ = nullptr;
    QLineEdit* comment_ = nullptr;
    std::array<QLineEdit*, 10> lines_{};
    QLineEdit* fee_ = nullptr;
    QLineEdit* documentComment_ = nullptr;
    std::array<QLineEdit*, 10> documentLines_{};
};

}  // namespace orvane
