#pragma once

#include <QDate>
#include <QDialog>
#include <QList>
#include <array>
#include <functional>
#include <optional>

#include "medfile/medical_file_store.h"
#include "shell/session_values.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;

namespace orvane {

class DateBox;
class FocusChain;
class MemoTab;
class OverlayPanel;
class PictureButton;
class RecordGrid;
class Session;

// `M_Patient`, "Dossier médical": one patient's identity, alert line, initial diagnosis and
// main observations, corrected in place and saved without a question when the screen is left,
// and the patient's history in four tabs. The patient is chosen through the screen's own
// search panel (by card number or by name, with a result list), or given by card number in
// PassedText (DialogResult 1; 2 is the read-only opening from the recap).
class MedicalFileScreen : public QDialog {
    Q_OBJECT

public:
    MedicalFileScreen(Session& session, QWidget* parent = nullptr);

    // The date the ages are counted on (today unless set).
    void SetToday(const QDate& today) { today_ = today; }

    // The commands, as their pictures run them.
    void Quit();
    void OpenSearch();
    void SearchByCard();
    // The opening on a given patient: by the card number handed over, else by CurrentNum.
    void OpenHandedPatient();
    // Shows the patient `find` returns, or says "Numéro inexistant".
    void ShowFound(const std::function<std::optional<PatientFile>()>& find);
    void SearchByName();
    void CloseSearchPanel();
    void OpenFoundPatient();
    void CloseResultPanel();
    void NewConsultation();
    // `doubleClick`: asked from the grid, which zooms also in the read-only opening.
    void Zoom(HistoryKind kind, bool doubleClick = false);
    void DeleteEntry(HistoryKind kind);

    bool PatientShown() const { return patient_.has_value(); }

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildIdentityBlock();
    QWidget* BuildSexRow(QWidget* block);
    // The diagnosis box, the drop-down list it swaps with and the two swap pictures.
    QWidget* BuildDiagnosisRow(QWidget* block);
    QWidget* BuildObservations(QWidget* block);
    QWidget* BuildHistoryTabs();
    // The search panel over the identity block: by card number, or by name in a second tab.
    void BuildSearchPanel();
    QWidget* BuildNameSearchPage();
    QWidget* BuildResultPanel();
    RecordGrid* HistoryGrid(HistoryKind kind) const;

    void LoadDiagnoses();
    void ShowPatientFile(const PatientFile& patient);
    void ShowAge();
    void ShowSpouse();
    void RememberShownValues();
    bool PatientFileChanged() const;
    // Saves when a patient is shown and the file changed; false when the save failed.
    bool SaveWhenChanged();
    void ReloadPatient();
    void ListHistory(HistoryKind kind);
    void ListAllHistory();
    void SwapDiagnosis(bool toList);
    void SetBoxesOpen(bool open);
    void HideSearchPanel();
    void SetActionsAvailable();
    QDate Today() const { return today_.isValid() ? today_ : QDate::currentDate(); }

    Session& session_;
    MedicalFileStore store_;
    DialogResultCode mode_ = DialogResultCode::None;
    QDate today_;

    // The patient cursor: the row of the patient shown, none while no patient is shown.
    std::optional<PatientFile> patient_;

    QWidget* mainArea_ = nullptr;
    QWidget* identity_ = nullptr;
    QLabel* carteLabel_ = nullptr;
    QLabel* nomLabel_ = nullptr;
    QLabel* prenomLabel_ = nullptr;
    QRadioButton* male_ = nullptr;
    QRadioButton* female_ = nullptr;
    QLabel* spouseCaption_ = nullptr;
    QLineEdit* spouse_ = nullptr;
    DateBox* birth_ = nullptr;
    QLabel* age_ = nullptr;
    QLineEdit* tel_ = nullptr;
    QLineEdit* adr_ = nullptr;
    QLineEdit* ville_ = nullptr;
    QLineEdit* diagnosis_ = nullptr;
    QComboBox* diagnosisList_ = nullptr;
    PictureButton* toList_ = nullptr;
    PictureButton* toBox_ = nullptr;
    QLineEdit* alert_ = nullptr;
    std::array<QLineEdit*, 10> observations_{};
    PictureButton* search_ = nullptr;
    PictureButton* quit_ = nullptr;

    // The diagnosis list: texts in the drop-down list, numbers at the same positions.
    QList<int> diagnosisNums_;
    // True once the user chose an entry of the list for the patient shown; until then a
    // diagnosis missing from the list is kept as stored.
    bool diagnosisChosen_ = false;

    QTabWidget* tabs_ = nullptr;
    RecordGrid* consultations_ = nullptr;
    RecordGrid* prescriptions_ = nullptr;
    RecordGrid* analyses_ = nullptr;
    MemoTab* memo_ = nullptr;
    QList<PictureButton*> actions_;  // the seven history actions of this screen
    QList<PictureButton*> zoomButtons_;
    PictureButton* newConsultation_ = nullptr;

    // What ShowPatientFile put in the 17 boxes, the sex and the five memo captions.
    QStringList shownTexts_;
    bool shownFemale_ = false;
    QStringList shownCaptions_;

    OverlayPanel* searchPanel_ = nullptr;
    QTabWidget* searchTabs_ = nullptr;
    QLineEdit* searchCard_ = nullptr;
    QLineEdit* searchNom_ = nullptr;
    QLineEdit* searchPrenom_ = nullptr;
    QButtonGroup* searchSex_ = nullptr;
    QButtonGroup* searchFiles_ = nullptr;

    QWidget* resultPanel_ = nullptr;
    RecordGrid* results_ = nullptr;

    FocusChain* identityChain_ = nullptr;
};

}  // namespace orvane
