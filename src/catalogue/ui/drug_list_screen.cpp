/*
 * Shows the drug catalogue in a grid with two panels laid over it: one edits a drug and one
 * filters the list. FillGrid gets record numbers from DrugStore, either filtered or in manual
 * order. ShowNums hands these numbers to the grid, which reads the cells of each page as it paints
 * it. catalogueOrder_ keeps the whole manual order apart from the rows listed. Quit and Import
 * combine it with the grid's order through PlaceListed whenever saves or moves have set
 * orderChanged_. The drop-down lists show categories_ and presentations_ by position, so a list
 * index always means the same index in its entry list.
 */
#include "catalogue/ui/drug_list_screen.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "catalogue/ui/catalogue_import_dialog.h"
#include "common/document_header.h"
#include "common/guarded_action.h"
#include "common/messages.h"
#include "common/report_printing.h"
#include "common/ui/form_builder.h"
#include "common/ui/navigator.h"
#include "common/ui/overlay_panel.h"
#include "common/ui/picture_button.h"
#include "common/ui/record_grid.h"
#include "common/ui/screen_style.h"
#include "shell/screen_names.h"
#include "shell/session.h"
#include "store/store_error.h"

namespace orvane {
namespace {

// The report template used by Print, also named in the message given when the template is absent.
const QString kListTemplate = QStringLiteral("List_M.RPT");
constexpr int kBoxLength = 40;
// Entering the denomination or the posology selects this many characters from the start.
constexpr int kSelectedOnEntry = 30;

// For example, abbreviation "AB" and denomination "Antalgique" give "AB  Antalgique", with two
// spaces between them.
QString CategoryText(const CatalogueEntry& entry) { return entry.abbr + QStringLiteral("  ") + entry.denom; }

// Linear search by record number, giving -1 when no entry has it.
int IndexOfNum(const QList<CatalogueEntry>& entries, int num) {
    for (int i = 0; i < entries.size(); ++i)
        if (entries.at(i).num == num) return i;
    return -1;
}

// Fills drop-down lists with `texts`, the texts of `entries`; each list keeps the entry it
// showed out of `shown`, or takes the first when that entry is gone (and on the first filling).
void Refill(const QList<QComboBox*>& boxes, const QList<CatalogueEntry>& shown,
            const QList<CatalogueEntry>& entries, const QStringList& texts) {
    // The current index refers to the old `shown` list, so it is turned into a record number
    // before the list is cleared. For example, index 2 of `shown` holds number 7, and number 7 is
    // at index 4 in `entries`, so index 4 is chosen.
    for (QComboBox* box : boxes) {
        const int index = box->currentIndex();
        const int num = index >= 0 && index < shown.size() ? shown.at(index).num : -1;
        box->clear();
        box->addItems(texts);
        // A number that is no longer listed gives -1 from IndexOfNum, which max turns into the
        // first entry. An empty list gets index -1.
        box->setCurrentIndex(texts.isEmpty() ? -1 : std::max(0, IndexOfNum(entries, num)));
    }
}

constexpr int kListWidth = 260;

}  // namespace

DrugListScreen::DrugListScreen(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(screens::kDrugList);
    setWindowTitle(QStringLiteral("  "));
    // No close box: the screen is left by "Quitter", which writes the order.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    PrepareScreen(this);

    QList<PictureButton*> buttons;
    QWidget* buttonArea =
        CommandFrame(this,
                     {{QStringLiteral("plus"), QStringLiteral("Nouveau"), [this] { New(); }},
                      {QStringLiteral("pencil"), QStringLiteral("Modifier"), [this] { Modify(); }},
                      {QStringLiteral("trash"), QStringLiteral("Supprimer"), [this] { Delete(); }},
                      {QStringLiteral("search"), QStringLiteral("Filtrer"), [this] { Filter(); }},
                      {QStringLiteral("print"), QStringLiteral("Imprimer"), [this] { Print(); }},
                      {QStringLiteral("exit"), QStringLiteral("Quitter"), [this] { Quit(); }}},
                     &buttons);
    // The order is Nouveau, Modifier, Supprimer, Filtrer, Imprimer, Quitter, so buttons_[4] is
    // "Imprimer".
    std::copy(buttons.cbegin(), buttons.cend(), buttons_);
    // "Importer..." beside "Imprimer", named apart so that the other commands keep their numbers.
    auto* importButton = new PictureButton(CatalogueImportIcon(), QStringLiteral("Importer..."), buttonArea);
    importButton->setObjectName(QStringLiteral("Image1_Import"));
    connect(importButton, &PictureButton::clicked, this, [this] { Import(); });
    if (auto* row = qobject_cast<QHBoxLayout*>(buttonArea->layout()))
        row->insertWidget(row->indexOf(buttons_[4]) + 1, importButton);
    // Runs the import dialog modally; Import only goes on when this returns QDialog::Accepted.
    runImport_ = [](CatalogueImportDialog& dialog) { return dialog.exec(); };

    auto* gridArea = new QWidget(this);
    gridArea->setObjectName(QStringLiteral("Frame_Liste"));
    grid_ = new RecordGrid(gridArea);
    grid_->setObjectName(QStringLiteral("Grid1"));
    grid_->SetColumns({QStringLiteral("N°"), QStringLiteral("Cat"), QStringLiteral("Dénomination"),
                       QStringLiteral("Présentation"), QStringLiteral("Posologie")},
                      {450, 460, 2760, 1660, 2760});
    grid_->SetCentred({0, 1});
    // Makes the clicked row current first, because Modify works on the current row.
    connect(grid_, &RecordGrid::rowDoubleClicked, this, [this](int row) {
        grid_->SetCurrentRow(row);
        Modify();
    });
    QHBoxLayout* gridRow = ListWithMoveArrows(grid_, gridArea, [this](int direction) { Move(direction); });
    gridRow->setContentsMargins(0, 0, 0, 0);
    gridArea->setLayout(gridRow);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buttonArea);
    layout->addWidget(gridArea, 1);

