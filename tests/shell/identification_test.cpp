/*
 * Tests the identification screen, which edits the practice settings stored in the working
 * database, and the code that fills the single document-header row in Textes. Each test builds a
 * practice fixture, drives the dialog's boxes by their object names, then calls Validate or
 * reject. It checks the outcome through LoadPracticeSettings, the Textes row, or the fixture's
 * change count, which shows that a step wrote nothing. The two-desk test uses a server fixture and
 * a second connection to change a row after the screen has read it.
 */
#include <QFrame>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>

#include "common/document_header.h"
#include "screen_driving.h"
#include "shell/startup.h"
#include "shell/ui/identification_screen.h"
#include "shell_fixture.h"
#include "test_registry.h"
#include "test_server.h"

using namespace orvane;
using namespace orvane::test;

namespace {

// A started practice: the working database open, the Permn row added, identity loaded.
struct Practice : PracticeFixture {
    // Reads one column of Textes; the header tests check that the table holds one row, so this is
    // that row's value.
    QVariant Textes(const QString& field) {
        return Db().Scalar(QStringLiteral("SELECT %1 FROM Textes").arg(field));
    }
};

}  // namespace

class IdentificationTest : public QObject {
    Q_OBJECT

private slots:
    void validateWithoutChangeWritesNothing() {
        Practice p;
        IdentificationScreen screen(p.session);
        screen.show();
        const int before = p.Changes();
        // Validate with nothing changed leaves the change count as it was and still accepts the
        // dialog.
        screen.Validate();
        QCOMPARE(p.Changes(), before);
        QCOMPARE(screen.result(), int(QDialog::Accepted));
    }

    void savesTypedSettings() {
        Practice p;
        {
            IdentificationScreen screen(p.session);
            screen.show();
            Box(screen, "Text1_0")->setText("  Médecine générale  ");
            Box(screen, "Text1_3")->setText("021 45 67 89");
            Box(screen, "Text7")->clear();
            QTest::keyClicks(Box(screen, "Text7"), "1500,5x");  // comma becomes a point; x refused
            QCOMPARE(Box(screen, "Text7")->text(), QStringLiteral("1500.5"));
            screen.findChild<QRadioButton*>("Option_OUI")->setChecked(true);
            // Choosing "Oui" shows the Arabic frame, where Text2_0 is filled.
            QVERIFY(screen.findChild<QFrame*>("Frame_Arabe")->isVisible());
            Box(screen, "Text2_0")->setText("طب عام");
            screen.Validate();
        }
        const PracticeSettings s = LoadPracticeSettings(p.Db());
        QCOMPARE(s.ligne1, QStringLiteral("Médecine générale"));
        QCOMPARE(s.tel1, QStringLiteral("021 45 67 89"));
        QCOMPARE(s.honoraires, 1500.5);
        QCOMPARE(s.bilingue, 1);
        QCOMPARE(s.arabic1, QStringLiteral("طب عام"));

        // Reopened, the screen shows what was saved.
        IdentificationScreen again(p.session);
        QCOMPARE(Box(again, "Text1_0")->text(), QStringLiteral("Médecine générale"));
        QCOMPARE(Box(again, "Text7")->text(), QStringLiteral("1500.5"));  // as stored, not "1500.50"
        QVERIFY(again.findChild<QRadioButton*>("Option_OUI")->isChecked());
    }

    // Two desks on one server: settings read before the other desk saved them are not
    // written over; the screen then shows the other desk's and a second "Valider" saves.
    void settingsSavedOnAnotherDeskSinceReadAreKept() {
        ServerPracticeFixture p;
        IdentificationScreen screen(p.session);
        screen.show();
        // An empty return from RunOnAnotherDesk is taken as success. The other desk changes tel_1
        // after this screen has read it.
        QCOMPARE(RunOnAnotherDesk(p.folder.Path(), "UPDATE Permn SET tel_1 = '021 11 11 11'"), QString());
        Box(screen, "Text1_3")->setText("021 99 99 99");
        screen.Validate();
        // The first Validate informs the user, keeps the other desk's value, shows it in the box
        // and leaves the dialog open.
        QCOMPARE(p.messages.Informed(), QStringList{"Ce dossier a été modifié sur un autre poste"});
        QCOMPARE(LoadPracticeSettings(p.Db()).tel1, QStringLiteral("021 11 11 11"));
        QCOMPARE(Box(screen, "Text1_3")->text(), QStringLiteral("021 11 11 11"));
        QVERIFY(screen.result() != QDialog::Accepted);
        // Now that the screen holds the newer settings, the same change saves.
        Box(screen, "Text1_3")->setText("021 99 99 99");
        screen.Validate();
        QCOMPARE(LoadPracticeSettings(p.Db()).tel1, QStringLiteral("021 99 99 99"));
        QCOMPARE(screen.result(), int(QDialog::Accepted));
    }

    void changingOnlyTheBilingualChoiceWrites() {
        Practice p;
        IdentificationScreen screen(p.session);
        screen.show();
        // Changing only the bilingual option counts as a change and is written.
        screen.findChild<QRadioButton*>("Option_OUI")->setChecked(true);
        screen.Validate();
        QCOMPARE(LoadPracticeSettings(p.Db()).bilingue, 1);
    }

