#pragma once

#include <QString>
#include <QStringView>
#include <QVariant>

namespace orvane {

// A stored text as the screens show it: trimmed, empty when null.
QString StoredText(const QVariant& value);

// A blank-or-null test for stored texts.
bool IsBlank(const QVariant& value);

// The number a text starts with, read the way the screens have always read typed numbers:
// blanks, tabs and line feeds are skipped wherever they stand ("1 234.50" is 1234.5), then an
// optional sign, digits, an optional "." and decimals and an optional exponent; reading
// stops at the first other character. A text with no number gives 0.
double NumericValue(QStringView text);

}  // namespace orvane

namespace orvane {

// The number a typed text begins with, as the screens read amounts: blanks are ignored,
// reading stops at the first character that does not belong to a number, and a text that
// does not begin with a number is 0 ("12.5 DA" gives 12.5, "abc" gives 0).
double NumericValue(const QString& text);

}  // namespace orvane