    BuildEditPanel(gridArea);
    BuildFilterPanel(gridArea);
    // Each panel also covers the command buttons, so no command can be run while it is open.
    for (OverlayPanel* panel : {editPanel_, filterPanel_}) {
        panel->SetFillCovered(false);
        panel->AddCovered(buttonArea);
    }

    int width = 0;
    // The window is as wide as all the grid columns together plus 110 pixels of margin.
    for (int column = 0; column < grid_->Model()->columnCount(); ++column)
        width += grid_->columnWidth(column);
    resize(width + 110, 600);

    // The lists are filled before the grid, and highestNum_ is read so that New can number its
    // first drug above the stored ones.
    FillCategoryLists();
    FillPresentationLists();
    GuardedAction(*session_.messages, [&] { highestNum_ = DrugStore(*session_.PracticeDB).HighestNum(); });
    FillGrid();
}

void DrugListScreen::BuildEditPanel(QWidget* over) {
    editPanel_ = new OverlayPanel(over, this);
    editPanel_->setObjectName(QStringLiteral("Frame_Edition"));
    editTitle_ = PanelTitle(QString(), editPanel_);
    editTitle_->setObjectName(QStringLiteral("Label_Titre"));

    denom_ = new QLineEdit(editPanel_);
    denom_->setObjectName(QStringLiteral("Text1_0"));
    posologie_ = new QLineEdit(editPanel_);
    posologie_->setObjectName(QStringLiteral("Text1_1"));
    for (QLineEdit* box : {denom_, posologie_}) {
        KeepPlainText(box);
        box->setMaxLength(kBoxLength);
        box->setMinimumWidth(320);
        // The filter selects the start of these two boxes when they get focus other than by mouse.
        box->installEventFilter(this);
    }
    comment_ = new QPlainTextEdit(editPanel_);
    comment_->setObjectName(QStringLiteral("Text1_2"));
    // Tab leaves the comment box instead of being typed, while Enter still starts a new line in
    // it.
    comment_->setTabChangesFocus(true);
    comment_->setFixedHeight(90);
    // Enter moves from the denomination to the posology, then to the comment.
    connect(denom_, &QLineEdit::returnPressed, posologie_,
            [this] { posologie_->setFocus(Qt::TabFocusReason); });
    connect(posologie_, &QLineEdit::returnPressed, comment_,
            [this] { comment_->setFocus(Qt::TabFocusReason); });

    editCategory_ = MakeListBox(QStringLiteral("Combo1_0"), editPanel_, kListWidth);
    editPresentation_ = MakeListBox(QStringLiteral("Combo1_1"), editPanel_, kListWidth);
    categoriesButton_ =
        MakePictureButton(QStringLiteral("Image4_0"), QStringLiteral("pencil"), QString(), editPanel_);
    presentationsButton_ =
        MakePictureButton(QStringLiteral("Image4_1"), QStringLiteral("pencil"), QString(), editPanel_);
    categoriesButton_->setToolTip(QStringLiteral("Catégories"));
    presentationsButton_->setToolTip(QStringLiteral("Présentations"));
    // The category and presentation screens may not be part of the program yet.
    categoriesButton_->setEnabled(session_.navigator->Has(screens::kCategories));
    presentationsButton_->setEnabled(session_.navigator->Has(screens::kPresentations));
    connect(categoriesButton_, &PictureButton::clicked, this,
            [this] { OpenListScreen(screens::kCategories); });
    connect(presentationsButton_, &PictureButton::clicked, this,
            [this] { OpenListScreen(screens::kPresentations); });

    auto* form = new QGridLayout;
    const auto addRow = [&](int row, const QString& caption, QWidget* box, QWidget* beside = nullptr) {
        auto* label = new QLabel(caption, editPanel_);
        label->setBuddy(box);
        // The comment box is 90 pixels high, so its caption sits at the top; the other captions
        // are centred vertically.
        form->addWidget(label, row, 0, Qt::AlignLeft | (box == comment_ ? Qt::AlignTop : Qt::AlignVCenter));
        form->addWidget(box, row, 1);
        if (beside) form->addWidget(beside, row, 2);
    };
    addRow(0, QStringLiteral("Dénomination"), denom_);
    addRow(1, QStringLiteral("Posologie"), posologie_);
    addRow(2, QStringLiteral("Catégorie"), editCategory_, categoriesButton_);
    addRow(3, QStringLiteral("Présentation"), editPresentation_, presentationsButton_);
    addRow(4, QStringLiteral("Commentaire"), comment_);

    auto* confirm = MakePictureButton(QStringLiteral("Image3_0"), QStringLiteral("validate"),
                                      QStringLiteral("Valider"), editPanel_);
    auto* cancel = MakePictureButton(QStringLiteral("Image3_1"), QStringLiteral("cancel"),
                                     QStringLiteral("Annuler"), editPanel_);
    connect(confirm, &PictureButton::clicked, this, &DrugListScreen::ConfirmEdit);
    connect(cancel, &PictureButton::clicked, this, &DrugListScreen::CancelEdit);

    auto* layout = new QVBoxLayout(editPanel_);
    layout->addWidget(editTitle_);
    layout->addLayout(form);
    layout->addLayout(ButtonRow({confirm, cancel}));
}

