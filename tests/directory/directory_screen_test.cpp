/*
 * Qt tests that drive the directory screen through its widgets, found by object name, against a
 * practice database whose Annu_Per table holds the entries. The Directory fixture writes rows
 * straight into that table and reads them back as pipe-joined strings, so each check compares what
 * the screen shows with what it stored. Each slot builds its own fixture and screen and calls
 * ShowScreen before acting. It then acts with clicks and keys and checks the grids, the entry
 * panel, the database and the fixture's recorded messages, dialed numbers and report files. The
 * category index 0 to 3 is the suffix that the helpers append to widget names.
 */
#include "directory/ui/directory_screen.h"

#include <QComboBox>
#include <QLabel>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTest>

#include "common/ui/overlay_panel.h"
#include "pdf_text.h"
#include "screen_driving.h"
#include "shell/screen_names.h"
#include "shell_fixture.h"
#include "test_registry.h"

using namespace orvane;
using namespace orvane::test;

namespace {

// The print template is passed to the fixture by default; printRefusedWithoutTemplate builds the
// fixture without it and expects this name in the refusal message.
const QString kTemplate = QStringLiteral("Annu_P.RPT");
// Title expected on the screen's error and information messages, as opposed to kTitleConfirmation
// on questions.
const QString kVelmor = QStringLiteral("VELMOR");

// A practice whose directory holds entries of the first three categories, written out of
// name order; "Autres" is empty.
struct Directory : PracticeFixture {
    // Passing an empty list leaves out the print template.
    explicit Directory(const QStringList& extraFiles = {kTemplate}) : PracticeFixture(extraFiles) {}
    // Inserts one entry with only the given columns, leaving the tel*_bis columns unset, and
    // returns the largest Num in the table, taken as the number of the row just written. Omitted
    // cells are written as empty strings.
    int Add(int type, const char* denom, const char* tel1 = "", const char* tel2 = "", const char* tel3 = "",
            const char* qual = "", const char* ville = "") {
        Db().Exec(
            "INSERT INTO Annu_Per (Type, denom, tel1, tel2, tel3, Qual, ville) VALUES (?, ?, ?, ?, ?, ?, ?)",
            {type, denom, tel1, tel2, tel3, qual, ville});
        return Db().Scalar("SELECT max(Num) FROM Annu_Per").toInt();
    }
    // Eight entries: three of type 0, two of type 1, three of type 2, none of type 3. Mixed case
    // and accents ("amina", "Élodie", "Yacine") make the expected lists test an order that ignores
    // both.
    void AddSome() {
        Add(0, "Yacine", "0550 12 34 56", "", "", "frère", "Oran");
        Add(0, "amina", "0661.22.33.44");
        Add(0, "Élodie", "021 60 70 80", "0770 11 22 33", "", "cousine", "Blida");
        Add(1, "Dr Kaci", "021 23 45 67", "", "", "kaci@example.dz", "Alger");
        Add(1, "Boudiaf", "031 44 55 66");
        Add(2, "SAMU", "15");
        Add(2, "Pharmacie de garde", "021 73 00 00");
        Add(2, "banque", "021 99 88 77");
    }
    // The stored row of an entry, "Type|denom|tel1|tel2|tel3|tel1_bis|tel2_bis|tel3_bis|Qual|ville".
    QString Stored(int num) {
        // The ten columns are read in the order given by the comment above; an unknown Num yields
        // an empty string.
        QSqlQuery q = Db().Exec(
            "SELECT Type, denom, tel1, tel2, tel3, tel1_bis, tel2_bis, tel3_bis, Qual, ville FROM Annu_Per "
            "WHERE Num = ?",
            {num});
        if (!q.next()) return {};
        QStringList cells;
        // Unset columns such as tel1_bis on fixture rows read as empty strings, so they show as
        // nothing between two pipes.
        for (int i = 0; i < 10; ++i) cells << q.value(i).toString();
        return cells.join('|');
    }
    // deletesWithTheQuestion relies on this returning 0 once the row is gone.
    int NumOf(const char* denom) {
        return Db().Scalar("SELECT Num FROM Annu_Per WHERE denom = ?", {denom}).toInt();
    }
};

// Widget lookups by object name. For a category, the name is the prefix followed by the index,
// e.g. category 2 gives "Grid1_2".
QTabWidget* Tabs(QWidget& w) { return Child<QTabWidget>(w, "Onglets"); }
OverlayPanel* Panel(QWidget& w) { return Child<OverlayPanel>(w, "Frame_Saisie"); }
RecordGrid* TabGrid(QWidget& w, int category) { return Grid(w, QStringLiteral("Grid1_%1").arg(category)); }
QComboBox* TypeList(QWidget& w) { return Child<QComboBox>(w, "Combo_Type"); }
// Clicks the picture "Image_<command>_<category>" and returns whether ClickPicture managed to
// click it, which every caller wraps in QVERIFY.
bool Command(QWidget& w, const char* command, int category) {
    return ClickPicture(w, QStringLiteral("Image_%1_%2").arg(command).arg(category));
}
// The names listed on a tab, top to bottom.
QStringList Listed(QWidget& w, int category) { return Column(TabGrid(w, category), 1); }
// Column 1 holds the name. An empty string means that no row is current.
QString Selected(QWidget& w, int category) {
    RecordGrid* grid = TabGrid(w, category);
    return grid->CurrentRow() < 0 ? QString() : grid->CellText(grid->CurrentRow(), 1);
}

// Retypes boxes Text1_0, Text1_1 and so on, one per string; boxes past the list keep their text.
void TypeEntry(QWidget& w, const QStringList& texts) {
    for (int i = 0; i < texts.size(); ++i) Retype(w, QStringLiteral("Text1_%1").arg(i), texts.at(i));
}

}  // namespace

