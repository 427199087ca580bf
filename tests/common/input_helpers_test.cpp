/*
 * Tests the date, decimal and digit helpers that screens use to check and rewrite typed input,
 * calling them directly without any widget. The date check reports each failed check as a beep
 * through ScriptedMessages, and DateTextFailures must return the same count without beeping, so
 * the two stay in step. The key filters take the current text and one key code and return the key
 * to accept, or 0 to refuse it. The conversion helpers turn a day-first date into year-first order
 * and read a leading number from text, stopping at the first character that does not fit.
 */
#include "common/input_helpers.h"

#include <QTest>

#include "common/scripted_messages.h"
#include "common/text_helpers.h"
#include "test_registry.h"

using namespace orvane;

class InputHelpersTest : public QObject {
    Q_OBJECT

private slots:
    void DateTextInvalidCountsEachFailedCheck_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("invalid");
        QTest::addColumn<int>("beeps");
        // 2024 is divisible by 4, and 2000 is a century divisible by 400, so 29 February is valid
        // in both years.
        QTest::newRow("leap 2024") << "29/02/2024" << false << 0;
        QTest::newRow("leap 2000") << "29/02/2000" << false << 0;
        // 1900 and 2100 are centuries not divisible by 400, so 29 February fails one check in
        // each.
        QTest::newRow("century 1900 not leap") << "29/02/1900" << true << 1;
        QTest::newRow("century 2100 not leap") << "29/02/2100" << true << 1;
        QTest::newRow("29 feb 2023") << "29/02/2023" << true << 1;
        QTest::newRow("28 feb 2023") << "28/02/2023" << false << 0;
        QTest::newRow("30 feb leap year") << "30/02/2024" << true << 1;
        QTest::newRow("31 april") << "31/04/2021" << true << 1;
        QTest::newRow("30 april") << "30/04/2021" << false << 0;
        QTest::newRow("31 december") << "31/12/2021" << false << 0;
        QTest::newRow("day 0") << "00/05/2020" << true << 1;
        // Day 32 fails two separate checks and gives two beeps, while day 0 fails only one.
        QTest::newRow("day 32 of a long month fails twice") << "32/01/2020" << true << 2;
        QTest::newRow("month 13") << "12/13/2020" << true << 1;
        QTest::newRow("month 0") << "12/00/2020" << true << 1;
        QTest::newRow("short day") << "1/05/2020" << true << 1;
        QTest::newRow("short year") << "01/05/20" << true << 1;
        // The day "2a" counts as a single failed check, the same as an out-of-range day.
        QTest::newRow("february day compared as text") << "2a/02/2024" << true << 1;
        QTest::newRow("letters") << "ab/cd/efgh" << true << 2;
        // Empty text fails three checks, the highest count of any row.
        QTest::newRow("empty") << "" << true << 3;
        // Texts that pass the day and month checks but are no day of the calendar: accepted,
        // they were kept on screen and stored empty.
        QTest::newRow("year 0000") << "01/01/0000" << true << 1;
        // A blank in place of a day digit fails exactly one check, like year 0000 above.
        QTest::newRow("blank in the day") << " 1/01/2020" << true << 1;
        QTest::newRow("letter in the year") << "01/01/20a0" << true << 1;
        QTest::newRow("signed year") << "13/12/-2026" << true << 1;
    }
    void DateTextInvalidCountsEachFailedCheck() {
        QFETCH(QString, text);
        QFETCH(bool, invalid);
        QFETCH(int, beeps);
        ScriptedMessages messages;
        QCOMPARE(DateTextInvalid(text, messages), invalid);
        QCOMPARE(messages.Beeps(), beeps);
        // entries records every message, so its size equalling the beep count proves that no text
        // message was shown.
        QCOMPARE(messages.entries.size(), beeps);  // beeps only, never a message
        // DateTextFailures must give the same count without beeping, so a change to one check has
        // to be made in both.
        QCOMPARE(DateTextFailures(text), beeps);
    }

    void AddDateSlash_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // A slash is appended after the two day characters and again after the five characters of
        // "dd/mm"; other lengths are left alone.
        QTest::newRow("day") << "12"
                             << "12/";
        QTest::newRow("month") << "12/05"
                               << "12/05/";
        QTest::newRow("one digit") << "1"
                                   << "1";
        QTest::newRow("after slash") << "12/"
                                     << "12/";
        QTest::newRow("half month") << "12/0"
                                    << "12/0";
        QTest::newRow("full") << "10/12/2026"
                              << "10/12/2026";
        // " 12" becomes " 12/": the length is taken after trimming, so the leading blank does not
        // stop the slash.
        QTest::newRow("trimmed length counts") << " 12"
                                               << " 12/";
        QTest::newRow("empty") << ""
                               << "";
    }
    void AddDateSlash() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QString argument = text;
        // The text is passed by reference and changed in place, so the test checks both the
        // returned text and the argument itself.
        QCOMPARE(orvane::AddDateSlash(argument), expected);
        QCOMPARE(argument, expected);
    }

    void FilterDateKey_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("beeps");
        // The first day digit can only be 0 to 3, so 4 is refused with a beep and 0 is returned.
        QTest::newRow("first digit 4 refused") << "" << int('4') << 0 << 1;
        QTest::newRow("first digit 3") << "" << int('3') << int('3') << 0;
        QTest::newRow("enter in empty box") << "" << kKeyEnter << kKeyEnter << 0;
        // In an empty box Enter passes, leaving the date empty, but Backspace is refused with a
        // beep because there is nothing to erase.
        QTest::newRow("backspace in empty box") << "" << kKeyBackspace << 0 << 1;
        QTest::newRow("second digit 9") << "1" << int('9') << int('9') << 0;
        QTest::newRow("letter in day") << "1" << int('a') << 0 << 1;
        QTest::newRow("backspace in day") << "1" << kKeyBackspace << kKeyBackspace << 0;
        // Enter on a half-typed date is refused, unlike in an empty or complete date.
        QTest::newRow("enter in half date") << "1" << kKeyEnter << 0 << 1;
        // After "12/" the first month digit can only be 0 or 1, so 2 is refused.
        QTest::newRow("month first digit 2 refused") << "12/" << int('2') << 0 << 1;
        QTest::newRow("month first digit 1") << "12/" << int('1') << int('1') << 0;
        QTest::newRow("enter after 12/0") << "12/0" << kKeyEnter << 0 << 1;
        QTest::newRow("year digit") << "12/05/" << int('7') << int('7') << 0;
        QTest::newRow("letter in year") << "12/05/20" << int('x') << 0 << 1;
        // At "12", before the slash is added, no check is made and even a letter passes.
        QTest::newRow("any key before the slash") << "12" << int('x') << int('x') << 0;
        QTest::newRow("enter in full date") << "10/12/2026" << kKeyEnter << kKeyEnter << 0;
        // Once the date has all ten characters, keys are no longer filtered.
        QTest::newRow("any key in full date") << "10/12/2026" << int('x') << int('x') << 0;
    }
    void FilterDateKey() {
        QFETCH(QString, text);
        QFETCH(int, key);
        QFETCH(int, expected);
        QFETCH(int, beeps);
        ScriptedMessages messages;
        QCOMPARE(orvane::FilterDateKey(text, key, messages), expected);
        QCOMPARE(messages.Beeps(), beeps);
    }

    void FilterDecimalKey_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");
        // The comma is returned as a point while the text has no point yet, and refused once it
        // has one.
        QTest::newRow("comma becomes point") << "12" << kKeyComma << kKeyPoint;
        QTest::newRow("second comma") << "12.5" << kKeyComma << 0;
        QTest::newRow("second point") << "12.5" << kKeyPoint << 0;
        QTest::newRow("first point") << "12" << kKeyPoint << kKeyPoint;
        // The minus is accepted even after digits and a point.
        QTest::newRow("minus anywhere") << "12.5" << kKeyMinus << kKeyMinus;
        QTest::newRow("digit") << "12.5" << int('7') << int('7');
        QTest::newRow("letter") << "" << int('a') << 0;
        QTest::newRow("plus") << "" << int('+') << 0;
        // Space and editing keys pass the decimal filter, but the digit filter refuses space.
        QTest::newRow("space") << "1" << kKeySpace << kKeySpace;
        QTest::newRow("backspace") << "1" << kKeyBackspace << kKeyBackspace;
        QTest::newRow("enter") << "1" << kKeyEnter << kKeyEnter;
    }
    void FilterDecimalKey() {
        QFETCH(QString, text);
        QFETCH(int, key);
        QFETCH(int, expected);
        QCOMPARE(orvane::FilterDecimalKey(text, key), expected);
    }

    void FilterDigitKey_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");
        QTest::newRow("digit") << int('5') << int('5');
        QTest::newRow("zero") << int('0') << int('0');
        QTest::newRow("letter") << int('a') << 0;
        QTest::newRow("space") << kKeySpace << 0;
        QTest::newRow("point") << kKeyPoint << 0;
        QTest::newRow("backspace") << kKeyBackspace << kKeyBackspace;
        QTest::newRow("enter") << kKeyEnter << kKeyEnter;
    }
    void FilterDigitKey() {
        QFETCH(int, key);
        QFETCH(int, expected);
        QCOMPARE(orvane::FilterDigitKey(key), expected);
    }

    void DateToYearFirst_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << ""
                               << "..../.../...";
        QTest::newRow("blanks") << "   "
                                << "..../.../...";
        QTest::newRow("full date") << "10/12/2026"
                                   << "2026/12/10";
        // The groups are reordered without padding, so "1/2/2003" gives "2003/2/1".
        QTest::newRow("short groups") << "1/2/2003"
                                      << "2003/2/1";
        // The dash is taken as a separator, and the time after the blank is dropped.
        QTest::newRow("time dropped") << "10-12-2026 14:30"
                                      << "2026/12/10";
        QTest::newRow("trimmed") << " 05/06/2007 "
                                 << "2007/06/05";
        QTest::newRow("one group") << "2026"
                                   << "//2026";
    }
    void DateToYearFirst() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(orvane::DateToYearFirst(text), expected);
    }

    void NumericValue_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        // The blank between digit groups is skipped, so "1 234.50" reads as 1234.5.
        QTest::newRow("grouped digits") << "1 234.50" << 1234.5;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("letters") << "abc" << 0.0;
        QTest::newRow("negative") << "-12" << -12.0;
        QTest::newRow("sign then blank") << "- 4" << -4.0;
        QTest::newRow("plus") << "+3" << 3.0;
        QTest::newRow("stops at a letter") << "12abc" << 12.0;
        QTest::newRow("stops at a slash") << "1/" << 1.0;
        QTest::newRow("leading blank and zero") << " 05" << 5.0;
        QTest::newRow("decimals only") << ".5" << 0.5;
        // No exponent is read: "1e3" stops at the e and gives 1.
        QTest::newRow("no exponent") << "1e3" << 1.0;
        QTest::newRow("currency after the amount") << "12.5 DA" << 12.5;
        QTest::newRow("second point stops") << "1.2.3" << 1.2;
        QTest::newRow("sign alone") << "-" << 0.0;
        // The comma ends the number, so "12,5" reads as 12, whereas the decimal key filter turns a
        // typed comma into a point.
        QTest::newRow("comma is not a separator") << "12,5" << 12.0;
    }
    void NumericValue() {
        QFETCH(QString, text);
        QFETCH(double, expected);
        // QCOMPARE on doubles compares fuzzily, so 1.2 and 0.5 match despite binary rounding.
        QCOMPARE(orvane::NumericValue(text), expected);
    }
};

ORVANE_TEST(InputHelpersTest)
#include "input_helpers_test.moc"
