#pragma once

#include <QDialog>
#include <QList>
#include <optional>

#include "prescriptions/prescription_store.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace orvane {

class DateBox;
class OverlayPanel;
class PictureButton;
class RecordGrid;
class Session;

// `F_Ordonn`: writes one prescription of at most ten lines (drug, number, posology) from the
// drug catalogue, typed by hand or imported from a template; prints it, saves it as a new
// template and, when opened from a consultation (PatientContext "OK"), archives it in the
// patient's history (Arch_Ordonce) for the patient CurrentNum.
class PrescriptionEditorScreen : public QDialog {
    Q_OBJECT

public:
    PrescriptionEditorScreen(Session& session, QWidget* parent = nullptr);

    // The lines as the prescription grid shows them, top to bottom.
    const QList<PrescriptionLine>& Lines() const { return lines_; }

    // Commands of the line panel and the prescription grid.
    void TakeDrug();
    void AddLine();
    void ClearLine();
    void EditLine();
    void DeleteLine();
    // Moves the current line one place down (+1) or up (-1).
    void MoveLine(int direction);

    // The overlying panels.
    void OpenFilter();
    void ApplyFilter();
    void OpenTemplates();
    void ImportTemplate();
    void CloseTemplates();
    void OpenSaveTemplate();
    void SaveTemplate();

    // "Enregistrer l'ordonnance" and "Imprimer".
    void Archive();
    void Print();

    // Escape closes the panel in front, or the editor when none is.
    void reject() override;

private:
    QGroupBox* BuildPatientPanel();
    QGroupBox* BuildDrugPanel();
    QWidget* BuildLinePanel();
    QGroupBox* BuildPrescriptionPanel();
    void BuildFilterPanel();
    void BuildTemplatePanel();
    void BuildSaveTemplatePanel();
    void Load();

    // Lists the drugs numbered `nums`, in that order; their cells are read a page at a time as
    // the grid shows them.
    void FillDrugGrid(const QList<int>& nums);
    void FillTemplates();
    void ShowTemplate(int row);
    // Shows lines_ in the prescription grid with `current` as the current line (none when out
    // of range).
    void ShowLines(int current);
    // The current line, -1 when no line is current.
    int CurrentLine() const;
    void RemoveCurrentLine();
    // True when some prescription line exists; otherwise tells the user.
    bool HasLines();
    void ShowSpouse();

    Session& session_;
    bool fromConsultation_ = false;

    // Patient panel.
    QGroupBox* patientPanel_ = nullptr;
    DateBox* date_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* firstName_ = nullptr;
    QLineEdit* age_ = nullptr;
    QRadioButton* male_ = nullptr;
    QRadioButton* female_ = nullptr;
    QLabel* spouseCaption_ = nullptr;
    QLineEdit* spouse_ = nullptr;
    PictureButton* archive_ = nullptr;
    PictureButton* print_ = nullptr;

    // Catalogue, line and prescription panels.
    QWidget* middle_ = nullptr;
    QGroupBox* drugPanel_ = nullptr;
    RecordGrid* drugGrid_ = nullptr;
    QWidget* linePanel_ = nullptr;
    QLineEdit* drug_ = nullptr;
    QLineEdit* posology_ = nullptr;
    QLineEdit* quantity_ = nullptr;
    PictureButton* add_ = nullptr;
    QGroupBox* prescriptionPanel_ = nullptr;
    RecordGrid* lineGrid_ = nullptr;

    // Filter panel.
    OverlayPanel* filterPanel_ = nullptr;
    QLineEdit* filterDenom_ = nullptr;
    QComboBox* filterCategory_ = nullptr;

    // Template panel and save-as-template panel.
    OverlayPanel* templatePanel_ = nullptr;
    RecordGrid* templateGrid_ = nullptr;
    RecordGrid* templateLineGrid_ = nullptr;
    OverlayPanel* savePanel_ = nullptr;
    QLineEdit* templateDenom_ = nullptr;
    QLineEdit* templateObs_ = nullptr;

    QList<PrescriptionLine> lines_;
    QList<DrugCategory> categories_;
    QList<TemplateSummary> templates_;
    std::optional<PrescriptionTemplate> shownTemplate_;
    bool fillingTemplates_ = false;
};

}  // namespace orvane
