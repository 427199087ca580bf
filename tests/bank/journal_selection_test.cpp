/*
 * Drives the journal selection dialog through data-driven Qt Test slots. Each case builds a
 * JournalFixture and seeds the session's JournalDates (and, through Remember, JournalBounds)
 * before Open. It then acts on widgets found by object name and reads back the session, the
 * recorded messages and the screen's visibility. The cases cover what the dialog proposes on
 * opening, the order of its OK checks, the three ways to cancel, the Enter key path and the check
 * made on leaving a box. Dates travel as dd/MM/yyyy text, and Today and Day convert between that
 * text and QDate.
 */
#include <QDate>
#include <QGroupBox>
#include <QRadioButton>
#include <QTest>

#include "bank/ui/journal_selection_screen.h"
#include "screen_driving.h"
#include "shell/screen_names.h"
#include "shell_fixture.h"
#include "test_registry.h"

using namespace orvane;
using namespace orvane::test;

namespace {

// Today's date in the dialog's text form, which is what an empty or blank remembered bound is
// expected to become.
QString Today() { return QDate::currentDate().toString("dd/MM/yyyy"); }
// Parses the dialog's text form back into a QDate so accepted bounds can be compared with
// JournalBounds; a day that does not exist, such as 31/02/2024, gives an invalid QDate.
QDate Day(const QString& text) { return QDate::fromString(text, "dd/MM/yyyy"); }

// The journal selection needs no database: a bare practice folder will do.
struct JournalFixture : ShellFixture {
    // The screen is opened on the fixture's own session, so whatever the dialog writes is read
    // back through f.session.
    std::unique_ptr<JournalSelectionScreen> Open() { return OpenScreen<JournalSelectionScreen>(session); }
    // What the previous listing left in the session, to see whether a refusal changes it.
    void Remember(const QString& first, const QString& last) {
        session.JournalDates = {first, last};
        // These 2001 bounds differ from every date the cases type, so a refusal that wrote the
        // session would show in the comparisons.
        session.JournalBounds = {QDate(2001, 1, 1), QDate(2001, 12, 31)};
    }
};

// Options are named "Option<frame>_<index>": frame 2, index 1 gives "Option2_1".
QRadioButton* Option(const QWidget& w, int frame, int i) {
    return Child<QRadioButton>(w, QStringLiteral("Option%1_%2").arg(frame).arg(i));
}

// A click on the option's circle (a wide option does not answer far right of its caption).
void ClickOption(QRadioButton* option) {
    // x = 6 at half height lands on the indicator at the left edge, whatever the option's width.
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
}

}  // namespace

