#include "common/amount_format.h"

#include <cmath>

#include "common/text_helpers.h"

namespace orvane {
namespace {

bool IsPlaceholder(QChar c) { return c == u'#' || c == u'0'; }

// The integer part of a pattern filled right to left with `digits` (no leading zeros).
QString FillInteger(QStringView pattern, QStringView digits) {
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
    for (qsizetype p = pattern.size() - 1; p >= 0; --p) {
        const QChar c = pattern[p];
        if (IsPlaceholder(c)) {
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

QString FormatAmount(double value, QStringView pattern) {
    if (!std::isfinite(value)) return QString();
    const qsizetype point = pattern.indexOf(u'.');
    const QStringView integerPattern = point < 0 ? pattern : pattern.left(point);
    const QStringView fractionPattern = point < 0 ? QStringView() : pattern.mid(point + 1);
    int decimals = 0;
    for (QChar c : fractionPattern) decimals += IsPlaceholder(c) ? 1 : 0;

    // All the digits of the rounded amount, then split at the decimal point.
    const double scaled = std::round(std::abs(value) * std::pow(10.0, decimals));
    QString digits = QString::number(scaled, 'f', 0);
    if (digits.size() <= decimals) digits = QString(decimals - digits.size() + 1, u'0') + digits;
    QString integerDigits = digits.left(digits.size() - decimals);
    QString fractionDigits = digits.right(decimals);
    if (integerDigits == u"0") integerDigits.clear();

    QString out = FillInteger(integerPattern, integerDigits);
    if (point >= 0) {
        // "#" after the point drops trailing zeros, "0" keeps them.
        QString fraction;
        qsizetype d = 0;
        for (QChar c : fractionPattern) fraction.append(IsPlaceholder(c) ? fractionDigits[d++] : c);
        for (qsizetype p = fractionPattern.size() - 1, k = fraction.size() - 1; p >= 0; --p, --k) {
            if (fractionPattern[p] != u'#' || fraction[k] != u'0') break;
            fraction.chop(1);
        }
        out += u'.' + fraction;
    }
    if (value < 0 && scaled != 0) out.prepend(u'-');
    return out;
}

double AmountFromText(QStringView text) { return NumericValue(text); }

}  // namespace orvane
