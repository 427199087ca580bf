/*
 * Holds a list's text as rows of cells, each row tied to a record number; the list of record
 * numbers sets the row count and order. SetRows keeps every row in rows_, while SetLazyRows keeps
 * only the numbers and a fetcher that is asked for a page of rows the first time one of them is
 * read, caching them by record number in fetched_. Each stored row is padded or cut to StoredCells
 * by Fitted. A column whose cell index is negative shows the row's position plus one, and
 * left-aligned columns display their text after a leading blank.
 */
#include "common/ui/record_grid_model.h"

#include <algorithm>

namespace orvane {
namespace {

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;

}  // namespace

RecordGridModel::RecordGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void RecordGridModel::SetColumns(const QStringList& headers, bool ordinal) {
    beginResetModel();
    headers_ = headers;
    // The ordinal needs a first column to take, so it is off when there are no headers.
    ordinal_ = ordinal && !headers.isEmpty();
    alignments_ = QList<Qt::Alignment>(headers.size(), kLeft);
    leadingBlank_ = QList<bool>(headers.size(), true);
    if (ordinal_) {
        // The ordinal column is centred without a blank; every other column starts left-aligned
        // with one.
        alignments_[0] = Qt::AlignCenter;
        leadingBlank_[0] = false;
    }
    // Changing the columns drops every row and any fetcher, since a row's cells fit only the old
    // column set.
    rows_.clear();
    recordNums_.clear();
    fetch_ = nullptr;
    fetched_.clear();
    endResetModel();
}

void RecordGridModel::SetAlignment(int column, Qt::Alignment alignment) {
    if (column < 0 || column >= alignments_.size()) return;
    alignments_[column] = alignment;
    // Only a horizontal part of exactly AlignLeft turns the blank on: AlignLeft|AlignVCenter gives
    // true, AlignCenter or AlignRight false. SetLeadingBlank can still change it afterwards.
    leadingBlank_[column] = (alignment & Qt::AlignHorizontal_Mask) == Qt::AlignLeft;
    // With no rows, index(rowCount() - 1) would be invalid, so nothing is signalled.
    if (rowCount() > 0) emit dataChanged(index(0, column), index(rowCount() - 1, column));
}

Qt::Alignment RecordGridModel::Alignment(int column) const {
    return column >= 0 && column < alignments_.size() ? alignments_[column] : kLeft;
}

void RecordGridModel::SetLeadingBlank(int column, bool on) {
    if (column < 0 || column >= leadingBlank_.size()) return;
    leadingBlank_[column] = on;
    if (rowCount() > 0) emit dataChanged(index(0, column), index(rowCount() - 1, column));
}

QStringList RecordGridModel::Fitted(QStringList cells) const {
    const int count = StoredCells();
    while (cells.size() < count) cells.append(QString());
    if (cells.size() > count) cells.resize(count);
    return cells;
}

void RecordGridModel::SetRows(const QList<QStringList>& rows, const QList<int>& recordNums) {
    beginResetModel();
    rows_.clear();
    recordNums_.clear();
    fetch_ = nullptr;
    fetched_.clear();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        rows_.append(Fitted(rows[i]));
        // Rows past the end of recordNums get record number 0.
        recordNums_.append(i < recordNums.size() ? recordNums[i] : 0);
    }
    endResetModel();
}

void RecordGridModel::SetLazyRows(const QList<int>& recordNums, RowFetcher fetch, int pageSize) {
    beginResetModel();
    rows_.clear();
    // In lazy mode rows_ stays empty; the row count comes from recordNums alone.
    recordNums_ = recordNums;
    fetch_ = std::move(fetch);
    // The page size is kept at one or more, since FetchPageOf divides rows by it.
    pageSize_ = std::max(1, pageSize);
    fetched_.clear();
    pagesFetched_ = 0;
    endResetModel();
}

const QStringList& RecordGridModel::Row(int row) const {
    // On a cache miss the row's number is absent from fetched_, so FetchPageOf always asks for it
    // and inserts an entry, making the second lookup succeed.
    if (!IsLazy()) return rows_[row];
    const int num = recordNums_[row];
    auto found = fetched_.constFind(num);
    if (found == fetched_.cend()) {
        FetchPageOf(row);
        found = fetched_.constFind(num);
    }
    return *found;
}