    void leaveDoesNotSave() {
        Practice p;
        IdentificationScreen screen(p.session);
        screen.show();
        Box(screen, "Text1_1")->setText("Changed");
        const int before = p.Changes();
        // Rejecting the dialog after an edit writes nothing.
        screen.reject();
        QCOMPARE(p.Changes(), before);
    }

    void enterAndArrowsMoveBetweenBoxes() {
        Practice p;
        IdentificationScreen screen(p.session);
        // Bilingual is switched on before showing, so the Arabic boxes are visible and can take
        // focus.
        screen.findChild<QRadioButton*>("Option_OUI")->setChecked(true);
        QVERIFY(ShowScreen(screen));
        auto focusAfter = [&](const char* from, Qt::Key key) {
            Box(screen, from)->setFocus();
            QTest::keyClick(Box(screen, from), key);
            return FocusName();
        };
        // Return moves down a column and wraps from Text1_5 back to Text1_0; Left and Right cross
        // between the two columns; from Text2_2, both Return and Down go to Text1_3.
        QCOMPARE(focusAfter("Text1_0", Qt::Key_Return), QStringLiteral("Text1_1"));
        QCOMPARE(focusAfter("Text1_5", Qt::Key_Return), QStringLiteral("Text1_0"));
        QCOMPARE(focusAfter("Text1_1", Qt::Key_Right), QStringLiteral("Text2_1"));
        QCOMPARE(focusAfter("Text2_1", Qt::Key_Left), QStringLiteral("Text1_1"));
        QCOMPARE(focusAfter("Text2_2", Qt::Key_Return), QStringLiteral("Text1_3"));
        QCOMPARE(focusAfter("Text2_2", Qt::Key_Down), QStringLiteral("Text1_3"));
        QCOMPARE(focusAfter("Text1_2", Qt::Key_Up), QStringLiteral("Text1_1"));
    }

    void documentHeader_data() {
        QTest::addColumn<int>("bilingue");
        QTest::addColumn<QString>("tel1");
        QTest::addColumn<QString>("spouse");  // "-" for none
        QTest::addColumn<QString>("ch6");
        QTest::addColumn<QString>("ch7");
        QTest::addColumn<QString>("ch10");
        QTest::addColumn<QString>("ch15");
        const QString arabicName = QString::fromUtf8("عيادة الدكتور سمير بن علي");
        // Only a telephone number fills ch10, with the "Tél : " prefix.
        QTest::newRow("plain") << 0 << "021 11 22 33"
                               << "-"
                               << ""
                               << ""
                               << "Tél : 021 11 22 33"
                               << "";
        // The bilingual row fills ch6 and ch7; ch7 takes the saved arabic1 text.
        QTest::newRow("bilingual") << 1 << ""
                                   << "-" << arabicName << "سطر"
                                   << ""
                                   << "";
        // A telephone made only of spaces leaves ch10 empty, with no prefix.
        QTest::newRow("blank telephone") << 0 << "   "
                                         << "-"
                                         << ""
                                         << ""
                                         << ""
                                         << "";
        // The spouse name is trimmed and written to ch15 after "Epouse ".
        QTest::newRow("spouse") << 0 << ""
                                << " BENALI "
                                << ""
                                << ""
                                << ""
                                << "Epouse BENALI";
    }
    void documentHeader() {
        QFETCH(int, bilingue);
        QFETCH(QString, tel1);
        QFETCH(QString, spouse);
        QFETCH(QString, ch6);
        QFETCH(QString, ch7);
        QFETCH(QString, ch10);
        QFETCH(QString, ch15);
        Practice p;
        PracticeSettings s;
        s.ligne1 = "Ligne un";
        s.tel1 = tel1;
        s.arabic1 = "سطر";
        s.bilingue = bilingue;
        s.adresse = "12 rue des Oliviers";
        SavePracticeSettings(p.Db(), s);
        // A spouse of "-" is passed as no value at all.
        FillDocumentHeader(p.Db(), p.session.PracticeIdentityTexts,
                           spouse == "-" ? std::nullopt : std::optional<QString>(spouse));
        QCOMPARE(p.Textes("ch1").toString(), p.session.PracticeIdentity(1).trimmed());
        QCOMPARE(p.Textes("ch3").toString(), QStringLiteral("Ligne un"));
        QCOMPARE(p.Textes("ch6").toString(), ch6);
        QCOMPARE(p.Textes("ch7").toString(), ch7);
        QCOMPARE(p.Textes("ch10").toString(), ch10);
        QCOMPARE(p.Textes("ch11").toString(), QString());
        QCOMPARE(p.Textes("ch12").toString(), QStringLiteral("12 rue des Oliviers"));
        QCOMPARE(p.Textes("ch15").toString(), ch15);
        // Filling the header updates the existing row and never adds a second one.
        QCOMPARE(p.Db().Scalar("SELECT count(*) FROM Textes").toInt(), 1);
    }

    void shortHeaderAddsTheRowWhenMissing() {
        Practice p;
        // With Textes emptied, saving the short header inserts the row, and ch3 takes the trimmed
        // third identity text.
        p.Db().Exec("DELETE FROM Textes");
        SaveHeaderTexts(p.Db(), p.session.PracticeIdentityTexts);
        QCOMPARE(p.Db().Scalar("SELECT count(*) FROM Textes").toInt(), 1);
        QCOMPARE(p.Textes("ch3").toString(), p.session.PracticeIdentity(3).trimmed());
    }
};

ORVANE_TEST(IdentificationTest)
#include "identification_test.moc"
