/*
 * Tests RegionalFormats against the process's default QLocale, which each test first sets to C.
 * SetRegionalFormats makes French/France the default, with day-first dates and a point as decimal
 * separator. FirstDecimalSeparator keeps the separator that was in force at the first change and
 * is empty before any change. init and cleanup save and restore the default locale around each
 * test slot, so no test leaves its locale to the next.
 */
#include "common/regional_formats.h"

#include <QLocale>
#include <QTest>

#include "test_registry.h"

using namespace orvane;

class RegionalFormatsTest : public QObject {
    Q_OBJECT

private slots:
    void init() { saved_ = QLocale(); }
    void cleanup() { QLocale::setDefault(saved_); }

    void StartUpSetsFrenchDayFirstAndPoint() {
        QLocale::setDefault(QLocale::c());
        RegionalFormats formats;
        QVERIFY(formats.FirstDecimalSeparator().isEmpty());
        formats.SetRegionalFormats();
        QCOMPARE(QLocale().language(), QLocale::French);
        QCOMPARE(QLocale().territory(), QLocale::France);
        QCOMPARE(formats.ShortDateFormat(), QStringLiteral("dd/MM/yyyy"));
        QCOMPARE(formats.DecimalSeparator(), QStringLiteral("."));
        // French writes 1,1: that was the separator in force at the first call.
        QCOMPARE(formats.FirstDecimalSeparator(), QStringLiteral(","));
        QCOMPARE(formats.DateText(QDate(2026, 12, 10)), QStringLiteral("10/12/2026"));
        QCOMPARE(formats.DateText(QDate()), QString());
        // Fixed decimals with no group separator: 1234.5 at 2 places gives "1234.50".
        QCOMPARE(formats.NumberText(1234.5, 2), QStringLiteral("1234.50"));
    }

    void FirstSeparatorIsRememberedOnce() {
        QLocale::setDefault(QLocale::c());
        RegionalFormats formats;
        // Starting from C, whose separator is a point, the first change records "." as the first
        // separator. Later changes leave it alone.
        QVERIFY(formats.SetDecimalSeparator(QStringLiteral(",")));
        QCOMPARE(formats.FirstDecimalSeparator(), QStringLiteral("."));
        QCOMPARE(formats.DecimalSeparator(), QStringLiteral(","));
        QCOMPARE(formats.NumberText(-0.5, 1), QStringLiteral("-0,5"));
        // "," is now in force; the remembered one stays the first.
        QVERIFY(formats.SetDecimalSeparator(QStringLiteral(".")));
        QCOMPARE(formats.FirstDecimalSeparator(), QStringLiteral("."));
        QCOMPARE(formats.DecimalSeparator(), QStringLiteral("."));
        QVERIFY(formats.SetDecimalSeparator(QStringLiteral(",")));
        QCOMPARE(formats.FirstDecimalSeparator(), QStringLiteral("."));
    }

private:
    QLocale saved_;
};

ORVANE_TEST(RegionalFormatsTest)
#include "regional_formats_test.moc"
