#pragma once

#include <QString>
#include <QStringView>

namespace orvane {

// The digit patterns amounts are shown with. A blank stands between groups of three digits.
inline const QString kWholeAmount = QStringLiteral("### ###");          // fees
inline const QString kWholeAmountWide = QStringLiteral("### ### ###");  // fee totals
inline const QString kBankAmount = QStringLiteral("### ###.00");
inline const QString kBankAmountWide = QStringLiteral("### ### ###.00");
inline const QString kBankAmountOrZero = QStringLiteral("### ### ##0.00");  // shows 0 as 0.00

// Formats an amount through a digit pattern made of "#" (a digit, nothing for a leading
// zero), "0" (a digit, "0" for a leading zero), "." (the decimal point, always ".") and
// blanks between digit groups. Digits beyond the pattern's width go in front of its first
// group, as in "1234 567" for "### ###"; a blank is written only with digits on its left,
// so the text never starts with a blank. The value is rounded half away from zero to the
// pattern's decimals; a negative amount is preceded by "-". Examples with "### ###.00":
// 1234.5 -> "1 234.50", 0 -> ".00"; with "### ### ##0.00": 0 -> "0.00".
QString FormatAmount(double value, QStringView pattern);
// The same for an exact amount counted in units of 10^-unitDecimals (cents: unitDecimals 2),
// without a floating-point detour.
QString FormatAmountDigits(qint64 units, int unitDecimals, QStringView pattern);

// An amount read back from a grid cell or a label: the blanks between digit groups are
// ignored and an empty cell counts 0.
double AmountFromText(QStringView text);

}  // namespace orvane
