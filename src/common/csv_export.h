#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace orvane {

class Messages;

// One cell of a list saved for a spreadsheet. The kind decides how the cell is written:
// numbers, dates and amounts as a spreadsheet in French reads them as values, texts guarded
// so that none runs as a formula.
class CsvCell {
public:
    enum class Kind { Text, Number, Date, Amount };

    CsvCell() = default;
    static CsvCell Text(const QString& text) { return CsvCell(Kind::Text, text); }
    // A whole number as it is.
    static CsvCell Integer(qint64 value) { return CsvCell(Kind::Number, QString::number(value)); }
    // A number already shown as text ("35", "09", "2.5"): written with a decimal comma. A text
    // that is not a plain number is kept as a text cell.
    static CsvCell Number(const QString& text);
    // A day, written dd/mm/yyyy; an invalid date gives an empty cell.
    static CsvCell Date(const QDate& date);
    // A date shown "dd/MM/yyyy": a date cell when it is one, otherwise a text cell.
    static CsvCell DateText(const QString& text);
    // An amount counted in units of 10^-decimals (cents: decimals 2), written exactly with a
    // decimal comma and no digit grouping: "-1234,05".
    static CsvCell Amount(qint64 units, int decimals = 2);
    // A stored amount, rounded half away from zero to `decimals`.
    static CsvCell StoredAmount(double value, int decimals = 2);

    Kind kind() const { return kind_; }
    // The value as the cell holds it, before quoting.
    const QString& value() const { return value_; }

private:
    CsvCell(Kind kind, QString value) : kind_(kind), value_(std::move(value)) {}

    Kind kind_ = Kind::Text;
    QString value_;
};

using CsvRow = QList<CsvCell>;

// A list as saved: a heading row and the rows under it.
struct CsvTable {
    QStringList headings;
    QList<CsvRow> rows;
};

// A cell as written between two separators: a text starting with "=", "+", "-", "@", a tab or
// a carriage return gets an apostrophe before it (it would otherwise run as a formula); a
// field holding ";", a quote, a line break or blanks at either end is quoted, quotes doubled.
QString CsvField(const CsvCell& cell);

// The whole file: UTF-8 with its byte-order mark, ";" between fields, CRLF after each line.
QByteArray CsvBytes(const CsvTable& table);

// Writes the file through a temporary file renamed over `path`, so that a failed write never
// leaves half a file (an existing file stays as it was). A failure is told to the user
// through `messages`; false then.
bool WriteCsvFile(const QString& path, const CsvTable& table, Messages& messages);

}  // namespace orvane