void RecordGridModel::FetchPageOf(int row) const {
    // With pageSize 50, reading row 123 asks for rows 100 to 149, or up to the last row when fewer
    // remain, leaving out numbers already cached.
    const int first = row - row % pageSize_;
    const int last = std::min<int>(first + pageSize_, recordNums_.size());
    QList<int> wanted;
    for (int r = first; r < last; ++r)
        if (!fetched_.contains(recordNums_[r])) wanted.append(recordNums_[r]);
    const QList<QStringList> cells = fetch_(wanted);
    ++pagesFetched_;
    // A record the fetcher did not give shows empty cells rather than being asked for again
    // at every paint.
    for (qsizetype i = 0; i < wanted.size(); ++i)
        fetched_.insert(wanted[i], Fitted(i < cells.size() ? cells[i] : QStringList()));
}

void RecordGridModel::AppendRow(const QStringList& cells, int recordNum) {
    const int row = rowCount();
    beginInsertRows(QModelIndex(), row, row);
    // A lazily appended row goes straight into the cache, so it is never fetched; rows sharing a
    // record number share one cache entry.
    if (IsLazy())
        fetched_.insert(recordNum, Fitted(cells));
    else
        rows_.append(Fitted(cells));
    recordNums_.append(recordNum);
    endInsertRows();
}

void RecordGridModel::RemoveRow(int row) {
    if (!ValidRow(row)) return;
    // With an ordinal column every row below changes its first cell: the rows are not the
    // same rows moved up, so the views are told to read the whole list again.
    if (ordinal_)
        beginResetModel();
    else
        beginRemoveRows(QModelIndex(), row, row);
    // In lazy mode the cached cells of the removed record stay in fetched_; only its number leaves
    // the list.
    if (!IsLazy()) rows_.removeAt(row);
    recordNums_.removeAt(row);
    if (ordinal_)
        endResetModel();
    else
        endRemoveRows();
}

void RecordGridModel::SwapRows(int first, int second) {
    if (!ValidRow(first) || !ValidRow(second) || first == second) return;
    // Swapping exchanges the cells and numbers in place and signals both rows as changed; ordinals
    // stay with positions because they are computed.
    if (!IsLazy()) rows_.swapItemsAt(first, second);
    recordNums_.swapItemsAt(first, second);
    const int last = columnCount() - 1;
    emit dataChanged(index(first, 0), index(first, last));
    emit dataChanged(index(second, 0), index(second, last));
}

void RecordGridModel::Clear() {
    // An eager model with no rows is already empty; a lazy one with no rows is still reset to drop
    // its fetcher.
    if (recordNums_.isEmpty() && !IsLazy()) return;
    beginResetModel();
    rows_.clear();
    recordNums_.clear();
    fetch_ = nullptr;
    fetched_.clear();
    endResetModel();
}

QString RecordGridModel::Cell(int row, int column) const {
    if (!ValidRow(row) || column < 0 || column >= columnCount()) return QString();
    const int cell = CellIndex(column);
    // Row 0 in the ordinal column reads "1".
    return cell < 0 ? QString::number(row + 1) : Row(row)[cell];
}

void RecordGridModel::SetCell(int row, int column, const QString& text) {
    if (!ValidRow(row) || column < 0 || column >= columnCount()) return;
    const int cell = CellIndex(column);
    if (cell < 0) return;  // the ordinal follows the position
    MutableRow(row)[cell] = text;
    emit dataChanged(index(row, column), index(row, column));
}

// Out-of-range rows give 0, which is how CurrentRecordNum reports no current row.
int RecordGridModel::RecordNum(int row) const { return ValidRow(row) ? recordNums_[row] : 0; }

int RecordGridModel::rowCount(const QModelIndex& parent) const {
    // The model is flat: any valid parent has no rows or columns.
    return parent.isValid() ? 0 : static_cast<int>(recordNums_.size());
}

int RecordGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(headers_.size());
}

QVariant RecordGridModel::data(const QModelIndex& index, int role) const {
    // Invalid indexes and indexes with a parent get no data.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    const int row = index.row();
    const int column = index.column();
    switch (role) {
        case Qt::DisplayRole: {
            const QString text = Cell(row, column);
            // "abc" displays as " abc"; empty text and text already starting with a blank are
            // shown as they are.
            if (leadingBlank_[column] && !text.isEmpty() && !text.startsWith(u' '))
                return QString(u' ' + text);
            return text;
        }
        case Qt::TextAlignmentRole:
            return alignments_[column].toInt();
        case RecordNumRole:
            return recordNums_[row];
        default:
            return {};
    }
}

QVariant RecordGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= headers_.size()) return {};
    if (role == Qt::DisplayRole) return headers_[section];
    // The header uses the same alignment as its column's cells.
    if (role == Qt::TextAlignmentRole) return alignments_[section].toInt();
    return {};
}

}  // namespace orvane
