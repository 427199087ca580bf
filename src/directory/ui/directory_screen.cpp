/*
 * Builds the telephone directory dialog: one tab per category, each with its command buttons and a
 * grid of that category's entries, and one entry panel laid over the tabs for new and corrected
 * entries. After each save or deletion FillGrids reloads every tab from DirectoryStore, so the
 * grids show what the table holds instead of being patched in place. While the panel is visible
 * the command frames are hidden and New, Correct, Delete and Print return at once; Save and
 * CancelEntry close it again through HidePanel. mode_, editedNum_ and editedStamp_ carry what the
 * panel edits from New or Correct to Save.
 */
#include "directory/ui/directory_screen.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/dial_number.h"
#include "common/guarded_action.h"
#include "common/messages.h"
#include "common/report_printing.h"
#include "common/ui/focus_chain.h"
#include "common/ui/form_builder.h"
#include "common/ui/overlay_panel.h"
#include "common/ui/picture_button.h"
#include "common/ui/record_grid.h"
#include "common/ui/screen_style.h"
#include "common/ui/stock_icons.h"
#include "platform/platform.h"
#include "shell/screen_names.h"
#include "shell/session.h"

// The dial picture, compiled into the static library.
static void InitDirectoryPictures() { Q_INIT_RESOURCE(directory_pictures); }

namespace orvane {
namespace {

// Template the print reads; its name is also quoted in the message shown when the file is missing.
const QString kTemplate = QStringLiteral("Annu_P.RPT");
// Title of this screen's own messages; the shared kTitleOrvane and kTitleConfirmation titles serve
// the others.
const QString kTitleDirectory = QStringLiteral("VELMOR");
const QString kNotFound = QStringLiteral("Enregistrement introvable");

// Tab captions, type list entries and printed titles, by category.
const std::array<QString, kDirectoryCategories> kTabCaptions = {
    QStringLiteral("Famille"), QStringLiteral("Relations"), QStringLiteral("Tél Utiles"),
    QStringLiteral("Autres")};
// In each array the index is the category, the Type value stored with an entry, so a row of the
// type list equals the value saved.
const std::array<QString, kDirectoryCategories> kTypeNames = {
    QStringLiteral("Famille"), QStringLiteral("Relations"), QStringLiteral("Tél. Utiles"),
    QStringLiteral("Autres")};
// The leading blank and the number counted from 1 are part of the printed title.
const std::array<QString, kDirectoryCategories> kPrintTitles = {
    QStringLiteral(" (1) Famille"), QStringLiteral(" (2) Relations"),
    QStringLiteral(" (3) Téléphones utiles"), QStringLiteral(" (4) Divers")};

// Lengths handed to MakeBox: kNameLength for the name box, kTextLength for every other text box.
constexpr int kNameLength = 50;
constexpr int kTextLength = 20;

// The three dial buttons share one icon through SharedIcon, so the picture is loaded once for the
// whole run.
PictureButton* DialButton(const QString& objectName, QWidget* parent) {
    auto* button = new PictureButton(SharedIcon(QStringLiteral(":/directory/dial.svg")), QString(), parent,
                                     QSize(24, 24));
    button->setObjectName(objectName);
    button->setToolTip(QStringLiteral("Composer le numéro"));
    // A picture alone, beside its box: no caption line under it.
    button->CaptionLabel()->hide();
    return button;
}

}  // namespace

// The order of steps matters: the pictures are registered before any dial button asks for them,
// the tabs and their grids exist before the panel is laid over the tabs and before the width is
// summed from grid 0, and the grids are filled last.
DirectoryScreen::DirectoryScreen(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
    InitDirectoryPictures();
    setObjectName(screens::kDirectory);
    setWindowTitle(QStringLiteral(" Annuaire Téléphonique"));
    setModal(true);
    PrepareScreen(this);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("Onglets"));
    for (int category = 0; category < kDirectoryCategories; ++category)
        tabs_->addTab(BuildTab(category), kTabCaptions.at(static_cast<size_t>(category)));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);

    BuildEntryPanel();

    // Every tab has the same columns, so the first grid's column widths give the width for all of
    // them.
    int width = 0;
    for (int column = 0; column < grids_[0]->Model()->columnCount(); ++column)
        width += grids_[0]->columnWidth(column);
    // The grid's frame, its scroll bar and the tab's margins: about 800 pixels at 96 dpi, the
    // width of the smallest screen mode the program offers.
    resize(width + 110, 540);

    FillGrids();
}

