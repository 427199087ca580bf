/*
 * Runs a modal list screen whose rows can be added, changed, deleted and reordered, reading and
 * writing through ReadRows, LoadBoxes, AddFromBoxes, UpdateFromBoxes, Remove, InUse and
 * WriteOrder. The list on screen is an OrderedListView: a RecordGrid when the setup gives headers,
 * otherwise a plain QListWidget, each row carrying its record number. Build has to run before the
 * screen is shown, because showEvent and every command use the view and edit panel it makes. New
 * and Modify open an overlay edit panel over the list; Confirm saves and either patches the row in
 * place or reloads the list. A changed order is written only when the screen is quit.
 */
#include "common/ui/ordered_list_screen.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "common/guarded_action.h"
#include "common/ui/focus_chain.h"
#include "common/ui/form_builder.h"
#include "common/ui/overlay_panel.h"
#include "common/ui/picture_button.h"
#include "common/ui/record_grid.h"
#include "common/ui/screen_style.h"

namespace orvane {

// The list on screen, a grid with its "N°" column or a plain list of names, each row
// carrying its record number.
class OrderedListView {
public:
    virtual ~OrderedListView() = default;

    virtual QAbstractItemView* Widget() const = 0;
    // Calls `clicked` and `doubleClicked` with the row under the mouse.
    virtual void OnClicks(QObject* context, std::function<void(int)> clicked,
                          std::function<void(int)> doubleClicked) = 0;
    // `cells` and `nums` are parallel: entry i of each describes row i.
    virtual void SetRows(const QList<QStringList>& cells, const QList<int>& nums) = 0;
    virtual void AppendRow(const QStringList& cells, int num) = 0;
    virtual void SetCells(int row, const QStringList& cells) = 0;
    virtual void RemoveRow(int row) = 0;
    // Exchanges a row with its neighbour; the row stays current.
    virtual void SwapWithNeighbour(int row, int neighbour) = 0;
    virtual int RowCount() const = 0;
    virtual int CurrentRow() const = 0;
    virtual void SetCurrentRow(int row) = 0;
    virtual QList<int> Nums() const = 0;
    // The text of a row's last column; a name list has only one.
    virtual QString LastCell(int row) const = 0;
};

namespace {

class GridView final : public OrderedListView {
public:
    // With `ordinal` an "N°" column of width 450 is put before the given ones, and every centred
    // index shifts by first_: centred {1} becomes column 2.
    GridView(const QStringList& headers, const QList<int>& widths, const QList<int>& centred, bool ordinal,
             QWidget* parent)
        : grid_(new RecordGrid(parent)), first_(ordinal ? 1 : 0) {
        grid_->setObjectName(QStringLiteral("Grid1"));
        if (ordinal)
            grid_->SetColumns(QStringList{QStringLiteral("N°")} + headers, QList<int>{450} + widths);
        else
            grid_->SetColumns(headers, widths, false);
        QList<int> centredColumns;
        for (int column : centred) centredColumns.append(column + first_);
        grid_->SetCentred(centredColumns);
        // The last column takes the width the window gives the grid.
        grid_->horizontalHeader()->setStretchLastSection(true);
        // The frame counts on both sides, plus 4, so the minimum width holds every column's width.
        int width = grid_->frameWidth() * 2 + 4;
        for (int column = 0; column < grid_->Model()->columnCount(); ++column)
            width += grid_->columnWidth(column);
        grid_->setMinimumSize(width, 300);
    }

