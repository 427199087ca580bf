/*
 * Checks that FormatAmount writes a double through one of the amount patterns, and that
 * AmountFromText reads such text back. Each FormatAmount row is also parsed back and compared with
 * the value rounded to the pattern's decimals, so the written text and the parser agree. The
 * AmountFromText rows cover group blanks, an empty cell, a leading blank, a minus sign and the
 * no-break spaces a locale may use.
 */
#include "common/amount_format.h"

#include <QTest>
#include <cmath>

#include "test_registry.h"

using namespace orvane;

class AmountFormatTest : public QObject {
    Q_OBJECT

private slots:
    void FormatAmount_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("expected");
        QTest::newRow("fee") << 1500.0 << kWholeAmount << "1 500";
        QTest::newRow("small fee") << 150.0 << kWholeAmount << "150";
        QTest::newRow("zero fee is blank") << 0.0 << kWholeAmount << "";
        QTest::newRow("fee rounded") << 999.6 << kWholeAmount << "1 000";
        // kWholeAmount groups only the last three digits, so the extra digits stay joined, while
        // kWholeAmountWide groups every thousand.
        QTest::newRow("digits beyond the pattern") << 1234567.0 << kWholeAmount << "1234 567";
        QTest::newRow("wide total") << 1234567.0 << kWholeAmountWide << "1 234 567";
        QTest::newRow("bank amount") << 1234.5 << kBankAmount << "1 234.50";
        // kBankAmount leaves the units blank for an amount under one, and kBankAmountOrZero writes
        // the 0.
        QTest::newRow("bank zero") << 0.0 << kBankAmount << ".00";
        QTest::newRow("bank below one") << 0.5 << kBankAmount << ".50";
        QTest::newRow("bank zero shown") << 0.0 << kBankAmountOrZero << "0.00";
        QTest::newRow("cents shown") << 0.07 << kBankAmountOrZero << "0.07";
        QTest::newRow("millions") << 1234567.891 << kBankAmountOrZero << "1 234 567.89";
        QTest::newRow("negative") << -1234.56 << kBankAmountWide << "-1 234.56";
        // -0.001 rounds to zero cents, and the text carries no minus sign.
        QTest::newRow("negative rounding to zero") << -0.001 << kBankAmountOrZero << "0.00";
        QTest::newRow("exact thousand") << 1000.0 << kBankAmountWide << "1 000.00";
    }
    void FormatAmount() {
        QFETCH(double, value);
        QFETCH(QString, pattern);
        QFETCH(QString, expected);
        const QString text = orvane::FormatAmount(value, pattern);
        QCOMPARE(text, expected);
        // Read back, the text gives the amount as rounded for the pattern.
        const int decimals = pattern.contains(u'.') ? 2 : 0;
        const double scale = std::pow(10.0, decimals);
        // Adding 0.0 turns a negative zero into plain zero on both sides. round(-0.001 * 100) /
        // 100 gives such a negative zero.
        QCOMPARE(orvane::AmountFromText(text) + 0.0, std::round(value * scale) / scale + 0.0);
    }

    void AmountFromText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("grouped") << "1 234.50" << 1234.5;
        QTest::newRow("empty cell") << "" << 0.0;
        QTest::newRow("leading blank of a cell") << " 12 345" << 12345.0;
        QTest::newRow("negative") << "-1 000.25" << -1000.25;
        // U+00A0 and U+202F separate groups just as a plain blank does.
        QTest::newRow("no-break spaces of a locale") << "1\u00a0234\u202f567" << 1234567.0;
    }
    void AmountFromText() {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QCOMPARE(orvane::AmountFromText(text), expected);
    }
};

ORVANE_TEST(AmountFormatTest)
#include "amount_format_test.moc"