void DrugListScreen::BuildFilterPanel(QWidget* over) {
    filterPanel_ = new OverlayPanel(over, this);
    filterPanel_->setObjectName(QStringLiteral("Frame_Filtre"));
    auto* title = PanelTitle(QStringLiteral("Filtrer sur . . ."), filterPanel_);
    title->setObjectName(QStringLiteral("Label_Filtre"));

    filterDenom_ = new QLineEdit(filterPanel_);
    filterDenom_->setObjectName(QStringLiteral("Text2_0"));
    filterDenom_->setMaxLength(kBoxLength);
    KeepPlainText(filterDenom_);
    filterDenom_->setMinimumWidth(320);
    filterCategory_ = MakeListBox(QStringLiteral("Combo2_0"), filterPanel_, kListWidth);
    filterPresentation_ = MakeListBox(QStringLiteral("Combo2_1"), filterPanel_, kListWidth);

    auto* form = new QGridLayout;
    const auto addRow = [&](int row, const QString& caption, QWidget* box) {
        auto* label = new QLabel(caption, filterPanel_);
        label->setBuddy(box);
        form->addWidget(label, row, 0);
        form->addWidget(box, row, 1);
    };
    addRow(0, QStringLiteral("Dénomination"), filterDenom_);
    addRow(1, QStringLiteral("Catégorie"), filterCategory_);
    addRow(2, QStringLiteral("Présentation"), filterPresentation_);

    auto* order = new QGroupBox(QStringLiteral("  Classement ..."), filterPanel_);
    order->setObjectName(QStringLiteral("Frame_Classement"));
    alphabetical_ = new QRadioButton(QStringLiteral("Alphabétique"), order);
    alphabetical_->setObjectName(QStringLiteral("Option1_0"));
    manual_ = new QRadioButton(QStringLiteral("Manuel"), order);
    manual_->setObjectName(QStringLiteral("Option1_1"));
    // Alphabetical ordering is the filter's default.
    alphabetical_->setChecked(true);
    auto* orderRow = new QHBoxLayout(order);
    orderRow->addWidget(alphabetical_);
    orderRow->addWidget(manual_);

    auto* apply = MakePictureButton(QStringLiteral("Image5_0"), QStringLiteral("validate"),
                                    QStringLiteral("Appliquer"), filterPanel_);
    auto* cancel = MakePictureButton(QStringLiteral("Image5_1"), QStringLiteral("cancel"),
                                     QStringLiteral("Annuler"), filterPanel_);
    connect(apply, &PictureButton::clicked, this, &DrugListScreen::ApplyFilter);
    connect(cancel, &PictureButton::clicked, this, &DrugListScreen::CancelFilter);

    auto* layout = new QVBoxLayout(filterPanel_);
    layout->addWidget(title);
    layout->addLayout(form);
    layout->addWidget(order);
    layout->addLayout(ButtonRow({apply, cancel}));
}