// Each slot is independent: it creates its own fixture, entries and screen, so no state carries
// from one test to the next.
class DirectoryScreenTest : public QObject {
    Q_OBJECT

private slots:
    // Four tabs, each list by name whatever the case and accents, the first row selected,
    // the texts after a blank.
    void opensOnTheFourCategories() {
        Directory f;
        f.AddSome();
        DirectoryScreen screen(f.session);
        QCOMPARE(screen.objectName(), screens::kDirectory);
        QCOMPARE(screen.windowTitle(), QStringLiteral(" Annuaire Téléphonique"));
        QVERIFY(ShowScreen(screen));
        QCOMPARE(Tabs(screen)->count(), 4);
        QStringList captions;
        for (int i = 0; i < 4; ++i) captions << Tabs(screen)->tabText(i);
        QCOMPARE(captions, (QStringList{"Famille", "Relations", "Tél Utiles", "Autres"}));
        // Name order ignores case and accents: "amina" < "Élodie" < "Yacine", although they were
        // inserted as Yacine, amina, Élodie.
        QCOMPARE(Listed(screen, 0), (QStringList{"amina", "Élodie", "Yacine"}));
        QCOMPARE(Listed(screen, 1), (QStringList{"Boudiaf", "Dr Kaci"}));
        QCOMPARE(Listed(screen, 2), (QStringList{"banque", "Pharmacie de garde", "SAMU"}));
        QCOMPARE(TabGrid(screen, 3)->RowCount(), 0);
        for (int k = 0; k < 3; ++k) QCOMPARE(TabGrid(screen, k)->CurrentRow(), 0);
        // Column 0 is the line number, not Num: Élodie has Num 3 but shows "2" on row 1. Filled
        // cells are shown after a leading blank, while the empty tel3 shows as nothing.
        QCOMPARE(ShownRow(TabGrid(screen, 0), 1),
                 (QStringList{"2", " Élodie", " 021 60 70 80", " 0770 11 22 33", "", " cousine", " Blida"}));
        QStringList headers;
        for (int c = 0; c < 7; ++c)
            headers << TabGrid(screen, 2)->model()->headerData(c, Qt::Horizontal).toString();
        // The third phone header is "Tel" without an accent, unlike the first two.
        QCOMPARE(headers, (QStringList{"N°", "Dénomination", "Tél (1)", "Tél (2)", "Tel (3)",
                                       "Observation / Mail", "Ville"}));
        QCOMPARE(TypeList(screen)->count(), 4);
        // The type list caption differs from the tab caption "Tél Utiles".
        QCOMPARE(TypeList(screen)->itemText(2), QStringLiteral("Tél. Utiles"));
        QVERIFY(!Panel(screen)->isVisible());
    }