// Builds one category's page; object names end with the category number so that the widgets of
// each tab are told apart.
QWidget* DirectoryScreen::BuildTab(int category) {
    const size_t k = static_cast<size_t>(category);
    auto* page = new QWidget(tabs_);
    page->setObjectName(QStringLiteral("Onglet_%1").arg(category));

    QList<PictureButton*> buttons;
    // CommandFrame fills `buttons` in the order listed here; the object names below and the key
    // bindings by index rely on that order.
    QWidget* frame =
        CommandFrame(page,
                     {{QStringLiteral("plus"), QStringLiteral("Nouveau"), [this] { New(); }},
                      {QStringLiteral("pencil"), QStringLiteral("Corriger"), [this] { Correct(); }},
                      {QStringLiteral("trash"), QStringLiteral("Supprimer"), [this] { Delete(); }},
                      {QStringLiteral("print"), QStringLiteral("Imprimer"), [this] { Print(); }},
                      {QStringLiteral("exit"), QStringLiteral("Quitter"), [this] { Quit(); }}},
                     &buttons);
    frame->setObjectName(QStringLiteral("Frame_Boutons_%1").arg(category));
    const QStringList names = {QStringLiteral("Nouveau"), QStringLiteral("Corriger"),
                               QStringLiteral("Supprimer"), QStringLiteral("Imprimer"),
                               QStringLiteral("Quitter")};
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->setObjectName(QStringLiteral("Image_%1_%2").arg(names.at(i)).arg(category));
    // Kept so that ShowPanel and HidePanel can hide and show the commands of every tab together.
    commandFrames_[k] = frame;

    auto* grid = new RecordGrid(page);
    grid->setObjectName(QStringLiteral("Grid1_%1").arg(category));
    grid->SetColumns({QStringLiteral("N°"), QStringLiteral("Dénomination"), QStringLiteral("Tél (1)"),
                      QStringLiteral("Tél (2)"), QStringLiteral("Tel (3)"),
                      QStringLiteral("Observation / Mail"), QStringLiteral("Ville")},
                     {450, 2400, 1300, 1300, 1300, 2100, 1500});
    // Only the N° column is centred; the others keep their default alignment.
    grid->SetCentred({0});
    // A double click corrects the current entry, as the Corriger button does, so both paths go
    // through the same checks.
    connect(grid, &RecordGrid::rowDoubleClicked, this, [this] { Correct(); });
    grids_[k] = grid;

    // The keys act on the tab in front, while its commands can be clicked.
    AddButtonKey(buttons[0], QKeySequence(Qt::Key_Insert), page);
    AddButtonKey(buttons[1], QKeySequence(Qt::Key_F2), page);
    // Unlike the other keys, Delete is tied to the grid rather than to the page.
    AddButtonKey(buttons[2], QKeySequence(Qt::Key_Delete), grid);
    AddButtonKey(buttons[3], QKeySequence(QKeySequence::Print), page);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(frame);
    layout->addWidget(grid, 1);
    return page;
}

