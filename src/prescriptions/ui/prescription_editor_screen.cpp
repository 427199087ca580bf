/*
 * Runs the modal prescription editor. It has a patient panel, the drug catalogue above a line
 * entry panel, and the prescription grid, with filter, template and save-template panels laid over
 * them. The drafted lines live in lines_ and are redrawn by ShowLines after every change. The
 * entry boxes feed AddLine, and the selected grid row feeds EditLine, DeleteLine and MoveLine.
 * Each read or write goes through a fresh PrescriptionStore on the practice database inside
 * GuardedAction, whose boolean result says whether the call completed. Opened from a consultation,
 * the identity starts from the session's shared texts and archiving is offered.
 */
#include "prescriptions/ui/prescription_editor_screen.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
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
#include "common/text_helpers.h"
#include "common/ui/date_box.h"
#include "common/ui/filtered_box.h"
#include "common/ui/focus_chain.h"
#include "common/ui/form_builder.h"
#include "common/ui/navigator.h"
#include "common/ui/overlay_panel.h"
#include "common/ui/picture_button.h"
#include "common/ui/record_grid.h"
#include "common/ui/screen_style.h"
#include "common/ui/stock_icons.h"
#include "prescriptions/prescription_printing.h"
#include "shell/screen_names.h"
#include "shell/session.h"
#include "store/store_error.h"

// Pictures of the editor's own commands, compiled into the static library.
static void InitPrescriptionPictures() { Q_INIT_RESOURCE(prescription_pictures); }

