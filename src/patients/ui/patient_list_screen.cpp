/*
 * Shows the practice's patients in a grid that is filled lazily, and lets the user correct,
 * delete, filter, print, export or open one of them. The constructor picks the opening filter,
 * reads the matching record numbers and hands them to FillGrid, which reads full rows only for the
 * pages the grid asks for. Two overlay panels, correction and filter, cover the grid: while either
 * is open the command buttons are hidden, most commands return early, and reject closes the open
 * panel before the dialog. The correction keeps the row's stamp from Find and passes it back when
 * saving, so a save over a change made elsewhere comes back as ChangedElsewhere and the grid shows
 * the stored row instead. Each command that acts on one patient writes that patient's num to the
 * session's CurrentNum.
 */
#include "patients/ui/patient_list_screen.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/csv_export.h"
#include "common/document_header.h"
#include "common/guarded_action.h"
#include "common/messages.h"
#include "common/report_printing.h"
#include "common/ui/csv_file_chooser.h"
#include "common/ui/date_box.h"
#include "common/ui/focus_chain.h"
#include "common/ui/form_builder.h"
#include "common/ui/navigator.h"
#include "common/ui/overlay_panel.h"
#include "common/ui/picture_button.h"
#include "common/ui/record_grid.h"
#include "common/ui/screen_style.h"
#include "common/ui/wait_cursor.h"
#include "shell/screen_names.h"
#include "shell/session.h"
#include "store/store_error.h"