void DirectoryScreen::BuildEntryPanel() {
    // One panel serves every tab, placed over the tab widget rather than inside a page, so the
    // category can be switched without losing it.
    panel_ = new OverlayPanel(tabs_, this);
    panel_->setObjectName(QStringLiteral("Frame_Saisie"));
    panel_->SetFillCovered(false);
    panelTitle_ = PanelTitle(QStringLiteral("Nouveau"), panel_);

    // The name, observation and town boxes use the FirstCapital kind; the three number boxes are
    // plain boxes.
    denom_ = MakeBox(FilteredBox::Kind::FirstCapital, QStringLiteral("Text1_0"), kNameLength, panel_, 300);
    tel1_ = MakeBox(QStringLiteral("Text1_1"), kTextLength, panel_, 170);
    tel2_ = MakeBox(QStringLiteral("Text1_2"), kTextLength, panel_, 170);
    tel3_ = MakeBox(QStringLiteral("Text1_3"), kTextLength, panel_, 170);
    obs_ = MakeBox(FilteredBox::Kind::FirstCapital, QStringLiteral("Text1_4"), kTextLength, panel_, 170);
    ville_ = MakeBox(FilteredBox::Kind::FirstCapital, QStringLiteral("Text1_5"), kTextLength, panel_, 170);
    type_ = MakeListBox(QStringLiteral("Combo_Type"), panel_, 170);
    for (const QString& name : kTypeNames) type_->addItem(name);
    type_->setCurrentIndex(0);

    auto* form = new QGridLayout;
    // addCaption places only the label, for the number rows whose box goes in below beside its
    // dial button; addRow places label and box.
    const auto addCaption = [&](int row, const QString& caption, QWidget* box) {
        auto* label = new QLabel(caption, panel_);
        label->setBuddy(box);
        form->addWidget(label, row, 0);
    };
    const auto addRow = [&](int row, const QString& caption, QWidget* box) {
        addCaption(row, caption, box);
        form->addWidget(box, row, 1, Qt::AlignLeft);
    };
    addRow(0, QStringLiteral(" Dénom"), denom_);
    addCaption(1, QStringLiteral(" Tél 1"), tel1_);
    addCaption(2, QStringLiteral(" Tél 2"), tel2_);
    addCaption(3, QStringLiteral(" Tél  3"), tel3_);
    addRow(4, QStringLiteral(" Obs"), obs_);
    addRow(5, QStringLiteral(" Ville"), ville_);
    addRow(6, QStringLiteral(" Type"), type_);
    // Each number with its dial picture beside it.
    const std::array<QLineEdit*, 3> numbers = {tel1_, tel2_, tel3_};
    // The number rows are rows 1 to 3 of the form, matching the captions added above for tel1_,
    // tel2_ and tel3_.
    for (int i = 0; i < 3; ++i) {
        QLineEdit* box = numbers.at(static_cast<size_t>(i));
        PictureButton* dial = DialButton(QStringLiteral("Image_Appel_%1").arg(i), panel_);
        connect(dial, &PictureButton::clicked, this, [this, box] { Dial(box); });
        auto* numberRow = new QHBoxLayout;
        numberRow->setContentsMargins(0, 0, 0, 0);
        numberRow->addWidget(box);
        numberRow->addWidget(dial);
        numberRow->addStretch(1);
        form->addLayout(numberRow, i + 1, 1);
    }

    auto* save = MakePictureButton(QStringLiteral("Image_Valider"), QStringLiteral("validate"),
                                   QStringLiteral("Valider"), panel_);
    auto* cancel = MakePictureButton(QStringLiteral("Image_Annuler"), QStringLiteral("cancel"),
                                     QStringLiteral("Annuler"), panel_);
    cancel->setToolTip(QStringLiteral("Annuler (Échap)"));
    connect(save, &PictureButton::clicked, this, &DirectoryScreen::Save);
    connect(cancel, &PictureButton::clicked, this, &DirectoryScreen::CancelEntry);

    auto* layout = new QVBoxLayout(panel_);
    layout->addWidget(panelTitle_);
    layout->addLayout(form);
    layout->addLayout(ButtonRow({save, cancel}));

    // Enter and the arrows move from box to box; Enter on the type list saves.
    auto* chain = new FocusChain({denom_, tel1_, tel2_, tel3_, obs_, ville_, type_}, panel_);
    chain->SetLastAction([this] { Save(); });
    // The panel stays hidden until New or Correct shows it; its visibility is the state every
    // command tests.
    panel_->hide();
}

// The tab index is the category, since the tabs are added in category order.
int DirectoryScreen::CurrentCategory() const { return tabs_->currentIndex(); }

// Reads all four categories in one guarded action; when that read fails, every grid is emptied
// rather than left with rows that may be out of date.
void DirectoryScreen::FillGrids() {
    std::array<QList<DirectoryEntry>, kDirectoryCategories> lists;
    const bool read = GuardedAction(*session_.messages, [&] {
        DirectoryStore store(*session_.PracticeDB);
        for (int category = 0; category < kDirectoryCategories; ++category)
            lists[static_cast<size_t>(category)] = store.List(category);
    });
    for (size_t k = 0; k < grids_.size(); ++k) {
        QList<QStringList> rows;
        QList<int> nums;
        if (read) {
            for (const DirectoryEntry& e : lists[k]) {
                rows.append({e.denom, e.tel1, e.tel2, e.tel3, e.qual, e.ville});
                nums.append(e.num);
            }
        }
        grids_[k]->SetRows(rows, nums);
        // The first row is made current so that Correct, Delete and the keys act on a row at once.
        if (!rows.isEmpty()) grids_[k]->SetCurrentRow(0);
    }
}

