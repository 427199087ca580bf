#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>
#include <array>
#include <optional>

#include "documents/document_kind.h"
#include "documents/document_store.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace orvane {

class DateBox;
class OverlayPanel;
class RecordGrid;
class Session;

// `F_Certif` and `F_Exam`: writes a free-text document of ten lines for one patient, a medical
// certificate (with the patient line between its first and second lines) or a request for
// analyses and examinations (under a title); lists the templates of its kind, copies one into
// the document and saves the document as a new template; prints through "Certif1.RPT" or
// "Exam1.RPT". Opened from a consultation (PatientContext), it starts on the patient handed
// over in SharedTexts. Nothing of the document itself is stored.
class DocumentEditorScreen : public QDialog {
    Q_OBJECT

public:
    DocumentEditorScreen(Session& session, DocumentKind kind, QWidget* parent = nullptr);

    DocumentKind Kind() const { return kind_; }
    // The patient line of a certificate as the screen shows it now: title, name, first name,
    // and " Epouse " + the spouse name while "Féminin" is chosen.
    QString PatientLine() const;

    // "Enregistrer": opens the save-as-template panel; its confirm and cancel.
    void OpenSaveTemplate();
    void SaveTemplate();
    void CancelSaveTemplate();
    // Copies the template shown below the list into the document's lines.
    void CopyTemplate();
    void Print();

    // Escape closes the save-as-template panel when it is shown, else leaves as "Quitter".
    void reject() override;

private:
    QGroupBox* BuildPatientPanel();
    void BuildPatientBoxes(QGroupBox* panel);
    void BuildCommands(QGroupBox* panel);
    QGroupBox* BuildDocumentPanel();
    QGroupBox* BuildTemplatePanel();
    void BuildSaveTemplatePanel();
    void ChainKeys();
    void Load();

    bool IsCertificate() const { return kind_ == DocumentKind::Certificate; }
    void FillTemplates();
    void ShowTemplate(int row);
    void ShowSpouse();
    void ComposePatientLine();
    // The typed lines, trimmed.
    QStringList TypedLines() const;
    // True when some line holds text; otherwise tells the user the document is blank.
    bool HasText();

    Session& session_;
    const DocumentKind kind_;

    // Patient panel.
    QGroupBox* patientPanel_ = nullptr;
    DateBox* date_ = nullptr;
    QComboBox* title_ = nullptr;  // certificate only
    QLineEdit* name_ = nullptr;
    QLineEdit* firstName_ = nullptr;
    QLineEdit* age_ = nullptr;
    QRadioButton* male_ = nullptr;
    QRadioButton* female_ = nullptr;
    QLabel* spouseCaption_ = nullptr;
    QLineEdit* spouse_ = nullptr;

    // Document panel.
    QGroupBox* documentPanel_ = nullptr;
    QLineEdit* documentTitle_ = nullptr;  // request only
    QLabel* patientLine_ = nullptr;       // certificate only
    std::array<QLineEdit*, DocumentStore::kLines> lines_{};

    // Template panel and save-as-template panel.
    QGroupBox* templatePanel_ = nullptr;
    RecordGrid* templateGrid_ = nullptr;
    std::array<QLineEdit*, DocumentStore::kLines> preview_{};
    OverlayPanel* savePanel_ = nullptr;
    QLineEdit* saveName_ = nullptr;
    QLineEdit* saveObservation_ = nullptr;  // request only

    QList<DocumentStore::Template> templates_;
    // The lines of the template shown in the preview; none when no template is shown.
    std::optional<QStringList> shownTemplate_;
    bool fillingTemplates_ = false;
};

}  // namespace orvane