void DrugListScreen::FillCategoryLists() {
    QList<CatalogueEntry> entries;
    // When the read does not complete, entries stays empty, so both lists end up empty with no
    // current item.
    GuardedAction(*session_.messages, [&] { entries = DrugStore(*session_.PracticeDB).Categories(); });
    QStringList texts;
    for (const CatalogueEntry& e : entries) texts << CategoryText(e);
    // Refill needs the previous categories_ to map each old index, so the member is replaced only
    // afterwards.
    Refill({editCategory_, filterCategory_}, categories_, entries, texts);
    categories_ = entries;
}

void DrugListScreen::FillPresentationLists() {
    QList<CatalogueEntry> entries;
    GuardedAction(*session_.messages, [&] { entries = DrugStore(*session_.PracticeDB).Presentations(); });
    QStringList texts;
    for (const CatalogueEntry& e : entries) texts << e.denom;
    Refill({editPresentation_, filterPresentation_}, presentations_, entries, texts);
    presentations_ = entries;
}

void DrugListScreen::OpenListScreen(const QString& screen) {
    if (!session_.navigator->Has(screen)) return;
    // Once the screen has been left, both drop-down lists of that kind are read again.
    session_.navigator->Open(screen, this);
    // The list may have changed: it is read again, keeping the entries chosen in it.
    if (screen == screens::kCategories)
        FillCategoryLists();
    else
        FillPresentationLists();
}

QStringList DrugListScreen::Cells(const QString& catAbbr, const QString& denom, const QString& presentation,
                                  const QString& posologie) const {
    // The four cells after the "N°" column, each trimmed.
    return {catAbbr.trimmed(), denom.trimmed(), presentation.trimmed(), posologie.trimmed()};
}

void DrugListScreen::ShowNums(const QList<int>& nums) {
    // A national drug list holds tens of thousands of drugs: the order comes at once, the
    // cells of the rows the grid shows as it shows them.
    grid_->SetLazyRows(nums, [this](const QList<int>& page) {
        QList<QStringList> cells;
        if (!session_.PracticeDB) return cells;
        // Read while the view paints: a refusal leaves the rows empty rather than escaping.
        try {
            for (const DrugLine& line : DrugStore(*session_.PracticeDB).Lines(page))
                cells.append(Cells(line.catAbbr, line.denom, line.presentation, line.posologie));
        } catch (const StoreError&) {
        }
        return cells;
    });
    // A fresh listing has no unwritten moves.
    orderChanged_ = false;
    // Without a filter the grid lists the whole catalogue in its manual order.
    if (filter_)
        GuardedAction(*session_.messages,
                      [&] { catalogueOrder_ = DrugStore(*session_.PracticeDB).ManualOrder(); });
    else
        catalogueOrder_ = nums;
    // An empty list disables the grid; otherwise the first row becomes current.
    grid_->setEnabled(!nums.isEmpty());
    if (!nums.isEmpty()) grid_->SetCurrentRow(0);
}

