#pragma once

#include <QDialog>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace orvane {

class DateBox;
class OverlayPanel;
class PictureButton;
class Session;
struct PatientSearch;

// `Nouv_P`: registers a new patient and opens the patient's medical file. A search panel
// finds a patient who may already be registered, by name or by birth date, and opens that
// patient's file instead.
class NewPatientScreen : public QDialog {
    Q_OBJECT

public:
    NewPatientScreen(Session& session, QWidget* parent = nullptr);

    void Validate();
    void OpenDiagnoses();
    void OpenSearch();
    void CloseSearch();
    void SearchByName();
    void SearchByBirthDate();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The boxes and drop-down lists of the entry, in the main panel.
    void BuildEntryBoxes();
    // The captions, the layout and the commands of the main panel.
    void BuildEntryPanel();
    // The search panel over the main panel: by name or by birth date, for one sex.
    void BuildSearchPanel();
    QWidget* BuildSearchSexChoice();
    void LoadDiagnoses();
    void ResetEntry();
    void ChooseSex(int index);
    int SearchedSex() const;
    void RunSearch(const PatientSearch& selection);

    Session& session_;
    // Text1(0..7) in index order, then Text1(9) "Epouse".
    std::array<QLineEdit*, 8> boxes_{};
    DateBox* birthDate_ = nullptr;  // Text1(3)
    QLineEdit* spouse_ = nullptr;   // Text1(9)
    QLabel* spouseCaption_ = nullptr;
    QComboBox* sex_ = nullptr;        // Combo1
    QComboBox* diagnosis_ = nullptr;  // Combo2
    QWidget* main_ = nullptr;
    OverlayPanel* search_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    std::array<QLineEdit*, 3> searchBoxes_{};   // Text2(0..2)
    DateBox* searchDate_ = nullptr;             // Text2(2)
    std::array<QRadioButton*, 2> searchSex_{};  // Option1(0..1)
};

}  // namespace orvane
