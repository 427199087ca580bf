#include "common/ui/record_grid.h"

#include <QHeaderView>
#include <algorithm>

#include "common/display_units.h"

namespace orvane {

RecordGrid::RecordGrid(QWidget* parent) : QTableView(parent), model_(new RecordGridModel(this)) {
    setModel(model_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);

    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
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
    if (!model_->HasOrdinal() || RowCount() < 1000) return;
    const QFontMetrics metrics = fontMetrics();
    const int width = metrics.horizontalAdvance(QString::number(RowCount())) + 2 * metrics.averageCharWidth();
    if (columnWidth(0) < width) setColumnWidth(0, width);
}

void RecordGrid::RemoveRow(int row) {
    const int current = CurrentRow();
    model_->RemoveRow(row);
    if (current >= 0) SetCurrentRow(std::min(current, RowCount() - 1));
}

void RecordGrid::SwapRows(int first, int second) {
    const int current = CurrentRow();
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
    if (row < 0 || row >= RowCount()) {
        selectionModel()->clearSelection();
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return;
    }
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    selectionModel()->setCurrentIndex(model_->index(row, column),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(model_->index(row, column));
}

int RecordGrid::CurrentRecordNum() const { return model_->RecordNum(CurrentRow()); }

int RecordGrid::UnitsToPixels(int units) const { return orvane::UnitsToPixels(units, logicalDpiX()); }

}  // namespace orvane