    // A new entry, typed as the secretary types it: the first letter of the name becomes a
    // capital, Enter moves from box to box, the numbers are stored as typed and compact; it
    // is listed by name on the tab of its type, which comes to the front with it selected.
    // Enter on the type list saves.
    void newEntryGoesToItsTabInNameOrder() {
        Directory f;
        f.AddSome();
        DirectoryScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        QVERIFY(Command(screen, "Nouveau", 0));
        QVERIFY(Panel(screen)->isVisible());
        QCOMPARE(Child<QLabel>(screen, "Label_Titre")->text(), QStringLiteral("Nouveau"));
        // The commands of every tab are hidden and the tabs do not respond.
        for (int k = 0; k < 4; ++k)
            QVERIFY(Child<QWidget>(screen, QStringLiteral("Frame_Boutons_%1").arg(k))->isHidden());
        QVERIFY(!Tabs(screen)->isEnabled());
        QTRY_COMPARE(FocusName(), QStringLiteral("Text1_0"));
        // Each Return moves focus to the next box, which the loop checks before typing into it.
        for (const auto& [box, text] : {std::pair{"Text1_0", "pharmacie centrale "},
                                        {"Text1_1", "01.23 45"},
                                        {"Text1_2", ""},
                                        {"Text1_3", "112"},
                                        {"Text1_4", "nuit"}}) {
            QCOMPARE(FocusName(), QString::fromLatin1(box));
            TypeText(Box(screen, box), text);
            QTest::keyClick(Box(screen, box), Qt::Key_Return);
        }
        // Five Returns from Text1_0 leave the focus on the sixth box, the town.
        QCOMPARE(FocusName(), QStringLiteral("Text1_5"));
        // Only the first letter is capitalised. The trailing blank stays in the box but is dropped
        // when stored, which is why NumOf below looks up the name without it.
        QCOMPARE(Box(screen, "Text1_0")->text(), QStringLiteral("Pharmacie centrale "));
        QCOMPARE(Box(screen, "Text1_4")->text(), QStringLiteral("Nuit"));
        QTest::keyClick(Box(screen, "Text1_5"), Qt::Key_Return);
        QCOMPARE(FocusName(), QStringLiteral("Combo_Type"));
        // A new entry starts on type 0 whatever the tab it was opened from.
        QCOMPARE(TypeList(screen)->currentIndex(), 0);
        TypeList(screen)->setCurrentIndex(2);
        QTest::keyClick(TypeList(screen), Qt::Key_Return);

        // No message at all, so the save went through without refusal; on failure the messages are
        // printed.
        QVERIFY2(f.messages.entries.isEmpty(), qPrintable(f.messages.Informed().join('\n')));
        QVERIFY(!Panel(screen)->isVisible());
        for (int k = 0; k < 4; ++k)
            QVERIFY(!Child<QWidget>(screen, QStringLiteral("Frame_Boutons_%1").arg(k))->isHidden());
        QVERIFY(Tabs(screen)->isEnabled());
        const int num = f.NumOf("Pharmacie centrale");
        // Stored as typed: Type 2, tel1 "01.23 45", empty tel2, tel3 "112". The _bis columns hold
        // the compact forms "012345", "" and "112". Qual is "Nuit" and the town is empty.
        QCOMPARE(f.Stored(num), QStringLiteral("2|Pharmacie centrale|01.23 45||112|012345||112|Nuit|"));
        QCOMPARE(Tabs(screen)->currentIndex(), 2);
        QCOMPARE(Listed(screen, 2),
                 (QStringList{"banque", "Pharmacie centrale", "Pharmacie de garde", "SAMU"}));
        QCOMPARE(Selected(screen, 2), QStringLiteral("Pharmacie centrale"));
        QCOMPARE(Listed(screen, 0).size(), 3);
    }

    // "Corriger" (or a double-click) loads the selected entry; a new type moves it to that
    // tab when saved. A type the list does not hold shows as "Relations".
    // Two desks on one server: a correction loaded before the other desk saved the same entry
    // is refused, and the lists show the other desk's save.
    void correctionRefusedWhenAnotherDeskSavedTheEntry() {
        // A practice file is held by a single program, so the concurrent-save case can only run
        // against a server.
        if (!TestOnServer()) QSKIP("only a server has another desk: one program holds a practice file");
        Directory f;
        f.AddSome();
        DirectoryScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        // Row 1 of the Famille tab is Élodie.
        DoubleClickRow(TabGrid(screen, 0), 1);
        QVERIFY(Panel(screen)->isVisible());
        const int num = f.NumOf("Élodie");
        // Changes the same row from a second connection before this desk saves; an empty returned
        // string means the update ran.
        QCOMPARE(
            RunOnAnotherDesk(f.folder.Path(), "UPDATE Annu_Per SET ville = 'Tipaza' WHERE Num = ?", {num}),
            QString());
        Retype(screen, "Text1_5", "Médéa");
        QVERIFY(ClickPicture(screen, "Image_Valider"));
        QCOMPARE(f.messages.Informed(), QStringList{"Ce dossier a été modifié sur un autre poste"});
        // The other desk's town remains, so the refused correction wrote nothing.
        QVERIFY(f.Stored(num).endsWith("|Tipaza"));
        QVERIFY(!Panel(screen)->isVisible());
    }