void DrugListScreen::ShowStoredDrug(int num) {
    // Does nothing when the drug is not in the rows listed.
    const int row = static_cast<int>(grid_->RecordNums().indexOf(num));
    if (row < 0) return;
    QList<DrugLine> lines;
    if (!GuardedAction(*session_.messages, [&] { lines = DrugStore(*session_.PracticeDB).Lines({num}); }))
        return;
    const DrugLine& line = lines.first();
    // A line numbered 0 means the store no longer has this drug.
    if (line.num == 0) {
        // Deleted on the other desk: it leaves the list as a deletion here does.
        catalogueOrder_.removeOne(num);
        grid_->RemoveRow(row);
        if (grid_->RowCount() == 0)
            grid_->setEnabled(false);
        else
            grid_->SetCurrentRow(0);
        return;
    }
    const QStringList cells = Cells(line.catAbbr, line.denom, line.presentation, line.posologie);
    // Writes from column 1, because column 0 holds the ordinal.
    for (int i = 0; i < cells.size(); ++i) grid_->SetCellText(row, i + 1, cells.at(i));
}

void DrugListScreen::FillGrid() {
    QList<int> nums;
    GuardedAction(*session_.messages, [&] {
        DrugStore store(*session_.PracticeDB);
        // filter_ is set only after a filter has been applied successfully, so later refills keep
        // that filter.
        nums = filter_ ? store.Nums(*filter_) : store.ManualOrder();
    });
    ShowNums(nums);
}

void DrugListScreen::New() {
    // A new drug starts without the comment of the drug opened before; the lists keep their
    // choice.
    denom_->clear();
    posologie_->clear();
    comment_->clear();
    editTitle_->setText(QStringLiteral("Nouveau"));
    mode_ = EditMode::New;
    editPanel_->show();
    denom_->setFocus(Qt::OtherFocusReason);
}

void DrugListScreen::Modify() {
    const int row = grid_->CurrentRow();
    // Nothing happens when the grid is empty or has no current row.
    if (grid_->RowCount() == 0 || row < 0) return;
    std::optional<Drug> drug;
    if (!GuardedAction(*session_.messages,
                       [&] { drug = DrugStore(*session_.PracticeDB).Find(grid_->RecordNum(row)); }))
        return;
    if (!drug) {
        session_.messages->Inform(QStringLiteral("Produit introuvable"), Messages::Icon::Error,
                                  kTitleAttention);
        return;
    }
    // Kept for ConfirmEdit: the number says which row to update, and the stamp is the drug as it
    // was read.
    editedNum_ = drug->num;
    editedStamp_ = drug->stamp;
    denom_->setText(drug->denom);
    posologie_->setText(drug->posologie);
    comment_->setPlainText(drug->comment);
    // A category or presentation number that is not listed falls back to the first entry.
    editCategory_->setCurrentIndex(std::max(0, IndexOfNum(categories_, drug->cat)));
    editPresentation_->setCurrentIndex(std::max(0, IndexOfNum(presentations_, drug->presnt)));
    editTitle_->setText(QStringLiteral("Modifier"));
    mode_ = EditMode::Modify;
    editPanel_->show();
    denom_->setFocus(Qt::OtherFocusReason);
}

