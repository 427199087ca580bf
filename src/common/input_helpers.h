#pragma once

#include <QString>

namespace orvane {

class Messages;

// Key codes as the key filters see them: the character code of the key typed.
inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeySpace = 32;
inline constexpr int kKeyComma = 44;
inline constexpr int kKeyMinus = 45;
inline constexpr int kKeyPoint = 46;

// A date text is "dd/mm/yyyy": day in characters 1-2, month in 4-5, year in 7-10.

// Number of checks a date text fails (0 for a valid date). The checks, each counted once:
// day outside 1..31, month outside 1..12, day beyond the length of its month (February by
// the Gregorian leap-year rule), fewer than 10 characters; and, when all of these pass, a
// text that is still not exactly one day of the calendar as "dd/mm/yyyy" ("01/01/0000", a
// blank or a letter among the digits, "13/12/-2026"), so that every text accepted is stored
// as the date it shows.
int DateTextFailures(const QString& text);

// True when the date text is not a valid "dd/mm/yyyy" date; beeps once per failed check.
bool DateTextInvalid(const QString& text, Messages& messages);

// Appends "/" to a date being typed when its trimmed length is 2 or 5; changes `text` and
// returns it.
QString AddDateSlash(QString& text);

// The key filter of a date box, by the length of the box's current text: the key code to
// let through, or 0 (with a beep) when the key does not fit the position being typed.
int FilterDateKey(const QString& text, int key, Messages& messages);

// The key filter of a decimal box: control keys and the space pass, a comma becomes a
// point while `text` holds none, digits, "." (once) and "-" pass, anything else gives 0.
int FilterDecimalKey(const QString& text, int key);

// The key filter of a digit-only box: control keys below 32 and digits pass, anything
// else gives 0.
int FilterDigitKey(int key);

// "dd/mm/yyyy" turned year first: "2026/12/10"; digits are grouped by the separators, so
// "1/2/2003" gives "2003/2/1" and anything after a third separator is dropped. An empty
// text gives "..../.../...".
QString DateToYearFirst(const QString& text);

}  // namespace orvane