// Hiding every tab's command frame keeps its buttons from being clicked while an entry is open;
// the name box then takes focus.
void DirectoryScreen::ShowPanel(const QString& title) {
    panelTitle_->setText(title);
    for (QWidget* frame : commandFrames_) frame->hide();
    panel_->show();
    panel_->raise();
    denom_->setFocus(Qt::OtherFocusReason);
}

void DirectoryScreen::HidePanel() {
    panel_->hide();
    for (QWidget* frame : commandFrames_) frame->show();
    // Focus goes back to the grid of the tab in front, which after a save may be another tab than
    // the one the entry started from.
    grids_[static_cast<size_t>(CurrentCategory())]->setFocus();
}

// Starts a blank entry: mode New with editedNum_ 0 makes Save add a new row rather than update
// one.
void DirectoryScreen::New() {
    if (panel_->isVisible()) return;
    mode_ = EntryMode::New;
    editedNum_ = 0;
    for (QLineEdit* box : {denom_, tel1_, tel2_, tel3_, obs_, ville_}) box->clear();
    type_->setCurrentIndex(0);
    ShowPanel(QStringLiteral("Nouveau"));
}

void DirectoryScreen::Correct() {
    if (panel_->isVisible()) return;
    RecordGrid* grid = grids_[static_cast<size_t>(CurrentCategory())];
    if (grid->RowCount() == 0) return;
    const int num = grid->CurrentRecordNum();
    // A record number of 0 is taken as no entry being selected, so nothing is looked up.
    if (num == 0) {
        session_.messages->Inform(QStringLiteral("Erreur dans la recherche de l'éditeur"),
                                  Messages::Icon::None, kTitleOrvane);
        return;
    }
    std::optional<DirectoryEntry> entry;
    // When the read fails nothing more is done here and the panel stays closed.
    if (!GuardedAction(*session_.messages, [&] { entry = DirectoryStore(*session_.PracticeDB).Find(num); }))
        return;
    if (!entry) {
        session_.messages->Inform(kNotFound, Messages::Icon::Error, kTitleDirectory);
        return;
    }
    mode_ = EntryMode::Modify;
    editedNum_ = num;
    // The stamp goes with the entry to Save, so a save made elsewhere in the meantime is noticed.
    editedStamp_ = entry->stamp;
    ShowStored(denom_, entry->denom);
    ShowStored(tel1_, entry->tel1);
    ShowStored(tel2_, entry->tel2);
    ShowStored(tel3_, entry->tel3);
    ShowStored(obs_, entry->qual);
    ShowStored(ville_, entry->ville);
    // A type the list does not hold shows as "Relations".
    type_->setCurrentIndex(entry->type >= 0 && entry->type < kDirectoryCategories ? entry->type : 1);
    ShowPanel(QStringLiteral("Modifier"));
}

// The texts are passed as typed; DirectoryStore trims them and derives the compact numbers.
DirectoryFields DirectoryScreen::TypedFields() const {
    DirectoryFields fields;
    fields.type = type_->currentIndex();
    fields.denom = denom_->text();
    fields.tel1 = tel1_->text();
    fields.tel2 = tel2_->text();
    fields.tel3 = tel3_->text();
    fields.qual = obs_->text();
    fields.ville = ville_->text();
    return fields;
}

void DirectoryScreen::Save() {
    if (!panel_->isVisible()) return;
    // A name made only of blanks counts as omitted, matching the trimming done when storing.
    if (denom_->text().trimmed().isEmpty()) {
        session_.messages->Inform(QStringLiteral("Dénomination omise"), Messages::Icon::Error,
                                  kTitleDirectory);
        denom_->setFocus(Qt::OtherFocusReason);
        return;
    }
    const DirectoryFields fields = TypedFields();
    // num starts as the edited number for an update and is replaced by the new number after an
    // add; found stays true for an add.
    int num = editedNum_;
    bool found = true;
    const SaveOutcome outcome = GuardedSave(*session_.messages, [&] {
        DirectoryStore store(*session_.PracticeDB);
        if (mode_ == EntryMode::New)
            num = store.Add(fields);
        else
            found = store.Update(num, fields, editedStamp_);
    });
    if (outcome == SaveOutcome::ChangedElsewhere) {
        // Another desk saved this entry since it was loaded: the lists show it as it now is.
        FillGrids();
        HidePanel();
        return;
    }
    // Any other failure leaves the panel open with what was typed, so the entry can be saved
    // again.
    if (outcome != SaveOutcome::Saved) return;
    // An entry deleted since it was loaded cannot be corrected: the lists show what remains.
    if (!found) session_.messages->Inform(kNotFound, Messages::Icon::Error, kTitleDirectory);
    FillGrids();
    if (found) {
        // The saved entry is shown, selected, on the tab of its type.
        tabs_->setCurrentIndex(fields.type);
        RecordGrid* grid = grids_[static_cast<size_t>(fields.type)];
        // The row is found by record number in the reloaded grid, since ordering by name may have
        // moved the entry.
        grid->SetCurrentRow(static_cast<int>(grid->RecordNums().indexOf(num)));
    }
    HidePanel();
}

