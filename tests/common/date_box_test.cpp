/*
 * Drives a DateBox inside a shown window with keystrokes and focus changes. Each test checks the
 * box's text and cursor, the beeps counted by ScriptedMessages, and the returnPressed and
 * dateRefused signals. It also checks conversion to and from stored ISO dates. DateForm adds a
 * second line edit so that leaving the box is a real focus change with tab as its reason, as when
 * a user tabs away. Start has to succeed before any keys are sent.
 */
#include "common/ui/date_box.h"

#include <QApplication>
#include <QFocusEvent>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "common/scripted_messages.h"
#include "screen_driving.h"
#include "test_registry.h"

using namespace orvane;

namespace {

// A window with a date box and a second box to leave it for.
struct DateForm {
    QWidget window;
    ScriptedMessages messages;
    DateBox* box;
    QLineEdit* other;

    DateForm() {
        auto* layout = new QVBoxLayout(&window);
        // The box is made without a parent; addWidget puts it under the window, which then owns
        // it.
        box = new DateBox(messages);
        other = new QLineEdit;
        layout->addWidget(box);
        layout->addWidget(other);
    }
    // Start returns false when the window cannot be shown or the box did not take focus, and every
    // test checks that result.
    bool Start() {
        if (!test::ShowScreen(window)) return false;
        box->setFocus(Qt::TabFocusReason);
        return box->hasFocus();
    }
    void Leave() {
        other->setFocus(Qt::TabFocusReason);
        // Processing events lets the box handle its focus-out before the test reads its text.
        QCoreApplication::processEvents();
    }
};

}  // namespace

