#pragma once

#include <QDialog>

#include "common/ui/csv_file_chooser.h"
#include "patients/patient_list_store.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace orvane {

class DateBox;
class OverlayPanel;
class PictureButton;
class RecordGrid;
class Session;

// `j_Client`: the registered patients, current files only at first (every patient when none
// is current, so that an archived file can still be found). The grid reads the ordered
// numbers of the whole list at once and the cells of the rows shown only. From it the user
// filters and sorts the list, corrects a patient's secondary data and archive flag, deletes a
// patient with the patient's consultations and documents, prints the list as shown through
// "SCM_List.RPT", and opens a patient's medical file ("ZOOM" or a double-click).
class PatientListScreen : public QDialog {
    Q_OBJECT

public:
    PatientListScreen(Session& session, QWidget* parent = nullptr);

    void Correct();
    void Delete();
    void Filter();
    void Print();
    // Saves the list as shown (its filter and order) as a CSV file chosen by the user.
    void Export();
    void Zoom();
    void SaveCorrection();
    void CancelCorrection();
    void ApplyFilter();
    void CancelFilter();
    // Escape leaves the open panel, or closes the screen.
    void reject() override;

    // The filter the list on screen was filled with.
    const PatientListFilter& ListFilter() const { return filter_; }
    // Where "Exporter" asks for the file; the desktop's dialog unless replaced.
    void SetCsvChooser(CsvFileChooser chooser) { chooseCsv_ = std::move(chooser); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildCorrectionPanel(QWidget* over);
    void BuildFilterPanel(QWidget* over);
    void LoadDiagnoses();
    // Reads the list of `filter` into the grid; false when the database refused.
    bool FillGrid(const QList<int>& nums);
    void MakeCurrent(int row);
    void ShowButtons(bool shown);
    void ShowSex(bool female);
    // Shows a corrected patient's line as stored.
    void ShowCorrected(const PatientListRow& stored);
    PatientListFilter PanelFilter() const;

    Session& session_;
    RecordGrid* grid_ = nullptr;
    PictureButton* buttons_[6] = {};
    PictureButton* export_ = nullptr;
    CsvFileChooser chooseCsv_ = ChooseCsvFile;
    PatientListFilter filter_;

    OverlayPanel* correctionPanel_ = nullptr;
    QLabel* cardLabel_ = nullptr;
    QLabel* nameLabel_ = nullptr;
    QLabel* firstNameLabel_ = nullptr;
    QLabel* spouseCaption_ = nullptr;
    QLineEdit* boxes_[9] = {};  // Text1(2) to Text1(8) at their indices; 0 and 1 unused
    DateBox* birthDate_ = nullptr;
    QRadioButton* male_ = nullptr;
    QRadioButton* female_ = nullptr;
    QRadioButton* archived_ = nullptr;
    QRadioButton* current_ = nullptr;
    QListWidget* diagnoses_ = nullptr;
    PictureButton* takeDiagnosis_ = nullptr;
    QWidget* chooser_ = nullptr;
    int correctedNum_ = 0;
    QByteArray correctedStamp_;

    OverlayPanel* filterPanel_ = nullptr;
    QRadioButton* sexOptions_[3] = {};
    QRadioButton* archiveOptions_[3] = {};
    QRadioButton* orderOptions_[3] = {};
};

}  // namespace orvane