namespace orvane {
namespace {

// The report template's name, used both for the print job and in the message shown when the file
// is missing.
const QString kListTemplate = QStringLiteral("SCM_List.RPT");

// Grid columns.
enum Column { kOrdinal, kNom, kPrenom, kSexe, kNaiss, kTel, kVille, kDiagno, kCarte, kArch };

// Builds the cells from kNom onwards, so cells[i] belongs to column i + 1 and the ordinal column
// is not in the list. A sexe of 0 shows M and any other value F; a flagH of 1 shows OUI and any
// other value a blank.
QStringList Cells(const PatientListRow& r) {
    if (r.num == 0) return {};  // gone since the list was read
    return {r.nom,    r.prenom, r.sexe == 0 ? QStringLiteral("M") : QStringLiteral("F"),
            r.naiss,  r.tel,    r.ville,
            r.diagno, r.carte,  r.flagH == 1 ? QStringLiteral("OUI") : QString()};
}

// A saved line: the cells as the grid shows them, the birth date as a date.
CsvRow CsvCells(int ordinal, const PatientListRow& r) {
    // The ordinal is the line's place in the saved list, counted from 1 by Export.
    CsvRow row{CsvCell::Integer(ordinal)};
    const QStringList cells = Cells(r);
    // Column c takes cells[c - 1]. For example, kNaiss (4) reads cells[3], the birth date, and is
    // the only cell written as a date. Export skips num 0 rows before calling this, so cells
    // always holds nine entries here.
    for (int column = kNom; column <= kArch; ++column) {
        const QString& text = cells.at(column - 1);
        row << (column == kNaiss ? CsvCell::DateText(text) : CsvCell::Text(text));
    }
    return row;
}

QRadioButton* Option(const QString& name, const QString& caption, QWidget* parent) {
    auto* option = new QRadioButton(caption, parent);
    option->setObjectName(name);
    return option;
}

// A group of options side by side, the first chosen.
QGroupBox* OptionGroup(const QString& title, const QString& name, QRadioButton* (&options)[3],
                       const QStringList& captions, QWidget* parent) {
    auto* group = new QGroupBox(title, parent);
    auto* row = new QHBoxLayout(group);
    for (int i = 0; i < 3; ++i) {
        // The object names run name_0 to name_2, for example Option1_0 for the first sex choice.
        options[i] = Option(QStringLiteral("%1_%2").arg(name).arg(i), captions.at(i), group);
        row->addWidget(options[i]);
    }
    options[0]->setChecked(true);
    return group;
}

// Returns the index of the checked option, or 0 if none is checked. PanelFilter casts these
// indexes to the filter's enums, so the caption order in BuildFilterPanel decides which enum value
// each option gives.
int Chosen(QRadioButton* const (&options)[3]) {
    for (int i = 0; i < 3; ++i)
        if (options[i]->isChecked()) return i;
    return 0;
}

}  // namespace

PatientListScreen::PatientListScreen(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(screens::kPatientList);
    setWindowTitle(QStringLiteral(" "));
    setModal(true);
    PrepareScreen(this);

    QList<PictureButton*> buttons;
    // Six commands, whose buttons come back in this order: buttons_[0] to buttons_[4] are Corriger
    // to ZOOM, and buttons_[5] is Quitter.
    QWidget* buttonArea =
        CommandFrame(this,
                     {{QStringLiteral("pencil"), QStringLiteral("Corriger"), [this] { Correct(); }},
                      {QStringLiteral("trash"), QStringLiteral("Supprimer"), [this] { Delete(); }},
                      {QStringLiteral("search"), QStringLiteral("Filtre"), [this] { Filter(); }},
                      {QStringLiteral("print"), QStringLiteral("Imprimer"), [this] { Print(); }},
                      {QStringLiteral("analyse"), QStringLiteral("ZOOM"), [this] { Zoom(); }},
                      {QStringLiteral("exit"), QStringLiteral("Quitter"), [this] { accept(); }}},
                     &buttons, 1);
    std::copy(buttons.cbegin(), buttons.cend(), buttons_);
    // The export button is attached to buttons_[3], Imprimer.
    export_ = AddExportButton(buttons_[3], [this] { Export(); });

    grid_ = new RecordGrid(this);
    grid_->setObjectName(QStringLiteral("Grid1"));
    grid_->SetColumns(
        {QStringLiteral("N°"), QStringLiteral("Nom"), QStringLiteral("Prénom"), QStringLiteral("Sexe"),
         QStringLiteral("Né(e) le"), QStringLiteral("Tél"), QStringLiteral("Ville"),
         QStringLiteral("Diagno Initial"), QStringLiteral("N° Patient"), QStringLiteral("Arch.")},
        {600, 2200, 2200, 600, 1300, 1500, 1700, 2200, 1100, 600});
    grid_->SetCentred({kOrdinal, kSexe, kNaiss, kCarte, kArch});
    // Each move of the current row updates the session's CurrentNum through MakeCurrent.
    connect(grid_, &RecordGrid::currentRowChanged, this, &PatientListScreen::MakeCurrent);
    // A double click makes the row current first, so Zoom opens the patient who was clicked.
    connect(grid_, &RecordGrid::rowDoubleClicked, this, [this](int row) {
        grid_->SetCurrentRow(row);
        Zoom();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TitlePanel(QStringLiteral("Patients"), this));
    layout->addWidget(buttonArea);
    layout->addWidget(grid_, 1);

    BuildCorrectionPanel(grid_);
    BuildFilterPanel(grid_);
    for (OverlayPanel* panel : {correctionPanel_, filterPanel_}) panel->SetFillCovered(false);

    // The window is as wide as the grid's columns together, plus 60.
    int width = 0;
    for (int column = 0; column < grid_->Model()->columnCount(); ++column)
        width += grid_->columnWidth(column);
    resize(width + 60, 600);

    // The diagnosis chooser is filled before the first list is read.
    LoadDiagnoses();
    // With every file archived the list opens on every patient: the archived files stay
    // within reach of the list.
    QList<int> nums;
    GuardedAction(*session_.messages, [&] {
        PatientListStore store(*session_.PracticeDB);
        filter_ = store.HasCurrentPatients() ? PatientListFilter::Opening() : PatientListFilter::Everyone();
        // filter_ is kept for Print's selection formula, so it has to describe the keys the grid
        // shows.
        nums = store.Keys(filter_);
    });
    // If the read failed, nums is empty and the grid opens disabled.
    FillGrid(nums);
}

void PatientListScreen::BuildCorrectionPanel(QWidget* over) {
    correctionPanel_ = new OverlayPanel(over, this);
    correctionPanel_->setObjectName(QStringLiteral("Frame_Modif"));
    auto* title = PanelTitle(QStringLiteral("Modification"), correctionPanel_);

    // The card, name and first name are shown as labels, so a correction cannot change them.
    cardLabel_ = new QLabel(correctionPanel_);
    cardLabel_->setObjectName(QStringLiteral("Label_Carte"));
    nameLabel_ = new QLabel(correctionPanel_);
    nameLabel_->setObjectName(QStringLiteral("Label_Nom"));
    firstNameLabel_ = new QLabel(correctionPanel_);
    firstNameLabel_->setObjectName(QStringLiteral("Label_Prenom"));

    // Only slots 2 to 8 of boxes_ are used, named Text1_2 to Text1_8, in the order of the texts
    // Correct loads: spouse, birth date, phone, address, city, diagnosis, alert info.
    boxes_[2] =
        MakeBox(FilteredBox::Kind::FirstCapital, QStringLiteral("Text1_2"), 20, correctionPanel_, 200);
    birthDate_ = new DateBox(*session_.messages, correctionPanel_);
    birthDate_->setObjectName(QStringLiteral("Text1_3"));
    boxes_[3] = birthDate_;
    boxes_[4] = MakeBox(FilteredBox::Kind::Digits, QStringLiteral("Text1_4"), 20, correctionPanel_, 200);
    boxes_[5] = MakeBox(QStringLiteral("Text1_5"), 30, correctionPanel_, 260);
    boxes_[6] =
        MakeBox(FilteredBox::Kind::FirstCapital, QStringLiteral("Text1_6"), 20, correctionPanel_, 200);
    boxes_[7] = MakeBox(QStringLiteral("Text1_7"), 25, correctionPanel_, 220);
    boxes_[7]->setAccessibleName(QStringLiteral("Diagno Initial"));
    boxes_[8] = MakeBox(QStringLiteral("Text1_8"), 25, correctionPanel_, 220);
    // eventFilter sends Enter, Return and Down from the spouse box on to the birth date.
    boxes_[2]->installEventFilter(this);

    // Enter and the arrows go along the boxes from the birth date; the spouse's box leads to it.
    new FocusChain({boxes_[3], boxes_[4], boxes_[5], boxes_[6], boxes_[7], boxes_[8]}, this);

    auto* sex = new QGroupBox(QStringLiteral("Sexe"), correctionPanel_);
    male_ = Option(QStringLiteral("Option4_0"), QStringLiteral("Masc."), sex);
    female_ = Option(QStringLiteral("Option4_1"), QStringLiteral("Fém."), sex);
    auto* sexRow = new QHBoxLayout(sex);
    sexRow->addWidget(male_);
    sexRow->addWidget(female_);
    // Toggling Fém. shows or hides the spouse box and its caption.
    connect(female_, &QRadioButton::toggled, this, &PatientListScreen::ShowSex);
    auto* archive = new QGroupBox(QStringLiteral(" Archivage "), correctionPanel_);
    // Archivage OUI saves a flagH of 1, and NON saves 0.
    archived_ = Option(QStringLiteral("Option5_0"), QStringLiteral("OUI"), archive);
    current_ = Option(QStringLiteral("Option5_1"), QStringLiteral("NON"), archive);
    auto* archiveRow = new QHBoxLayout(archive);
    archiveRow->addWidget(archived_);
    archiveRow->addWidget(current_);

    auto* save = MakePictureButton(QStringLiteral("Image2_0"), QStringLiteral("validate"),
                                   QStringLiteral("Enregistrer"), correctionPanel_);
    auto* cancel = MakePictureButton(QStringLiteral("Image2_1"), QStringLiteral("cancel"),
                                     QStringLiteral("Annuler"), correctionPanel_);
    // An icon-only button that shows the diagnosis chooser beside the boxes.
    auto* choose =
        MakePictureButton(QStringLiteral("Image2_2"), QStringLiteral("search"), QString(), correctionPanel_);
    choose->setToolTip(QStringLiteral("Diagnostics"));
    connect(save, &PictureButton::clicked, this, &PatientListScreen::SaveCorrection);
    connect(cancel, &PictureButton::clicked, this, &PatientListScreen::CancelCorrection);

    // The diagnosis chooser, shown beside the boxes.
    chooser_ = new QWidget(correctionPanel_);
    chooser_->setObjectName(QStringLiteral("Frame_Diagno"));
    diagnoses_ = new QListWidget(chooser_);
    diagnoses_->setObjectName(QStringLiteral("List1"));
    takeDiagnosis_ =
        MakePictureButton(QStringLiteral("Image3_0"), QStringLiteral("validate"), QString(), chooser_);
    takeDiagnosis_->setToolTip(QStringLiteral("Choisir"));
    auto* openList =
        MakePictureButton(QStringLiteral("Image3_1"), QStringLiteral("pencil"), QString(), chooser_);
    openList->setToolTip(QStringLiteral("Diagnostics initiaux"));
    openList->setEnabled(session_.navigator->Has(screens::kDiagnoses));
    auto* closeChooser =
        MakePictureButton(QStringLiteral("Image3_2"), QStringLiteral("cancel"), QString(), chooser_);
    closeChooser->setToolTip(QStringLiteral("Fermer"));
    // Copies the chosen item into the diagnosis box. The box stays free text, so a name that is
    // not in the list can still be typed.
    const auto take = [this] {
        if (QListWidgetItem* item = diagnoses_->currentItem()) boxes_[7]->setText(item->text());
    };
    connect(takeDiagnosis_, &PictureButton::clicked, this, take);
    connect(diagnoses_, &QListWidget::itemDoubleClicked, this, take);
    // When the diagnoses screen returns, the chooser is reloaded with the stored names.
    connect(openList, &PictureButton::clicked, this, [this] {
        session_.navigator->Open(screens::kDiagnoses, this);
        LoadDiagnoses();
    });
    connect(closeChooser, &PictureButton::clicked, chooser_, &QWidget::hide);
    connect(choose, &PictureButton::clicked, chooser_, &QWidget::show);
    auto* chooserLayout = new QVBoxLayout(chooser_);
    chooserLayout->setContentsMargins(0, 0, 0, 0);
    chooserLayout->addWidget(diagnoses_);
    chooserLayout->addLayout(ButtonRow({takeDiagnosis_, openList, closeChooser}));
    // The chooser starts hidden, and Correct hides it again each time the panel opens.
    chooser_->hide();

    auto* form = new QGridLayout;
    int row = 0;
    // Each call puts a caption and its field on the next grid row. The caption is tied to the
    // field only when the field can take focus, so the three identity labels get no buddy.
    const auto addRow = [&](const QString& caption, QWidget* field, QLabel** captionLabel = nullptr) {
        auto* label = new QLabel(caption, correctionPanel_);
        if (captionLabel) *captionLabel = label;
        if (field->focusPolicy() != Qt::NoFocus) label->setBuddy(field);
        form->addWidget(label, row, 0);
        form->addWidget(field, row, 1);
        ++row;
    };
    addRow(QStringLiteral("N° Patient"), cardLabel_);
    addRow(QStringLiteral("Nom"), nameLabel_);
    addRow(QStringLiteral("Prénom"), firstNameLabel_);
    // The spouse caption is kept so that ShowSex can hide it along with the box.
    addRow(QStringLiteral("Epouse"), boxes_[2], &spouseCaption_);
    addRow(QStringLiteral("Né(e) le"), boxes_[3]);
    addRow(QStringLiteral("Téléphone"), boxes_[4]);
    addRow(QStringLiteral("Adresse"), boxes_[5]);
    addRow(QStringLiteral("Ville"), boxes_[6]);
    // The diagnosis box and its chooser button share one cell through a widget of their own.
    auto* diagnosisRow = new QWidget(correctionPanel_);
    auto* diagnosisLayout = new QHBoxLayout(diagnosisRow);
    diagnosisLayout->setContentsMargins(0, 0, 0, 0);
    diagnosisLayout->addWidget(boxes_[7], 1);
    diagnosisLayout->addWidget(choose);
    addRow(QStringLiteral("Diagno  Initial"), diagnosisRow);
    addRow(QStringLiteral("Info d'alerte"), boxes_[8]);

    auto* options = new QHBoxLayout;
    options->addWidget(sex);
    options->addWidget(archive);
    auto* left = new QVBoxLayout;
    left->addLayout(form);
    left->addLayout(options);
    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addWidget(chooser_);
    auto* layout = new QVBoxLayout(correctionPanel_);
    layout->addWidget(title);
    layout->addLayout(body);
    layout->addLayout(ButtonRow({save, cancel}));
}

void PatientListScreen::BuildFilterPanel(QWidget* over) {
    filterPanel_ = new OverlayPanel(over, this);
    filterPanel_->setObjectName(QStringLiteral("Frame_Filtre"));
    auto* title = PanelTitle(QStringLiteral("Afficher ..."), filterPanel_);
    // Each group has three options whose index becomes the filter's sex, archive or order. For
    // example, Récents is index 1 of the archive group.
    auto* sex = OptionGroup(
        QStringLiteral("Sexe"), QStringLiteral("Option1"), sexOptions_,
        {QStringLiteral("Ensemble"), QStringLiteral("Masculin"), QStringLiteral("Féminin")}, filterPanel_);
    auto* archive = OptionGroup(
        QStringLiteral("Archivage"), QStringLiteral("Option2"), archiveOptions_,
        {QStringLiteral("Ensemble"), QStringLiteral("Récents"), QStringLiteral("Archivés")}, filterPanel_);
    auto* order = OptionGroup(
        QStringLiteral("Classement . . ."), QStringLiteral("Option3"), orderOptions_,
        {QStringLiteral("Alphabétique"), QStringLiteral("N° Carte"), QStringLiteral("Age")}, filterPanel_);
    auto* apply = MakePictureButton(QStringLiteral("Image4_0"), QStringLiteral("validate"),
                                    QStringLiteral("Appliquer"), filterPanel_);
    auto* cancel = MakePictureButton(QStringLiteral("Image4_1"), QStringLiteral("cancel"),
                                     QStringLiteral("Annuler"), filterPanel_);
    connect(apply, &PictureButton::clicked, this, &PatientListScreen::ApplyFilter);
    connect(cancel, &PictureButton::clicked, this, &PatientListScreen::CancelFilter);
    auto* layout = new QVBoxLayout(filterPanel_);
    layout->addWidget(title);
    layout->addWidget(sex);
    layout->addWidget(archive);
    layout->addWidget(order);
    layout->addLayout(ButtonRow({apply, cancel}));
}

void PatientListScreen::LoadDiagnoses() {
    QStringList names;
    GuardedAction(*session_.messages,
                  [&] { names = PatientListStore(*session_.PracticeDB).DiagnosisNames(); });
    diagnoses_->clear();
    diagnoses_->addItems(names);
    // With no names there is nothing to take, so the Choisir button is hidden.
    takeDiagnosis_->setVisible(!names.isEmpty());
}

// Hands the grid the record numbers together with a reader it calls for one page of them at a
// time, so rows are read only when they are shown.
bool PatientListScreen::FillGrid(const QList<int>& nums) {
    // The reader holds this database pointer rather than the session, so the grid's reads rely on
    // PracticeDB staying alive.
    Database* db = session_.PracticeDB.get();
    grid_->SetLazyRows(nums, [db](const QList<int>& page) {
        QList<QStringList> cells;
        // Read while the view paints: a refusal leaves the rows empty rather than escaping.
        try {
            // Rows reads the whole page in one call, so a failure gives no cells for that page.
            for (const PatientListRow& r : PatientListStore(*db).Rows(page)) cells.append(Cells(r));
        } catch (const StoreError&) {
        }
        return cells;
    });
    // An empty list leaves the grid disabled and without a current row.
    grid_->setEnabled(!nums.isEmpty());
    if (!nums.isEmpty()) grid_->SetCurrentRow(0);
    return true;
}

void PatientListScreen::MakeCurrent(int row) {
    // A row of -1 (no current row) leaves CurrentNum as it was.
    if (row >= 0) session_.CurrentNum = grid_->RecordNum(row);
}

void PatientListScreen::ShowButtons(bool shown) {
    // "Quitter" stays.
    for (int i = 0; i < 5; ++i) buttons_[i]->setVisible(shown);
    // The export button is hidden and shown along with the other commands.
    export_->setVisible(shown);
}

void PatientListScreen::ShowSex(bool female) {
    boxes_[2]->setVisible(female);
    spouseCaption_->setVisible(female);
}

void PatientListScreen::Correct() {
    const int row = grid_->CurrentRow();
    // Nothing happens without a current row or while either panel is open.
    if (row < 0 || correctionPanel_->isVisible() || filterPanel_->isVisible()) return;
    for (int i = 2; i <= 8; ++i) boxes_[i]->clear();
    current_->setChecked(true);
    male_->setChecked(true);
    // CurrentNum follows the row being corrected even if the read below fails.
    session_.CurrentNum = grid_->RecordNum(row);
    std::optional<PatientCorrection> found;
    if (!GuardedAction(*session_.messages,
                       [&] { found = PatientListStore(*session_.PracticeDB).Find(session_.CurrentNum); }))
        return;
    if (!found) {
        session_.messages->Inform(QStringLiteral("Enregistrement introuvable"), Messages::Icon::None,
                                  kTitleOrvane);
        return;
    }
    // SaveCorrection writes against the num and stamp kept here, and the stamp lets the store
    // refuse a save over a change made since.
    correctedNum_ = found->num;
    correctedStamp_ = found->stamp;
    // A leading blank pads each label.
    cardLabel_->setText(u' ' + found->carte);
    nameLabel_->setText(u' ' + found->nom);
    firstNameLabel_->setText(u' ' + found->prenom);
    const QString texts[] = {found->epouse, found->naiss,  found->tel,  found->adr,
                             found->ville,  found->diagno, found->infoA};
    // texts[i - 2] fills boxes_[i]. For example, i = 3 gets naiss and i = 7 gets diagno.
    for (int i = 2; i <= 8; ++i) ShowStored(boxes_[i], texts[i - 2]);
    (found->sexe != 0 ? female_ : male_)->setChecked(true);
    // ShowSex is called directly so that the spouse box matches the loaded sex even when
    // setChecked changed nothing.
    ShowSex(female_->isChecked());
    (found->flagH != 0 ? archived_ : current_)->setChecked(true);
    // The chooser is closed each time the panel opens.
    chooser_->hide();
    correctionPanel_->show();
    ShowButtons(false);
    (female_->isChecked() ? boxes_[2] : boxes_[3])->setFocus(Qt::OtherFocusReason);
}

void PatientListScreen::SaveCorrection() {
    if (!correctionPanel_->isVisible()) return;
    // The date is checked before any box is read, so naiss gets the checked text.
    birthDate_->CheckDate();  // a date left unfinished is stored empty
    PatientCorrection c;
    c.num = correctedNum_;
    c.epouse = boxes_[2]->text();
    c.naiss = boxes_[3]->text();
    c.tel = boxes_[4]->text();
    c.adr = boxes_[5]->text();
    c.ville = boxes_[6]->text();
    c.diagno = boxes_[7]->text();
    c.infoA = boxes_[8]->text();
    // Fém. saves 1 and Masc. saves 0.
    c.sexe = female_->isChecked() ? 1 : 0;
    c.flagH = archived_->isChecked() ? 1 : 0;
    // The stamp from Correct goes with the save, and a row changed since then gives
    // ChangedElsewhere.
    c.stamp = correctedStamp_;
    bool found = false;
    QList<PatientListRow> saved;
    const SaveOutcome outcome = GuardedSave(*session_.messages, [&] {
        PatientListStore store(*session_.PracticeDB);
        found = store.Correct(c);
        // The stored row is read back in the same guarded call, so the grid line shows what was
        // written.
        saved = store.Rows({c.num});
    });
    if (outcome == SaveOutcome::ChangedElsewhere) {
        // Another desk saved this patient since the correction opened: the line shows the
        // row as it now is, and the correction closes.
        GuardedAction(*session_.messages,
                      [&] { saved = PatientListStore(*session_.PracticeDB).Rows({c.num}); });
        // A num of 0 means the row is gone, and then the grid line is left as it was.
        if (!saved.isEmpty() && saved.first().num != 0) ShowCorrected(saved.first());
        CancelCorrection();
        return;
    }
    // Any other outcome returns without closing the panel, so what was typed stays on screen.
    if (outcome != SaveOutcome::Saved) return;
    // A false result from Correct, no stored row, and a row whose num is 0 all get the same
    // message.
    if (!found || saved.isEmpty() || saved.first().num == 0) {
        session_.messages->Inform(QStringLiteral("Enregistrement introuvable"), Messages::Icon::None,
                                  kTitleOrvane);
    } else {
        ShowCorrected(saved.first());
    }
    CancelCorrection();
}

void PatientListScreen::ShowCorrected(const PatientListRow& stored) {
    // The line is found by num in the grid's list rather than by the current row, and a patient
    // who is no longer listed is skipped.
    const int row = grid_->RecordNums().indexOf(stored.num);
    if (row < 0) return;
    // Name and first name keep their text; the rest comes from the stored row.
    const QStringList cells = Cells(stored);
    // Column c takes cells[c - 1]. For example, kDiagno (7) takes cells[6], the diagnosis. A line
    // whose new values no longer fit the filter stays in the grid.
    for (int column = kSexe; column <= kArch; ++column) grid_->SetCellText(row, column, cells.at(column - 1));
}

void PatientListScreen::CancelCorrection() {
    correctionPanel_->hide();
    ShowButtons(true);
    grid_->setFocus();
}

void PatientListScreen::Delete() {
    const int row = grid_->CurrentRow();
    if (row < 0 || correctionPanel_->isVisible() || filterPanel_->isVisible()) return;
    const int num = grid_->RecordNum(row);
    // The number in the question is the grid line, row + 1, and not the card.
    session_.CurrentNum = num;
    // The ordinal as the number-to-text conversion writes it, with its leading blank.
    if (!session_.messages->Ask(
            QStringLiteral("Confirmer supression de ligne N° ") + u' ' + QString::number(row + 1),
            kTitleConfirmation, Messages::Icon::Question))
        return;
    // The grid line is removed only after the database delete has succeeded.
    if (!GuardedAction(*session_.messages, [&] { PatientListStore(*session_.PracticeDB).Delete(num); }))
        return;
    grid_->RemoveRow(row);
    // After a deletion the current row goes back to the first line, not to the neighbour of the
    // deleted one.
    if (grid_->RowCount() == 0) {
        grid_->setEnabled(false);
    } else {
        grid_->SetCurrentRow(0);
    }
}

void PatientListScreen::Filter() {
    // Only the correction panel blocks this; opening the filter again while it is shown just
    // refocuses it.
    if (correctionPanel_->isVisible()) return;
    filterPanel_->show();
    ShowButtons(false);
    // The options are not reset, so they show the last choice made on the panel, whether it was
    // applied or cancelled.
    sexOptions_[Chosen(sexOptions_)]->setFocus();
}

PatientListFilter PatientListScreen::PanelFilter() const {
    PatientListFilter f;
    f.sex = static_cast<PatientListFilter::Sex>(Chosen(sexOptions_));
    f.archive = static_cast<PatientListFilter::Archive>(Chosen(archiveOptions_));
    f.order = static_cast<PatientListFilter::Order>(Chosen(orderOptions_));
    return f;
}

void PatientListScreen::ApplyFilter() {
    if (!filterPanel_->isVisible()) return;
    const PatientListFilter filter = PanelFilter();
    QList<int> nums;
    if (!GuardedAction(*session_.messages,
                       [&] { nums = PatientListStore(*session_.PracticeDB).Keys(filter); }))
        return;
    // An empty result keeps the panel open, and both the old list and filter_ stay as they were.
    if (nums.isEmpty()) {
        session_.messages->Inform(QStringLiteral("Aucun enregistrement selon ces critères"),
                                  Messages::Icon::Error, kTitleAttention);
        return;
    }
    // filter_ changes only together with the list, so Print's formula matches the grid.
    filter_ = filter;
    filterPanel_->hide();
    FillGrid(nums);
    ShowButtons(true);
    grid_->setFocus();
}

void PatientListScreen::CancelFilter() {
    filterPanel_->hide();
    ShowButtons(true);
    grid_->setFocus();
}

void PatientListScreen::Print() {
    if (correctionPanel_->isVisible() || filterPanel_->isVisible()) return;
    const QList<int> nums = grid_->RecordNums();
    // The nums and identity are captured by value for the fill callback, which runs on its own
    // database.
    const IdentityTexts identity = session_.PracticeIdentityTexts;
    PrintJob job;
    job.templateName = kListTemplate;
    job.absentMessage = QStringLiteral("Fichier ") + kListTemplate + QStringLiteral(" absent");
    job.absentIcon = Messages::Icon::Information;
    job.fill = [nums, identity](Database& db) {
        PatientListStore(db).FillPrintList(nums);
        SaveHeaderTexts(db, identity);
    };
    // The rows and their order are those of the list on screen (Prov.rang); the formula is
    // the filter's, as the template author sees it.
    job.selectionFormula = filter_.SelectionFormula();
    job.sortFields = {QStringLiteral("+ {Prov.rang}")};
    PrintThroughTemplate(session_.PracticePrintContext(), job);
}

void PatientListScreen::Export() {
    if (correctionPanel_->isVisible() || filterPanel_->isVisible()) return;
    const QList<int> nums = grid_->RecordNums();
    if (nums.isEmpty()) {
        session_.messages->Inform(QStringLiteral("Liste vide"), Messages::Icon::Error,
                                  QStringLiteral("Attention"));
        return;
    }
    // The suggested file name is built from "Patients" and today's date, and an empty path ends
    // the export.
    const QString path = chooseCsv_(this, CsvFileName(QStringLiteral("Patients"), QDate::currentDate()));
    if (path.isEmpty()) return;
    CsvTable table;
    // The headings are those the grid's model shows.
    table.headings = ShownHeadings(*grid_->Model());
    QList<PatientListRow> rows;
    {
        // The grid reads the rows on screen only: the whole list is read here at once.
        WaitCursor wait;
        if (!GuardedAction(*session_.messages,
                           [&] { rows = PatientListStore(*session_.PracticeDB).Rows(nums); }))
            return;
        table.rows.reserve(rows.size());
        for (qsizetype i = 0; i < rows.size(); ++i)
            if (rows[i].num != 0) table.rows << CsvCells(static_cast<int>(i) + 1, rows[i]);
    }
    WriteCsvFile(path, table, *session_.messages);
}

void PatientListScreen::Zoom() {
    const int row = grid_->CurrentRow();
    if (row < 0 || correctionPanel_->isVisible() || filterPanel_->isVisible()) return;
    session_.CurrentNum = grid_->RecordNum(row);
    session_.DialogResult = DialogResultCode::OnPatient;
    // The card is taken from the grid cell and trimmed.
    session_.PassedText = grid_->CellText(row, kCarte).trimmed();
    session_.navigator->Open(screens::kMedicalFile, this);
}

// Escape and the window's close both reach reject. Each call closes the open panel first, the
// correction before the filter, and only then the dialog.
void PatientListScreen::reject() {
    if (correctionPanel_->isVisible())
        CancelCorrection();
    else if (filterPanel_->isVisible())
        CancelFilter();
    else
        QDialog::reject();
}

// Installed only on the spouse box. Enter, Return and Down there move to the birth date with its
// text selected, and the key is consumed.
bool PatientListScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == boxes_[2] && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
            boxes_[3]->setFocus(Qt::TabFocusReason);
            boxes_[3]->selectAll();
            return true;
        }
    }
    // All other events go through the normal handling.
    return QDialog::eventFilter(watched, event);
}

}  // namespace orvane
