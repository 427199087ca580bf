/*
 * Builds a modal dialog for one patient document of the given kind, with three panels side by side
 * (patient, document lines, templates) and an overlay panel for saving the document as a template,
 * which covers the patient and document panels while shown. The constructor builds the panels,
 * chains the keys, then Load fills the date and the template list and, in a patient context, the
 * patient boxes. Choosing a grid row reads that template's lines into read-only preview boxes and
 * keeps them in shownTemplate_, which CopyTemplate needs before copying the previews into the
 * document lines. The certificate's patient line is recomposed on every change of the patient
 * boxes. Print and SaveTemplate read the boxes at the moment they run.
 */
#include "documents/ui/document_editor_screen.h"

#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <numeric>

#include "common/guarded_action.h"
#include "common/messages.h"
#include "common/ui/date_box.h"
#include "common/ui/filtered_box.h"
#include "common/ui/focus_chain.h"
#include "common/ui/form_builder.h"
#include "common/ui/navigator.h"
#include "common/ui/overlay_panel.h"
#include "common/ui/picture_button.h"
#include "common/ui/record_grid.h"
#include "common/ui/screen_style.h"
#include "documents/document_printing.h"
#include "shell/screen_names.h"
#include "shell/session.h"

namespace orvane {
namespace {

// Typing limits of the boxes.
constexpr int kLineLength = 65;
// Typing limit of the name and first-name boxes.
constexpr int kNameLength = 25;
// Width of the caption column that CaptionRow sets before each box of the patient and save panels.
constexpr int kCaptionWidth = 70;

// Object names of the line and preview boxes, zero-based: for example, LineName("Text_Ligne", 3)
// gives "Text_Ligne_3".
QString LineName(const char* prefix, int i) {
    return QStringLiteral("%1_%2").arg(QLatin1String(prefix)).arg(i);
}

}  // namespace

// The order of steps matters: the save panel covers the patient, document and template panels, so
// it is built after them, and ChainKeys connects boxes that all the Build methods must already
// have made.
DocumentEditorScreen::DocumentEditorScreen(Session& session, DocumentKind kind, QWidget* parent)
    : QDialog(parent), session_(session), kind_(kind) {
    // Certificates and requests share this class, so the kind alone picks the screen name and the
    // title.
    setObjectName(IsCertificate() ? screens::kCertificates : screens::kExaminations);
    setWindowTitle(IsCertificate() ? QStringLiteral("Certificats divers")
                                   : QStringLiteral("Analyses et Examens Divers"));
    setModal(true);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(BuildPatientPanel());
    layout->addWidget(BuildDocumentPanel(), 1);
    layout->addWidget(BuildTemplatePanel());
    BuildSaveTemplatePanel();
    ChainKeys();

    // With a patient handed over, the name is already filled, so focus starts on the first
    // document line; otherwise it starts on the name box.
    Load();
    (session_.PatientContext ? lines_[0] : name_)->setFocus(Qt::OtherFocusReason);
    PrepareScreen(this);
}

// The identification button and the commands come after the stretch, so they sit at the bottom of
// the panel.
QGroupBox* DocumentEditorScreen::BuildPatientPanel() {
    patientPanel_ = new QGroupBox(QStringLiteral("Patient"), this);
    patientPanel_->setObjectName(QStringLiteral("Frame_Patient"));
    auto* layout = new QVBoxLayout(patientPanel_);
    BuildPatientBoxes(patientPanel_);
    layout->addStretch(1);

    auto* identification = new QPushButton(QStringLiteral("Identification"), patientPanel_);
    identification->setObjectName(QStringLiteral("Command_Identification"));
    identification->setAutoDefault(false);
    identification->setFocusPolicy(Qt::NoFocus);
    // The button is enabled only when the navigator has the identification screen.
    identification->setEnabled(session_.navigator->Has(screens::kIdentification));
    connect(identification, &QPushButton::clicked, this, [this] {
        // The check is repeated at click time, so Open is only called while the navigator has that
        // screen.
        if (session_.navigator->Has(screens::kIdentification))
            session_.navigator->Open(screens::kIdentification, this);
    });
    layout->addWidget(identification);
    BuildCommands(patientPanel_);
    return patientPanel_;
}

void DocumentEditorScreen::BuildPatientBoxes(QGroupBox* panel) {
    // The cast relies on BuildPatientPanel having given the panel its QVBoxLayout first.
    auto* layout = static_cast<QVBoxLayout*>(panel->layout());
    date_ = new DateBox(*session_.messages, panel);
    date_->setObjectName(QStringLiteral("Text_Date"));
    date_->SetRefusalMessage(QStringLiteral("Date incorrecte"));
    // The box fits the sample "00/00/00000" in the current font, plus 12 pixels.
    date_->setFixedWidth(date_->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
    QHBoxLayout* dateRow = CaptionRow(QStringLiteral("Date"), date_, kCaptionWidth);
    dateRow->addStretch(1);
    layout->addLayout(dateRow);
    // Only certificates get the title box. title_ stays null for requests, and PatientLine, Load
    // and ChainKeys check for that.
    if (IsCertificate()) {
        title_ = MakeListBox(QStringLiteral("Combo_Titre"), panel);
        title_->addItems({QStringLiteral("Monsieur"), QStringLiteral("Madame"),
                          QStringLiteral("Mademoiselle"), QStringLiteral("L'enfant")});
        layout->addLayout(CaptionRow(QStringLiteral("Titre"), title_, kCaptionWidth));
    }
    name_ = MakeBox(FilteredBox::Kind::Capitals, QStringLiteral("Text_Nom"), kNameLength, panel);
    firstName_ = MakeBox(FilteredBox::Kind::FirstCapital, QStringLiteral("Text_Prenom"), kNameLength, panel);
    // Age takes digits only, at most 3 of them.
    age_ = MakeBox(FilteredBox::Kind::Digits, QStringLiteral("Text_Age"), 3, panel);
    age_->setMaximumWidth(60);
    layout->addLayout(CaptionRow(QStringLiteral("Nom"), name_, kCaptionWidth));
    layout->addLayout(CaptionRow(QStringLiteral("Prénom"), firstName_, kCaptionWidth));
    QHBoxLayout* ageRow = CaptionRow(QStringLiteral("Age "), age_, kCaptionWidth);
    ageRow->addStretch(1);
    layout->addLayout(ageRow);

    male_ = new QRadioButton(QStringLiteral("Masculin"), panel);
    male_->setObjectName(QStringLiteral("Option_Masculin"));
    female_ = new QRadioButton(QStringLiteral("Féminin"), panel);
    female_->setObjectName(QStringLiteral("Option_Feminin"));
    // "Masculin" is the default, so the spouse box starts hidden once Load calls ShowSpouse.
    male_->setChecked(true);
    auto* sexes = new QHBoxLayout;
    sexes->addWidget(male_);
    sexes->addWidget(female_);
    sexes->addStretch(1);
    layout->addLayout(sexes);
    spouse_ = MakeBox(QStringLiteral("Text_Epouse"), 20, panel);
    // CaptionRow hands back its caption label through spouseCaption_, so the label can be named
    // and hidden with the box.
    layout->addLayout(CaptionRow(QStringLiteral("Epouse"), spouse_, kCaptionWidth, &spouseCaption_));
    spouseCaption_->setObjectName(QStringLiteral("Label_Epouse"));
    // toggled fires when "Féminin" is both checked and unchecked, so the spouse box follows both
    // changes.
    connect(female_, &QRadioButton::toggled, this, &DocumentEditorScreen::ShowSpouse);
}

// "Enregistrer" saves the document as a new template, not the document itself.
void DocumentEditorScreen::BuildCommands(QGroupBox* panel) {
    auto* save = MakePictureButton(QStringLiteral("Image_Enregistrer"), QStringLiteral("validate"),
                                   QStringLiteral("Enregistrer"), panel);
    auto* print = MakePictureButton(QStringLiteral("Image_Imprimer"), QStringLiteral("print"),
                                    QStringLiteral("Imprimer"), panel);
    auto* quit = MakePictureButton(QStringLiteral("Image_Quitter"), QStringLiteral("exit"),
                                   QStringLiteral("Quitter"), panel);
    save->setToolTip(QStringLiteral("Enregistrer comme modèle"));
    connect(save, &PictureButton::clicked, this, &DocumentEditorScreen::OpenSaveTemplate);
    connect(print, &PictureButton::clicked, this, &DocumentEditorScreen::Print);
    // done() bypasses the reject() override, so "Quitter" closes the dialog even while the save
    // panel is shown.
    connect(quit, &PictureButton::clicked, this, [this] { done(QDialog::Rejected); });
    static_cast<QVBoxLayout*>(panel->layout())->addLayout(ButtonRow({save, print, quit}));
}

QGroupBox* DocumentEditorScreen::BuildDocumentPanel() {
    documentPanel_ =
        new QGroupBox(IsCertificate() ? QStringLiteral("Certificat") : QStringLiteral("Demande . . ."), this);
    documentPanel_->setObjectName(QStringLiteral("Frame_Document"));
    auto* layout = new QVBoxLayout(documentPanel_);
    // Only requests get a title box. Its text starts with a space, and Print trims it.
    if (!IsCertificate()) {
        documentTitle_ = MakeBox(QStringLiteral("Text_Titre"), 40, documentPanel_);
        documentTitle_->setAlignment(Qt::AlignCenter);
        documentTitle_->setText(QStringLiteral(" Examen / Analyse"));
        layout->addWidget(documentTitle_);
    }
    // The lines are 55 average characters wide in the dialog's font.
    const int lineWidth = fontMetrics().averageCharWidth() * 55;
    for (int i = 0; i < DocumentStore::kLines; ++i) {
        lines_[i] = MakeBox(LineName("Text_Ligne", i), kLineLength, documentPanel_, lineWidth);
        layout->addWidget(lines_[i]);
        if (i == 0 && IsCertificate()) {
            patientLine_ = new QLabel(documentPanel_);
            patientLine_->setObjectName(QStringLiteral("Label_Patient"));
            layout->addWidget(patientLine_);
        }
    }
    layout->addStretch(1);
    return documentPanel_;
}

QGroupBox* DocumentEditorScreen::BuildTemplatePanel() {
    templatePanel_ = new QGroupBox(QStringLiteral("Modèles"), this);
    templatePanel_->setObjectName(QStringLiteral("Frame_Modeles"));
    auto* layout = new QVBoxLayout(templatePanel_);
    templateGrid_ = new RecordGrid(templatePanel_);
    templateGrid_->setObjectName(QStringLiteral("Grid1"));
    QStringList headers{QStringLiteral("N°"), QStringLiteral("Dénomination")};
    // The widths are grid units that UnitsToPixels converts. They sum to 3610 for certificates and
    // 5270 for requests.
    QList<int> widths{450, 3160};
    if (!IsCertificate()) {
        headers << QStringLiteral("Observation");
        widths << 1660;
    }
    templateGrid_->SetColumns(headers, widths);
    templateGrid_->SetCentred({0});
    const int units = std::accumulate(widths.begin(), widths.end(), 0);
    // The minimum width is the columns plus the vertical scroll bar plus the frame on both sides,
    // so every column shows without a horizontal scroll.
    templateGrid_->setMinimumWidth(templateGrid_->UnitsToPixels(units) +
                                   templateGrid_->verticalScrollBar()->sizeHint().width() +
                                   2 * templateGrid_->frameWidth());
    // While FillTemplates refills the grid, fillingTemplates_ mutes this handler and FillTemplates
    // shows the template itself. A row of -1 (no selection) is ignored.
    connect(templateGrid_, &RecordGrid::currentRowChanged, this, [this](int row) {
        if (!fillingTemplates_ && row >= 0) ShowTemplate(row);
    });
    layout->addWidget(templateGrid_, 1);

    // The previews are read-only and take focus only by click, so Tab skips them but their text
    // can still be selected.
    for (int i = 0; i < DocumentStore::kLines; ++i) {
        preview_[i] = MakeBox(LineName("Text_Modele", i), kLineLength, templatePanel_);
        preview_[i]->setReadOnly(true);
        preview_[i]->setFocusPolicy(Qt::ClickFocus);
        layout->addWidget(preview_[i]);
        // This label marks where the certificate's patient line will stand in a document made from
        // the template.
        if (i == 0 && IsCertificate()) {
            auto* stands = new QLabel(QStringLiteral("Titre, Nom, Prénom, âge"), templatePanel_);
            stands->setObjectName(QStringLiteral("Label_ModelePatient"));
            layout->addWidget(stands);
        }
    }
    auto* copy = MakePictureButton(QStringLiteral("Image_Copier"), QStringLiteral("arrow_up"), QString(),
                                   templatePanel_);
    copy->setToolTip(IsCertificate() ? QStringLiteral("Copier ce modèle dans le certificat")
                                     : QStringLiteral("Copier ce modèle dans la demande"));
    connect(copy, &PictureButton::clicked, this, &DocumentEditorScreen::CopyTemplate);
    layout->addLayout(ButtonRow({copy}));
    return templatePanel_;
}

void DocumentEditorScreen::BuildSaveTemplatePanel() {
    // The panel is placed over the template panel and covers the patient and document panels, so
    // only the save boxes stay usable while it is shown.
    savePanel_ = new OverlayPanel(templatePanel_, this);
    savePanel_->setObjectName(QStringLiteral("Panneau_Enregistrer"));
    savePanel_->SetFillCovered(false);
    savePanel_->AddCovered(patientPanel_);
    savePanel_->AddCovered(documentPanel_);
    auto* layout = new QVBoxLayout(savePanel_);
    layout->addWidget(PanelTitle(QStringLiteral("Enregistrer ce modèle"), savePanel_));
    saveName_ = MakeBox(QStringLiteral("Text_Denomination"), 40, savePanel_, 260);
    layout->addLayout(CaptionRow(QStringLiteral("Dénomination"), saveName_, 90));
    // Enter moves from the name to the observation (requests only). Enter in the last box of the
    // chain runs SaveTemplate.
    QList<QWidget*> chain{saveName_};
    if (!IsCertificate()) {
        saveObservation_ = MakeBox(QStringLiteral("Text_Observation"), 40, savePanel_);
        layout->addLayout(CaptionRow(QStringLiteral("Observation"), saveObservation_, 90));
        chain << saveObservation_;
    }
    auto* confirm = MakePictureButton(QStringLiteral("Image_Confirmer"), QStringLiteral("validate"),
                                      QString(), savePanel_);
    auto* cancel =
        MakePictureButton(QStringLiteral("Image_Annuler"), QStringLiteral("cancel"), QString(), savePanel_);
    confirm->setToolTip(QStringLiteral("Enregistrer"));
    cancel->setToolTip(QStringLiteral("Annuler"));
    connect(confirm, &PictureButton::clicked, this, &DocumentEditorScreen::SaveTemplate);
    connect(cancel, &PictureButton::clicked, this, &DocumentEditorScreen::CancelSaveTemplate);
    layout->addLayout(ButtonRow({confirm, cancel}));
    auto* keys = new FocusChain(chain, savePanel_);
    keys->SetLastAction([this] { SaveTemplate(); });
}

void DocumentEditorScreen::ChainKeys() {
    // Enter and Down go from box to box down to "Age "; Enter in "Age " and "Epouse" goes to
    // the first line.
    auto* patient = new FocusChain({date_, name_, firstName_, age_}, this);
    // Enter in the age and spouse boxes both jump to the first document line, skipping the sex
    // buttons.
    const auto toFirstLine = [this] { lines_[0]->setFocus(Qt::TabFocusReason); };
    patient->SetEnterAction(age_, toFirstLine);
    auto* spouse = new FocusChain({spouse_}, this);
    spouse->SetEnterAction(spouse_, toFirstLine);
    // The ten document lines form their own chain.
    new FocusChain(QList<QWidget*>(lines_.begin(), lines_.end()), this);

    // The patient line follows what the boxes show.
    for (QLineEdit* box : {name_, firstName_, age_, spouse_})
        connect(box, &QLineEdit::textChanged, this, &DocumentEditorScreen::ComposePatientLine);
    // Radio buttons that share a parent are exclusive, so "Féminin" toggles on every change of
    // sex.
    connect(female_, &QRadioButton::toggled, this, &DocumentEditorScreen::ComposePatientLine);
    // Only certificates have a title to follow.
    if (title_)
        connect(title_, &QComboBox::currentIndexChanged, this, &DocumentEditorScreen::ComposePatientLine);
}

void DocumentEditorScreen::Load() {
    // The date always starts as today, in dd/MM/yyyy form.
    date_->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    FillTemplates();
    // The title starts as "Monsieur", at index 0.
    if (title_) title_->setCurrentIndex(0);
    // Shared texts are trimmed before they are shown. A sexCode of 1 checks "Féminin"; any other
    // value checks "Masculin".
    if (session_.PatientContext) {
        ShowStored(name_, session_.SharedTexts.name.trimmed());
        ShowStored(firstName_, session_.SharedTexts.firstName.trimmed());
        ShowStored(age_, session_.SharedTexts.age.trimmed());
        (session_.SharedTexts.sexCode == 1 ? female_ : male_)->setChecked(true);
    }
    // These are called directly because checking "Masculin" when it is already checked emits no
    // signal, so neither the spouse box's visibility nor the patient line would otherwise be set.
    ShowSpouse();
    ComposePatientLine();
}

void DocumentEditorScreen::FillTemplates() {
    QList<DocumentStore::Template> templates;
    // If the read fails, templates stays empty, and the grid and preview are cleared.
    GuardedAction(*session_.messages,
                  [&] { templates = DocumentStore(*session_.PracticeDB, kind_).Templates(); });
    templates_ = templates;
    QList<QStringList> rows;
    QList<int> keys;
    for (const DocumentStore::Template& t : templates_) {
        // Request rows carry the observation for the grid's third column.
        rows.append(IsCertificate() ? QStringList{t.name} : QStringList{t.name, t.observation});
        keys.append(t.key);
    }
    // The flag mutes the row handler during the refill, and ShowTemplate is called once after it,
    // with -1 to clear the preview when there are no templates.
    fillingTemplates_ = true;
    templateGrid_->SetRows(rows, keys);
    if (!templates_.isEmpty()) templateGrid_->SetCurrentRow(0);
    fillingTemplates_ = false;
    ShowTemplate(templates_.isEmpty() ? -1 : 0);
}

void DocumentEditorScreen::ShowTemplate(int row) {
    // Everything is cleared first, so each early return leaves empty previews and no
    // shownTemplate_, and CopyTemplate then does nothing.
    shownTemplate_.reset();
    for (QLineEdit* box : preview_) box->clear();
    if (row < 0 || row >= templates_.size()) return;
    std::optional<QStringList> lines;
    if (!GuardedAction(*session_.messages, [&] {
            lines = DocumentStore(*session_.PracticeDB, kind_).TemplateLines(templates_.at(row).key);
        }))
        return;
    // No lines means no stored row has that template's key any more.
    if (!lines) {
        session_.messages->Inform(QStringLiteral("Modèle introuvable"), Messages::Icon::None, kTitleOrvane);
        return;
    }
    // value(i) gives an empty string past the end of the list, so a shorter list clears the
    // remaining previews.
    for (int i = 0; i < DocumentStore::kLines; ++i) ShowStored(preview_[i], lines->value(i));
    shownTemplate_ = std::move(lines);
}

void DocumentEditorScreen::CopyTemplate() {
    // With no template shown there is nothing to copy: the typed lines stay.
    if (!shownTemplate_) return;
    // All ten lines are overwritten, empty ones included, from the preview boxes rather than from
    // shownTemplate_.
    for (int i = 0; i < DocumentStore::kLines; ++i) ShowStored(lines_[i], preview_[i]->text());
}

void DocumentEditorScreen::ShowSpouse() {
    const bool woman = female_->isChecked();
    spouseCaption_->setVisible(woman);
    spouse_->setVisible(woman);
}

QString DocumentEditorScreen::PatientLine() const {
    // With no title box the result starts with a space, and an empty first name leaves a double
    // space: "Madame X Y" with a title, " X Y" without one.
    QString line = QStringLiteral("%1 %2 %3")
                       .arg(title_ ? title_->currentText() : QString(), name_->text().trimmed(),
                            firstName_->text().trimmed());
    const QString spouse = spouse_->text().trimmed();
    if (female_->isChecked() && !spouse.isEmpty()) line += QStringLiteral(" Epouse ") + spouse;
    return line;
}

void DocumentEditorScreen::ComposePatientLine() {
    if (patientLine_) patientLine_->setText(PatientLine());
}

// Always one entry per line box, in order. Empty boxes give empty strings, so each line keeps its
// position.
QStringList DocumentEditorScreen::TypedLines() const {
    QStringList typed;
    for (const QLineEdit* box : lines_) typed << box->text().trimmed();
    return typed;
}

bool DocumentEditorScreen::HasText() {
    for (const QString& line : TypedLines())
        if (!line.isEmpty()) return true;
    session_.messages->Inform(
        IsCertificate() ? QStringLiteral("Certficat vièrge ! ! !") : QStringLiteral("Demande vièrge ! ! !"),
        Messages::Icon::None, kTitleOrvane);
    return false;
}

// Both checks must pass before the panel opens. Its boxes are cleared on each opening.
void DocumentEditorScreen::OpenSaveTemplate() {
    // A date still being typed is checked as if the box were left.
    if (!date_->CheckDate() || !HasText()) return;
    saveName_->clear();
    if (saveObservation_) saveObservation_->clear();
    savePanel_->show();
    saveName_->setFocus(Qt::OtherFocusReason);
}

void DocumentEditorScreen::SaveTemplate() {
    // The chain's last action can only reach here through a shown panel, but the guard keeps a
    // hidden panel from saving.
    if (savePanel_->isHidden()) return;
    const QString name = saveName_->text().trimmed();
    const QString observation = saveObservation_ ? saveObservation_->text().trimmed() : QString();
    // A certificate needs a name. A request needs both a name and an observation.
    if (IsCertificate() && name.isEmpty()) {
        session_.messages->Inform(QStringLiteral("Dénomination requise"), Messages::Icon::None, kTitleOrvane);
        return;
    }
    if (!IsCertificate() && (name.isEmpty() || observation.isEmpty())) {
        session_.messages->Inform(QStringLiteral("Dénomination et observation requises"),
                                  Messages::Icon::None, kTitleOrvane);
        return;
    }
    // All ten trimmed lines are saved, blank ones included, so line positions survive into the
    // template.
    const QStringList typed = TypedLines();
    if (!GuardedAction(*session_.messages, [&] {
            DocumentStore(*session_.PracticeDB, kind_).AddTemplate(name, observation, typed);
        }))
        return;
    // The list is refilled to show the new template, and the first row is selected again.
    FillTemplates();
    session_.messages->Inform(QStringLiteral("Modèle enrigistré avec succès"), Messages::Icon::None,
                              kTitleOrvane);
    savePanel_->hide();
}

void DocumentEditorScreen::CancelSaveTemplate() { savePanel_->hide(); }

void DocumentEditorScreen::Print() {
    // A date still being typed is checked as if the box were left.
    if (!date_->CheckDate() || !HasText()) return;
    DocumentStore::Printout printout;
    printout.date = date_->text().trimmed();
    printout.name = name_->text().trimmed();
    printout.firstName = firstName_->text().trimmed();
    printout.age = age_->text().trimmed();
    // Printing needs name, first name and age; the date is checked before them.
    if (printout.name.isEmpty() || printout.firstName.isEmpty() || printout.age.isEmpty()) {
        session_.messages->Inform(QStringLiteral("Identification du patient incomplète"),
                                  Messages::Icon::None, kTitleOrvane);
        return;
    }
    // Everything printed is read from the boxes now, never from a line composed earlier.
    printout.patientLine = PatientLine().trimmed();
    // Only requests have a title.
    if (documentTitle_) printout.title = documentTitle_->text().trimmed();
    printout.lines = TypedLines();
    std::optional<QString> marriedName;
    const QString spouse = spouse_->text().trimmed();
    // The married name is passed only while "Féminin" is checked and a spouse name is typed;
    // otherwise it is empty.
    if (female_->isChecked() && !spouse.isEmpty()) marriedName = spouse;
    PrintDocument(session_.PracticePrintContext(), kind_, printout, marriedName);
}

// Escape first closes the save panel, and only a second Escape leaves the dialog.
void DocumentEditorScreen::reject() {
    if (!savePanel_->isHidden())
        CancelSaveTemplate();
    else
        QDialog::reject();
}

}  // namespace orvane