void DrugListScreen::ConfirmEdit() {
    if (!editPanel_->isVisible()) return;
    const QString denom = denom_->text().trimmed();
    const QString posologie = posologie_->text().trimmed();
    if (denom.isEmpty() || posologie.isEmpty()) {
        session_.messages->Inform(QStringLiteral("Dénomination et posologie requises"), Messages::Icon::Error,
                                  kTitleAttention);
        return;
    }
    const int categoryIndex = editCategory_->currentIndex();
    const int presentationIndex = editPresentation_->currentIndex();
    // Index -1 only happens with an empty list; a default-built CatalogueEntry is then used, so
    // its number and texts are its defaults.
    const CatalogueEntry category = categoryIndex >= 0 ? categories_.at(categoryIndex) : CatalogueEntry{};
    const CatalogueEntry presentation =
        presentationIndex >= 0 ? presentations_.at(presentationIndex) : CatalogueEntry{};

    Drug drug;
    drug.num = editedNum_;
    drug.denom = denom;
    drug.posologie = posologie;
    drug.cat = category.num;
    drug.presnt = presentation.num;
    drug.comment = PlainText(comment_->toPlainText(), true);
    // A saved drug goes after the listed ones until "Quitter" writes the order.
    drug.ordre = grid_->RowCount() + 1;

    bool found = true;
    const SaveOutcome outcome = GuardedSave(*session_.messages, [&] {
        DrugStore store(*session_.PracticeDB);
        if (mode_ == EditMode::New)
            highestNum_ = drug.num = store.Add(drug, highestNum_ + 1);
        else
            found = store.Update(drug, editedStamp_);
    });
    // The drug is refreshed from the store rather than from the boxes.
    if (outcome == SaveOutcome::ChangedElsewhere) {
        // Another desk saved the drug since it was opened: the list shows it as it now is.
        editPanel_->hide();
        ShowStoredDrug(drug.num);
        grid_->setFocus();
        return;
    }
    // For any other outcome the panel stays open with its contents.
    if (outcome != SaveOutcome::Saved) return;
    editPanel_->hide();
    if (!found) {
        session_.messages->Inform(QStringLiteral("Produit introuvable"), Messages::Icon::Error,
                                  kTitleAttention);
        grid_->setFocus();
        return;
    }
    // The Ordre given above is only provisional, so Quit must write the real order.
    orderChanged_ = true;
    const QStringList cells = Cells(category.abbr, denom, presentation.denom, posologie);
    int row = grid_->CurrentRow();
    // A new drug is added as the last row and becomes current; a modified drug keeps its row.
    if (mode_ == EditMode::New) {
        grid_->AppendRow(cells, drug.num);
        grid_->setEnabled(true);
        row = grid_->RowCount() - 1;
    } else {
        for (int i = 0; i < cells.size(); ++i) grid_->SetCellText(row, i + 1, cells.at(i));
    }
    grid_->SetCurrentRow(row);
    grid_->setFocus();
    session_.messages->Inform(QStringLiteral("Produit enregistré avec succès"), Messages::Icon::Information,
                              kTitleOrvane);
}

void DrugListScreen::CancelEdit() {
    editPanel_->hide();
    grid_->setFocus();
}

void DrugListScreen::Delete() {
    const int row = grid_->CurrentRow();
    if (grid_->RowCount() == 0 || row < 0) return;
    // The ordinal as the number-to-text conversion writes it, with its leading blank.
    if (!session_.messages->Ask(
            QStringLiteral("Confirmer supression de la ligne N° ") + u' ' + QString::number(row + 1),
            kTitleConfirmation, Messages::Icon::Question))
        return;
    bool found = false;
    if (!GuardedAction(*session_.messages,
                       [&] { found = DrugStore(*session_.PracticeDB).Remove(grid_->RecordNum(row)); }))
        return;
    if (!found) {
        session_.messages->Inform(QStringLiteral("Enregistrement introuvable"), Messages::Icon::Error,
                                  kTitleAttention);
        return;
    }
    // Removed from the kept order too, so the order written later leaves it out.
    catalogueOrder_.removeOne(grid_->RecordNum(row));
    grid_->RemoveRow(row);
    // After a deletion the first row becomes current.
    if (grid_->RowCount() == 0)
        grid_->setEnabled(false);
    else
        grid_->SetCurrentRow(0);
    session_.messages->Inform(QStringLiteral("Ligne supprimée avec succès"), Messages::Icon::Information,
                              kTitleInformation);
}

void DrugListScreen::Move(int direction) {
    const int row = grid_->CurrentRow();
    const int target = row + direction;
    // Beeps when there is no row to swap with. For example, +1 on the last row makes target equal
    // RowCount.
    if (grid_->RowCount() < 2 || row < 0 || target < 0 || target >= grid_->RowCount()) {
        session_.messages->Beep();
        return;
    }
    // The selection follows the moved drug; the ordinals stay in place.
    grid_->SwapRows(row, target);
    grid_->SetCurrentRow(target);
    orderChanged_ = true;
}

