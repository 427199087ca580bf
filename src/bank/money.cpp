/*
 * Converts between typed texts, stored floating-point sums and integer cents. ParseScaled parses
 * both amounts (2 decimals) and rates (6 decimals): it reads the integer and fractional digits
 * separately and joins them as one fixed-point integer. ConvertCents multiplies cents by a rate in
 * 128-bit arithmetic and rounds the product back to cents. CentsFromShown removes a leading sign
 * before handing the rest to ParseTypedCents, which accepts no sign itself.
 */
#include "bank/money.h"

#include <cmath>

#include "common/amount_format.h"

namespace orvane {
namespace {

// Digits with at most one decimal point (or comma) and at most `maxDecimals` digits after
// it, blanks ignored; the value scaled by 10^maxDecimals. At most `maxIntegerDigits` digits
// before the point (leading zeros not counted).
std::optional<qint64> ParseScaled(QStringView text, int maxDecimals, int maxIntegerDigits) {
    qint64 integer = 0;
    qint64 fraction = 0;
    int integerDigits = 0;
    int decimals = 0;
    bool point = false;
    bool anyDigit = false;
    for (QChar c : text) {
        // Plain, no-break and narrow no-break spaces are skipped wherever they appear, so "1
        // 234,50" with two decimals parses as 123450.
        if (c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F)) continue;
        if (c == u'.' || c == u',') {
            if (point) return std::nullopt;
            point = true;
            continue;
        }
        if (c < u'0' || c > u'9') return std::nullopt;
        anyDigit = true;
        const int digit = c.unicode() - u'0';
        if (point) {
            if (++decimals > maxDecimals) return std::nullopt;
            fraction = fraction * 10 + digit;
        } else {
            // Leading zeros do not count toward the limit: "000012" has two integer digits.
            if (integerDigits > 0 || digit != 0) ++integerDigits;
            if (integerDigits > maxIntegerDigits) return std::nullopt;
            integer = integer * 10 + digit;
        }
    }
    if (!anyDigit) return std::nullopt;
    // The fraction is padded to maxDecimals digits: "12.5" with two decimals gives fraction 5,
    // padded to 50, and 12*100+50 = 1250.
    for (int d = decimals; d < maxDecimals; ++d) fraction *= 10;
    qint64 scale = 1;
    for (int d = 0; d < maxDecimals; ++d) scale *= 10;
    return integer * scale + fraction;
}

}  // namespace

Cents CentsFromStored(double somme) {
    // A non-finite value such as NaN or infinity counts as 0 cents.
    if (!std::isfinite(somme)) return 0;
    return static_cast<Cents>(std::llround(somme * 100.0));
}

double StoredFromCents(Cents cents) { return static_cast<double>(cents) / 100.0; }

QString CentsSql(const QString& column) {
    return QStringLiteral("CAST(ROUND(CAST(%1 AS NUMERIC) * 100) AS BIGINT)").arg(column);
}

std::optional<Cents> ParseTypedCents(QStringView text) { return ParseScaled(text, 2, 13); }

QString TypedCentsText(Cents cents) {
    const Cents magnitude = cents < 0 ? -cents : cents;
    // Division and remainder work on the magnitude: -150050 gives "1500" and ".50", then the sign
    // is put back, giving "-1500.50".
    QString text = QString::number(magnitude / 100);
    if (magnitude % 100 != 0)
        text += u'.' + QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
    return cents < 0 ? u'-' + text : text;
}

std::optional<qint64> ParseRateMillionths(QStringView text) { return ParseScaled(text, 6, 9); }

Cents ConvertCents(Cents cents, qint64 rateMillionths) {
    const __int128 product = static_cast<__int128>(cents) * rateMillionths;
    const __int128 magnitude = product < 0 ? -product : product;
    // Adding half the divisor before dividing rounds half away from zero. 150 cents at rate 96
    // (96000000 millionths) gives 14400000000 / 1000000 = 14400 cents; 1 cent at 0.5 (500000)
    // gives (500000 + 500000) / 1000000 = 1.
    __int128 rounded = (magnitude + 500'000) / 1'000'000;
    if (product < 0) rounded = -rounded;
    return static_cast<Cents>(rounded);
}

QString FormatCents(Cents cents, QStringView pattern) { return FormatAmountDigits(cents, 2, pattern); }

std::optional<Cents> CentsFromShown(QStringView text) {
    QStringView body = text.trimmed();
    const bool negative = body.startsWith(u'-');
    if (negative) body = body.mid(1);
    // A blank text counts as 0, but a lone "-" gives nothing.
    if (body.isEmpty()) return negative ? std::nullopt : std::optional<Cents>(0);
    const auto value = ParseTypedCents(body);  // ".00" is how the patterns show 0
    if (!value) return std::nullopt;
    return negative ? -*value : *value;
}

}  // namespace orvane
