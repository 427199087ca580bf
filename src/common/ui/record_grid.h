#pragma once

#include <QTableView>

#include "common/ui/record_grid_model.h"

namespace orvane {

// The list of a screen: a grid over a RecordGridModel, whole rows selected one at a time,
// not editable in place. Column widths are given in display units (15 per pixel at 96 dpi)
// and scaled to the screen's logical dpi.
class RecordGrid : public QTableView {
    Q_OBJECT

public:
    explicit RecordGrid(QWidget* parent = nullptr);

    RecordGridModel* Model() const { return model_; }

    // Headers (with "N°" first when `ordinal`) and widths in display units; drops the rows.
    void SetColumns(const QStringList& headers, const QList<int>& widths, bool ordinal = true);
    void SetColumnWidths(const QList<int>& widths);
    void SetCentred(const QList<int>& columns);
    void SetAlignment(int column, Qt::Alignment alignment) { model_->SetAlignment(column, alignment); }

    // Rows hold the cells after the ordinal; see RecordGridModel::SetRows. No row is current
    // afterwards.
    void SetRows(const QList<QStringList>& rows, const QList<int>& recordNums);
    // Rows read lazily; see RecordGridModel::SetLazyRows. No row is current afterwards.
    void SetLazyRows(const QList<int>& recordNums, RecordGridModel::RowFetcher fetch,
                     int pageSize = RecordGridModel::kDefaultPageSize);
    void AppendRow(const QStringList& cells, int recordNum) { model_->AppendRow(cells, recordNum); }
    // Removes a row; the current row keeps its index (the row below becomes current), or
    // goes to the new last row.
    void RemoveRow(int row);
    // Exchanges two rows; the current row follows the row it was on.
    void SwapRows(int first, int second);
    void Clear() { model_->Clear(); }

    int RowCount() const { return model_->rowCount(); }
    QString CellText(int row, int column) const { return model_->Cell(row, column); }
    void SetCellText(int row, int column, const QString& text) { model_->SetCell(row, column, text); }
    int RecordNum(int row) const { return model_->RecordNum(row); }
    const QList<int>& RecordNums() const { return model_->RecordNums(); }

    // The current row, -1 when none.
    int CurrentRow() const;
    // Makes a row current and selects it whole; -1 clears the selection.
    void SetCurrentRow(int row);
    // The record number of the current row, 0 when no row is current.
    int CurrentRecordNum() const;

    // A list of a thousand rows or more numbers its lines with four digits or more: the "N°"
    // column widens, when it must, to show the last number whole. Shorter lists keep the
    // width they were given.
    void FitOrdinalColumn();

    // A width in display units as pixels on this grid's screen.
    int UnitsToPixels(int units) const;

signals:
    void currentRowChanged(int row);
    void rowClicked(int row);
    void rowDoubleClicked(int row);

private:
    RecordGridModel* model_;
};

}  // namespace orvane
