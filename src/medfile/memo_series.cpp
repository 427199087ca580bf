/*
 * Reads typed memo cells as numbers or as "upper/lower" pairs, then turns each measurement column
 * of a patient's memos into chart series. NumberAt is the scanner both readers share: ReadMeasure
 * takes one number and an optional unit, and ReadMeasurePair takes two numbers around "/" and a
 * unit. MemoSeries first counts, per column, how the non-blank cells read, then picks one reading
 * or skips the column. It then reads every dated memo again that way.
 */
#include "medfile/memo_series.h"

#include <cmath>

namespace orvane {
namespace {

bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

void SkipBlanks(QStringView text, qsizetype* pos) {
    while (*pos < text.size() && text[*pos].isSpace()) ++*pos;
}

// The number at *pos: an optional sign, digits, and at most one decimal mark followed by
// digits. Moves *pos past it; nothing (and *pos unchanged) when there is no number there.
std::optional<double> NumberAt(QStringView text, qsizetype* pos) {
    // Scans with a copy, so *pos moves only once the number is accepted.
    qsizetype at = *pos;
    QString number;
    if (at < text.size() && (text[at] == QLatin1Char('-') || text[at] == QLatin1Char('+')))
        number.append(text[at++]);
    const qsizetype digitsStart = at;
    while (at < text.size() && IsDigit(text[at])) number.append(text[at++]);
    // With no digit before any mark, nothing is read: "+", ".5" and ",5" fail.
    if (at == digitsStart) return std::nullopt;
    if (at + 1 < text.size() && (text[at] == QLatin1Char('.') || text[at] == QLatin1Char(',')) &&
        IsDigit(text[at + 1])) {
        number.append(QLatin1Char('.'));
        ++at;
        while (at < text.size() && IsDigit(text[at])) number.append(text[at++]);
    }
    bool ok = false;
    const double value = number.toDouble(&ok);
    // Beyond any measurement, and a scale around it would overflow.
    constexpr double kLargest = 1e12;
    // 1e12 is the "million millions" of the header.
    if (!ok || !std::isfinite(value) || std::abs(value) > kLargest) return std::nullopt;
    *pos = at;
    return value;
}

// What may follow the last number: nothing, or a unit that starts with a letter, "%" or "°"
// and holds no digit ("kg", "°C", "mmHg", "%").
bool IsUnit(QStringView rest) {
    // Trimming lets "95 %" pass. "1e5" and "1m70" reach here as "e5" and "m70" and fail on their
    // digit.
    rest = rest.trimmed();
    if (rest.isEmpty()) return true;
    const QChar first = rest.front();
    if (!first.isLetter() && first != QLatin1Char('%') && first != QChar(0x00B0)) return false;
    for (QChar c : rest)
        if (c.isDigit()) return false;
    return true;
}

}  // namespace

// Column 0 with a blank caption gives "Mesure 1". A column past the list's end also reads as blank
// through value().
QString MeasureColumnName(const QStringList& captions, int column) {
    const QString caption = captions.value(column).trimmed();
    if (caption.isEmpty() || caption == QStringLiteral("-"))
        return QStringLiteral("Mesure %1").arg(column + 1);
    return caption;
}

std::optional<double> ReadMeasure(const QString& text) {
    const QStringView typed = QStringView(text).trimmed();
    qsizetype pos = 0;
    // The number must start the trimmed text: "kg 72" fails.
    const std::optional<double> value = NumberAt(typed, &pos);
    if (!value || !IsUnit(typed.mid(pos))) return std::nullopt;
    return value;
}

// "120 / 80 mmHg" reads 120, blanks, "/", blanks, 80, then " mmHg" as the unit. No unit may come
// before the "/": "120mmHg/80" fails.
std::optional<std::pair<double, double>> ReadMeasurePair(const QString& text) {
    const QStringView typed = QStringView(text).trimmed();
    qsizetype pos = 0;
    const std::optional<double> upper = NumberAt(typed, &pos);
    if (!upper) return std::nullopt;
    SkipBlanks(typed, &pos);
    if (pos >= typed.size() || typed[pos] != QLatin1Char('/')) return std::nullopt;
    ++pos;
    SkipBlanks(typed, &pos);
    const std::optional<double> lower = NumberAt(typed, &pos);
    if (!lower || !IsUnit(typed.mid(pos))) return std::nullopt;
    return std::make_pair(*upper, *lower);
}

QList<MeasureSeries> MemoSeries(const QList<Memo>& memos, const QStringList& captions) {
    QList<QDate> dates;
    dates.reserve(memos.size());
    // Dates are parsed once per memo. Memos with invalid dates still count in the tallies below,
    // but they are never plotted.
    for (const Memo& memo : memos) dates.append(QDate::fromString(memo.date, QStringLiteral("dd/MM/yyyy")));

    QList<MeasureSeries> all;
    for (int column = 0; column < 5; ++column) {
        const auto cell = [column](const Memo& memo) { return memo.values[static_cast<size_t>(column)]; };
        int filled = 0, singles = 0, pairs = 0;
        for (const Memo& memo : memos) {
            const QString text = cell(memo);
            if (text.trimmed().isEmpty()) continue;
            ++filled;
            // A cell is tried as a single number first. "12/8" fails it because "/8" holds a
            // digit, so it counts as a pair.
            if (ReadMeasure(text))
                ++singles;
            else if (ReadMeasurePair(text))
                ++pairs;
        }
        // Most of the typed cells must read as numbers: a column of remarks with the odd
        // number in it is not a measurement.
        if (2 * (singles + pairs) <= filled) continue;

        const QString name = MeasureColumnName(captions, column);
        // A tie goes to one line: with two singles and two pairs the column is Whole and its pair
        // cells are skipped.
        if (pairs > singles) {
            MeasureSeries upper{column, MeasureSeries::Part::Upper, name + QStringLiteral(" max"), {}};
            MeasureSeries lower{column, MeasureSeries::Part::Lower, name + QStringLiteral(" min"), {}};
            for (qsizetype i = 0; i < memos.size(); ++i) {
                if (!dates[i].isValid()) continue;
                if (const auto pair = ReadMeasurePair(cell(memos[i]))) {
                    upper.points.append({dates[i], pair->first, memos[i].num});
                    lower.points.append({dates[i], pair->second, memos[i].num});
                }
            }
            // Upper and lower always receive the same points, so testing upper suffices; upper is
            // appended first.
            if (!upper.points.isEmpty()) all << upper << lower;
        } else {
            MeasureSeries whole{column, MeasureSeries::Part::Whole, name, {}};
            for (qsizetype i = 0; i < memos.size(); ++i) {
                if (!dates[i].isValid()) continue;
                if (const auto value = ReadMeasure(cell(memos[i])))
                    whole.points.append({dates[i], *value, memos[i].num});
            }
            if (!whole.points.isEmpty()) all << whole;
        }
    }
    return all;
}

}  // namespace orvane
