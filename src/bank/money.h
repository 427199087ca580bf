#pragma once

#include <QString>
#include <QStringView>
#include <optional>

namespace orvane {

// Bank amounts are counted in whole cents. The tables keep `somme` as a floating-point
// number, but nothing is added or compared in that form: a typed amount is read straight
// into cents, a stored one is rounded to its cents once, and every sum is made over cents,
// in SQL as well, so that the same account shows the same balance on every screen.
using Cents = qint64;

// The largest amount a box takes: 13 digits before the point.
inline constexpr Cents kMaxCents = 999'999'999'999'999;

// The cents of a stored `somme`, rounded half away from zero.
Cents CentsFromStored(double somme);
// The value stored for an amount in cents.
double StoredFromCents(Cents cents);

// The SQL expression giving the cents of a `somme` column, for sums in SQL; `column` is a
// column name of the schema, never user text.
QString CentsSql(const QString& column = QStringLiteral("somme"));

// An amount as typed in a box: digits with at most one decimal point or comma followed by at
// most two digits ("12", "12.5", "0,10", ".5"); blanks between digit groups are ignored.
// No sign: the screen's choice gives it. Empty, several points, a third decimal, a letter,
// a sign or more than 13 integer digits give nothing.
std::optional<Cents> ParseTypedCents(QStringView text);

// An amount as a box shows it to be typed again, from its cents: "1500", "1234.50", "0.10",
// "-5" (ParseTypedCents reads the same cents back from a text without sign).
QString TypedCentsText(Cents cents);

// A rate typed in a box ("96", "137,5", "0.0075"): digits with at most one point or comma
// and at most 6 decimals, no sign; held in millionths. Empty or invalid gives nothing.
std::optional<qint64> ParseRateMillionths(QStringView text);
// An amount times a rate in millionths, rounded half away from zero to the cent.
Cents ConvertCents(Cents cents, qint64 rateMillionths);

// The amount through one of the digit patterns of common/amount_format.h, from its cents
// (no floating-point detour).
QString FormatCents(Cents cents, QStringView pattern);
// The cents of an amount shown through such a pattern (blanks between groups ignored, empty
// counts 0); nothing for a text that is not such an amount.
std::optional<Cents> CentsFromShown(QStringView text);

}  // namespace orvane
