#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QStringList>
#include <functional>

namespace orvane {

// The rows of a list screen: texts by column and, hidden, the record number of each row in
// row order. When the first column is the ordinal ("N°"), it is computed (1 for the first
// row) and the cells given by the screen fill the columns after it. Cells of a column
// marked for it are shown with a leading blank before a non-empty text.
//
// A list that can hold a whole table is given lazily: the ordered record numbers at once,
// and a fetcher that reads the cells of some records; the cells are read a page at a time,
// when a row of the page is first shown or asked for, and kept until the rows are replaced.
class RecordGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // Each cell's record number, for any column.
    static constexpr int RecordNumRole = Qt::UserRole + 1;

    // Reads the cells (after the ordinal) of the records given, one list per record number
    // in the order given; a record it cannot find gives an empty list.
    using RowFetcher = std::function<QList<QStringList>(const QList<int>& recordNums)>;
    static constexpr int kDefaultPageSize = 200;

    explicit RecordGridModel(QObject* parent = nullptr);

    // Sets the column headers (the ordinal's header among them) and drops all rows. Left
    // aligned columns start with a leading blank; centred columns without.
    void SetColumns(const QStringList& headers, bool ordinal = true);
    bool HasOrdinal() const { return ordinal_; }
    void SetAlignment(int column, Qt::Alignment alignment);
    Qt::Alignment Alignment(int column) const;
    void SetLeadingBlank(int column, bool on);

    // Replaces all rows. `rows[i]` holds the cells after the ordinal (all cells without
    // one); a shorter row is padded with empty cells, a missing record number counts 0.
    void SetRows(const QList<QStringList>& rows, const QList<int>& recordNums);
    // Replaces all rows by the records `recordNums`, in that order, whose cells `fetch` reads
    // a page of `pageSize` rows at a time. The record numbers must differ from one another.
    void SetLazyRows(const QList<int>& recordNums, RowFetcher fetch, int pageSize = kDefaultPageSize);
    bool IsLazy() const { return static_cast<bool>(fetch_); }
    // Pages read since the rows were last given lazily.
    int PagesFetched() const { return pagesFetched_; }
    void AppendRow(const QStringList& cells, int recordNum);
    void RemoveRow(int row);
    // Exchanges two rows with their record numbers; the ordinals stay in place.
    void SwapRows(int first, int second);
    void Clear();

    // The text of a cell as the screen gave it (the ordinal as text for column 0).
    QString Cell(int row, int column) const;
    void SetCell(int row, int column, const QString& text);
    int RecordNum(int row) const;
    const QList<int>& RecordNums() const { return recordNums_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    // Index of a column's text in a stored row, or -1 for the ordinal.
    int CellIndex(int column) const { return ordinal_ ? column - 1 : column; }
    int StoredCells() const { return static_cast<int>(headers_.size()) - (ordinal_ ? 1 : 0); }
    QStringList Fitted(QStringList cells) const;
    bool ValidRow(int row) const { return row >= 0 && row < recordNums_.size(); }
    // The stored cells of a row, read with its page when the rows are lazy.
    const QStringList& Row(int row) const;
    QStringList& MutableRow(int row) { return const_cast<QStringList&>(Row(row)); }
    void FetchPageOf(int row) const;

    QStringList headers_;
    QList<Qt::Alignment> alignments_;
    QList<bool> leadingBlank_;
    bool ordinal_ = true;
    QList<QStringList> rows_;  // eager rows only
    QList<int> recordNums_;
    RowFetcher fetch_;
    int pageSize_ = kDefaultPageSize;
    // Cells of the lazy rows read so far, by record number.
    mutable QHash<int, QStringList> fetched_;
    mutable int pagesFetched_ = 0;
};

}  // namespace orvane
