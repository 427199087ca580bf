/*
 * A modal list screen for one catalogue table: records sit in a grid whose first, hidden-width
 * "N°" column is followed by the given headers, with buttons and keys to add, change, delete and
 * reorder rows, and an edit panel laid over the list for typing. Build must run before Fill, since
 * it creates the grid, buttons and panel that every other method uses. The data itself comes from
 * hooks (ReadRows, LoadBoxes, AddFromBoxes, UpdateFromBoxes, InUse, Remove, WriteOrder), each
 * called through GuardedAction so a failure leaves the screen as it was. Any save or move sets
 * orderChanged_, and leaving the screen writes the grid's record order before accepting.
 */
#include "catalogue/ui/catalogue_list_screen.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

#include "common/guarded_action.h"
#include "common/messages.h"
#include "common/ui/center_form.h"
#include "common/ui/focus_chain.h"
#include "common/ui/form_builder.h"
#include "common/ui/overlay_panel.h"
#include "common/ui/picture_button.h"
#include "common/ui/record_grid.h"
#include "shell/session.h"

namespace orvane {

CatalogueListScreen::CatalogueListScreen(Session& session, const QString& name, const Texts& texts,
                                         QWidget* parent)
    : QDialog(parent), session_(session), texts_(texts) {
    setObjectName(name);
    setWindowTitle(QStringLiteral("  "));
    setModal(true);
}

void CatalogueListScreen::Build(const QStringList& headers, const QList<int>& widths,
                                const QList<int>& centred, QLayout* fields, const QList<QWidget*>& boxes) {
    boxes_ = boxes;

    main_ = new QWidget(this);
    main_->setObjectName(QStringLiteral("Frame_Principal"));
    grid_ = new RecordGrid(main_);
    grid_->setObjectName(QStringLiteral("Grid1"));
    // The "N°" column comes first with width 450, so each caller's column index is one less than
    // the grid's.
    grid_->SetColumns(QStringList{QStringLiteral("N°")} + headers, QList<int>{450} + widths);
    QList<int> centredColumns;
    // Shifted by one for the leading "N°" column: a caller's centred column 0 becomes grid column
    // 1.
    for (int column : centred) centredColumns.append(column + 1);
    grid_->SetCentred(centredColumns);
    // The denomination takes the width the window gives the grid.
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->installEventFilter(this);
    connect(grid_, &RecordGrid::rowDoubleClicked, this, [this](int row) {
        grid_->SetCurrentRow(row);
        Modify();
    });
    // The minimum width is the sum of all column widths plus both frames and a small margin, e.g.
    // a frame of 1 with widths 450, 200 and 100 gives 756.
    int gridWidth = grid_->frameWidth() * 2 + 4;
    for (int column = 0; column < grid_->Model()->columnCount(); ++column)
        gridWidth += grid_->columnWidth(column);
    grid_->setMinimumSize(gridWidth, 300);

    QHBoxLayout* gridRow = ListWithMoveArrows(
        grid_, main_, [this](int direction) { Move(direction); }, true);

    const char* icons[] = {"plus", "pencil", "trash", "exit"};
    const QString captions[] = {QStringLiteral("Nouveau"), QStringLiteral("Modifier"),
                                QStringLiteral("Supprimer"), QStringLiteral("Quitter")};
    for (int i = 0; i < 4; ++i)
        buttons_[i] = MakePictureButton(QStringLiteral("Image1_%1").arg(i), QString::fromLatin1(icons[i]),
                                        captions[i], main_);
    connect(buttons_[0], &PictureButton::clicked, this, &CatalogueListScreen::New);
    connect(buttons_[1], &PictureButton::clicked, this, &CatalogueListScreen::Modify);
    connect(buttons_[2], &PictureButton::clicked, this, &CatalogueListScreen::Delete);
    connect(buttons_[3], &PictureButton::clicked, this, &CatalogueListScreen::Quit);

    auto* mainLayout = new QVBoxLayout(main_);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->addLayout(ButtonRow({buttons_[0], buttons_[1], buttons_[2], buttons_[3]}));
    mainLayout->addLayout(gridRow, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TitlePanel(texts_.title, this));
    layout->addWidget(main_, 1);

    // The edit panel sits over the whole main panel, which does not answer meanwhile.
    editPanel_ = new OverlayPanel(main_, this);
    editPanel_->setObjectName(QStringLiteral("Frame_Edition"));
    editPanel_->SetFillCovered(false);
    editTitle_ = new QLabel(editPanel_);
    editTitle_->setObjectName(QStringLiteral("Label_Titre"));
    editTitle_->setAlignment(Qt::AlignCenter);
    editTitle_->setStyleSheet(QStringLiteral("font-weight: bold; color: #1d3b63;"));
    auto* confirm =
        MakePictureButton(QStringLiteral("Image3_0"), QStringLiteral("validate"), QString(), editPanel_);
    auto* cancel =
        MakePictureButton(QStringLiteral("Image3_1"), QStringLiteral("cancel"), QString(), editPanel_);
    confirm->setToolTip(QStringLiteral("Valider"));
    cancel->setToolTip(QStringLiteral("Annuler (Échap)"));
    connect(confirm, &PictureButton::clicked, this, &CatalogueListScreen::Confirm);
    connect(cancel, &PictureButton::clicked, this, &CatalogueListScreen::CancelEdit);
    auto* editLayout = new QVBoxLayout(editPanel_);
    editLayout->addWidget(editTitle_);
    editLayout->addLayout(fields);
    editLayout->addLayout(ButtonRow({confirm, cancel}));
    // Moves focus through the edit boxes in order; leaving the last one confirms the edit as if
    // "Valider" were clicked.
    auto* chain = new FocusChain(boxes_, this);
    chain->SetLastAction([this] { Confirm(); });

    AddButtonKey(buttons_[0], QKeySequence(Qt::Key_Insert), main_);
    AddButtonKey(buttons_[1], QKeySequence(Qt::Key_F2), main_);
    // Unlike Insert and F2, which work anywhere on the main panel, Delete only acts while the grid
    // has focus, so it still deletes text inside an edit box.
    AddButtonKey(buttons_[2], QKeySequence(Qt::Key_Delete), grid_);

    // Wide enough for the edit panel to lie inside the window.
    resize(std::max(gridWidth + 120, editPanel_->sizeHint().width() + 40), 520);
}

void CatalogueListScreen::Fill() {
    QList<Row> rows;
    // When reading fails, rows stays empty, so the grid is cleared and disabled instead of keeping
    // stale rows.
    GuardedAction(*session_.messages, [&] { rows = ReadRows(); });
    QList<QStringList> cells;
    QList<int> nums;
    for (const Row& row : rows) {
        cells.append(row.cells);
        nums.append(row.num);
    }
    grid_->SetRows(cells, nums);
    // The grid now matches the stored order, so there is nothing to write on quitting.
    orderChanged_ = false;
    SetGridUsable(!rows.isEmpty());
    if (!rows.isEmpty()) grid_->SetCurrentRow(0);
}

void CatalogueListScreen::SetGridUsable(bool usable) {
    // An empty list has nothing to select, move or open until a row is saved.
    grid_->setEnabled(usable);
}

void CatalogueListScreen::New() { OpenEdit(EditMode::New); }

// Returns the selected row when it may be changed, or -1 when there is none or it is the first
// row, beeping in that last case.
int CatalogueListScreen::CurrentChangeableRow() {
    const int row = grid_->CurrentRow();
    if (grid_->RowCount() == 0 || row < 0) return -1;
    // The fixed first row is never changed.
    if (row == 0) {
        session_.messages->Beep();
        return -1;
    }
    return row;
}

void CatalogueListScreen::Modify() {
    const int row = CurrentChangeableRow();
    if (row < 0) return;
    const int num = grid_->RecordNum(row);
    bool found = false;
    // A failed load stops here and leaves the edit panel closed.
    if (!GuardedAction(*session_.messages, [&] { found = LoadBoxes(num); })) return;
    if (!found) {
        session_.messages->Inform(texts_.notFound, Messages::Icon::Error, kTitleAttention);
        return;
    }
    // Kept so Confirm knows which record to update even if the selection moves meanwhile.
    editNum_ = num;
    OpenEdit(EditMode::Modify);
}

void CatalogueListScreen::OpenEdit(EditMode mode) {
    mode_ = mode;
    if (mode == EditMode::New) ClearBoxes();
    editTitle_->setText(mode == EditMode::New ? QStringLiteral("Nouveau") : QStringLiteral("Modifier"));
    editPanel_->show();
    if (!boxes_.isEmpty()) {
        boxes_.first()->setFocus(Qt::OtherFocusReason);
        // Selecting the text lets the user overwrite the first value by typing straight away.
        if (auto* box = qobject_cast<QLineEdit*>(boxes_.first())) box->selectAll();
    }
}

void CatalogueListScreen::CloseEdit() {
    editPanel_->hide();
    grid_->setFocus();
}

void CatalogueListScreen::CancelEdit() {
    if (editPanel_->isVisible()) CloseEdit();
}

void CatalogueListScreen::Confirm() {
    if (!editPanel_->isVisible()) return;
    if (!BoxesComplete()) {
        session_.messages->Inform(QStringLiteral("Saisie incomplète"), Messages::Icon::Error,
                                  kTitleAttention);
        return;
    }
    int num = editNum_;
    bool found = true;
    // On a failed write the panel stays open with what was typed.
    const bool written = GuardedAction(*session_.messages, [&] {
        // New records get their number from the hook; an update reports through found whether the
        // record still existed.
        if (mode_ == EditMode::New)
            num = AddFromBoxes();
        else
            found = UpdateFromBoxes(num);
    });
    if (!written) return;
    // Closed even when the record vanished, since the typed values have nowhere to go.
    CloseEdit();
    if (!found) {
        session_.messages->Inform(texts_.notFound, Messages::Icon::Error, kTitleAttention);
        return;
    }
    // Set after any save, so Quit writes the order back even when only a row was edited.
    orderChanged_ = true;
    if (mode_ == EditMode::New) {
        grid_->AppendRow(BoxCells(), num);
        SetGridUsable(true);
        grid_->SetCurrentRow(grid_->RowCount() - 1);
    } else {
        // The row is found by record number rather than by selection; when it is absent (-1) no
        // cell is changed.
        const int row = static_cast<int>(grid_->RecordNums().indexOf(num));
        const QStringList cells = BoxCells();
        // Cell i of the edit goes to grid column i + 1, past the "N°" column.
        for (int i = 0; row >= 0 && i < cells.size(); ++i) grid_->SetCellText(row, i + 1, cells.at(i));
    }
    session_.messages->Inform(texts_.saved, Messages::Icon::Information, kTitleOrvane);
}

void CatalogueListScreen::Delete() {
    const int row = CurrentChangeableRow();
    if (row < 0) return;
    const int num = grid_->RecordNum(row);
    const QString refused = QStringLiteral("Suppression non autorisée");
    bool used = false;
    // Checked before asking, so the user is not asked to confirm a deletion that would be refused.
    if (!GuardedAction(*session_.messages, [&] { used = InUse(num); })) return;
    if (used) {
        session_.messages->Inform(refused, Messages::Icon::Error, kTitleAttention);
        return;
    }
    // The ordinal as the system writes numbers: with a leading blank.
    if (!session_.messages->Ask(
            QStringLiteral("Confirmer supression de la ligne N° ") + u' ' + QString::number(row + 1),
            QStringLiteral("Confirmation"), Messages::Icon::Question))
        return;
    RemoveOutcome outcome = RemoveOutcome::NotFound;
    // Remove may still report the record as in use or gone, since it checks again at the moment of
    // removal.
    if (!GuardedAction(*session_.messages, [&] { outcome = Remove(num); })) return;
    if (outcome == RemoveOutcome::InUse) {
        session_.messages->Inform(refused, Messages::Icon::Error, kTitleAttention);
        return;
    }
    if (outcome == RemoveOutcome::NotFound) {
        session_.messages->Inform(QStringLiteral("Enregistrement introuvable"), Messages::Icon::Error,
                                  kTitleAttention);
        return;
    }
    grid_->RemoveRow(row);
    // An emptied grid is disabled; otherwise the selection returns to the first row.
    if (grid_->RowCount() == 0)
        SetGridUsable(false);
    else
        grid_->SetCurrentRow(0);
    session_.messages->Inform(QStringLiteral("Ligne supprimée avec succès"), Messages::Icon::Information,
                              QStringLiteral("Information"));
}

void CatalogueListScreen::Move(int direction) {
    const int count = grid_->RowCount();
    const int row = grid_->CurrentRow();
    // With fewer than two rows nothing can move.
    if (count < 2) {
        session_.messages->Beep();
        return;
    }
    if (row < 0) return;
    // The first row keeps its place, and the second cannot pass above it.
    if (direction < 0 && row <= 1) return;
    if (direction > 0) {
        if (row == 0) return;
        // The last row cannot move down and beeps, while row 0 moving down is ignored without a
        // sound.
        if (row == count - 1) {
            session_.messages->Beep();
            return;
        }
    }
    grid_->SwapRows(row, row + direction);
    orderChanged_ = true;
}

void CatalogueListScreen::Quit() {
    // When the order cannot be written the dialog stays open with the unsaved order still marked
    // as changed.
    if (orderChanged_ && !GuardedAction(*session_.messages, [&] { WriteOrder(grid_->RecordNums()); })) return;
    orderChanged_ = false;
    accept();
}

void CatalogueListScreen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centred only on the first show, so a position the user chose is kept when shown again.
    if (!centred_) {
        centred_ = true;
        CenterForm(this);
    }
    // Keeps focus in the edit panel when it is open at show time.
    if (!editPanel_->isVisible()) grid_->setFocus();
}

void CatalogueListScreen::keyPressEvent(QKeyEvent* event) { QDialog::keyPressEvent(event); }

void CatalogueListScreen::reject() {
    // Escape closes an open edit panel first; only a second Escape leaves the screen, through Quit
    // so the order is saved.
    if (editPanel_->isVisible()) {
        CancelEdit();
        return;
    }
    Quit();
}

bool CatalogueListScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl+Up and Ctrl+Down move the current row; the event is consumed so the grid does not
        // also move the selection.
        if (key->modifiers() == Qt::ControlModifier &&
            (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            Move(key->key() == Qt::Key_Down ? +1 : -1);
            return true;
        }
        // Enter without modifiers opens the current row for editing, the same as a double-click.
        if (key->modifiers() == Qt::NoModifier &&
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            Modify();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace orvane