    void correctionMovesTheEntryToItsNewType() {
        Directory f;
        f.AddSome();
        // Zorro lands on the Famille tab; the test later moves it to an unknown type.
        const int odd = f.Add(0, "Zorro");
        f.Db().Exec("UPDATE Annu_Per SET Type = 0 WHERE Num = ?", {odd});
        DirectoryScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        DoubleClickRow(TabGrid(screen, 0), 1);
        QVERIFY(Panel(screen)->isVisible());
        QCOMPARE(Child<QLabel>(screen, "Label_Titre")->text(), QStringLiteral("Modifier"));
        QStringList boxes;
        for (int i = 0; i < 6; ++i) boxes << Box(screen, QStringLiteral("Text1_%1").arg(i))->text();
        QCOMPARE(boxes, (QStringList{"Élodie", "021 60 70 80", "0770 11 22 33", "", "cousine", "Blida"}));
        QCOMPARE(TypeList(screen)->currentIndex(), 0);
        // The blanks around the number are trimmed but the dots are kept in tel2. tel1_bis becomes
        // "021607080" and tel2_bis "0770112234".
        Retype(screen, "Text1_2", " 0770.11.22.34 ");
        // Index 3 of the type list is stored as Type 3, so the entry moves to the "Autres" tab.
        TypeList(screen)->setCurrentIndex(3);
        QVERIFY(ClickPicture(screen, "Image_Valider"));
        const int num = f.NumOf("Élodie");
        QCOMPARE(f.Stored(num),
                 QStringLiteral("3|Élodie|021 60 70 80|0770.11.22.34||021607080|0770112234||cousine|Blida"));
        QCOMPARE(Listed(screen, 0), (QStringList{"amina", "Yacine", "Zorro"}));
        QCOMPARE(Listed(screen, 3), QStringList{"Élodie"});
        QCOMPARE(Tabs(screen)->currentIndex(), 3);
        QCOMPARE(Selected(screen, 3), QStringLiteral("Élodie"));
        // Still nine rows (eight plus Zorro): a correction updates the row instead of adding one.
        QCOMPARE(f.Count("Annu_Per"), 9);

        // Type 7 (an older row): the list shows "Relations".
        f.Db().Exec("UPDATE Annu_Per SET Type = 7 WHERE Num = ?", {odd});
        // The grid is not reloaded after the type change, so Zorro is still listed here; type 7
        // only appears when the entry is loaded.
        Tabs(screen)->setCurrentIndex(0);
        // After Élodie moved away, the Famille list is amina, Yacine, Zorro, so row 2 is Zorro.
        ClickRow(TabGrid(screen, 0), 2);
        QVERIFY(Command(screen, "Corriger", 0));
        QCOMPARE(Box(screen, "Text1_0")->text(), QStringLiteral("Zorro"));
        QCOMPARE(TypeList(screen)->currentText(), QStringLiteral("Relations"));
    }

