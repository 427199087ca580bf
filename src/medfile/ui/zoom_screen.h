#pragma once

#include <QDialog>
#include <array>
#include <optional>

#include "medfile/zoom_store.h"

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace orvane {

class PictureButton;
class Session;

// `F_ZOOM`: one entry of the patient's history in full, read only. The medical file hands
// over ZoomKind (a consultation, an analyses document or an archived prescription), ZoomRecordNum, the title
// in PassedText and, for a prescription, ZoomName, ZoomFirstName and ZoomBirthDate. An archived prescription
// can be printed again, with the patient's age at its date. An entry that no longer exists is reported and
// the screen closes at once.
class ZoomScreen : public QDialog {
    Q_OBJECT

public:
    ZoomScreen(Session& session, QWidget* parent = nullptr);

    // Returns at once, rejected, when the entry was not found.
    int exec() override;
    // The print picture: the archived prescription again, through "Ordonnce.RPT".
    void Reprint();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QHBoxLayout* BuildTitleRow();
    // The date, the comment, the diagnosis and the ten lines of the entry.
    void BuildEntry(QVBoxLayout* layout);
    // The age, the print picture and the header command of an archived prescription.
    QWidget* BuildPrescriptionBlock();
    // False when the entry could not be read (the user has been told).
    bool Load();
    void ShowEntry(const ZoomedEntry& entry);
    void ShowPrescription(const ArchivedPrescription& prescription);

    Session& session_;
    QLabel* title_ = nullptr;
    QLineEdit* date_ = nullptr;
    QLabel* commentCaption_ = nullptr;
    QLineEdit* comment_ = nullptr;
    QLabel* linesCaption_ = nullptr;
    std::array<QLabel*, 10> lines_{};
    QWidget* prescriptionBlock_ = nullptr;
    QLineEdit* age_ = nullptr;
    PictureButton* print_ = nullptr;
    QPushButton* header_ = nullptr;
    std::optional<ArchivedPrescription> prescription_;
    bool closed_ = false;
};

}  // namespace orvane