    QAbstractItemView* Widget() const override { return grid_; }
    void OnClicks(QObject* context, std::function<void(int)> clicked,
                  std::function<void(int)> doubleClicked) override {
        QObject::connect(grid_, &RecordGrid::rowClicked, context, clicked);
        QObject::connect(grid_, &RecordGrid::rowDoubleClicked, context, doubleClicked);
    }
    void SetRows(const QList<QStringList>& cells, const QList<int>& nums) override {
        grid_->SetRows(cells, nums);
    }
    void AppendRow(const QStringList& cells, int num) override { grid_->AppendRow(cells, num); }
    // Cell i goes to column i + first_, so cell 0 lands after "N°" when there is one.
    void SetCells(int row, const QStringList& cells) override {
        for (int i = 0; i < cells.size(); ++i) grid_->SetCellText(row, i + first_, cells.at(i));
    }
    void RemoveRow(int row) override { grid_->RemoveRow(row); }
    // The current row follows the moved data to its new place.
    void SwapWithNeighbour(int row, int neighbour) override {
        grid_->SwapRows(row, neighbour);
        grid_->SetCurrentRow(neighbour);
    }
    int RowCount() const override { return grid_->RowCount(); }
    int CurrentRow() const override { return grid_->CurrentRow(); }
    void SetCurrentRow(int row) override { grid_->SetCurrentRow(row); }
    QList<int> Nums() const override { return grid_->RecordNums(); }
    QString LastCell(int row) const override {
        return grid_->CellText(row, grid_->Model()->columnCount() - 1);
    }

private:
    RecordGrid* grid_;
    int first_;  // the column of the first cell: 1 after "N°"
};

// Shows only each row's first cell; the record number rides on the item under Qt::UserRole.
class NameListView final : public OrderedListView {
public:
    explicit NameListView(QWidget* parent) : list_(new QListWidget(parent)) {
        list_->setObjectName(QStringLiteral("List1"));
        list_->setMinimumSize(300, 320);
    }