void DrugListScreen::Filter() {
    // Only the denomination is cleared; the lists and the ordering keep the previous choice.
    filterDenom_->clear();
    filterPanel_->show();
    filterDenom_->setFocus();
}

void DrugListScreen::ApplyFilter() {
    if (!filterPanel_->isVisible()) return;
    DrugFilter filter;
    filter.denomination = filterDenom_->text().trimmed();
    // The first entry of each list stands for every category or presentation.
    const int categoryIndex = filterCategory_->currentIndex();
    // Index 0 leaves the category unset, which means every category; the same holds for the
    // presentation below.
    if (categoryIndex > 0) filter.category = categories_.at(categoryIndex).num;
    const int presentationIndex = filterPresentation_->currentIndex();
    if (presentationIndex > 0) filter.presentation = presentations_.at(presentationIndex).num;
    filter.alphabetical = alphabetical_->isChecked();

    QList<int> nums;
    if (!GuardedAction(*session_.messages, [&] { nums = DrugStore(*session_.PracticeDB).Nums(filter); }))
        return;
    // No match leaves the panel open, and both the grid and filter_ stay as they were.
    if (nums.isEmpty()) {
        session_.messages->Inform(QStringLiteral("Aucun produit rencontré selon ces critères ! ! ! "),
                                  Messages::Icon::Error, kTitleAttention);
        return;
    }
    filter_ = filter;
    ShowNums(nums);
    filterPanel_->hide();
    grid_->setFocus();
}

void DrugListScreen::CancelFilter() {
    filterPanel_->hide();
    grid_->setFocus();
}

void DrugListScreen::Print() {
    if (grid_->RowCount() == 0) return;
    const QList<int> nums = grid_->RecordNums();
    // The numbers and identity texts are copied into the fill function, which writes the print
    // list and the header texts into the database it is given.
    const IdentityTexts identity = session_.PracticeIdentityTexts;
    PrintJob job;
    job.templateName = kListTemplate;
    job.absentMessage = TemplateAbsentMessage(kListTemplate);
    job.fill = [nums, identity](Database& db) {
        DrugStore(db).FillPrintList(nums);
        SaveHeaderTexts(db, identity);
    };
    PrintThroughTemplate(session_.PracticePrintContext(), job);
}

void DrugListScreen::Import() {
    // Moves not written yet are kept first: the import places its drugs after the stored order.
    if (orderChanged_ && !GuardedAction(*session_.messages, [&] {
            DrugStore(*session_.PracticeDB).WriteOrder(PlaceListed(catalogueOrder_, grid_->RecordNums()));
        }))
        return;
    orderChanged_ = false;
    CatalogueImportDialog dialog(session_, this);
    if (runImport_(dialog) != QDialog::Accepted) return;
    // The import may have added presentations and drugs numbered above the highest one.
    FillPresentationLists();
    GuardedAction(*session_.messages, [&] { highestNum_ = DrugStore(*session_.PracticeDB).HighestNum(); });
    FillGrid();
}

void DrugListScreen::Quit() {
    // The order is written only when it changed. If writing fails, the screen stays open with its
    // changes.
    if (orderChanged_ && !GuardedAction(*session_.messages, [&] {
            DrugStore(*session_.PracticeDB).WriteOrder(PlaceListed(catalogueOrder_, grid_->RecordNums()));
        }))
        return;
    orderChanged_ = false;
    accept();
}

// Escape, since the window has no close box: it first closes the edit panel, then the filter
// panel, and only then quits as "Quitter" does.
void DrugListScreen::reject() {
    if (editPanel_->isVisible())
        CancelEdit();
    else if (filterPanel_->isVisible())
        CancelFilter();
    else
        Quit();
}

void DrugListScreen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    grid_->setFocus();
}

bool DrugListScreen::eventFilter(QObject* watched, QEvent* event) {
    // Focus by mouse keeps the click's own cursor; any other entry gets the selection below.
    if ((watched == denom_ || watched == posologie_) && event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason) {
        auto* box = static_cast<QLineEdit*>(watched);
        // After the box's own handling, which may select everything or nothing.
        QTimer::singleShot(
            0, box, [box] { box->setSelection(0, std::min<int>(kSelectedOnEntry, box->text().size())); });
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace orvane
