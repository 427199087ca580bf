/*
 * Turns amounts into text through digit patterns. Both entry points reduce the amount to the
 * digits of its rounded magnitude, scaled so that the pattern's decimals come last. They pass
 * these digits and the sign to FillPattern. FillPattern splits the integer and fraction digits,
 * fills the integer part right to left through FillInteger and fills the fraction left to right.
 * FormatAmount scales a double, while FormatAmountDigits shifts an exact integer count by powers
 * of ten.
 */
#include "common/amount_format.h"

#include <cmath>

#include "common/text_helpers.h"

namespace orvane {
namespace {

bool IsPlaceholder(QChar c) { return c == u'#' || c == u'0'; }

// The integer part of a pattern filled right to left with `digits` (no leading zeros).
QString FillInteger(QStringView pattern, QStringView digits) {
    // The leftmost placeholder takes every digit that the pattern has no room for; -1 when the
    // pattern has none.
    qsizetype firstPlaceholder = -1;
    for (qsizetype p = 0; p < pattern.size(); ++p) {
        if (IsPlaceholder(pattern[p])) {
            firstPlaceholder = p;
            break;
        }
    }
    // Whether a "0" placeholder stands left of position p (it writes a digit there).
    auto zeroLeftOf = [&](qsizetype p) {
        for (qsizetype k = 0; k < p; ++k)
            if (pattern[k] == u'0') return true;
        return false;
    };

    QString out;
    qsizetype remaining = digits.size();
    // Example: "1234567" into "### ###" writes 7, 6, 5, then the blank, then 4, 3, and the first
    // "#" takes the remaining "12", giving "1234 567".
    for (qsizetype p = pattern.size() - 1; p >= 0; --p) {
        const QChar c = pattern[p];
        if (IsPlaceholder(c)) {
            // Extra digits go here in a block, in their own order, instead of one per placeholder.
            if (p == firstPlaceholder && remaining > 0) {
                out.prepend(digits.left(remaining));
                remaining = 0;
            } else if (remaining > 0) {
                out.prepend(digits[--remaining]);
            } else if (c == u'0') {
                out.prepend(u'0');
            }
        } else if (c != u' ' || remaining > 0 || zeroLeftOf(p)) {
            out.prepend(c);
        }
    }
    return out;
}

}  // namespace

namespace {

// Counts only the placeholders after the first point; a pattern with no point has 0 decimals.
int PatternDecimals(QStringView pattern) {
    const qsizetype point = pattern.indexOf(u'.');
    int decimals = 0;
    if (point >= 0)
        for (QChar c : pattern.mid(point + 1)) decimals += IsPlaceholder(c) ? 1 : 0;
    return decimals;
}

// `digits`: all the digits of the rounded magnitude, the pattern's decimals last.
QString FillPattern(QString digits, bool negative, QStringView pattern) {
    const qsizetype point = pattern.indexOf(u'.');
    const QStringView integerPattern = point < 0 ? pattern : pattern.left(point);
    const QStringView fractionPattern = point < 0 ? QStringView() : pattern.mid(point + 1);
    const int decimals = PatternDecimals(pattern);
    // Checked before padding, so an amount that rounds to zero gets no "-"; -0.004 with two
    // decimals gives ".00".
    const bool zero = digits.count(u'0') == digits.size();
    // Pads so that at least one integer digit exists: "5" with 2 decimals becomes "005", which
    // splits into "0" and "05".
    if (digits.size() <= decimals) digits = QString(decimals - digits.size() + 1, u'0') + digits;
    QString integerDigits = digits.left(digits.size() - decimals);
    QString fractionDigits = digits.right(decimals);
    while (integerDigits.size() > 1 && integerDigits.startsWith(u'0')) integerDigits.remove(0, 1);
    // A zero integer part becomes empty, so "#" writes nothing and only a "0" placeholder shows
    // it: 0 gives ".00" with "### ###.00".
    if (integerDigits == u"0") integerDigits.clear();

    QString out = FillInteger(integerPattern, integerDigits);
    if (point >= 0) {
        // "#" after the point drops trailing zeros, "0" keeps them.
        QString fraction;
        qsizetype d = 0;
        for (QChar c : fractionPattern) fraction.append(IsPlaceholder(c) ? fractionDigits[d++] : c);
        // Walks both strings from the right and stops at the first "0" placeholder or nonzero
        // digit: ".0#" with "50" gives ".5".
        for (qsizetype p = fractionPattern.size() - 1, k = fraction.size() - 1; p >= 0; --p, --k) {
            if (fractionPattern[p] != u'#' || fraction[k] != u'0') break;
            fraction.chop(1);
        }
        out += u'.' + fraction;
    }
    if (negative && !zero) out.prepend(u'-');
    return out;
}

}  // namespace

QString FormatAmount(double value, QStringView pattern) {
    if (!std::isfinite(value)) return QString();
    const int decimals = PatternDecimals(pattern);
    // Example: 1234.5 with two decimals scales to 123450, which FillPattern splits into "1234" and
    // "50".
    const double scaled = std::round(std::abs(value) * std::pow(10.0, decimals));
    return FillPattern(QString::number(scaled, 'f', 0), value < 0, pattern);
}

QString FormatAmountDigits(qint64 units, int unitDecimals, QStringView pattern) {
    const int decimals = PatternDecimals(pattern);
    // The magnitude in the pattern's decimals, rounded half away from zero.
    unsigned long long magnitude =
        units < 0 ? 0ULL - static_cast<unsigned long long>(units) : static_cast<unsigned long long>(units);
    // Positive when the pattern has more decimals than the units: cents (2) into "### ###" (0)
    // give a shift of -2.
    int shift = decimals - unitDecimals;
    QString digits;
    if (shift >= 0) {
        digits = QString::number(magnitude) + QString(shift, u'0');
    } else {
        unsigned long long divisor = 1;
        for (; shift < 0; ++shift) divisor *= 10;
        // Rounds half away from zero on the magnitude: 12345 cents give 123 and 12350 give 124,
        // because the remainder 50 reaches (100+1)/2.
        digits = QString::number(magnitude / divisor + (magnitude % divisor >= (divisor + 1) / 2 ? 1 : 0));
    }
    return FillPattern(digits, units < 0, pattern);
}

double AmountFromText(QStringView text) { return NumericValue(text); }

}  // namespace orvane
