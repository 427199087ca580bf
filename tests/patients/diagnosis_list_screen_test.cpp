/*
 * Drives the diagnosis list screen through its widgets against a practice database, and checks
 * both what the list shows and what the Diagno table holds. The Diagnoses fixture seeds the table
 * with numbers 10, 20, 30… and places 1, 2, 3…, so a test can address an entry by Num and tell Num
 * apart from Ordre. Each test builds the screen on the fixture's session, shows it, then acts by
 * mouse clicks, double-clicks and keys. The fixture's scripted messages record what was informed
 * or asked and supply the confirmation answers. Moves are checked twice: in the list at once, and
 * in the table only after the screen is left.
 */
#include "patients/ui/diagnosis_list_screen.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSqlQuery>
#include <QTest>

#include "common/ui/overlay_panel.h"
#include "registry_test_support.h"
#include "shell_fixture.h"
#include "test_registry.h"

using namespace orvane;
using namespace orvane::test;

namespace {

struct Diagnoses : PracticeFixture {
    // Replaces the list; entry i gets Num 10 * (i + 1) and Ordre i + 1, so that numbers and
    // places never coincide.
    void SetEntries(const QStringList& names) {
        // Clearing first means any rows the fixture started with are gone, so each test's expected
        // lists hold only its own names.
        Db().Exec("DELETE FROM Diagno");
        for (int i = 0; i < names.size(); ++i)
            Db().Exec("INSERT INTO Diagno (Num, denom, Ordre) VALUES (?, ?, ?)",
                      {10 * (i + 1), names[i], i + 1});
    }
    // Names in stored order, each with its Ordre: "A:1".
    QStringList Stored() { return StoredOrder(QStringLiteral("Diagno")); }
};

QListWidget* List(QWidget& w) { return Child<QListWidget>(w, "List1"); }
QLineEdit* Box(QWidget& w) { return test::Box(w, "Text1"); }
// The edit panel is an overlay, and its visibility is how every test tells whether a name is open
// for entry or modification.
bool Editing(QWidget& w) { return Child<OverlayPanel>(w, "Frame_Edition")->isVisible(); }

// Reads the names in display order, so the screen's list can be compared with an expected order
// after each action.
QStringList Listed(QWidget& w) {
    QStringList out;
    for (int i = 0; i < List(w)->count(); ++i) out << List(w)->item(i)->text();
    return out;
}

// Clicks at the centre of the row's rectangle in the viewport, so the screen reacts as it would to
// a user's click rather than to a programmatic selection; row must be in range.
void ClickEntry(QWidget& w, int row) {
    QListWidget* list = List(w);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

}  // namespace

class DiagnosisListTest : public QObject {
    Q_OBJECT

private slots:
    // A new entry is numbered highest Num + 1 and placed after the last Ordre.
    void addsANewEntry_data() {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("num");
        QTest::addColumn<int>("ordre");
        QTest::newRow("empty table") << QStringList() << 1 << 1;
        QTest::newRow("two entries") << QStringList{"Aucun", "Asthme"} << 21 << 3;
    }
    void addsANewEntry() {
        QFETCH(QStringList, entries);
        QFETCH(int, num);
        QFETCH(int, ordre);
        Diagnoses f;
        f.SetEntries(entries);
        DiagnosisListScreen screen(f.session);
        QCOMPARE(screen.windowTitle(), QStringLiteral("Diagnostic initial"));
        QVERIFY(ShowScreen(screen));
        QVERIFY(ClickPicture(screen, "Image1_0"));
        QVERIFY(Editing(screen));
        QCOMPARE(screen.findChild<QLabel*>("Label_Titre")->text(), QStringLiteral("Nouveau"));
        // While a new entry is open, Image1_1 is hidden; it shows again once the entry is saved,
        // as the end of the test checks.
        QVERIFY(!screen.findChild<PictureButton*>("Image1_1")->isVisible());

        // A blank name is refused and the panel stays.
        QTest::keyClicks(Box(screen), "   ");
        // Three spaces count as blank: one message is informed, under the Orvane title with an
        // information icon.
        QTest::keyClick(Box(screen), Qt::Key_Return);
        QCOMPARE(f.messages.Informed(), QStringList{"Saisie omise"});
        QCOMPARE(f.messages.Last()->title, QStringLiteral("Orvane"));
        QCOMPARE(f.messages.Last()->icon, Messages::Icon::Information);
        QVERIFY(Editing(screen));

        Box(screen)->clear();
        QTest::keyClicks(Box(screen), "grippe");
        QTest::keyClick(Box(screen), Qt::Key_Return);
        QVERIFY(!Editing(screen));
        // Typed as grippe, the name is stored with a capital, so the query finds it only as
        // Grippe.
        QSqlQuery q = f.Db().Exec("SELECT Num, Ordre FROM Diagno WHERE denom = 'Grippe'");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), num);
        QCOMPARE(q.value(1).toInt(), ordre);
        // The new name is appended after every seeded name, matching its Ordre above all others.
        QCOMPARE(Listed(screen), entries + QStringList{"Grippe"});
        QVERIFY(screen.findChild<PictureButton*>("Image1_1")->isVisible());
    }

    // With Aucun, the first row, selected, it is locked: modify opens no panel, delete asks
    // nothing, move down leaves it in place, and a double-click does not open it either.
    void firstEntryIsFixed() {
        Diagnoses f;
        f.SetEntries({"Aucun", "Asthme", "Diabète"});
        DiagnosisListScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        ClickEntry(screen, 0);
        QVERIFY(ClickPicture(screen, "Image1_1"));
        QVERIFY(!Editing(screen));
        QVERIFY(ClickPicture(screen, "Image1_2"));
        // No question was asked, so the delete picture stopped before any confirmation.
        QVERIFY(f.messages.Asked().isEmpty());
        QVERIFY(ClickPicture(screen, "Image2_0"));
        DoubleClick(List(screen)->viewport(), List(screen)->visualItemRect(List(screen)->item(0)).center());
        QVERIFY(!Editing(screen));
        QCOMPARE(Listed(screen), (QStringList{"Aucun", "Asthme", "Diabète"}));
    }

    // Moves change only the list; leaving writes Ordre 1..n, and nothing when nothing moved.
    void movesAreWrittenOnLeaving_data() {
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("move");  // picture name, or "ctrl+down" / "ctrl+up"
        QTest::addColumn<bool>("byEscape");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<int>("current");
        const QStringList same{"A", "B", "C", "D"};
        QTest::newRow("second down") << 1 << "Image2_0" << false << QStringList{"A", "C", "B", "D"} << 2;
        QTest::newRow("third up") << 2 << "Image2_1" << false << QStringList{"A", "C", "B", "D"} << 1;
        // Ctrl+Down on C at row 2 moves it below D, and the screen is then left with Escape
        // instead of Image1_3.
        QTest::newRow("keys, left by Escape")
            << 2 << "ctrl+down" << true << QStringList{"A", "B", "D", "C"} << 3;
        QTest::newRow("second up") << 1 << "Image2_1" << false << same << 1;
        QTest::newRow("ctrl+up on second") << 1 << "ctrl+up" << false << same << 1;
        QTest::newRow("last down") << 3 << "Image2_0" << false << same << 3;
        QTest::newRow("first down") << 0 << "Image2_0" << false << same << 0;
    }
    void movesAreWrittenOnLeaving() {
        QFETCH(int, selected);
        QFETCH(QString, move);
        QFETCH(bool, byEscape);
        QFETCH(QStringList, order);
        QFETCH(int, current);
        Diagnoses f;
        f.SetEntries({"A", "B", "C", "D"});
        // The change count is taken before the screen opens, so the comparison below shows that
        // moving alone wrote nothing.
        const int before = f.Changes();
        DiagnosisListScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        ClickEntry(screen, selected);
        // Ctrl with an arrow is sent to the list widget itself; otherwise the named picture is
        // clicked.
        if (move.startsWith("ctrl"))
            QTest::keyClick(List(screen), move.endsWith("down") ? Qt::Key_Down : Qt::Key_Up,
                            Qt::ControlModifier);
        else
            QVERIFY(ClickPicture(screen, move));
        QCOMPARE(Listed(screen), order);
        QCOMPARE(List(screen)->currentRow(), current);
        QCOMPARE(f.Changes(), before);

        if (byEscape)
            QTest::keyClick(List(screen), Qt::Key_Escape);
        else
            QVERIFY(ClickPicture(screen, "Image1_3"));
        QVERIFY(!screen.isVisible());
        QStringList expected;
        // Builds name:place with places counted from 1, the form Stored() returns; A C B D gives
        // A:1, C:2, B:3, D:4.
        for (int i = 0; i < order.size(); ++i) expected << QStringLiteral("%1:%2").arg(order[i]).arg(i + 1);
        QCOMPARE(f.Stored(), expected);
        // When nothing moved, the count must not change at all, so leaving without a move writes
        // nothing even though the values would already match.
        if (order == QStringList{"A", "B", "C", "D"}) QCOMPARE(f.Changes(), before);
    }

    // Num 20 is Asthme and Num 30 is Diabète, from the numbering SetEntries gives.
    void renamesAndDeletesWithConfirmation() {
        Diagnoses f;
        f.SetEntries({"Aucun", "Asthme", "Diabète"});
        DiagnosisListScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        // A double-click on a name opens it for modification.
        DoubleClick(List(screen)->viewport(), List(screen)->visualItemRect(List(screen)->item(1)).center());
        QVERIFY(Editing(screen));
        QCOMPARE(screen.findChild<QLabel*>("Label_Titre")->text(), QStringLiteral("Modification"));
        QCOMPARE(Box(screen)->text(), QStringLiteral("Asthme"));
        Box(screen)->clear();
        // Typed in lower case with a trailing space, the name is stored and listed as Bronchite.
        QTest::keyClicks(Box(screen), "bronchite ");
        QVERIFY(ClickPicture(screen, "Image3_0"));
        QCOMPARE(f.Db().Scalar("SELECT denom FROM Diagno WHERE Num = 20").toString(),
                 QStringLiteral("Bronchite"));
        QCOMPARE(Listed(screen), (QStringList{"Aucun", "Bronchite", "Diabète"}));

        // A click copies the name into the box; Escape leaves the edit panel without writing.
        ClickEntry(screen, 2);
        QCOMPARE(Box(screen)->text(), QStringLiteral("Diabète"));
        QVERIFY(ClickPicture(screen, "Image1_1"));
        QTest::keyClicks(Box(screen), "X");
        QTest::keyClick(Box(screen), Qt::Key_Escape);
        QVERIFY(!Editing(screen));
        QVERIFY(screen.isVisible());
        QCOMPARE(f.Db().Scalar("SELECT denom FROM Diagno WHERE Num = 30").toString(),
                 QStringLiteral("Diabète"));

        // Scripted answers are used in order: the first confirmation is refused, so the count
        // stays 3, and the second is accepted, so Num 30 is deleted.
        f.messages.answers = {false, true};
        ClickEntry(screen, 2);
        QVERIFY(ClickPicture(screen, "Image1_2"));
        QCOMPARE(f.Count("Diagno"), 3);
        QVERIFY(ClickPicture(screen, "Image1_2"));
        QCOMPARE(f.messages.Asked(),
                 (QStringList{"Confirmer la suppression ?", "Confirmer la suppression ?"}));
        QCOMPARE(f.messages.Last()->title, QStringLiteral("Attention"));
        QCOMPARE(f.messages.Last()->icon, Messages::Icon::None);
        QVERIFY(!f.Db().HasRows("SELECT 1 FROM Diagno WHERE Num = 30"));
        QCOMPARE(Listed(screen), (QStringList{"Aucun", "Bronchite"}));
    }

    // Two desks on one server: an entry opened before the other desk renamed it is not
    // renamed over it; the list shows the other desk's name, and the entry opened again is
    // renamed.
    void renameRefusedWhenAnotherDeskSavedTheEntry() {
        // Skipped unless the tests run on a server, the only setup where a second desk can write
        // to the same practice.
        if (!TestOnServer()) QSKIP("only a server has another desk: one program holds a practice file");
        Diagnoses f;
        f.SetEntries({"Aucun", "Asthme", "Diabète"});
        DiagnosisListScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        ClickEntry(screen, 1);
        QVERIFY(ClickPicture(screen, "Image1_1"));
        QVERIFY(Editing(screen));
        // The other desk renames Num 20 while this desk has it open; an empty returned string is
        // expected.
        QCOMPARE(
            RunOnAnotherDesk(f.folder.Path(), "UPDATE Diagno SET denom = 'Asthme allergique' WHERE Num = 20"),
            QString());
        Box(screen)->clear();
        QTest::keyClicks(Box(screen), "bronchite");
        // The save is refused with a message, the other desk's name stays in the table, the panel
        // closes and the list shows the stored name.
        QVERIFY(ClickPicture(screen, "Image3_0"));
        QCOMPARE(f.messages.Informed(), QStringList{"Ce dossier a été modifié sur un autre poste"});
        QCOMPARE(f.Db().Scalar("SELECT denom FROM Diagno WHERE Num = 20").toString(),
                 QStringLiteral("Asthme allergique"));
        QVERIFY(!Editing(screen));
        QCOMPARE(Listed(screen), (QStringList{"Aucun", "Asthme allergique", "Diabète"}));

        // Renamed there once more while the list still shows the older name: opened, the entry
        // shows its name as stored, and a correction made from it is taken.
        QCOMPARE(
            RunOnAnotherDesk(f.folder.Path(), "UPDATE Diagno SET denom = 'Asthme sévère' WHERE Num = 20"),
            QString());
        // Cleared so that the check below, that no message appears, covers only the second
        // attempt.
        f.messages.Clear();
        ClickEntry(screen, 1);
        QVERIFY(ClickPicture(screen, "Image1_1"));
        // Opening reads the name as stored, not the stale name still shown in the list.
        QCOMPARE(Box(screen)->text(), QStringLiteral("Asthme sévère"));
        Box(screen)->clear();
        QTest::keyClicks(Box(screen), "bronchite");
        QVERIFY(ClickPicture(screen, "Image3_0"));
        QVERIFY(f.messages.entries.isEmpty());
        // A rename leaves places untouched: Bronchite keeps Ordre 2.
        QCOMPARE(f.Stored(), (QStringList{"Aucun:1", "Bronchite:2", "Diabète:3"}));
        QCOMPARE(Listed(screen), (QStringList{"Aucun", "Bronchite", "Diabète"}));
    }
};

ORVANE_TEST(DiagnosisListTest)
#include "diagnosis_list_screen_test.moc"
