/*
 * Shows a RecordGridModel, which the grid creates and owns, as a table whose whole rows are
 * selected one at a time and never edited in place. The constructor turns the view's index signals
 * into plain row numbers: currentRowChanged with -1 for none, rowClicked and rowDoubleClicked.
 * Widths in display units become pixels through UnitsToPixels at the grid's logical dpi. Row
 * changes go to the model, then FitOrdinalColumn widens "N°" for long lists, while RemoveRow and
 * SwapRows set the current row again afterwards. A GridNamer filter names an unnamed grid from its
 * surroundings the first time it is shown.
 */
#include "common/ui/record_grid.h"

#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>
#include <algorithm>

#include "common/display_units.h"
#include "common/ui/form_builder.h"
#include "common/ui/screen_style.h"

namespace orvane {
namespace {

// What names a grid for a screen reader: the frame or the tab that holds it, else the nearest
// heading above it (a panel title beside it, then the screen's title panel), else the
// window's title.
QString GridHeading(const QWidget* grid) {
    // Each step looks at the parent of `w`; the search goes upward and returns the first match, so
    // the nearest frame, tab or title label wins over those further out.
    for (const QWidget* w = grid; w && !w->isWindow(); w = w->parentWidget()) {
        QWidget* parent = w->parentWidget();
        if (!parent) break;
        // A frame's title names what it holds, as Qt reads it when the grid has no name.
        if (auto* frame = qobject_cast<QGroupBox*>(parent); frame && !frame->title().trimmed().isEmpty())
            return AccessibleText(frame->title());
        // A tab widget keeps its pages in a stacked widget, so a page is recognised by a stacked
        // parent whose own parent is the tab widget, and `w` is then the page whose tab text is
        // used.
        if (auto* tabs = qobject_cast<QTabWidget*>(parent->parentWidget());
            tabs && qobject_cast<QStackedWidget*>(parent) && tabs->indexOf(const_cast<QWidget*>(w)) >= 0)
            return AccessibleText(tabs->tabText(tabs->indexOf(const_cast<QWidget*>(w))));
        for (QObject* child : parent->children()) {
            auto* label = qobject_cast<QLabel*>(child);
            if (!label || label->text().trimmed().isEmpty()) continue;
            // Only labels marked with the panel-title or screen-title role count; other labels
            // beside the grid are ignored.
            const QString role = label->property("role").toString();
            if (role == QLatin1String(roles::kPanelTitle) || role == QLatin1String(roles::kScreenTitle))
                return AccessibleText(label->text());
        }
    }
    return AccessibleText(grid->window()->windowTitle());
}

// Names a grid left unnamed by its screen when it is first shown, once its screen is built.
class GridNamer : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Every show is checked, but a name is written only while none is set, so a name the
        // screen gives, or the first one found, stays.
        if (event->type() == QEvent::Show) {
            auto* grid = static_cast<QWidget*>(watched);
            if (grid->accessibleName().isEmpty()) grid->setAccessibleName(GridHeading(grid));
        }
        // Returning false lets the show event reach the grid as usual.
        return false;
    }
};

}  // namespace

RecordGrid::RecordGrid(QWidget* parent) : QTableView(parent), model_(new RecordGridModel(this)) {
    // The namer is a child of the grid and is deleted with it.
    installEventFilter(new GridNamer(this));
    setModel(model_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    // Tab leaves the grid instead of walking its cells.
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);

    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // A cleared selection gives an invalid index, reported as -1.
                emit currentRowChanged(current.isValid() ? current.row() : -1);
            });
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (index.isValid()) emit rowClicked(index.row());
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid()) emit rowDoubleClicked(index.row());
    });
}

void RecordGrid::SetColumns(const QStringList& headers, const QList<int>& widths, bool ordinal) {
    model_->SetColumns(headers, ordinal);
    SetColumnWidths(widths);
}

void RecordGrid::SetColumnWidths(const QList<int>& widths) {
    QHeaderView* header = horizontalHeader();
    const int columns = model_->columnCount();
    // Widths past the last column are ignored, and columns past the last width keep their current
    // width.
    for (int column = 0; column < columns && column < widths.size(); ++column) {
        const int pixels = UnitsToPixels(widths[column]);
        // The header's own minimum follows its font and would widen a narrow column ("N°").
        if (pixels < header->minimumSectionSize()) header->setMinimumSectionSize(pixels);
        setColumnWidth(column, pixels);
    }
}

void RecordGrid::SetCentred(const QList<int>& columns) {
    for (int column : columns) model_->SetAlignment(column, Qt::AlignCenter);
}

void RecordGrid::SetRows(const QList<QStringList>& rows, const QList<int>& recordNums) {
    model_->SetRows(rows, recordNums);
    FitOrdinalColumn();
}

void RecordGrid::SetLazyRows(const QList<int>& recordNums, RecordGridModel::RowFetcher fetch, int pageSize) {
    model_->SetLazyRows(recordNums, std::move(fetch), pageSize);
    FitOrdinalColumn();
}

void RecordGrid::FitOrdinalColumn() {
    // With 1234 rows the column must hold "1234" plus two average character widths; it only
    // widens, never narrows.
    if (!model_->HasOrdinal() || RowCount() < 1000) return;
    const QFontMetrics metrics = fontMetrics();
    const int width = metrics.horizontalAdvance(QString::number(RowCount())) + 2 * metrics.averageCharWidth();
    if (columnWidth(0) < width) setColumnWidth(0, width);
}

void RecordGrid::RemoveRow(int row) {
    // Current row 4 of 5, removing row 4, leaves 4 rows and makes row 3 current; removing the only
    // row gives -1, which clears the selection. With no current row, none is set.
    const int current = CurrentRow();
    model_->RemoveRow(row);
    if (current >= 0) SetCurrentRow(std::min(current, RowCount() - 1));
}

void RecordGrid::SwapRows(int first, int second) {
    const int current = CurrentRow();
    // The model reports both rows as changed, so the selection stays on the same index; the
    // current row is moved with its row explicitly.
    model_->SwapRows(first, second);
    if (current == first)
        SetCurrentRow(second);
    else if (current == second)
        SetCurrentRow(first);
}

int RecordGrid::CurrentRow() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void RecordGrid::SetCurrentRow(int row) {
    // Any row out of range, -1 included, clears both the selection and the current index.
    if (row < 0 || row >= RowCount()) {
        selectionModel()->clearSelection();
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return;
    }
    // The current column is kept so a horizontally scrolled grid stays put; with no current index
    // it starts at column 0.
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    selectionModel()->setCurrentIndex(model_->index(row, column),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(model_->index(row, column));
}

// With no current row, the model returns 0 for row -1.
int RecordGrid::CurrentRecordNum() const { return model_->RecordNum(CurrentRow()); }

int RecordGrid::UnitsToPixels(int units) const { return orvane::UnitsToPixels(units, logicalDpiX()); }

}  // namespace orvane
