#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

#include "medfile/memo_store.h"

namespace orvane {

// How a typed measurement reads as a number. Accepted: an optional sign, digits with at most
// one decimal mark ("." or ","), and an optional unit after it made of anything but digits
// ("72", "72,5", "-1.5", "72.5 kg", "37,8°C", "95 %"). Everything else is not a number:
// blanks, words ("n/a", "normal"), a number with a second number glued to it ("1m70"),
// exponents ("1e5"), or a value beyond a million millions.
std::optional<double> ReadMeasure(const QString& text);
// A pair of numbers separated by "/" (blanks around it allowed, a unit after the second):
// "12/8", "12,5/8", "120 / 80 mmHg". The first is the upper value, the second the lower.
std::optional<std::pair<double, double>> ReadMeasurePair(const QString& text);

struct MeasurePoint {
    QDate date;
    double value = 0;
    int memoNum = 0;  // the memo the point comes from
};

// One line of the memo chart: a measurement column read over time.
struct MeasureSeries {
    enum class Part { Whole, Upper, Lower };
    int column = 0;  // 0..4, the memo column
    Part part = Part::Whole;
    QString name;                // the column's caption, with " max" or " min" for a pair column
    QList<MeasurePoint> points;  // in the order of the memos (by date, then by number)
};

// The series the memos give, column by column. A column is charted when most of its
// non-blank cells (more than half) read as numbers or as pairs: as one line when single
// numbers are the more frequent reading, as two lines (upper and lower values, "T.A max" and
// "T.A min") when pairs are. Cells that do not read the column's way are skipped, never
// plotted as 0, and so are memos without a date. `captions` names the columns; a blank
// caption or "-" gives "Mesure k". A pair column gives its upper line first.
QList<MeasureSeries> MemoSeries(const QList<Memo>& memos, const QStringList& captions);
// The name of memo column `column` (0..4) in the chart: its caption, or "Mesure k" when the
// caption is blank or "-".
QString MeasureColumnName(const QStringList& captions, int column);

}  // namespace orvane
