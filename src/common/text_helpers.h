#pragma once

#include <QString>
#include <QStringView>
#include <QVariant>

namespace orvane {

// A stored text as the screens show it: trimmed, empty when null.
QString StoredText(const QVariant& value);

// A blank-or-null test for stored texts.
bool IsBlank(const QVariant& value);

// The number a typed text begins with, as the screens read numbers and amounts: blanks are
// skipped wherever they stand ("1 234.50" is 1234.5), then come an optional sign, digits and
// an optional "." with decimals; reading stops at the first other character ("12.5 DA" gives
// 12.5, "12,5" gives 12) and a text that does not begin with a number gives 0.
double NumericValue(QStringView text);

}  // namespace orvane