    QAbstractItemView* Widget() const override { return list_; }
    void OnClicks(QObject* context, std::function<void(int)> clicked,
                  std::function<void(int)> doubleClicked) override {
        QObject::connect(list_, &QListWidget::itemClicked, context,
                         [this, clicked](QListWidgetItem* item) { clicked(list_->row(item)); });
        QObject::connect(list_, &QListWidget::itemDoubleClicked, context,
                         [this, doubleClicked](QListWidgetItem* item) { doubleClicked(list_->row(item)); });
    }
    void SetRows(const QList<QStringList>& cells, const QList<int>& nums) override {
        list_->clear();
        // `nums` must hold at least as many entries as `cells`, since nums.at(i) is read for each
        // row.
        for (int i = 0; i < cells.size(); ++i) AppendRow(cells.at(i), nums.at(i));
    }
    void AppendRow(const QStringList& cells, int num) override {
        auto* item = new QListWidgetItem(cells.value(0));
        item->setData(Qt::UserRole, num);
        list_->addItem(item);
    }
    void SetCells(int row, const QStringList& cells) override { list_->item(row)->setText(cells.value(0)); }
    void RemoveRow(int row) override { delete list_->takeItem(row); }
    void SwapWithNeighbour(int row, int neighbour) override {
        // Taking the row out first makes inserting at `neighbour` right in both directions: moving
        // row 2 down in [a,b,c,d] takes c to give [a,b,d], then inserts it at 3 to give [a,b,d,c].
        list_->insertItem(neighbour, list_->takeItem(row));
        list_->setCurrentRow(neighbour);
    }
    int RowCount() const override { return list_->count(); }
    int CurrentRow() const override { return list_->currentRow(); }
    void SetCurrentRow(int row) override { list_->setCurrentRow(row); }
    // Read back in display order, so after moves it is the order that Quit writes.
    QList<int> Nums() const override {
        QList<int> nums;
        for (int row = 0; row < list_->count(); ++row)
            nums.append(list_->item(row)->data(Qt::UserRole).toInt());
        return nums;
    }
    QString LastCell(int row) const override { return list_->item(row)->text(); }

private:
    QListWidget* list_;
};

}  // namespace

OrderedListScreen::OrderedListScreen(Messages& messages, const QString& name, const Setup& setup,
                                     QWidget* parent)
    : QDialog(parent), messages_(messages), setup_(setup) {
    setObjectName(name);
    setWindowTitle(setup_.windowTitle);
    setModal(true);
    PrepareScreen(this);
}

OrderedListScreen::~OrderedListScreen() = default;

// The order of the steps matters: LayOut places the command buttons made by BuildCommands,
// BuildEditPanel lays the panel over the list area and uses those buttons, and the final resize
// reads the panel's size hint.
void OrderedListScreen::Build(QLayout* fields, const QList<QWidget*>& boxes) {
    boxes_ = boxes;
    auto* listArea = new QWidget(this);
    listArea->setObjectName(setup_.commandsBelow ? QStringLiteral("Frame_Liste")
                                                 : QStringLiteral("Frame_Principal"));
    if (setup_.headers.isEmpty())
        view_ = std::make_unique<NameListView>(listArea);
    else
        view_ = std::make_unique<GridView>(setup_.headers, setup_.widths, setup_.centred,
                                           setup_.ordinalColumn, listArea);
    QAbstractItemView* list = view_->Widget();
    list->setAccessibleName(AccessibleText(setup_.title));
    // The screen filters the list's keys itself, so Ctrl+Up, Ctrl+Down and Enter reach eventFilter
    // before the list can use them.
    list->installEventFilter(this);
    view_->OnClicks(
        this, [this](int row) { RowClicked(row); },
        [this](int row) {
            RowClicked(row);
            view_->SetCurrentRow(row);
            Modify();
        });

    BuildCommands(listArea);
    LayOut(listArea);
    BuildEditPanel(listArea, fields);
    AddKeys();
    // Wide enough for the edit panel to lie inside the window.
    resize(std::max(list->minimumWidth() + 120, editPanel_->sizeHint().width() + 40), 520);
}

// commands_ keeps the fixed order New, Modify, Delete, Quit: OpenEdit and CloseEdit hide and show
// the first three by index, and Quit stays.
void OrderedListScreen::BuildCommands(QWidget* parent) {
    const char* icons[] = {"plus", "pencil", "trash", "exit"};
    const QString captions[] = {QStringLiteral("Nouveau"), QStringLiteral("Modifier"),
                                QStringLiteral("Supprimer"), QStringLiteral("Quitter")};
    for (int i = 0; i < 4; ++i)
        commands_[i] = MakePictureButton(QStringLiteral("Image1_%1").arg(i), QString::fromLatin1(icons[i]),
                                         captions[i], parent);
    connect(commands_[0], &PictureButton::clicked, this, &OrderedListScreen::New);
    connect(commands_[1], &PictureButton::clicked, this, &OrderedListScreen::Modify);
    connect(commands_[2], &PictureButton::clicked, this, &OrderedListScreen::Delete);
    connect(commands_[3], &PictureButton::clicked, this, &OrderedListScreen::Quit);
}

// With commandsBelow the command row sits outside the list area, so the panel laid over that area
// does not cover it; OpenEdit then hides the first three commands and BuildEditPanel passes Quit
// to AddCovered.
void OrderedListScreen::LayOut(QWidget* listArea) {
    QHBoxLayout* listRow = ListWithMoveArrows(
        view_->Widget(), listArea, [this](int direction) { Move(direction); }, true);
    QHBoxLayout* commandRow = ButtonRow({commands_[0], commands_[1], commands_[2], commands_[3]});
    auto* areaLayout = new QVBoxLayout(listArea);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    if (!setup_.commandsBelow) areaLayout->addLayout(commandRow);
    areaLayout->addLayout(listRow, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TitlePanel(setup_.title, this));
    layout->addWidget(listArea, 1);
    if (setup_.commandsBelow) layout->addLayout(commandRow);
}

void OrderedListScreen::BuildEditPanel(QWidget* over, QLayout* fields) {
    // The panel lies over the list, which does not answer meanwhile.
    editPanel_ = new OverlayPanel(over, this);
    editPanel_->setObjectName(QStringLiteral("Frame_Edition"));
    editPanel_->SetFillCovered(false);
    if (setup_.commandsBelow) editPanel_->AddCovered(commands_[3]);
    editTitle_ = PanelTitle(QString(), editPanel_);
    panelButtons_[0] =
        MakePictureButton(QStringLiteral("Image3_0"), QStringLiteral("validate"), QString(), editPanel_);
    panelButtons_[1] =
        MakePictureButton(QStringLiteral("Image3_1"), QStringLiteral("cancel"), QString(), editPanel_);
    panelButtons_[0]->setToolTip(QStringLiteral("Valider"));
    panelButtons_[1]->setToolTip(QStringLiteral("Annuler (Échap)"));
    connect(panelButtons_[0], &PictureButton::clicked, this, &OrderedListScreen::Confirm);
    connect(panelButtons_[1], &PictureButton::clicked, this, &OrderedListScreen::CancelEdit);
    auto* layout = new QVBoxLayout(editPanel_);
    layout->addWidget(editTitle_);
    layout->addLayout(fields);
    layout->addLayout(ButtonRow({panelButtons_[0], panelButtons_[1]}));
    // The chain follows the order of boxes_ and is owned by the screen; Enter in the last
    // reachable box calls Confirm.
    auto* chain = new FocusChain(boxes_, this);
    chain->SetLastAction([this] { Confirm(); });
}

void OrderedListScreen::AddKeys() {
    // The keys act while their command can be clicked, so not while the panel is shown.
    AddButtonKey(commands_[0], QKeySequence(Qt::Key_Insert));
    AddButtonKey(commands_[1], QKeySequence(Qt::Key_F2));
    AddButtonKey(commands_[2], QKeySequence(Qt::Key_Delete), view_->Widget());
}

void OrderedListScreen::Inform(const Note& note) {
    // A note with empty text shows nothing, so a setup turns off a message by leaving its text
    // empty.
    if (!note.text.isEmpty()) messages_.Inform(note.text, note.icon, note.title);
}

void OrderedListScreen::Fill() {
    QList<Row> rows;
    // The result of GuardedAction is not checked here: if ReadRows does not complete, rows stays
    // empty and the list is shown empty.
    GuardedAction(messages_, [&] { rows = ReadRows(); });
    QList<QStringList> cells;
    QList<int> nums;
    for (const Row& row : rows) {
        cells.append(row.cells);
        nums.append(row.num);
    }
    view_->SetRows(cells, nums);
    SetListUsable(!rows.isEmpty());
    // Making the first row current gives Modify, Delete and Move a row to act on.
    if (!rows.isEmpty()) view_->SetCurrentRow(0);
    ClearBoxes();
    if (rows.isEmpty() && setup_.newWhenEmpty) New();
}

void OrderedListScreen::SetListUsable(bool usable) {
    // An empty list has nothing to select, move or open until a row is saved.
    view_->Widget()->setEnabled(usable);
}

int OrderedListScreen::CurrentRow() const { return view_->CurrentRow(); }

QString OrderedListScreen::RowText(int row) const { return view_->LastCell(row); }

bool OrderedListScreen::InUse(int) { return false; }

void OrderedListScreen::PrepareNewBoxes() {}

bool OrderedListScreen::BoxesAcceptable() { return true; }

void OrderedListScreen::RowClicked(int) {}

void OrderedListScreen::New() { OpenEdit(EditMode::New); }

void OrderedListScreen::Modify() {
    const int row = view_->CurrentRow();
    if (view_->RowCount() == 0 || row < 0) return;
    // The fixed first row is never changed.
    if (setup_.fixedFirstRow && row == 0) {
        if (setup_.beeps) messages_.Beep();
        return;
    }
    // editNum_ is set only after LoadBoxes found the record, so Confirm updates the record whose
    // values are in the boxes.
    const int num = view_->Nums().at(row);
    bool found = false;
    if (!GuardedAction(messages_, [&] { found = LoadBoxes(num); })) return;
    if (!found) {
        Inform(setup_.notFound);
        return;
    }
    editNum_ = num;
    OpenEdit(EditMode::Modify);
}

void OrderedListScreen::OpenEdit(EditMode mode) {
    mode_ = mode;
    // A new entry starts from cleared boxes that PrepareNewBoxes may then fill; Modify keeps what
    // LoadBoxes put in them.
    if (mode == EditMode::New) {
        ClearBoxes();
        PrepareNewBoxes();
    }
    editTitle_->setText(mode == EditMode::New ? setup_.newTitle : setup_.modifyTitle);
    if (setup_.commandsBelow)
        for (int i = 0; i < 3; ++i) commands_[i]->hide();
    editPanel_->show();
    FocusBox(mode == EditMode::Modify ? setup_.modifyFocus : 0);
}

// An out-of-range index does nothing. Selecting a text box's text lets typing replace it.
void OrderedListScreen::FocusBox(int index) {
    if (index < 0 || index >= boxes_.size()) return;
    boxes_.at(index)->setFocus(Qt::OtherFocusReason);
    if (auto* box = qobject_cast<QLineEdit*>(boxes_.at(index))) box->selectAll();
}

void OrderedListScreen::CloseEdit() {
    editPanel_->hide();
    if (setup_.commandsBelow)
        for (int i = 0; i < 3; ++i) commands_[i]->show();
    // Returning the focus to the list makes its keys work again.
    view_->Widget()->setFocus();
}

void OrderedListScreen::CancelEdit() {
    if (editPanel_->isVisible()) CloseEdit();
}

void OrderedListScreen::Confirm() {
    if (!editPanel_->isVisible()) return;
    // The checks run in order: BoxesComplete shows the incomplete note and returns to the first
    // box, while BoxesAcceptable returns without any message from this method.
    if (!BoxesComplete()) {
        Inform(setup_.incomplete);
        if (!boxes_.isEmpty()) boxes_.first()->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!BoxesAcceptable()) return;
    // In Modify mode num is the record that was loaded; in New mode AddFromBoxes replaces it with
    // the new record's number.
    int num = editNum_;
    bool found = true;
    // On a failed write the panel stays open with what was typed.
    const SaveOutcome outcome = GuardedSave(messages_, [&] {
        if (mode_ == EditMode::New)
            num = AddFromBoxes();
        else
            found = UpdateFromBoxes(num);
    });
    if (outcome == SaveOutcome::ChangedElsewhere) {
        // Another desk saved the row since it was opened: the list shows it as it now is.
        CloseEdit();
        ShowStoredRow(num);
        return;
    }
    if (outcome != SaveOutcome::Saved) return;
    // With reloadAfterWrite the whole list is read again instead of one row being patched.
    if (setup_.reloadAfterWrite) {
        Fill();
        CloseEdit();
        return;
    }
    CloseEdit();
    // UpdateFromBoxes reporting no record closes the panel with the not-found note and leaves the
    // list unchanged.
    if (!found) {
        Inform(setup_.notFound);
        return;
    }
    ShowSaved(num);
}

// All rows are read again, but only the view row with record `num` is updated; if that number is
// in neither the view nor the storage, nothing changes.
void OrderedListScreen::ShowStoredRow(int num) {
    QList<Row> rows;
    if (!GuardedAction(messages_, [&] { rows = ReadRows(); })) return;
    const int row = static_cast<int>(view_->Nums().indexOf(num));
    if (row < 0) return;
    for (const Row& stored : rows)
        if (stored.num == num) view_->SetCells(row, stored.cells);
}

void OrderedListScreen::ShowSaved(int num) {
    // The saved row holds a provisional place until the order is written.
    if (setup_.saveChangesOrder) orderChanged_ = true;
    if (mode_ == EditMode::New) {
        // A new row is always appended at the end and made current.
        view_->AppendRow(BoxCells(), num);
        SetListUsable(true);
        view_->SetCurrentRow(view_->RowCount() - 1);
    } else {
        const int row = static_cast<int>(view_->Nums().indexOf(num));
        if (row >= 0) view_->SetCells(row, BoxCells());
    }
    Inform(setup_.saved);
}

void OrderedListScreen::Delete() {
    const int row = view_->CurrentRow();
    if (view_->RowCount() == 0 || row < 0) return;
    if (setup_.fixedFirstRow && row == 0) {
        // The fixed first row stays; say so rather than do nothing.
        if (!setup_.fixedRow.text.isEmpty())
            Inform(setup_.fixedRow);
        else if (setup_.beeps)
            messages_.Beep();
        return;
    }
    // The steps run in order: the in-use check, then the question, then Remove; a failed or
    // positive check stops before the question is asked.
    const int num = view_->Nums().at(row);
    bool used = false;
    if (!GuardedAction(messages_, [&] { used = InUse(num); })) return;
    if (used) {
        Inform(setup_.inUse);
        return;
    }
    QString question = setup_.question.text;
    // The ordinal as the system writes numbers into texts: after a blank.
    if (setup_.questionOrdinal) question += u' ' + QString::number(row + 1);
    if (!messages_.Ask(question, setup_.question.title, setup_.question.icon)) return;
    Removal removal = Removal::NotFound;
    if (!GuardedAction(messages_, [&] { removal = Remove(num); })) return;
    ShowRemoved(row, removal);
}

// InUse and NotFound each show their note. The list is then reloaded or, only when the row was
// removed, patched, and the current row goes back to the first.
void OrderedListScreen::ShowRemoved(int row, Removal removal) {
    if (removal == Removal::InUse) Inform(setup_.inUse);
    if (removal == Removal::NotFound) Inform(setup_.missing);
    if (setup_.reloadAfterWrite) {
        Fill();
    } else if (removal == Removal::Removed) {
        view_->RemoveRow(row);
        if (view_->RowCount() == 0)
            SetListUsable(false);
        else
            view_->SetCurrentRow(0);
    }
    if (removal == Removal::Removed) Inform(setup_.deleted);
}

void OrderedListScreen::Move(int direction) {
    const int count = view_->RowCount();
    const int row = view_->CurrentRow();
    if (count < 2) {
        if (setup_.beeps) messages_.Beep();
        return;
    }
    if (row < 0) return;
    // A fixed first row keeps its place, and the second cannot pass above it.
    const int top = setup_.fixedFirstRow ? 1 : 0;
    if (direction < 0 && row <= top) return;
    if (direction > 0) {
        if (setup_.fixedFirstRow && row == 0) return;
        if (row == count - 1) {
            if (setup_.beeps) messages_.Beep();
            return;
        }
    }
    view_->SwapWithNeighbour(row, row + direction);
    // Marked so that Quit writes the new order.
    orderChanged_ = true;
}

void OrderedListScreen::Quit() {
    // The order comes from the view's record numbers as now shown. If writing it fails the screen
    // stays open and the flag stays set, so a later Quit tries again.
    if (orderChanged_ && !GuardedAction(messages_, [&] { WriteOrder(view_->Nums()); })) return;
    orderChanged_ = false;
    accept();
}

void OrderedListScreen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A screen that opens on its edit panel (an empty list) starts in its first box.
    if (editPanel_->isVisible())
        FocusBox(0);
    else
        view_->Widget()->setFocus();
}

// Escape and closing the window come here: with the panel open only the edit is cancelled,
// otherwise Quit writes any changed order before closing.
void OrderedListScreen::reject() {
    if (editPanel_->isVisible()) {
        CancelEdit();
        return;
    }
    Quit();
}

bool OrderedListScreen::eventFilter(QObject* watched, QEvent* event) {
    if (view_ && watched == view_->Widget() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Exactly Ctrl is required, so Ctrl+Shift+Up is left to the list.
        if (key->modifiers() == Qt::ControlModifier &&
            (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            Move(key->key() == Qt::Key_Down ? +1 : -1);
            return true;
        }
        // The keypad modifier is masked out so the keypad's Enter opens the row as Return does.
        if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            Modify();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace orvane
