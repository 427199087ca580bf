/*
 * Checks DialNumber with FakeTelephony, which records each dialed number and can be made to fail,
 * and with ScriptedMessages, which records the messages shown. The number is trimmed first. Over
 * three characters, blanks, dashes, closing brackets and letters are dropped, and the cleaned
 * number is written back into the caller's string. An empty or blank number shows "Numéro omis"
 * and dials nothing. A failed call shows its own error message.
 */
#include "common/dial_number.h"

#include <QTest>

#include "common/scripted_messages.h"
#include "platform/fake_platform.h"
#include "test_registry.h"

using namespace orvane;

class DialNumberTest : public QObject {
    Q_OBJECT

private slots:
    void DialsTheCleanedNumber_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("dialed");
        // The closing bracket and the blanks go, but the opening bracket stays.
        QTest::newRow("brackets and blanks") << "(021) 45 67 89"
                                             << "(021456789";
        QTest::newRow("plus and dashes") << "+213 555-12-34"
                                         << "+2135551234";
        QTest::newRow("trimmed first") << "  0555 12 34 56  "
                                       << "0555123456";
        // With three characters or fewer after trimming, the number is dialed as typed, blank
        // included.
        QTest::newRow("three characters as typed") << "1 2"
                                                   << "1 2";
        QTest::newRow("short number with a letter") << "12a"
                                                    << "12a";
        // From four characters on, the letter is dropped.
        QTest::newRow("four characters cleaned") << "12a4"
                                                 << "124";
    }
    void DialsTheCleanedNumber() {
        QFETCH(QString, number);
        QFETCH(QString, dialed);
        FakeTelephony telephony;
        ScriptedMessages messages;
        DialNumber(number, telephony, messages);
        QCOMPARE(telephony.dialed, QStringList{dialed});
        // DialNumber takes the number by reference and writes the cleaned form back into it.
        QCOMPARE(number, dialed);  // the caller's number is cleaned too
        QVERIFY(messages.entries.isEmpty());
    }

    void OmittedNumber_data() {
        QTest::addColumn<QString>("number");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks") << "   ";
    }
    void OmittedNumber() {
        QFETCH(QString, number);
        FakeTelephony telephony;
        ScriptedMessages messages;
        DialNumber(number, telephony, messages);
        QVERIFY(telephony.dialed.isEmpty());
        QCOMPARE(messages.entries.size(), 1);
        QCOMPARE(messages.Last()->text, QStringLiteral("Numéro omis"));
        QCOMPARE(messages.Last()->title, QStringLiteral("ATTENTION "));
        QCOMPARE(messages.Last()->icon, Messages::Icon::Error);
    }

    void FailedCall() {
        FakeTelephony telephony;
        // Setting result to false makes the fake telephony report the call as failed.
        telephony.result = false;
        ScriptedMessages messages;
        QString number = QStringLiteral("0555 12");
        DialNumber(number, telephony, messages);
        // The cleaned number is still dialed before the failure is reported.
        QCOMPARE(telephony.dialed, QStringList{QStringLiteral("055512")});
        QCOMPARE(messages.entries.size(), 1);
        QCOMPARE(messages.Last()->text, QStringLiteral("Erreur dans l'appel"));
        // The title here differs from the one used for an omitted number.
        QCOMPARE(messages.Last()->title, QStringLiteral("VELMOR"));
        QCOMPARE(messages.Last()->icon, Messages::Icon::Error);
    }
};

ORVANE_TEST(DialNumberTest)
#include "dial_number_test.moc"