class JournalSelectionTest : public QObject {
    Q_OBJECT

private slots:
    // The remembered period is proposed trimmed; an empty bound proposes today. The three
    // frames open on "Ensemble".
    void opening_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("remembered") << " 01/02/2024 "
                                    << "15/03/2024  "
                                    << "01/02/2024"
                                    << "15/03/2024";
        // Both bounds empty, as a cancel leaves them, give today in both boxes.
        QTest::newRow("after a cancel") << ""
                                        << "" << Today() << Today();
        // A bound made only of spaces counts as empty: only that bound falls back to today and the
        // other is kept.
        QTest::newRow("blank first") << "   "
                                     << "15/03/2024" << Today() << "15/03/2024";
    }
    void opening() {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, from);
        QFETCH(QString, to);
        JournalFixture f;
        f.session.JournalDates = {first, last};
        auto screen = f.Open();
        QCOMPARE(screen->objectName(), screens::kJournalSelection);
        QCOMPARE(screen->windowTitle(), QStringLiteral(" Filtrer sur . . ."));
        QCOMPARE(Box(*screen, "Text1_0")->text(), from);
        QCOMPARE(Box(*screen, "Text1_1")->text(), to);
        // The caret starts in the " Du" box.
        QCOMPARE(FocusName(), QStringLiteral("Text1_0"));
        QStringList frames;
        for (const char* name : {"Frame_Mouvements", "Frame_Notification", "Frame_Etendue", "Frame_Periode"})
            frames << Child<QGroupBox>(*screen, name)->title();
        QCOMPARE(frames, (QStringList{"Mouvements", "Notification", "Etendue", "Période"}));
        // Only frames 1 to 3 carry options; in each, index 2 is "Ensemble" and starts checked.
        for (int frame = 1; frame <= 3; ++frame) {
            QVERIFY(Option(*screen, frame, 2)->isChecked());
            QCOMPARE(Option(*screen, frame, 2)->text(), QStringLiteral("Ensemble"));
        }
        // No choices are recorded until an OK is accepted.
        QVERIFY(!screen->RecordedChoices());
    }

    // OK runs its checks in order: both dates complete, both real days, " Au" not before
    // " Du". A refusal keeps the dialog and the session as they were; an accepted period is
    // handed back with DialogResult 1.
    void confirm_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << ""
                               << "15/03/2024"
                               << "Saisie incomplète";
        QTest::newRow("short end") << "01/02/2024"
                                   << "15/03/202"
                                   << "Saisie incomplète";
        // A short date is reported before an impossible one even when the impossible one is in the
        // first box, so completeness is checked on both boxes before any date is validated.
        QTest::newRow("short before invalid") << "31/02/2024"
                                              << "15/03"
                                              << "Saisie incomplète";
        QTest::newRow("invalid start") << "31/02/2024"
                                       << "15/03/2024"
                                       << "Date incorrecte";
        // 2023 is not a leap year, so 29/02/2023 is not a real day.
        QTest::newRow("invalid end") << "01/02/2024"
                                     << "29/02/2023"
                                     << "Date incorrecte";
        // An impossible end is reported before the inversion it would also cause.
        QTest::newRow("invalid before inverted") << "15/03/2024"
                                                 << "32/01/2024"
                                                 << "Date incorrecte";
        QTest::newRow("inverted") << "15/03/2024"
                                  << "14/03/2024"
                                  << "Dates inversées";
        QTest::newRow("inverted across years") << "01/01/2025"
                                               << "31/12/2024"
                                               << "Dates inversées";
        // Equal dates pass: only an end strictly before the start is refused.
        QTest::newRow("equal") << "15/03/2024"
                               << "15/03/2024"
                               << "";
        // 29/02/2024 exists because 2024 is a leap year.
        QTest::newRow("valid") << "29/02/2024"
                               << "15/03/2025"
                               << "";
    }
    void confirm() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, message);
        JournalFixture f;
        // The refusal branch checks that these remembered values survive untouched.
        f.Remember("01/01/2001", "31/12/2001");
        auto screen = f.Open();
        // The options first: a click on one takes the caret out of the date boxes.
        ClickOption(Option(*screen, 1, 0));
        ClickOption(Option(*screen, 2, 1));
        // The dates are set after the clicks, so no box is left with the typed text and no leave
        // check runs on it before OK.
        Box(*screen, "Text1_0")->setText(from);
        Box(*screen, "Text1_1")->setText(to);
        QVERIFY(ClickPicture(*screen, "Image1_0"));

        if (message.isEmpty()) {
            QVERIFY(f.messages.Informed().isEmpty());
            QVERIFY(!screen->isVisible());
            QCOMPARE(f.session.DialogResult, DialogResultCode::Granted);
            QCOMPARE(f.session.JournalDates.first, from);
            QCOMPARE(f.session.JournalDates.last, to);
            QCOMPARE(f.session.JournalBounds.first, Day(from));
            QCOMPARE(f.session.JournalBounds.last, Day(to));
            QVERIFY(screen->RecordedChoices());
            // The recorded values are option indices: 0 and 1 come from the two clicks, and extent
            // keeps its default index 2.
            QCOMPARE(screen->RecordedChoices()->movements, 0);
            QCOMPARE(screen->RecordedChoices()->notification, 1);
            QCOMPARE(screen->RecordedChoices()->extent, 2);
        } else {
            // Exactly one message is shown: the first check that fails stops the others.
            QCOMPARE(f.messages.Informed(), QStringList{message});
            QCOMPARE(f.messages.Last()->icon, Messages::Icon::Error);
            QCOMPARE(f.messages.Last()->title, QStringLiteral("ATTENTION"));
            QVERIFY(screen->isVisible());
            QCOMPARE(f.session.DialogResult, DialogResultCode::Refused);
            QCOMPARE(f.session.JournalDates.first, QStringLiteral("01/01/2001"));
            QCOMPARE(f.session.JournalBounds.first, QDate(2001, 1, 1));
            QVERIFY(!screen->RecordedChoices());
        }
    }

    // The cancel picture, Escape and the close box all cancel: the remembered period is
    // emptied and DialogResult is 8.
    void cancel_data() {
        QTest::addColumn<int>("way");
        QTest::newRow("picture") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("close box") << 2;
    }
    void cancel() {
        QFETCH(int, way);
        JournalFixture f;
        f.Remember("01/02/2024", "15/03/2024");
        // Granted is set beforehand so the test can see the cancel overwrite it with Refused.
        f.session.DialogResult = DialogResultCode::Granted;
        auto screen = f.Open();
        // way 0 clicks the cancel picture, 1 presses Escape in the " Du" box, and 2 closes the
        // window.
        if (way == 0)
            QVERIFY(ClickPicture(*screen, "Image1_1"));
        else if (way == 1)
            QTest::keyClick(Box(*screen, "Text1_0"), Qt::Key_Escape);
        else
            screen->close();
        QVERIFY(!screen->isVisible());
        QCOMPARE(f.session.DialogResult, DialogResultCode::Refused);
        QVERIFY(f.session.JournalDates.first.isEmpty());
        QVERIFY(f.session.JournalDates.last.isEmpty());
        QVERIFY(!screen->RecordedChoices());
        // A cancel shows no message of any kind.
        QVERIFY(f.messages.entries.isEmpty());
    }

    // Enter in " Du" goes to " Au" and Enter in " Au" is OK, with OK's checks: a bad date
    // never gets through by Enter.
    void enterKeys_data() {
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("granted");
        QTest::newRow("valid") << "20/03/2024"
                               << "" << true;
        // Typing an empty string leaves " Au" empty, which OK reports as incomplete.
        QTest::newRow("empty") << ""
                               << "Saisie incomplète" << false;
        QTest::newRow("no such day") << "31/04/2024"
                                     << "Date incorrecte" << false;
        QTest::newRow("inverted") << "01/01/2024"
                                  << "Dates inversées" << false;
        // Enter is refused (with a beep) while a date is half typed.
        QTest::newRow("half typed") << "20/0"
                                    << "" << false;
    }
    void enterKeys() {
        QFETCH(QString, to);
        QFETCH(QString, message);
        QFETCH(bool, granted);
        JournalFixture f;
        auto screen = f.Open();
        QLineEdit* from = Box(*screen, "Text1_0");
        QLineEdit* until = Box(*screen, "Text1_1");
        // The box opens on today's date, so it is cleared before typing.
        from->clear();
        // Only digits are typed; the box inserts the slashes itself, as the next comparison shows.
        QTest::keyClicks(from, "01032024");
        QCOMPARE(from->text(), QStringLiteral("01/03/2024"));
        QTest::keyClick(from, Qt::Key_Return);
        QCOMPARE(FocusName(), QStringLiteral("Text1_1"));
        until->clear();
        // The slashes are removed so the same digits-only typing is used; e.g. "31/04/2024" is
        // typed as "31042024".
        QTest::keyClicks(until, QString(to).remove(u'/'));
        QCOMPARE(until->text(), to);
        // Beeps are counted just before Enter so that only this Enter's beep is measured.
        const int beeps = f.messages.Beeps();
        QTest::keyClick(until, Qt::Key_Return);

        QCOMPARE(f.messages.Informed(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(!screen->isVisible(), granted);
        QCOMPARE(f.session.DialogResult, granted ? DialogResultCode::Granted : DialogResultCode::Refused);
        if (granted) {
            QCOMPARE(f.session.JournalBounds.first, QDate(2024, 3, 1));
            QCOMPARE(f.session.JournalBounds.last, QDate(2024, 3, 20));
        } else {
            // This fixture never called Remember, so a refused Enter must leave the session dates
            // empty and the bounds invalid.
            QVERIFY(f.session.JournalDates.first.isEmpty());
            QVERIFY(!f.session.JournalBounds.first.isValid());
        }
        // A half-typed date is refused silently, so the beep is the only sign of the refusal.
        if (!granted && message.isEmpty()) QVERIFY(f.messages.Beeps() > beeps);
    }

    // Leaving a box with a day that does not exist says so and empties the box.
    void leavingAnInvalidDate() {
        JournalFixture f;
        auto screen = f.Open();
        QLineEdit* from = Box(*screen, "Text1_0");
        from->clear();
        // "30/02/2024" is complete but is not a real day.
        QTest::keyClicks(from, "30022024");
        // Enter leaves the " Du" box, which runs the check on leaving.
        QTest::keyClick(from, Qt::Key_Return);
        QCOMPARE(f.messages.Informed(), QStringList{"Date incorrecte"});
        QCOMPARE(f.messages.Last()->icon, Messages::Icon::Error);
        QCOMPARE(f.messages.Last()->title, QStringLiteral("ATTENTION"));
        QCOMPARE(from->text(), QString());
        QVERIFY(screen->isVisible());
    }
};

ORVANE_TEST(JournalSelectionTest)

#include "journal_selection_test.moc"