namespace orvane {
namespace {

// HasLines shows this message when an action needs at least one line.
const QString kNoLine = QStringLiteral("Aucun médicament enregistré");

// These pictures are loaded from the resource registered by InitPrescriptionPictures, so the
// constructor calls it before building any panel.
PictureButton* OwnPictureButton(const QString& objectName, const QString& picture, const QString& caption,
                                QWidget* parent) {
    auto* button =
        new PictureButton(SharedIcon(QStringLiteral(":/prescriptions/%1.svg").arg(picture)), caption, parent);
    button->setObjectName(objectName);
    return button;
}

// Picture-only buttons have an empty caption, so the tooltip is their only text.
PictureButton* ToolButton(const QString& objectName, const QString& icon, const QString& tip,
                          QWidget* parent) {
    auto* button = MakePictureButton(objectName, icon, QString(), parent);
    button->setToolTip(tip);
    return button;
}

RecordGrid* MakeGrid(const QString& objectName, const QStringList& headers, const QList<int>& widths,
                     const QList<int>& centred, QWidget* parent) {
    auto* grid = new RecordGrid(parent);
    grid->setObjectName(objectName);
    grid->SetColumns(headers, widths);
    grid->SetCentred(centred);
    // Wide enough for every column and the scroll bar.
    const int units = std::accumulate(widths.begin(), widths.end(), 0);
    grid->setMinimumWidth(grid->UnitsToPixels(units) + grid->verticalScrollBar()->sizeHint().width() +
                          2 * grid->frameWidth());
    return grid;
}

// The panels over the catalogue have their titles on the left.
constexpr Qt::Alignment kPanelTitleAlignment = Qt::AlignLeft | Qt::AlignVCenter;

}  // namespace

PrescriptionEditorScreen::PrescriptionEditorScreen(Session& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    // Must run before the panels are built, because their pictures come from this resource.
    InitPrescriptionPictures();
    setObjectName(screens::kPrescription);
    setWindowTitle(QStringLiteral("Ordonnances"));
    setModal(true);
    // Read once at construction. It decides whether the archive button shows, whether Load copies
    // the identity, and which box gets the first focus.
    fromConsultation_ = session_.PatientContext;

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(BuildPatientPanel());
    middle_ = new QWidget(this);
    middle_->setObjectName(QStringLiteral("Frame_Catalogue"));
    auto* middleLayout = new QVBoxLayout(middle_);
    middleLayout->setContentsMargins(0, 0, 0, 0);
    middleLayout->addWidget(BuildDrugPanel(), 1);
    middleLayout->addWidget(BuildLinePanel());
    layout->addWidget(middle_, 1);
    layout->addWidget(BuildPrescriptionPanel(), 1);
    // The overlay panels are built after the main panels because they take them as parents or
    // covered widgets.
    BuildFilterPanel();
    BuildTemplatePanel();
    BuildSaveTemplatePanel();
    // The template panel takes the place of the catalogue and the line panel: room for its grids.
    middle_->setMinimumWidth(templatePanel_->minimumSizeHint().width());

    // The identity boxes and the line boxes form one chain; Enter in "Nombre" adds the line.
    auto* chain = new FocusChain({date_, name_, firstName_, age_, drug_, posology_, quantity_}, this);
    // The quantity box is the last in the chain, so Enter there adds the line instead of moving
    // on.
    chain->SetEnterAction(quantity_, [this] { AddLine(); });

    // Load fills the boxes before focus is set, so the focused box already holds its text.
    Load();
    (fromConsultation_ ? drug_ : name_)->setFocus(Qt::OtherFocusReason);
    PrepareScreen(this);
}

QGroupBox* PrescriptionEditorScreen::BuildPatientPanel() {
    patientPanel_ = new QGroupBox(QStringLiteral("Patient"), this);
    patientPanel_->setObjectName(QStringLiteral("Frame_Patient"));
    auto* layout = new QVBoxLayout(patientPanel_);

    date_ = new DateBox(*session_.messages, patientPanel_);
    date_->setObjectName(QStringLiteral("Text_Date"));
    date_->SetRefusalMessage(QStringLiteral("Date incorrecte"));
    // Sized on an 11-character sample plus 12 pixels, so a full 10-character date fits with room
    // to spare.
    date_->setFixedWidth(date_->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
    name_ = MakeBox(FilteredBox::Kind::Capitals, QStringLiteral("Text_Nom"), 25, patientPanel_);
    firstName_ = MakeBox(FilteredBox::Kind::FirstCapital, QStringLiteral("Text_Prenom"), 25, patientPanel_);
    age_ = MakeBox(FilteredBox::Kind::Digits, QStringLiteral("Text_Age"), 3, patientPanel_);
    age_->setMaximumWidth(60);
    constexpr int kCaption = 60;
    QHBoxLayout* dateRow = CaptionRow(QStringLiteral("Date"), date_, kCaption);
    dateRow->addStretch(1);
    layout->addLayout(dateRow);
    layout->addLayout(CaptionRow(QStringLiteral("Nom"), name_, kCaption));
    layout->addLayout(CaptionRow(QStringLiteral("Prénom"), firstName_, kCaption));
    QHBoxLayout* ageRow = CaptionRow(QStringLiteral("Age"), age_, kCaption);
    ageRow->addStretch(1);
    layout->addLayout(ageRow);

    auto* sexes = new QWidget(patientPanel_);
    auto* sexLayout = new QVBoxLayout(sexes);
    sexLayout->setContentsMargins(0, 0, 0, 0);
    male_ = new QRadioButton(QStringLiteral("Masculin"), sexes);
    male_->setObjectName(QStringLiteral("Option_Masculin"));
    female_ = new QRadioButton(QStringLiteral("Féminin"), sexes);
    female_->setObjectName(QStringLiteral("Option_Feminin"));
    sexLayout->addWidget(male_);
    sexLayout->addWidget(female_);
    // Male is the default. Load switches to female for a consultation patient whose sex code is 1.
    male_->setChecked(true);
    // Each toggle of the female button shows or hides the married-name row.
    connect(female_, &QRadioButton::toggled, this, &PrescriptionEditorScreen::ShowSpouse);
    layout->addLayout(CaptionRow(QStringLiteral("Sexe"), sexes, kCaption));

    spouse_ = MakeBox(QStringLiteral("Text_Epouse"), 20, patientPanel_);
    layout->addLayout(CaptionRow(QStringLiteral("Epouse"), spouse_, kCaption, &spouseCaption_));
    spouseCaption_->setObjectName(QStringLiteral("Label_Epouse"));
    // Called once here because checking male before the connection emits nothing. This starts the
    // spouse row hidden, matching the default.
    ShowSpouse();
    layout->addStretch(1);

    auto* header = new QPushButton(QStringLiteral("En_tête de l'odonnance"), patientPanel_);
    header->setObjectName(QStringLiteral("Command_Entete"));
    header->setAutoDefault(false);
    header->setFocusPolicy(Qt::NoFocus);
    // Disabled when the navigator has no identification screen. The click handler checks again
    // before opening it.
    header->setEnabled(session_.navigator->Has(screens::kIdentification));
    connect(header, &QPushButton::clicked, this, [this] {
        if (session_.navigator->Has(screens::kIdentification))
            session_.navigator->Open(screens::kIdentification, this);
    });
    layout->addWidget(header);

    archive_ = OwnPictureButton(QStringLiteral("Image_Archiver"), QStringLiteral("archive"),
                                QStringLiteral("Enregistrer l'ordonnance"), patientPanel_);
    print_ = MakePictureButton(QStringLiteral("Image_Imprimer"), QStringLiteral("print"),
                               QStringLiteral("Imprimer"), patientPanel_);
    auto* quit = MakePictureButton(QStringLiteral("Image_Quitter"), QStringLiteral("exit"),
                                   QStringLiteral("Quitter"), patientPanel_);
    archive_->setMaximumWidth(110);
    connect(archive_, &PictureButton::clicked, this, &PrescriptionEditorScreen::Archive);
    connect(print_, &PictureButton::clicked, this, &PrescriptionEditorScreen::Print);
    // Quit calls done directly, so it skips the reject override that first closes an open overlay
    // panel.
    connect(quit, &PictureButton::clicked, this, [this] { done(QDialog::Rejected); });
    // Archiving belongs to a consultation: opened from the menu, there is no patient to file it with.
    archive_->setVisible(fromConsultation_);
    layout->addLayout(ButtonRow({archive_, print_, quit}));
    return patientPanel_;
}

QGroupBox* PrescriptionEditorScreen::BuildDrugPanel() {
    drugPanel_ = new QGroupBox(QStringLiteral("Médicaments"), middle_);
    drugPanel_->setObjectName(QStringLiteral("Frame_Medicaments"));
    auto* layout = new QVBoxLayout(drugPanel_);
    drugGrid_ = MakeGrid(QStringLiteral("Grid_Medicaments"),
                         {QStringLiteral("N°"), QStringLiteral("Cat"), QStringLiteral("Dénomination"),
                          QStringLiteral("Présentation")},
                         {450, 460, 2760, 1660}, {0, 1}, drugPanel_);
    drugGrid_->setMinimumHeight(300);
    // A double-click takes the drug into the entry boxes, like the take picture does.
    connect(drugGrid_, &RecordGrid::rowDoubleClicked, this, [this] { TakeDrug(); });
    layout->addWidget(drugGrid_, 1);

    auto* filter = MakePictureButton(QStringLiteral("Image_Filtre"), QStringLiteral("search"),
                                     QStringLiteral("Filtre"), drugPanel_);
    auto* import = OwnPictureButton(QStringLiteral("Image_ImporterModele"), QStringLiteral("template_import"),
                                    QStringLiteral("Importer un  modèle"), drugPanel_);
    auto* save = OwnPictureButton(QStringLiteral("Image_EnregistrerModele"), QStringLiteral("template_save"),
                                  QStringLiteral("Enregistrer le modèle"), drugPanel_);
    connect(filter, &PictureButton::clicked, this, &PrescriptionEditorScreen::OpenFilter);
    connect(import, &PictureButton::clicked, this, &PrescriptionEditorScreen::OpenTemplates);
    connect(save, &PictureButton::clicked, this, &PrescriptionEditorScreen::OpenSaveTemplate);
    layout->addLayout(ButtonRow({filter, import, save}));
    return drugPanel_;
}

QWidget* PrescriptionEditorScreen::BuildLinePanel() {
    auto* panel = new QGroupBox(middle_);
    panel->setObjectName(QStringLiteral("Frame_Ligne"));
    linePanel_ = panel;
    // The Maximum vertical policy keeps the line panel at its size hint and leaves the extra
    // height to the catalogue.
    panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* layout = new QGridLayout(panel);
    drug_ = MakeBox(FilteredBox::Kind::FirstCapital, QStringLiteral("Text_Medicament"), 40, panel);
    posology_ = MakeBox(QStringLiteral("Text_Posologie"), 40, panel);
    quantity_ = MakeBox(FilteredBox::Kind::Digits, QStringLiteral("Text_Nombre"), 10, panel);
    quantity_->setMaximumWidth(90);
    // Quantity starts at 1; TakeDrug and ClearLine also reset it to 1.
    quantity_->setText(QStringLiteral("1"));
    constexpr int kCaption = 80;
    layout->addLayout(CaptionRow(QStringLiteral("Médicament"), drug_, kCaption), 0, 0);
    layout->addLayout(CaptionRow(QStringLiteral("Posologie"), posology_, kCaption), 1, 0);
    auto* quantityRow = CaptionRow(QStringLiteral("Nombre"), quantity_, kCaption);
    quantityRow->addStretch(1);
    layout->addLayout(quantityRow, 2, 0);

    auto* take = OwnPictureButton(QStringLiteral("Image_Prendre"), QStringLiteral("take"), QString(), panel);
    take->setToolTip(QStringLiteral("Prendre le médicament sélectionné"));
    add_ = ToolButton(QStringLiteral("Image_Ajouter"), QStringLiteral("plus"),
                      QStringLiteral("Ajouter la ligne"), panel);
    auto* empty = ToolButton(QStringLiteral("Image_Vider"), QStringLiteral("cancel"),
                             QStringLiteral("Vider la ligne"), panel);
    connect(take, &PictureButton::clicked, this, &PrescriptionEditorScreen::TakeDrug);
    connect(add_, &PictureButton::clicked, this, &PrescriptionEditorScreen::AddLine);
    connect(empty, &PictureButton::clicked, this, &PrescriptionEditorScreen::ClearLine);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(take);
    buttons->addWidget(add_);
    buttons->addWidget(empty);
    // The three pictures span all three box rows in the second column, centred vertically.
    layout->addLayout(buttons, 0, 1, 3, 1, Qt::AlignVCenter);

    // The add picture, hidden once a line is added, comes back with the next entry; its place
    // stays taken meanwhile, so that the boxes and the other pictures do not move.
    QSizePolicy addPolicy = add_->sizePolicy();
    addPolicy.setRetainSizeWhenHidden(true);
    add_->setSizePolicy(addPolicy);
    // Any text change in the entry boxes brings the add picture back, including changes made by
    // the program such as TakeDrug filling the boxes.
    for (QLineEdit* box : {drug_, posology_, quantity_})
        connect(box, &QLineEdit::textChanged, add_, &QWidget::show);
    return panel;
}

QGroupBox* PrescriptionEditorScreen::BuildPrescriptionPanel() {
    prescriptionPanel_ = new QGroupBox(QStringLiteral("Ordonnance"), this);
    prescriptionPanel_->setObjectName(QStringLiteral("Frame_Ordonnance"));
    auto* layout = new QHBoxLayout(prescriptionPanel_);
    lineGrid_ = MakeGrid(QStringLiteral("Grid_Ordonnance"),
                         {QStringLiteral("N°"), QStringLiteral("Médicament"), QStringLiteral("Nre"),
                          QStringLiteral("Posologie")},
                         {450, 2760, 460, 2760}, {0, 2}, prescriptionPanel_);
    // A double-click moves the line back into the entry boxes for editing.
    connect(lineGrid_, &RecordGrid::rowDoubleClicked, this, [this] { EditLine(); });
    layout->addWidget(lineGrid_, 1);

    auto* edit = ToolButton(QStringLiteral("Image_Editer"), QStringLiteral("pencil"),
                            QStringLiteral("Modifier la ligne"), prescriptionPanel_);
    auto* remove = ToolButton(QStringLiteral("Image_Supprimer"), QStringLiteral("trash"),
                              QStringLiteral("Supprimer la ligne"), prescriptionPanel_);
    auto* down = ToolButton(QStringLiteral("Image_Descendre"), QStringLiteral("arrow_down"),
                            QStringLiteral("Descendre la ligne"), prescriptionPanel_);
    auto* up = ToolButton(QStringLiteral("Image_Monter"), QStringLiteral("arrow_up"),
                          QStringLiteral("Monter la ligne"), prescriptionPanel_);
    connect(edit, &PictureButton::clicked, this, &PrescriptionEditorScreen::EditLine);
    connect(remove, &PictureButton::clicked, this, &PrescriptionEditorScreen::DeleteLine);
    // +1 moves the line one row down, -1 one row up.
    connect(down, &PictureButton::clicked, this, [this] { MoveLine(+1); });
    connect(up, &PictureButton::clicked, this, [this] { MoveLine(-1); });
    auto* buttons = new QVBoxLayout;
    buttons->addStretch(1);
    for (PictureButton* button : {edit, remove, down, up}) buttons->addWidget(button);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    return prescriptionPanel_;
}

void PrescriptionEditorScreen::BuildFilterPanel() {
    filterPanel_ = new OverlayPanel(drugPanel_, this);
    filterPanel_->setObjectName(QStringLiteral("Frame_Filtre"));
    filterPanel_->SetFillCovered(false);
    // While open, the filter panel also covers the patient and line panels, besides the catalogue
    // it sits over.
    filterPanel_->AddCovered(patientPanel_);
    filterPanel_->AddCovered(linePanel_);
    auto* layout = new QVBoxLayout(filterPanel_);
    layout->addWidget(PanelTitle(QStringLiteral(" Filtrer sur . . ."), filterPanel_,
                                 QStringLiteral("Label_Titre"), kPanelTitleAlignment));
    filterDenom_ = MakeBox(QStringLiteral("Text_FiltreDenom"), 40, filterPanel_, 260);
    filterCategory_ = MakeListBox(QStringLiteral("Combo_FiltreCateg"), filterPanel_);
    layout->addLayout(CaptionRow(QStringLiteral("Dénom."), filterDenom_, 60));
    layout->addLayout(CaptionRow(QStringLiteral("Catég."), filterCategory_, 60));
    auto* ok = MakePictureButton(QStringLiteral("Image_FiltreOK"), QStringLiteral("validate"), QString(),
                                 filterPanel_);
    auto* cancel = MakePictureButton(QStringLiteral("Image_FiltreAnnuler"), QStringLiteral("cancel"),
                                     QString(), filterPanel_);
    ok->setToolTip(QStringLiteral("Filtrer"));
    cancel->setToolTip(QStringLiteral("Annuler"));
    connect(ok, &PictureButton::clicked, this, &PrescriptionEditorScreen::ApplyFilter);
    connect(cancel, &PictureButton::clicked, filterPanel_, &QWidget::hide);
    layout->addLayout(ButtonRow({ok, cancel}));
    auto* chain = new FocusChain({filterDenom_, filterCategory_}, filterPanel_);
    // Enter in the denomination box filters straight away.
    chain->SetEnterAction(filterDenom_, [this] { ApplyFilter(); });
}

void PrescriptionEditorScreen::BuildTemplatePanel() {
    // Laid over middle_, so it takes the place of both the catalogue and the line panel.
    templatePanel_ = new OverlayPanel(middle_, this);
    templatePanel_->setObjectName(QStringLiteral("Frame_Modeles"));
    templatePanel_->AddCovered(prescriptionPanel_);
    templatePanel_->AddCovered(archive_);
    templatePanel_->AddCovered(print_);
    auto* layout = new QVBoxLayout(templatePanel_);
    templateGrid_ =
        MakeGrid(QStringLiteral("Grid_Modeles"),
                 {QStringLiteral("N°"), QStringLiteral("Dénomination"), QStringLiteral("Observation")},
                 {450, 3160, 1660}, {0}, templatePanel_);
    templateLineGrid_ =
        MakeGrid(QStringLiteral("Grid_LignesModele"),
                 {QStringLiteral("N°"), QStringLiteral("Médicament"), QStringLiteral("Posologie")},
                 {450, 2760, 2400}, {0}, templatePanel_);
    // While FillTemplates sets the first row itself, row changes are ignored. FillTemplates then
    // shows row 0 once, so the template is read only once.
    connect(templateGrid_, &RecordGrid::currentRowChanged, this, [this](int row) {
        if (!fillingTemplates_ && row >= 0) ShowTemplate(row);
    });
    layout->addWidget(templateGrid_, 3);
    layout->addWidget(templateLineGrid_, 2);
    auto* import = OwnPictureButton(QStringLiteral("Image_Importer"), QStringLiteral("template_import"),
                                    QString(), templatePanel_);
    auto* close = MakePictureButton(QStringLiteral("Image_FermerModeles"), QStringLiteral("exit"), QString(),
                                    templatePanel_);
    import->setToolTip(QStringLiteral("Importer ce modèle"));
    close->setToolTip(QStringLiteral("Fermer"));
    connect(import, &PictureButton::clicked, this, &PrescriptionEditorScreen::ImportTemplate);
    connect(close, &PictureButton::clicked, this, &PrescriptionEditorScreen::CloseTemplates);
    layout->addLayout(ButtonRow({import, close}));
}

void PrescriptionEditorScreen::BuildSaveTemplatePanel() {
    savePanel_ = new OverlayPanel(drugPanel_, this);
    savePanel_->setObjectName(QStringLiteral("Frame_NouveauModele"));
    savePanel_->SetFillCovered(false);
    // The save panel covers every other panel, including the template panel.
    for (QWidget* covered : {linePanel_, static_cast<QWidget*>(prescriptionPanel_),
                             static_cast<QWidget*>(patientPanel_), static_cast<QWidget*>(templatePanel_)})
        savePanel_->AddCovered(covered);
    auto* layout = new QVBoxLayout(savePanel_);
    layout->addWidget(PanelTitle(QStringLiteral("Enregistrer cette ordonnance comme modèle"), savePanel_,
                                 QStringLiteral("Label_Titre"), kPanelTitleAlignment));
    templateDenom_ =
        MakeBox(FilteredBox::Kind::FirstCapital, QStringLiteral("Text_ModeleDenom"), 40, savePanel_, 260);
    templateObs_ = MakeBox(FilteredBox::Kind::FirstCapital, QStringLiteral("Text_ModeleObs"), 40, savePanel_);
    layout->addLayout(CaptionRow(QStringLiteral("Dénomination"), templateDenom_, 90));
    layout->addLayout(CaptionRow(QStringLiteral("Observation"), templateObs_, 90));
    auto* ok = MakePictureButton(QStringLiteral("Image_ModeleOK"), QStringLiteral("validate"), QString(),
                                 savePanel_);
    auto* cancel = MakePictureButton(QStringLiteral("Image_ModeleAnnuler"), QStringLiteral("cancel"),
                                     QString(), savePanel_);
    ok->setToolTip(QStringLiteral("Enregistrer"));
    cancel->setToolTip(QStringLiteral("Annuler"));
    connect(ok, &PictureButton::clicked, this, &PrescriptionEditorScreen::SaveTemplate);
    connect(cancel, &PictureButton::clicked, savePanel_, &QWidget::hide);
    layout->addLayout(ButtonRow({ok, cancel}));
    auto* chain = new FocusChain({templateDenom_, templateObs_}, savePanel_);
    // Enter in the observation box saves the template.
    chain->SetEnterAction(templateObs_, [this] { SaveTemplate(); });
}

void PrescriptionEditorScreen::Load() {
    PrescriptionStore store(*session_.PracticeDB);
    QList<int> drugs;
    // If the read fails, categories_ and the catalogue stay empty and the screen still opens.
    GuardedAction(*session_.messages, [&] {
        categories_ = store.Categories();
        drugs = store.CatalogueNums();
    });
    for (const DrugCategory& c : categories_)
        filterCategory_->addItem(QStringLiteral("%1  %2").arg(c.abbreviation, c.denom), c.num);
    if (filterCategory_->count() > 0) filterCategory_->setCurrentIndex(0);

    // Today's date in the 10-character form that Print checks for.
    date_->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    if (fromConsultation_) {
        name_->setText(session_.SharedTexts.name.trimmed());
        firstName_->setText(session_.SharedTexts.firstName.trimmed());
        age_->setText(session_.SharedTexts.age.trimmed());
        (session_.SharedTexts.sexCode == 1 ? female_ : male_)->setChecked(true);
    }
    FillTemplates();
    FillDrugGrid(drugs);
    // Nothing is current in the empty line grid.
    ShowLines(-1);
    // Shows the add picture even before any box has changed.
    add_->show();
}

void PrescriptionEditorScreen::FillDrugGrid(const QList<int>& nums) {
    // A national drug list holds tens of thousands of drugs: the order comes at once, the
    // cells of the rows the grid shows as it shows them.
    drugGrid_->SetLazyRows(nums, [this](const QList<int>& page) {
        QList<QStringList> cells;
        // With no database the page stays empty.
        if (!session_.PracticeDB) return cells;
        // Read while the view paints: a refusal leaves the rows empty rather than escaping.
        try {
            for (const CatalogueDrug& d : PrescriptionStore(*session_.PracticeDB).CatalogueDrugs(page))
                cells.append({d.category, d.denom, d.presentation});
        } catch (const StoreError&) {
        }
        return cells;
    });
    // Making row 0 current lets TakeDrug read a row without the user selecting one first.
    if (!nums.isEmpty()) drugGrid_->SetCurrentRow(0);
}

void PrescriptionEditorScreen::TakeDrug() {
    // The boxes are cleared first, so taking with no row selected, or after a failed read, leaves
    // an empty line with quantity 1.
    drug_->clear();
    posology_->clear();
    quantity_->setText(QStringLiteral("1"));
    const int row = drugGrid_->CurrentRow();
    if (row < 0) return;
    const int num = drugGrid_->RecordNum(row);
    QList<CatalogueDrug> found;
    GuardedAction(*session_.messages,
                  [&] { found = PrescriptionStore(*session_.PracticeDB).CatalogueDrugs({num}); });
    // An unknown number comes back as a drug numbered 0, which the num check catches.
    if (found.isEmpty() || found.first().num != num) return;
    drug_->setText(found.first().denom);
    posology_->setText(found.first().posology);
}

void PrescriptionEditorScreen::AddLine() {
    // Checked before the boxes, so an 11th line is refused even when the entry is complete.
    if (lines_.size() >= kMaxPrescriptionLines) {
        session_.messages->Inform(QStringLiteral("10 produits maximum"), Messages::Icon::Error,
                                  kTitleAttention);
        return;
    }
    if (drug_->text().isEmpty() || posology_->text().isEmpty() || quantity_->text().isEmpty()) {
        session_.messages->Inform(QStringLiteral("Saisie incomplète"), Messages::Icon::Error,
                                  kTitleAttention);
        return;
    }
    // Stored in PrescriptionLine's order: drug, quantity, posology.
    lines_.append({drug_->text().trimmed(), quantity_->text().trimmed(), posology_->text().trimmed()});
    // The new line is last and becomes the current row.
    ShowLines(static_cast<int>(lines_.size()) - 1);
    ClearLine();
    // The hide comes after ClearLine, whose text changes would otherwise show the picture again at
    // once. It stays hidden until the next entry.
    add_->hide();
}

void PrescriptionEditorScreen::ClearLine() {
    drug_->clear();
    posology_->clear();
    quantity_->setText(QStringLiteral("1"));
}

void PrescriptionEditorScreen::ShowLines(int current) {
    QList<QStringList> rows;
    // Grid columns are drug, quantity and posology; no record numbers are passed.
    for (const PrescriptionLine& line : lines_) rows.append({line.drug, line.quantity, line.posology});
    lineGrid_->SetRows(rows, {});
    // -1 leaves no row current.
    lineGrid_->SetCurrentRow(current);
}

int PrescriptionEditorScreen::CurrentLine() const {
    const int row = lineGrid_->CurrentRow();
    // A grid row outside lines_, including -1 when nothing is selected, counts as no line.
    return row >= 0 && row < lines_.size() ? row : -1;
}

void PrescriptionEditorScreen::RemoveCurrentLine() {
    const int current = CurrentLine();
    if (current < 0) return;
    lines_.removeAt(current);
    // The line index stays: the line below takes the place, or none is current after the last.
    ShowLines(current);
}

void PrescriptionEditorScreen::EditLine() {
    const int current = CurrentLine();
    if (current < 0) return;
    // Copied before removal, because removeAt would leave a reference into lines_ dangling.
    const PrescriptionLine line = lines_.at(current);
    drug_->setText(line.drug);
    quantity_->setText(line.quantity);
    posology_->setText(line.posology);
    // Editing takes the line out of the list. AddLine puts it back at the end, not at its old
    // place.
    RemoveCurrentLine();
}

void PrescriptionEditorScreen::DeleteLine() {
    const int current = CurrentLine();
    if (current < 0) return;
    // The message shows the 1-based number the grid displays.
    if (!session_.messages->Ask(QStringLiteral("Supprimer la ligne N° %1").arg(current + 1),
                                kTitleConfirmation, Messages::Icon::Question))
        return;
    RemoveCurrentLine();
    session_.messages->Inform(QStringLiteral("Ligne supprimée"), Messages::Icon::Information,
                              kTitleInformation);
}

void PrescriptionEditorScreen::MoveLine(int direction) {
    const int current = CurrentLine();
    const int target = current + direction;
    if (lines_.size() < 2 || current < 0 || target < 0 || target >= lines_.size()) return;
    lines_.swapItemsAt(current, target);
    // The moved line stays current, so repeated clicks keep moving it.
    ShowLines(target);
}

bool PrescriptionEditorScreen::HasLines() {
    if (!lines_.isEmpty()) return true;
    // Reports the missing lines itself, so callers only need to return on false.
    session_.messages->Inform(kNoLine, Messages::Icon::None, kTitleOrvane);
    return false;
}

void PrescriptionEditorScreen::ShowSpouse() {
    const bool woman = female_->isChecked();
    spouseCaption_->setVisible(woman);
    spouse_->setVisible(woman);
}

void PrescriptionEditorScreen::OpenFilter() {
    filterPanel_->show();
    filterDenom_->setFocus(Qt::OtherFocusReason);
    filterDenom_->selectAll();
}

void PrescriptionEditorScreen::ApplyFilter() {
    // Refuses a call while the panel is closed, for example one reached from its focus chain.
    if (filterPanel_->isHidden()) return;
    CatalogueFilter filter;
    filter.denomPrefix = filterDenom_->text().trimmed();
    // The first entry of the list stands for every category.
    const int index = filterCategory_->currentIndex();
    // Index 0 and any index past categories_ leave the category unset, so every category is kept.
    // Index 2 filters on categories_[2].num.
    if (index > 0 && index < categories_.size()) filter.category = categories_.at(index).num;
    QList<int> found;
    const bool read = GuardedAction(
        *session_.messages, [&] { found = PrescriptionStore(*session_.PracticeDB).CatalogueNums(filter); });
    // After a failed read, which GuardedAction has already reported, or an empty result, the grid
    // keeps its current rows.
    if (read && found.isEmpty()) {
        session_.messages->Inform(QStringLiteral("Aucun produit rencontré ! ! ! "), Messages::Icon::Error,
                                  kTitleAttention);
    } else if (read) {
        FillDrugGrid(found);
    }
    // The panel closes whatever the result.
    filterPanel_->hide();
    drugGrid_->setFocus(Qt::OtherFocusReason);
}

void PrescriptionEditorScreen::FillTemplates() {
    QList<TemplateSummary> templates;
    GuardedAction(*session_.messages,
                  [&] { templates = PrescriptionStore(*session_.PracticeDB).Templates(); });
    // If the read fails, templates_ becomes empty and both grids are cleared.
    templates_ = templates;
    QList<QStringList> rows;
    QList<int> nums;
    rows.reserve(templates_.size());
    for (const TemplateSummary& t : templates_) {
        rows.append({t.denom, t.obs});
        nums.append(t.num);
    }
    // Guards the currentRowChanged handler while the rows are set.
    fillingTemplates_ = true;
    templateGrid_->SetRows(rows, nums);
    if (!templates_.isEmpty()) templateGrid_->SetCurrentRow(0);
    fillingTemplates_ = false;
    // The shown template is dropped before the next read, so ImportTemplate never uses one from
    // the old list.
    shownTemplate_.reset();
    templateLineGrid_->SetRows({}, {});
    if (!templates_.isEmpty()) ShowTemplate(0);
}

void PrescriptionEditorScreen::ShowTemplate(int row) {
    // Reset first, so a failed or missing read leaves nothing to import.
    shownTemplate_.reset();
    templateLineGrid_->SetRows({}, {});
    if (row < 0 || row >= templates_.size()) return;
    std::optional<PrescriptionTemplate> shown;
    if (!GuardedAction(*session_.messages, [&] {
            shown = PrescriptionStore(*session_.PracticeDB).Template(templates_.at(row).num);
        }))
        return;
    if (!shown) {
        session_.messages->Inform(QStringLiteral("Modèle introuvable"), Messages::Icon::None, kTitleOrvane);
        return;
    }
    QList<QStringList> rows;
    // Quantities are not shown in this grid but stay in shownTemplate_ and are imported with the
    // lines.
    for (const PrescriptionLine& line : shown->lines) rows.append({line.drug, line.posology});
    templateLineGrid_->SetRows(rows, {});
    shownTemplate_ = std::move(shown);
}

void PrescriptionEditorScreen::OpenTemplates() {
    templatePanel_->show();
    templateGrid_->setFocus(Qt::OtherFocusReason);
}

void PrescriptionEditorScreen::ImportTemplate() {
    if (!shownTemplate_ || shownTemplate_->lines.isEmpty()) {
        session_.messages->Inform(QStringLiteral("Aucun modèle sélectionné"), Messages::Icon::None,
                                  kTitleOrvane);
        return;
    }
    // Replaces the drafted lines instead of adding to them.
    lines_ = shownTemplate_->lines;
    ShowLines(-1);
    session_.messages->Inform(QStringLiteral("Modèle importé avec succès"), Messages::Icon::None,
                              kTitleOrvane);
    CloseTemplates();
}

void PrescriptionEditorScreen::CloseTemplates() { templatePanel_->hide(); }

void PrescriptionEditorScreen::OpenSaveTemplate() {
    // A prescription with no lines cannot be saved as a template.
    if (!HasLines()) return;
    templateDenom_->clear();
    templateObs_->clear();
    savePanel_->show();
    templateDenom_->setFocus(Qt::OtherFocusReason);
}

void PrescriptionEditorScreen::SaveTemplate() {
    if (savePanel_->isHidden()) return;
    const QString denom = templateDenom_->text().trimmed();
    const QString obs = templateObs_->text().trimmed();
    // Both texts are required; the store trims them again when writing.
    if (denom.isEmpty() || obs.isEmpty()) {
        session_.messages->Inform(QStringLiteral("Dénomination et observation requises"),
                                  Messages::Icon::None, kTitleOrvane);
        return;
    }
    if (!GuardedAction(*session_.messages,
                       [&] { PrescriptionStore(*session_.PracticeDB).SaveTemplate(denom, obs, lines_); }))
        return;
    // Reloads the list so the new template appears; this also shows the first template again.
    FillTemplates();
    session_.messages->Inform(QStringLiteral("Modèle enregistré avec succès"), Messages::Icon::Information,
                              kTitleOrvane);
    savePanel_->hide();
}

void PrescriptionEditorScreen::Archive() {
    // The archive button is hidden outside a consultation, and this check refuses the call anyway.
    if (!HasLines() || !fromConsultation_) return;
    // A date still being typed is checked as if the box were left; a refused date is not filed
    // silently as no date: the user sees why and decides.
    if (!date_->CheckDate()) return;
    if (!GuardedAction(*session_.messages, [&] {
            // Files the lines under the session's current patient number, with the date text as
            // typed; the store decides whether it is a valid day.
            PrescriptionStore(*session_.PracticeDB).Archive(date_->text(), session_.CurrentNum, lines_);
        }))
        return;
    session_.messages->Inform(QStringLiteral("Ordonnance archivée avec succès"), Messages::Icon::Information,
                              kTitleOrvane);
    // After archiving, the editor closes as accepted.
    accept();
}

void PrescriptionEditorScreen::Print() {
    if (!HasLines()) return;
    if (!date_->CheckDate()) return;
    // A date that is not exactly 10 characters long is cleared from the box and printed as no
    // date.
    if (date_->text().trimmed().size() != 10) date_->clear();
    PrescriptionPrint prescription;
    prescription.date = date_->text().trimmed();
    prescription.name = name_->text().trimmed();
    prescription.firstName = firstName_->text().trimmed();
    prescription.age = age_->text().trimmed();
    // The full identity is required for printing, though not for archiving.
    if (prescription.name.isEmpty() || prescription.firstName.isEmpty() || prescription.age.isEmpty()) {
        session_.messages->Inform(QStringLiteral("Identification du patient incomplète"),
                                  Messages::Icon::None, kTitleOrvane);
        return;
    }
    prescription.lines = lines_;
    const QString spouse = spouse_->text().trimmed();
    // The married name is sent only for a female patient who has one typed; otherwise it stays
    // unset.
    if (female_->isChecked() && !spouse.isEmpty()) prescription.marriedName = spouse;
    prescription.arabic = ArabicHeader::FollowSetting;
    // The result is not used: the editor stays open after printing.
    PrintPrescription(session_.PracticePrintContext(), prescription);
}

void PrescriptionEditorScreen::reject() {
    // Escape closes the top overlay first, checking save, then filter, then templates, and closes
    // the dialog only when none is open.
    if (!savePanel_->isHidden())
        savePanel_->hide();
    else if (!filterPanel_->isHidden())
        filterPanel_->hide();
    else if (!templatePanel_->isHidden())
        CloseTemplates();
    else
        QDialog::reject();
}

}  // namespace orvane
