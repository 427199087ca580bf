/*
 * Validates "dd/mm/yyyy" date texts and filters keys as they are typed into date, decimal and
 * digit-only boxes, and reorders a date to put the year first. FilterDateKey decides each key by
 * the current text length, which assumes slashes sit at positions 3 and 6, the places AddDateSlash
 * fills at lengths 2 and 5. DateTextFailures counts failed checks, and DateTextInvalid turns that
 * count into the same number of beeps.
 */
#include "common/input_helpers.h"

#include <QDate>

#include "common/messages.h"
#include "common/text_helpers.h"

namespace orvane {
namespace {

// Gregorian rule: 2024 and 2000 are leap years, while 1900 is not.
bool IsLeapYear(long long year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

bool KeyBetween(int key, char low, char high) { return key >= low && key <= high; }

}  // namespace

int DateTextFailures(const QString& text) {
    const QString dayText = text.left(2);
    const QString monthText = text.mid(3, 2);
    // NumericValue reads a text that holds no digits as 0, so a day like "ab" fails the 1..31
    // range.
    const double day = NumericValue(dayText);
    const double month = NumericValue(monthText);
    const double year = NumericValue(text.right(4));

    int failures = 0;
    if (day > 31 || day < 1) ++failures;
    if (month > 12 || month < 1) ++failures;

    static const QStringList longMonths = {"01", "03", "05", "07", "08", "10", "12"};
    static const QStringList shortMonths = {"04", "06", "09", "11"};
    // A day that is out of range also fails its month's length, so "32/01/2026" counts 2 failures
    // and beeps twice.
    if (longMonths.contains(monthText)) {
        if (day > 31) ++failures;
    } else if (shortMonths.contains(monthText)) {
        if (day > 30) ++failures;
    } else if (monthText == u"02") {
        // The day is compared as text, so "3/" or "2a" fail as well as "30".
        const QString limit =
            IsLeapYear(static_cast<long long>(year)) ? QStringLiteral("29") : QStringLiteral("28");
        if (dayText > limit) ++failures;
    }

    if (text.size() < 10) ++failures;
    // What passes every check above is stored as a date: a text that passes them and still
    // is no day of the calendar (year 0000, a blank or a letter among the digits) would be
    // kept on screen and stored empty.
    const QString trimmed = text.trimmed();
    // This last check only runs when every other check passed, so it adds at most one failure.
    if (failures == 0 &&
        (trimmed.size() != 10 || !QDate::fromString(trimmed, QStringLiteral("dd/MM/yyyy")).isValid()))
        ++failures;
    return failures;
}

bool DateTextInvalid(const QString& text, Messages& messages) {
    const int failures = DateTextFailures(text);
    for (int i = 0; i < failures; ++i) messages.Beep();
    return failures > 0;
}

QString AddDateSlash(QString& text) {
    const qsizetype length = text.trimmed().size();
    if (length == 2 || length == 5) text.append(u'/');
    return text;
}

int FilterDateKey(const QString& text, int key, Messages& messages) {
    char low = 0;
    char high = 0;
    int untouched = 0;
    // The length tells which position the key fills. At 0, a first day digit 0 to 3 or Enter is
    // accepted. At 3, a first month digit 0 or 1 is accepted. Lengths 1, 4 and 6 to 9 accept any
    // digit, and Backspace passes everywhere except at 0.
    switch (text.size()) {
        case 0:
            low = '0', high = '3', untouched = kKeyEnter;
            break;
        case 1:
        case 4:
        case 6:
        case 7:
        case 8:
        case 9:
            low = '0', high = '9', untouched = kKeyBackspace;
            break;
        case 3:
            low = '0', high = '1', untouched = kKeyBackspace;
            break;
        default:
            return key;  // after a slash is added, and once the date is full
    }
    // For example, the text "12/" has length 3, so the key '2' falls outside '0'..'1': the filter
    // beeps and returns 0.
    if (key == untouched || KeyBetween(key, low, high)) return key;
    messages.Beep();
    return 0;
}

int FilterDecimalKey(const QString& text, int key) {
    if (key <= kKeySpace) return key;
    const bool hasPoint = text.contains(u'.');
    // A comma becomes a point, but only as the first separator. With "12.5" in the box, both ','
    // and '.' give 0.
    if (key == kKeyComma) return hasPoint ? 0 : kKeyPoint;
    if (key == kKeyPoint) return hasPoint ? 0 : key;
    if (KeyBetween(key, '0', '9') || key == kKeyMinus) return key;
    return 0;
}

int FilterDigitKey(int key) {
    if (key >= kKeySpace && !KeyBetween(key, '0', '9')) return 0;
    return key;
}

QString DateToYearFirst(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return QStringLiteral("..../.../...");
    QString groups[3];
    int group = 1;
    // Each non-digit starts a new group, so "01//2026" leaves the month group empty and gives
    // "2026//01".
    for (QChar c : trimmed) {
        if (c >= u'0' && c <= u'9') {
            if (group <= 3) groups[group - 1].append(c);
        } else {
            ++group;
        }
    }
    // Groups that received no digits stay empty, so "12" gives "//12".
    return groups[2] + u'/' + groups[1] + u'/' + groups[0];
}

}  // namespace orvane