    // A blank name is refused, the panel stays and nothing is written; Cancel and Escape
    // close the panel without writing, and Escape then closes the screen.
    void blankNameIsRefusedAndCancelWritesNothing() {
        Directory f;
        f.AddSome();
        DirectoryScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        // Baseline of database changes, compared after each step to prove that nothing was
        // written.
        const int changes = f.Changes();
        QVERIFY(Command(screen, "Nouveau", 1));
        // A name made only of blanks counts as omitted.
        TypeEntry(screen, {"   ", "021 00 00 00"});
        QVERIFY(ClickPicture(screen, "Image_Valider"));
        QCOMPARE(f.messages.Informed(), QStringList{"Dénomination omise"});
        QCOMPARE(f.messages.Last()->title, kVelmor);
        QCOMPARE(f.messages.Last()->icon, Messages::Icon::Error);
        QVERIFY(Panel(screen)->isVisible());
        QCOMPARE(f.Changes(), changes);

        QVERIFY(ClickPicture(screen, "Image_Annuler"));
        QVERIFY(!Panel(screen)->isVisible());
        QVERIFY(Tabs(screen)->isEnabled());

        QVERIFY(Command(screen, "Corriger", 1));
        Retype(screen, "Text1_0", "Autre nom");
        // Escape inside a box closes only the panel, not the screen.
        QTest::keyClick(Box(screen, "Text1_0"), Qt::Key_Escape);
        QVERIFY(!Panel(screen)->isVisible());
        QVERIFY(screen.isVisible());
        QCOMPARE(f.Changes(), changes);
        QCOMPARE(Listed(screen, 1), (QStringList{"Boudiaf", "Dr Kaci"}));
        // Escape on a grid, with the panel closed, closes the screen and still reports Accepted.
        QTest::keyClick(TabGrid(screen, 1), Qt::Key_Escape);
        QVERIFY(!screen.isVisible());
        QCOMPARE(screen.result(), int(QDialog::Accepted));
    }

    // Deleting asks with the line number, does nothing on No; on Yes the entry is deleted and
    // the lines of its tab are numbered again.
    void deletesWithTheQuestion() {
        Directory f;
        f.AddSome();
        DirectoryScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        Tabs(screen)->setCurrentIndex(2);
        // Row 1 of the third tab is "Pharmacie de garde", so the question shows line number 2 (row
        // + 1).
        ClickRow(TabGrid(screen, 2), 1);
        f.messages.answers = {false};
        QVERIFY(Command(screen, "Supprimer", 2));
        QCOMPARE(f.messages.Asked(), QStringList{"Confirmer supression de ligne N°  2"});
        QCOMPARE(f.messages.Last()->title, kTitleConfirmation);
        QCOMPARE(f.messages.Last()->icon, Messages::Icon::Question);
        // The No answer left all eight rows.
        QCOMPARE(f.Count("Annu_Per"), 8);

        f.messages.Clear();
        f.messages.answers = {true};
        QVERIFY(Command(screen, "Supprimer", 2));
        QCOMPARE(f.messages.Informed(), QStringList{"Ligne supprimée"});
        QCOMPARE(f.messages.Last()->title, kVelmor);
        QCOMPARE(f.messages.Last()->icon, Messages::Icon::Information);
        QCOMPARE(f.NumOf("Pharmacie de garde"), 0);
        QCOMPARE(Listed(screen, 2), (QStringList{"banque", "SAMU"}));
        // Line numbers are renumbered 1, 2 after the delete, not left with a gap.
        QCOMPARE(Column(TabGrid(screen, 2), 0), (QStringList{"1", "2"}));
        QCOMPARE(f.Count("Annu_Per"), 7);
    }