class DateBoxTest : public QObject {
    Q_OBJECT

private slots:
    void Typing_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("beeps");
        // Only digits are typed; the box inserts each slash itself after the day and after the
        // month.
        QTest::newRow("slash after the day") << "12"
                                             << "12/" << 0;
        QTest::newRow("full date") << "10122026"
                                   << "10/12/2026" << 0;
        // No day starts with 4, so that first digit is refused with a beep.
        QTest::newRow("4 first refused") << "4"
                                         << "" << 1;
        // No month starts with 2, so that digit is refused and "12/" stays.
        QTest::newRow("month starting with 2 refused") << "122"
                                                       << "12/" << 1;
        QTest::newRow("letter in the day refused") << "1a2"
                                                   << "12/" << 1;
        QTest::newRow("letter in the year refused") << "1012x2026"
                                                    << "10/12/2026" << 1;
        // A typed slash is refused with a beep. The slash after the month is the one the box
        // inserts, which gives "12/05/".
        QTest::newRow("typed slash refused") << "12/05"
                                             << "12/05/" << 1;
        // A ninth digit is dropped without a beep once the ten characters are there.
        QTest::newRow("nothing past ten characters") << "101220261"
                                                     << "10/12/2026" << 0;
    }
    void Typing() {
        QFETCH(QString, keys);
        QFETCH(QString, expected);
        QFETCH(int, beeps);
        DateForm form;
        QVERIFY(form.Start());
        QTest::keyClicks(form.box, keys);
        QCOMPARE(form.box->text(), expected);
        QCOMPARE(form.messages.Beeps(), beeps);
        // The cursor sits at the end of the text. For example, "12/" puts it at 3.
        QCOMPARE(form.box->cursorPosition(), static_cast<int>(expected.trimmed().size()));
    }

    // Text set by the program gets the slash as well: "12/05" becomes "12/05/" with the cursor at
    // 6.
    void ProgramTextGetsItsSlash() {
        ScriptedMessages messages;
        DateBox box(messages);
        box.setText(QStringLiteral("12/05"));
        QCOMPARE(box.text(), QStringLiteral("12/05/"));
        QCOMPARE(box.cursorPosition(), 6);
    }

    void Backspace_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("backspaces");
        QTest::addColumn<QString>("expected");
        // Backspace on a text that ends in the box's slash, at 3 or 6 characters, empties the
        // whole box. Anywhere else it removes one character: "12/05/20" becomes "12/05/2", then
        // "12/05/", then "".
        QTest::newRow("day and slash emptied") << "12" << 1 << "";
        QTest::newRow("six characters emptied") << "1205" << 1 << "";
        QTest::newRow("year digit removed") << "120520" << 1 << "12/05/2";
        QTest::newRow("down to six") << "120520" << 2 << "12/05/";
        QTest::newRow("then emptied") << "120520" << 3 << "";
        QTest::newRow("full date loses one digit") << "12052024" << 1 << "12/05/202";
    }
    void Backspace() {
        QFETCH(QString, keys);
        QFETCH(int, backspaces);
        QFETCH(QString, expected);
        DateForm form;
        QVERIFY(form.Start());
        QTest::keyClicks(form.box, keys);
        for (int i = 0; i < backspaces; ++i) QTest::keyClick(form.box, Qt::Key_Backspace);
        QCOMPARE(form.box->text(), expected);
        // Deleting never beeps.
        QCOMPARE(form.messages.Beeps(), 0);
    }

    void Enter_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("passes");
        // Return passes on an empty box or a full date. A half-typed date beeps, and returnPressed
        // is not emitted.
        QTest::newRow("empty box") << "" << true;
        QTest::newRow("half typed") << "120" << false;
        QTest::newRow("full date") << "12052024" << true;
    }
    void Enter() {
        QFETCH(QString, keys);
        QFETCH(bool, passes);
        DateForm form;
        QVERIFY(form.Start());
        QTest::keyClicks(form.box, keys);
        // The spy is made after the typing, so only the Return key is counted.
        QSignalSpy returned(form.box, &QLineEdit::returnPressed);
        QTest::keyClick(form.box, Qt::Key_Return);
        QCOMPARE(returned.count(), passes ? 1 : 0);
        QCOMPARE(form.messages.Beeps(), passes ? 0 : 1);
    }

    void LeavingWithAnInvalidDateClearsIt_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<int>("beeps");
        QTest::newRow("valid") << "29/02/2024"
                               << "29/02/2024" << 0;
        QTest::newRow("31 april") << "31/04/2021"
                                  << "" << 1;
        // 1900 is a century year not divisible by 400, so it has no 29 February.
        QTest::newRow("1900 not leap") << "29/02/1900"
                                       << "" << 1;
        // Text shorter than a full date is refused on leaving as well.
        QTest::newRow("short") << "12/05/20"
                               << "" << 1;
        // An empty box is left without a check, a beep or a signal.
        QTest::newRow("empty box not checked") << ""
                                               << "" << 0;
    }
    void LeavingWithAnInvalidDateClearsIt() {
        QFETCH(QString, text);
        QFETCH(QString, kept);
        QFETCH(int, beeps);
        DateForm form;
        QVERIFY(form.Start());
        form.box->setText(text);
        QSignalSpy refused(form.box, &DateBox::dateRefused);
        form.Leave();
        QCOMPARE(form.box->text(), kept);
        QCOMPARE(form.messages.Beeps(), beeps);
        QCOMPARE(refused.count(), beeps > 0 ? 1 : 0);
        QVERIFY(form.messages.Informed().isEmpty());  // silent by default
        // By default the focus moves on even after a refusal.
        QVERIFY(form.other->hasFocus());
    }

    void RefusalWithMessageAndFocusKept() {
        DateForm form;
        // The message and the kept focus are set before Start so they apply to the first refusal.
        form.box->SetRefusalMessage(QStringLiteral("Date erronée"));
        form.box->SetKeepFocusOnRefusal(true);
        QVERIFY(form.Start());
        form.box->setText(QStringLiteral("31/04/2021"));
        form.Leave();
        QCOMPARE(form.box->text(), QString());
        QCOMPARE(form.messages.Informed(), QStringList{QStringLiteral("Date erronée")});
        QCOMPARE(form.messages.Last()->title, kTitleAttention);
        QCOMPARE(form.messages.Last()->icon, Messages::Icon::Error);
        // QTRY waits because the box takes the focus back only after the event loop has run.
        QTRY_VERIFY(form.box->hasFocus());
    }

    void LosingTheWindowIsNotLeavingTheBox() {
        DateForm form;
        QVERIFY(form.Start());
        form.box->setText(QStringLiteral("12/0"));
        // What a message box or another window taking the focus sends.
        QFocusEvent lost(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(form.box, &lost);
        QCOMPARE(form.box->text(), QStringLiteral("12/0"));
        QCOMPARE(form.messages.Beeps(), 0);
    }

    void StoredDate_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("stored");
        // A full date is stored as ISO yyyy-MM-dd. Any other text gives a null QString variant.
        QTest::newRow("full date") << "10/12/2026" << QVariant(QStringLiteral("2026-12-10"));
        QTest::newRow("short date stored null") << "10/12/20" << QVariant(QMetaType::fromType<QString>());
        QTest::newRow("empty stored null") << "" << QVariant(QMetaType::fromType<QString>());
    }
    void StoredDate() {
        QFETCH(QString, text);
        QFETCH(QVariant, stored);
        ScriptedMessages messages;
        DateBox box(messages);
        box.setText(text);
        // Both nullness and text are compared, because a null QString variant and an empty string
        // give the same toString.
        QCOMPARE(box.StoredDate().isNull(), stored.isNull());
        QCOMPARE(box.StoredDate().toString(), stored.toString());
    }

    void ShowsAStoredDate() {
        ScriptedMessages messages;
        DateBox box(messages);
        box.SetStoredDate(QStringLiteral("2026-12-10"));
        QCOMPARE(box.text(), QStringLiteral("10/12/2026"));
        // An empty QVariant clears the box without a beep.
        box.SetStoredDate(QVariant());
        QCOMPARE(box.text(), QString());
        QCOMPARE(messages.Beeps(), 0);
    }
};

ORVANE_TEST(DateBoxTest)
#include "date_box_test.moc"