void DirectoryScreen::CancelEntry() {
    if (panel_->isVisible()) HidePanel();
}

void DirectoryScreen::Dial(QLineEdit* box) {
    // Without a platform or a telephony service the dial buttons do nothing.
    if (!session_.platform || !session_.platform->telephony) return;
    // The box keeps what was typed; the call takes the cleaned number.
    QString number = box->text();
    DialNumber(number, *session_.platform->telephony, *session_.messages);
}

void DirectoryScreen::Delete() {
    if (panel_->isVisible()) return;
    RecordGrid* grid = grids_[static_cast<size_t>(CurrentCategory())];
    if (grid->RowCount() == 0) return;
    // The row gives the text quoted in the question, the record number the entry to remove.
    const int row = grid->CurrentRow();
    const int num = grid->CurrentRecordNum();
    if (num == 0) {
        session_.messages->Inform(QStringLiteral("Sélection erronée"), Messages::Icon::None, kTitleOrvane);
        return;
    }
    // The question quotes the first column, the N° shown in the grid, not the record number.
    if (!session_.messages->Ask(
            QStringLiteral("Confirmer supression de ligne N° ") + u' ' + grid->CellText(row, 0),
            kTitleConfirmation, Messages::Icon::Question))
        return;
    bool found = false;
    if (!GuardedAction(*session_.messages, [&] { found = DirectoryStore(*session_.PracticeDB).Remove(num); }))
        return;
    if (found)
        session_.messages->Inform(QStringLiteral("Ligne supprimée"), Messages::Icon::Information,
                                  kTitleDirectory);
    else
        session_.messages->Inform(kNotFound, Messages::Icon::Error, kTitleDirectory);
    // The grids are reloaded in both cases, so they show what the table now holds.
    FillGrids();
}

void DirectoryScreen::Print() {
    if (panel_->isVisible()) return;
    const int category = CurrentCategory();
    RecordGrid* grid = grids_[static_cast<size_t>(category)];
    if (grid->RowCount() == 0) return;
    // The print lists the entries of the tab in front, in the order the grid shows them.
    const QList<int> nums = grid->RecordNums();
    const IdentityTexts identity = session_.PracticeIdentityTexts;
    const QString title = kPrintTitles.at(static_cast<size_t>(category));
    PrintJob job;
    job.templateName = kTemplate;
    job.absentMessage = QStringLiteral("Fichier ") + kTemplate + QStringLiteral(" absent");
    job.absentIcon = Messages::Icon::Information;
    job.absentTitle = kTitleDirectory;
    // The lambda captures copies of the list, the identity and the title, so it does not reach
    // back into the screen or its grid when the print runs it.
    job.fill = [nums, identity, title](Database& db) {
        DirectoryStore(db).FillPrintList(nums, identity, title);
    };
    PrintThroughTemplate(session_.PracticePrintContext(), job);
}

// Quitting only accepts the dialog; entries are saved as each one is validated.
void DirectoryScreen::Quit() { accept(); }

// Escape first closes an open entry panel and closes the screen only when no entry is open.
void DirectoryScreen::reject() {
    if (panel_->isVisible())
        CancelEntry();
    else
        Quit();
}

void DirectoryScreen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Each time the screen is shown, focus goes to the current tab's grid unless the entry panel
    // is open.
    if (!panel_->isVisible()) grids_[static_cast<size_t>(CurrentCategory())]->setFocus();
}

}  // namespace orvane