    // An entry deleted behind the screen's back is reported, not loaded nor counted as deleted.
    void vanishedEntryIsReported_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("Corriger") << "Corriger";
        QTest::newRow("Supprimer") << "Supprimer";
    }
    void vanishedEntryIsReported() {
        QFETCH(QString, command);
        Directory f;
        f.AddSome();
        DirectoryScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        // The grid still lists amina on the current row 0, while the database no longer has the
        // row.
        f.Db().Exec("DELETE FROM Annu_Per WHERE denom = 'amina'");
        // Yes is prepared so that a Supprimer question, if asked, does not stop the test before
        // the lookup.
        f.messages.answers = {true};
        QVERIFY(Command(screen, qPrintable(command), 0));
        QCOMPARE(f.messages.Informed(), QStringList{"Enregistrement introvable"});
        QCOMPARE(f.messages.Last()->title, kVelmor);
        QCOMPARE(f.messages.Last()->icon, Messages::Icon::Error);
        // The vanished entry is not loaded, so the panel stays closed for both commands.
        QVERIFY(!Panel(screen)->isVisible());
    }

    // Insert, F2 and Delete run the commands of the tab in front, not of the three others.
    void keysActOnTheTabInFront() {
        Directory f;
        f.AddSome();
        DirectoryScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        Tabs(screen)->setCurrentIndex(1);
        RecordGrid* grid = TabGrid(screen, 1);
        // Keys go to the tab-1 grid, which needs focus first; QTRY waits for the focus to arrive.
        grid->setFocus();
        QTRY_VERIFY(grid->hasFocus());
        // F2 acts like "Corriger" on the tab in front, loading its current row 0, Boudiaf.
        QTest::keyClick(grid, Qt::Key_F2);
        QVERIFY(Panel(screen)->isVisible());
        QCOMPARE(Box(screen, "Text1_0")->text(), QStringLiteral("Boudiaf"));
        QTest::keyClick(Box(screen, "Text1_0"), Qt::Key_Escape);
        // Closing the panel with Escape gives focus back to the grid, so the next key reaches it.
        QTRY_VERIFY(grid->hasFocus());
        QTest::keyClick(grid, Qt::Key_Insert);
        QCOMPARE(Child<QLabel>(screen, "Label_Titre")->text(), QStringLiteral("Nouveau"));
        QCOMPARE(Box(screen, "Text1_0")->text(), QString());
        QTest::keyClick(Box(screen, "Text1_0"), Qt::Key_Escape);
        f.messages.answers = {false};
        QTest::keyClick(grid, Qt::Key_Delete);
        QCOMPARE(f.messages.Asked(), QStringList{"Confirmer supression de ligne N°  1"});
    }

    // On a tab without entries, "Corriger", "Supprimer" and "Imprimer" do nothing.
    void emptyTabCommandsDoNothing() {
        Directory f;
        f.AddSome();
        DirectoryScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        const int changes = f.Changes();
        // Tab 3 has no rows, so none of the three commands has a row to act on.
        for (const char* command : {"Corriger", "Supprimer", "Imprimer"})
            QVERIFY(Command(screen, command, 3));
        QCOMPARE(Tabs(screen)->currentIndex(), 3);
        QVERIFY(f.messages.entries.isEmpty());
        QVERIFY(!Panel(screen)->isVisible());
        // No report file was produced for the empty tab.
        QVERIFY(f.reports.Files().isEmpty());
        QCOMPARE(f.Changes(), changes);
    }

    // Each dial picture hands its box's number to the telephony, cleaned for the call; the
    // box keeps what was typed. An empty number is not dialed.
    void dialsTheNumbersOfTheEntry() {
        Directory f;
        f.AddSome();
        DirectoryScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        // Row 1 of the Famille tab is Élodie; her three numbers go to Text1_1 to Text1_3.
        ClickRow(TabGrid(screen, 0), 1);
        QVERIFY(Command(screen, "Corriger", 0));
        Retype(screen, "Text1_3", "(021) 55.66");
        // Image_Appel_0 to Image_Appel_2 dial boxes Text1_1 to Text1_3 respectively.
        for (const char* picture : {"Image_Appel_0", "Image_Appel_1", "Image_Appel_2"})
            QVERIFY(ClickPicture(screen, picture));
        // Spaces and dots are removed before dialing, e.g. "021 60 70 80" becomes "021607080".
        QCOMPARE(f.telephony.dialed, (QStringList{"021607080", "0770112233", "(0215566"}));
        QCOMPARE(Box(screen, "Text1_1")->text(), QStringLiteral("021 60 70 80"));
        QVERIFY(f.messages.entries.isEmpty());

        Box(screen, "Text1_3")->clear();
        QVERIFY(ClickPicture(screen, "Image_Appel_2"));
        // The emptied box was not dialed; the count stays at three.
        QCOMPARE(f.telephony.dialed.size(), 3);
        QCOMPARE(f.messages.Informed(), QStringList{"Numéro omis"});

        f.messages.Clear();
        // The telephony is made to report failure, which the screen turns into an error message.
        f.telephony.result = false;
        QVERIFY(ClickPicture(screen, "Image_Appel_0"));
        QCOMPARE(f.messages.Informed(), QStringList{"Erreur dans l'appel"});
        // Dialing writes nothing and leaves the panel open.
        QVERIFY(Panel(screen)->isVisible());
    }

    // Each category prints its entries in the order shown, under its title; Prov holds their
    // numbers in that order and only those.
    void printsEachCategoryInTheOrderShown_data() {
        QTest::addColumn<int>("category");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("Famille") << 0 << " (1) Famille" << QStringList{"amina", "Élodie", "Yacine"};
        QTest::newRow("Relations") << 1 << " (2) Relations" << QStringList{"Boudiaf", "Dr Kaci"};
        QTest::newRow("Tél Utiles") << 2 << " (3) Téléphones utiles"
                                    << QStringList{"banque", "Pharmacie de garde", "SAMU"};
        // Category 3 has no fixture entries, so the test itself adds Omar and Olivier; their
        // expected order follows the name order.
        QTest::newRow("Autres") << 3 << " (4) Divers" << QStringList{"Olivier", "Omar"};
    }
    void printsEachCategoryInTheOrderShown() {
        QFETCH(int, category);
        QFETCH(QString, title);
        QFETCH(QStringList, names);
        Directory f;
        f.AddSome();
        f.Add(3, "Omar", "0555 00 00 01", "", "", "voisin", "Tizi");
        f.Add(3, "Olivier", "0555 00 00 02");
        // A leftover row in Prov must be cleared by the print, not printed: checked below by the
        // Prov contents and the absence of "ancien".
        f.Db().Exec("INSERT INTO Prov (Num, Patient) VALUES (999, 'ancien')");
        DirectoryScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        QVERIFY(Command(screen, "Imprimer", category));
        QVERIFY2(f.messages.entries.isEmpty(), qPrintable(f.messages.Informed().join('\n')));
        QCOMPARE(f.reports.Files().size(), 1);

        QList<int> prov;
        QSqlQuery q = f.Db().Exec("SELECT Num FROM Prov ORDER BY rowid");
        while (q.next()) prov << q.value(0).toInt();
        // Prov, read in insertion order, holds exactly the record numbers of the tab's grid in
        // their shown order.
        QCOMPARE(prov, TabGrid(screen, category)->RecordNums());
        // The print passes its title in Textes.ch4 and the trimmed practice identity in
        // Textes.ch1.
        QCOMPARE(f.Db().Scalar("SELECT ch4 FROM Textes").toString(), title);
        QCOMPARE(f.Db().Scalar("SELECT ch1 FROM Textes").toString(), f.session.PracticeIdentity(1).trimmed());

        const QString text = PdfText(f.reports.Files().last());
        QStringList inOrder{f.session.PracticeIdentity(1).trimmed(), title.trimmed(), "Dénomination"};
        inOrder += names;
        inOrder << QStringLiteral("%1 correspondant(s)").arg(names.size());
        // Each piece is searched from the end of the previous match, so the loop proves that the
        // pieces appear in this order, ending with the count line, e.g. "3 correspondant(s)".
        qsizetype at = 0;
        for (const QString& piece : inOrder) {
            const qsizetype found = text.indexOf(piece, at);
            QVERIFY2(found >= 0, qPrintable(piece + "\n" + text));
            at = found + piece.size();
        }
        QVERIFY(!text.contains("ancien"));
        // No name listed on any other tab appears in the printed text.
        for (int other = 0; other < 4; ++other)
            if (other != category)
                for (const QString& name : Listed(screen, other))
                    QVERIFY2(!text.contains(name), qPrintable(name));
    }

    // The row of an entry prints its numbers, remark and town.
    void printsTheCellsOfAnEntry() {
        Directory f;
        f.AddSome();
        DirectoryScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        QVERIFY(Command(screen, "Imprimer", 1));
        const QString text = PdfText(f.reports.Files().last());
        const QStringList line = {"Dr Kaci", "021 23 45 67", "kaci@example.dz", "Alger"};
        qsizetype at = text.indexOf("Dr Kaci");
        QVERIFY2(at >= 0, qPrintable(text));
        // The row runs from "Dr Kaci" to the next line break; if there is none, indexOf gives -1,
        // the length turns negative and mid returns the rest of the text.
        const QString row = text.mid(at, text.indexOf('\n', at) - at);
        for (const QString& cell : line) QVERIFY2(row.contains(cell), qPrintable(row));
    }

    // Without the template: the message with its own icon and title, nothing written.
    void printRefusedWithoutTemplate() {
        // An empty list of extra files means the practice lacks the template.
        Directory f(QStringList{});
        f.AddSome();
        DirectoryScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        const int changes = f.Changes();
        QVERIFY(Command(screen, "Imprimer", 0));
        QCOMPARE(f.messages.Informed(), QStringList{"Fichier Annu_P.RPT absent"});
        QCOMPARE(f.messages.Last()->title, kVelmor);
        // Unlike the blank-name refusal, this message uses the Information icon.
        QCOMPARE(f.messages.Last()->icon, Messages::Icon::Information);
        QCOMPARE(f.Changes(), changes);
        QVERIFY(f.reports.Files().isEmpty());
    }
};

ORVANE_TEST(DirectoryScreenTest)
#include "directory_screen_test.moc"
