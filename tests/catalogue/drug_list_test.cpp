/*
 * Exercises the drug list screen through its widgets alone: each test builds a practice with the
 * fixture, writes rows straight into the database, opens a DrugListScreen on the fixture's
 * session, then clicks picture buttons, rows and keys and checks the grid, the stored rows, the
 * scripted messages and any printed report. The fixture's database, message recorder, report
 * collector and navigator are shared by the fixture and the screen, so answers to questions must
 * be scripted before the click that asks them. Rows are inserted before the screen is built when
 * they should be listed; tests that write after opening check how the screen copes with rows
 * changed behind it. Moves stay in the grid until the screen is left, which writes Ordre.
 */
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>

#include "catalogue/ui/drug_list_screen.h"
#include "common/ui/overlay_panel.h"
#include "common/ui/picture_button.h"
#include "common/ui/record_grid.h"
#include "pdf_text.h"
#include "screen_driving.h"
#include "shell/screen_names.h"
#include "shell_fixture.h"
#include "test_registry.h"

using namespace orvane;
using namespace orvane::test;

namespace {

// Report template copied into the practice folder by default; printRefusedWithoutTemplate builds
// the fixture without it.
const QString kTemplate = QStringLiteral("List_M.RPT");

// A practice with three categories and three presentations besides the first entries, and
// drugs written straight into the table.
struct Catalogue : PracticeFixture {
    // Every Num differs from its Ordre, so a test mixing up record number and place fails. The
    // lists then hold the first entry at index 0 and these at 1..3: categories Antibiotiques (7),
    // Antalgiques (5), Vitamines (9); presentations Comprimés (4), Sirop (8), Injectable (6). A
    // test setting index 1 of both lists therefore expects cat 7 and Presnt 4.
    explicit Catalogue(const QStringList& extraFiles = {kTemplate}) : PracticeFixture(extraFiles) {
        Db().Exec(
            "INSERT INTO Categories (Num, Denom_abr, denom, Ordre) VALUES "
            "(7, 'AB', 'Antibiotiques', 2), (5, 'AN', 'Antalgiques', 3), (9, 'VI', 'Vitamines', 4)");
        Db().Exec(
            "INSERT INTO Presentation (Num, denom, Ordre) VALUES "
            "(4, 'Comprimés', 2), (8, 'Sirop', 3), (6, 'Injectable', 4)");
    }
    // The comment is a QVariant so that a test can store NULL as well as text; its default "*" is
    // what the screen writes for a drug with no comment.
    void AddDrug(int num, const QString& denom, const QString& posologie, int cat, int presnt, int ordre,
                 const QVariant& comment = QStringLiteral("*")) {
        Db().Exec(
            "INSERT INTO Medicaments (Num, denom, posologie, cat, Presnt, Comment, Ordre) "
            "VALUES (?, ?, ?, ?, ?, ?, ?)",
            {num, denom, posologie, cat, presnt, comment, ordre});
    }
    // Four drugs whose numbers, places and names never follow the same order.
    void AddFour() {
        // PARACETAMOL and DOLIPRANE share category 5 (Antalgiques), which the category filters
        // rely on; PARACETAMOL and AMOXICILLINE share presentation 4 (Comprimés), which
        // printsOnlyTheFilteredDrugs relies on.
        AddDrug(30, "PARACETAMOL 500", "1 cp 3 fois par jour", 5, 4, 1);
        AddDrug(10, "AMOXICILLINE 1 G", "1 cp matin et soir", 7, 4, 2);
        AddDrug(40, "VITAMINE C", "1 par jour", 9, 6, 3);
        AddDrug(20, "DOLIPRANE SIROP", "1 dose-poids", 5, 8, 4);
    }
    // Denominations with their Ordre, in stored order: "VITAMINE C:3".
    QStringList Stored() { return StoredOrder(QStringLiteral("Medicaments")); }
};

QComboBox* List(QWidget& w, const char* name) { return Child<QComboBox>(w, name); }
// The edit panel is an overlay on the same screen, so "editing" is read from its visibility rather
// than from a separate window.
bool Editing(QWidget& w) { return Child<OverlayPanel>(w, "Frame_Edition")->isVisible(); }
bool Filtering(QWidget& w) { return Child<OverlayPanel>(w, "Frame_Filtre")->isVisible(); }
// The shown cells of one row, left to right: ordinal, category abbreviation, denomination,
// presentation and posology, the text columns with a leading space.
QStringList Row(QWidget& w, int row) { return ShownRow(Grid(w), row); }

// The denominations listed, top to bottom.
QStringList Listed(QWidget& w) {
    QStringList out;
    // Column 2 holds the denomination with a leading space, so it is trimmed to let tests compare
    // bare names.
    for (const QString& denom : Column(Grid(w), 2)) out << denom.trimmed();
    return out;
}

}  // namespace

// Each private slot is one test; a slot with a `_data` twin is run once per row that twin adds.
class DrugListTest : public QObject {
    Q_OBJECT

private slots:
    // Rows come in Ordre, not Num: RecordNums maps each row back to its record, here 30, 10, 40,
    // 20, then the orphan's 50.
    void listsDrugsInTheirOrder() {
        Catalogue f;
        f.AddFour();
        f.AddDrug(50, "ORPHELIN", "selon avis", 99, 99, 5);  // category and presentation gone
        // The rows are written before the screen is built, so its opening load sees all five.
        DrugListScreen screen(f.session);
        QCOMPARE(screen.objectName(), screens::kDrugList);
        QCOMPARE(screen.windowTitle(), QStringLiteral("  "));
        QVERIFY(ShowScreen(screen));
        QCOMPARE(Grid(screen)->RowCount(), 5);
        QCOMPARE(Row(screen, 0),
                 (QStringList{"1", "AN", " PARACETAMOL 500", " Comprimés", " 1 cp 3 fois par jour"}));
        QCOMPARE(Row(screen, 1),
                 (QStringList{"2", "AB", " AMOXICILLINE 1 G", " Comprimés", " 1 cp matin et soir"}));
        QCOMPARE(Row(screen, 3), (QStringList{"4", "AN", " DOLIPRANE SIROP", " Sirop", " 1 dose-poids"}));
        // A drug whose category and presentation match no entry is still listed, with those two
        // cells empty.
        QCOMPARE(Row(screen, 4), (QStringList{"5", "", " ORPHELIN", "", " selon avis"}));
        QCOMPARE(Grid(screen)->RecordNums(), (QList<int>{30, 10, 40, 20, 50}));
        QCOMPARE(Grid(screen)->CurrentRow(), 0);
        // The lists offer every entry in its order, the first one chosen.
        QComboBox* categories = List(screen, "Combo1_0");
        // Four entries: the first entry of the blank database plus the three the fixture adds.
        QCOMPARE(categories->count(), 4);
        QCOMPARE(categories->itemText(1), QStringLiteral("AB  Antibiotiques"));
        QCOMPARE(categories->currentIndex(), 0);
        QCOMPARE(List(screen, "Combo2_1")->itemText(3), QStringLiteral("Injectable"));
    }

    // On an empty catalogue the grid is unavailable and the commands on a drug do nothing.
    void emptyCatalogue() {
        Catalogue f;
        DrugListScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        QCOMPARE(Grid(screen)->RowCount(), 0);
        QVERIFY(!Grid(screen)->isEnabled());
        // Modifier, Supprimer and the print each still take the click with no rows, yet none opens
        // the panel, shows a message or writes a report.
        for (const char* name : {"Image1_1", "Image1_2", "Image1_4"}) QVERIFY(ClickPicture(screen, name));
        QVERIFY(!Editing(screen));
        QVERIFY(f.messages.entries.isEmpty());
        QVERIFY(f.reports.Files().isEmpty());
    }

    // A new drug is numbered after the highest number and placed after the listed drugs.
    void savesANewDrug_data() {
        // With no drugs the new one gets Num 1 and Ordre 1; with the four drugs the highest Num is
        // 40, so it gets 41, and Ordre 5 places it after the four listed.
        QTest::addColumn<bool>("withDrugs");
        QTest::addColumn<int>("num");
        QTest::addColumn<int>("ordre");
        QTest::newRow("empty catalogue") << false << 1 << 1;
        QTest::newRow("four drugs") << true << 41 << 5;
    }
    void savesANewDrug() {
        QFETCH(bool, withDrugs);
        QFETCH(int, num);
        QFETCH(int, ordre);
        Catalogue f;
        if (withDrugs) f.AddFour();
        DrugListScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        QVERIFY(ClickPicture(screen, "Image1_0"));
        QVERIFY(Editing(screen));
        QCOMPARE(screen.findChild<QLabel*>("Label_Titre")->text(), QStringLiteral("Nouveau"));
        // While the panel is open the command buttons and the grid are disabled, so the list
        // cannot change under the edit.
        QVERIFY(!screen.findChild<QWidget*>("Frame_Boutons")->isEnabled());
        QVERIFY(!Grid(screen)->isEnabled());

        // Enter moves from the denomination to the posology, then to the comment.
        QTRY_VERIFY(Box(screen, "Text1_0")->hasFocus());
        // Leading and trailing spaces are typed on purpose: the save stores the trimmed text, as
        // checked below.
        QTest::keyClicks(Box(screen, "Text1_0"), "  Ciprofloxacine 500 ");
        QTest::keyClick(Box(screen, "Text1_0"), Qt::Key_Return);
        QVERIFY(Box(screen, "Text1_1")->hasFocus());
        QTest::keyClicks(Box(screen, "Text1_1"), " 1 cp matin et soir  ");
        QTest::keyClick(Box(screen, "Text1_1"), Qt::Key_Return);
        QVERIFY(screen.findChild<QPlainTextEdit*>("Text1_2")->hasFocus());
        // A comment of spaces only counts as empty and is stored as "*".
        QTest::keyClicks(screen.findChild<QPlainTextEdit*>("Text1_2"), "   ");
        // Index 1 is Antibiotiques (Num 7) and index 3 Injectable (Num 6), the values read back
        // below.
        List(screen, "Combo1_0")->setCurrentIndex(1);
        List(screen, "Combo1_1")->setCurrentIndex(3);
        QVERIFY(ClickPicture(screen, "Image3_0"));

        QVERIFY(!Editing(screen));
        QCOMPARE(f.messages.Informed(), QStringList{"Produit enregistré avec succès"});
        QCOMPARE(f.messages.Last()->icon, Messages::Icon::Information);
        QCOMPARE(f.messages.Last()->title, QStringLiteral("Orvane"));
        QSqlQuery q = f.Db().Exec(
            "SELECT denom, posologie, cat, Presnt, Comment, Ordre FROM Medicaments WHERE Num = ?", {num});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("Ciprofloxacine 500"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("1 cp matin et soir"));
        QCOMPARE(q.value(2).toInt(), 7);
        QCOMPARE(q.value(3).toInt(), 6);
        QCOMPARE(q.value(4).toString(), QStringLiteral("*"));  // an empty comment
        QCOMPARE(q.value(5).toInt(), ordre);
        // The new row is the last of the grid, its index one less than its Ordre, and it becomes
        // the current row.
        const int last = Grid(screen)->RowCount() - 1;
        QCOMPARE(last, ordre - 1);
        QCOMPARE(Grid(screen)->CurrentRow(), last);
        QCOMPARE(Grid(screen)->RecordNum(last), num);
        QCOMPARE(Row(screen, last), (QStringList{QString::number(ordre), "AB", " Ciprofloxacine 500",
                                                 " Injectable", " 1 cp matin et soir"}));
        QVERIFY(Grid(screen)->isEnabled());
    }

    void refusesADrugWithoutDenominationOrPosology_data() {
        QTest::addColumn<QString>("denom");
        QTest::addColumn<QString>("posologie");
        // Blanks count as missing: either field holding only spaces is refused.
        QTest::newRow("no posology") << "ASPIRINE"
                                     << "   ";
        QTest::newRow("no denomination") << " "
                                         << "1 sachet";
    }
    void refusesADrugWithoutDenominationOrPosology() {
        QFETCH(QString, denom);
        QFETCH(QString, posologie);
        Catalogue f;
        DrugListScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        QVERIFY(ClickPicture(screen, "Image1_0"));
        Retype(screen, "Text1_0", denom);
        Retype(screen, "Text1_1", posologie);
        QVERIFY(ClickPicture(screen, "Image3_0"));
        QCOMPARE(f.messages.Informed(), QStringList{"Dénomination et posologie requises"});
        QCOMPARE(f.messages.Last()->icon, Messages::Icon::Error);
        QCOMPARE(f.messages.Last()->title, QStringLiteral("ATTENTION"));
        QVERIFY(Editing(screen));
        // The fixture adds no drugs here, so any row counted would come from the refused save.
        QCOMPARE(f.Db().Scalar("SELECT count(*) FROM Medicaments").toInt(), 0);
        // Cancelling closes the panel without writing.
        QVERIFY(ClickPicture(screen, "Image3_1"));
        QVERIFY(!Editing(screen));
        QCOMPARE(f.Db().Scalar("SELECT count(*) FROM Medicaments").toInt(), 0);
    }

    void modifiesTheCurrentDrug() {
        Catalogue f;
        f.AddFour();
        // A comment of its own, checked to survive a save that changes other fields.
        f.Db().Exec("UPDATE Medicaments SET Comment = ? WHERE Num = 10", {"Allergie : vérifier"});
        // A denomination longer than thirty characters, so that the selection below can be told
        // from selecting all.
        f.Db().Exec("UPDATE Medicaments SET denom = ? WHERE Num = 20",
                    {"DOLIPRANE SIROP NOURRISSONS 2,4 %  125 ML"});
        DrugListScreen screen(f.session);
        QVERIFY(ShowScreen(screen));

        // Entering the denomination selects its first 30 characters.
        DoubleClickRow(Grid(screen), 3, 2);
        QVERIFY(Editing(screen));
        // The first 30 characters end at the comma: "DOLIPRANE" is 9, with the spaces and "SIROP"
        // 16, "NOURRISSONS" brings 28 and "2," makes 30.
        QTRY_COMPARE(Box(screen, "Text1_0")->selectedText(),
                     QStringLiteral("DOLIPRANE SIROP NOURRISSONS 2,"));
        QVERIFY(ClickPicture(screen, "Image3_1"));

        // Row 1 is AMOXICILLINE (Num 10), whose category 7 shows as "AB  Antibiotiques" and
        // presentation 4 as "Comprimés".
        DoubleClickRow(Grid(screen), 1, 2);
        QVERIFY(Editing(screen));
        QCOMPARE(screen.findChild<QLabel*>("Label_Titre")->text(), QStringLiteral("Modifier"));
        QCOMPARE(Box(screen, "Text1_0")->text(), QStringLiteral("AMOXICILLINE 1 G"));
        QCOMPARE(Box(screen, "Text1_1")->text(), QStringLiteral("1 cp matin et soir"));
        QCOMPARE(screen.findChild<QPlainTextEdit*>("Text1_2")->toPlainText(),
                 QStringLiteral("Allergie : vérifier"));
        QCOMPARE(List(screen, "Combo1_0")->currentText(), QStringLiteral("AB  Antibiotiques"));
        QCOMPARE(List(screen, "Combo1_1")->currentText(), QStringLiteral("Comprimés"));

        Retype(screen, "Text1_1", "1 cp 3 fois par jour ");
        // Index 2 of the presentation list is Sirop, stored as Presnt 8.
        List(screen, "Combo1_1")->setCurrentIndex(2);
        QVERIFY(ClickPicture(screen, "Image3_0"));
        QSqlQuery q = f.Db().Exec(
            "SELECT denom, posologie, cat, Presnt, Comment, Ordre FROM Medicaments WHERE Num = 10");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("AMOXICILLINE 1 G"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("1 cp 3 fois par jour"));
        QCOMPARE(q.value(2).toInt(), 7);
        QCOMPARE(q.value(3).toInt(), 8);
        QCOMPARE(q.value(4).toString(), QStringLiteral("Allergie : vérifier"));
        QCOMPARE(q.value(5).toInt(), 5);  // after the listed drugs until "Quitter"
        QCOMPARE(Row(screen, 1),
                 (QStringList{"2", "AB", " AMOXICILLINE 1 G", " Sirop", " 1 cp 3 fois par jour"}));
        QCOMPARE(Grid(screen)->CurrentRow(), 1);
        // A modification updates the record in place; no row is added.
        QCOMPARE(f.Db().Scalar("SELECT count(*) FROM Medicaments").toInt(), 4);

        // Leaving writes the listed order back over the place the save gave.
        QVERIFY(ClickPicture(screen, "Image1_5"));
        QCOMPARE(f.Stored(), (QStringList{"PARACETAMOL 500:1", "AMOXICILLINE 1 G:2", "VITAMINE C:3",
                                          "DOLIPRANE SIROP NOURRISSONS 2,4 %  125 ML:4"}));
    }

    // Two desks on one server: a correction opened before the other desk saved the same drug is
    // refused, and the line shows the other desk's save; the moves not yet written stay.
    void correctionRefusedWhenAnotherDeskSavedTheDrug() {
        // On a single file only one program holds the practice, so the case needs the server.
        if (!TestOnServer()) QSKIP("only a server has another desk: one program holds a practice file");
        Catalogue f;
        f.AddFour();
        DrugListScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        ClickRow(Grid(screen), 0, 2);
        // The move swaps the first two rows in the grid only; nothing is stored until the screen
        // is left.
        QVERIFY(ClickPicture(screen, "Image2_0"));
        QCOMPARE(Listed(screen),
                 (QStringList{"AMOXICILLINE 1 G", "PARACETAMOL 500", "VITAMINE C", "DOLIPRANE SIROP"}));
        // Row 2 is still VITAMINE C (Num 40), untouched by the move above.
        DoubleClickRow(Grid(screen), 2, 2);
        QVERIFY(Editing(screen));
        QCOMPARE(Box(screen, "Text1_0")->text(), QStringLiteral("VITAMINE C"));
        // The other desk's statement is expected to come back with an empty string, meaning it
        // ran.
        QCOMPARE(
            RunOnAnotherDesk(f.folder.Path(),
                             "UPDATE Medicaments SET posologie = '2 par jour', Presnt = 8 WHERE Num = 40"),
            QString());
        Retype(screen, "Text1_1", "3 par jour");
        QVERIFY(ClickPicture(screen, "Image3_0"));
        QCOMPARE(f.messages.Informed(), QStringList{"Ce dossier a été modifié sur un autre poste"});
        QVERIFY(!Editing(screen));
        QSqlQuery q = f.Db().Exec("SELECT posologie, Presnt, Ordre FROM Medicaments WHERE Num = 40");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("2 par jour"));
        QCOMPARE(q.value(1).toInt(), 8);
        // The refused save left Ordre as it was, and row 2 now shows the other desk's Presnt 8 as
        // Sirop.
        QCOMPARE(q.value(2).toInt(), 3);
        QCOMPARE(Row(screen, 2), (QStringList{"3", "VI", " VITAMINE C", " Sirop", " 2 par jour"}));

        // Opened again, the drug shows the other desk's save and takes a correction over it;
        // leaving writes the move made before.
        DoubleClickRow(Grid(screen), 2, 2);
        QCOMPARE(Box(screen, "Text1_1")->text(), QStringLiteral("2 par jour"));
        QCOMPARE(List(screen, "Combo1_1")->currentText(), QStringLiteral("Sirop"));
        Retype(screen, "Text1_1", "3 par jour");
        QVERIFY(ClickPicture(screen, "Image3_0"));
        QCOMPARE(f.messages.Informed().last(), QStringLiteral("Produit enregistré avec succès"));
        QCOMPARE(f.Db().Scalar("SELECT posologie FROM Medicaments WHERE Num = 40").toString(),
                 QStringLiteral("3 par jour"));
        QVERIFY(ClickPicture(screen, "Image1_5"));
        QCOMPARE(f.Stored(), (QStringList{"AMOXICILLINE 1 G:1", "PARACETAMOL 500:2", "VITAMINE C:3",
                                          "DOLIPRANE SIROP:4"}));
    }

    // The comment box shows a drug's own comment and nothing where "*" stands for none, and "*"
    // is stored when it is left empty; a new drug starts without the comment of the drug
    // opened before.
    void commentBox_data() {
        // The comment stored before opening, what the box shows, what is typed after it, and what
        // the save must store.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::newRow("none") << QVariant("*") << ""
                              << "un commentaire"
                              << "un commentaire";
        // A NULL comment shows as empty like "*", and an untouched empty box stores "*".
        QTest::newRow("null") << QVariant() << ""
                              << ""
                              << "*";
        QTest::newRow("own") << QVariant("Allergie : vérifier") << "Allergie : vérifier"
                             << ""
                             << "Allergie : vérifier";
    }
    void commentBox() {
        QFETCH(QVariant, stored);
        QFETCH(QString, shown);
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        Catalogue f;
        // Category and presentation 1 are the blank database's first entries.
        f.AddDrug(1, "A", "a", 1, 1, 1, stored);
        DrugListScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        auto* comment = Child<QPlainTextEdit>(screen, "Text1_2");
        // With one row, Modifier opens that row.
        QVERIFY(ClickPicture(screen, "Image1_1"));
        QCOMPARE(comment->toPlainText(), shown);
        // The typed text is appended to what is shown; "own" types nothing, so the save must keep
        // the text.
        QTest::keyClicks(comment, typed);
        QVERIFY(ClickPicture(screen, "Image3_0"));
        QCOMPARE(f.Db().Scalar("SELECT Comment FROM Medicaments WHERE Num = 1").toString(), saved);

        // The new drug's comment box starts empty though the previous panel showed a comment.
        QVERIFY(ClickPicture(screen, "Image1_0"));
        QVERIFY(comment->toPlainText().isEmpty());
        Retype(screen, "Text1_0", "B");
        Retype(screen, "Text1_1", "b");
        QVERIFY(ClickPicture(screen, "Image3_0"));
        QCOMPARE(f.Db().Scalar("SELECT Comment FROM Medicaments WHERE denom = 'B'").toString(),
                 QStringLiteral("*"));
    }

    void deletesAfterConfirmation() {
        Catalogue f;
        f.AddFour();
        DrugListScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        // Row 2 is VITAMINE C, Num 40.
        ClickRow(Grid(screen), 2, 2);
        // Answers are taken in order: the first question gets "Non", the second "Oui".
        f.messages.answers = {false, true};
        QVERIFY(ClickPicture(screen, "Image1_2"));
        QCOMPARE(f.Db().Scalar("SELECT count(*) FROM Medicaments").toInt(), 4);
        QVERIFY(ClickPicture(screen, "Image1_2"));
        // The question names the row's ordinal, here row 2 shown as 3, with two spaces after "N°".
        QCOMPARE(f.messages.Asked(), (QStringList{"Confirmer supression de la ligne N°  3",
                                                  "Confirmer supression de la ligne N°  3"}));
        QCOMPARE(f.messages.entries.at(0).title, QStringLiteral("Confirmation"));
        QCOMPARE(f.messages.entries.at(0).icon, Messages::Icon::Question);
        QVERIFY(!f.Db().HasRows("SELECT 1 FROM Medicaments WHERE Num = 40"));
        QCOMPARE(f.messages.Informed(), QStringList{"Ligne supprimée avec succès"});
        QCOMPARE(f.messages.Last()->title, QStringLiteral("Information"));
        QCOMPARE(Listed(screen), (QStringList{"PARACETAMOL 500", "AMOXICILLINE 1 G", "DOLIPRANE SIROP"}));
        QCOMPARE(Grid(screen)->RecordNums(), (QList<int>{30, 10, 20}));
        // After a deletion the first row becomes current.
        QCOMPARE(Grid(screen)->CurrentRow(), 0);
    }

    // The highest number is counted by the screen: a number freed at the top is not given
    // again while it stays open, and is after it is opened again.
    void freedTopNumber() {
        Catalogue f;
        // The only drug has Num 3, so the screen opens knowing 3 as the highest.
        f.AddDrug(3, "A", "a", 1, 1, 1);
        {
            DrugListScreen screen(f.session);
            QVERIFY(ShowScreen(screen));
            f.messages.answers = {true};
            QVERIFY(ClickPicture(screen, "Image1_2"));
            QCOMPARE(Grid(screen)->RowCount(), 0);
            QVERIFY(!Grid(screen)->isEnabled());
            QVERIFY(ClickPicture(screen, "Image1_0"));
            Retype(screen, "Text1_0", "B");
            Retype(screen, "Text1_1", "b");
            QVERIFY(ClickPicture(screen, "Image3_0"));
            // The table is empty when B is saved, yet it gets 4 = 3 + 1, from the number the
            // screen counted on opening.
            QCOMPARE(f.Db().Scalar("SELECT Num FROM Medicaments WHERE denom = 'B'").toInt(), 4);
            QVERIFY(Grid(screen)->isEnabled());
            f.messages.answers = {true};
            QVERIFY(ClickPicture(screen, "Image1_2"));
            // B is deleted and the screen left, so the next screen opens on an empty table.
            QVERIFY(ClickPicture(screen, "Image1_5"));
        }
        DrugListScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        QVERIFY(ClickPicture(screen, "Image1_0"));
        Retype(screen, "Text1_0", "C");
        Retype(screen, "Text1_1", "c");
        QVERIFY(ClickPicture(screen, "Image3_0"));
        // Reopened on an empty table, the count starts again and C gets 1.
        QCOMPARE(f.Db().Scalar("SELECT Num FROM Medicaments WHERE denom = 'C'").toInt(), 1);
    }

    // A drug removed behind the screen's back is reported, never recreated.
    void drugGoneMeanwhile() {
        Catalogue f;
        f.AddFour();
        DrugListScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        ClickRow(Grid(screen), 1, 2);
        // Deleted after the screen loaded, so the grid still lists Num 10 at row 1.
        f.Db().Exec("DELETE FROM Medicaments WHERE Num = 10");
        QVERIFY(ClickPicture(screen, "Image1_1"));
        QVERIFY(!Editing(screen));
        QCOMPARE(f.messages.Informed(), QStringList{"Produit introuvable"});
        QCOMPARE(f.messages.Last()->title, QStringLiteral("ATTENTION"));
        QCOMPARE(f.messages.Last()->icon, Messages::Icon::Error);
        f.messages.answers = {true};
        QVERIFY(ClickPicture(screen, "Image1_2"));
        QCOMPARE(f.messages.Informed().last(), QStringLiteral("Enregistrement introuvable"));
        QCOMPARE(f.messages.Last()->icon, Messages::Icon::Error);
        // The confirmed deletion of a missing record removes nothing else: three drugs remain.
        QCOMPARE(f.Db().Scalar("SELECT count(*) FROM Medicaments").toInt(), 3);

        // Gone while being modified: the save writes nothing.
        ClickRow(Grid(screen), 2, 2);
        QVERIFY(ClickPicture(screen, "Image1_1"));
        f.Db().Exec("DELETE FROM Medicaments WHERE Num = 40");
        QVERIFY(ClickPicture(screen, "Image3_0"));
        QCOMPARE(f.messages.Informed().last(), QStringLiteral("Produit introuvable"));
        // Only the deletion made behind the screen shows; the save recreated nothing.
        QCOMPARE(f.Db().Scalar("SELECT count(*) FROM Medicaments").toInt(), 2);
    }

    void filters_data() {
        QTest::addColumn<QString>("typed");
        // Indexes in the filter's category and presentation lists, where 0 is the first entry, and
        // whether the manual order option is chosen instead of the name order.
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("presentation");
        QTest::addColumn<bool>("manual");
        QTest::addColumn<QStringList>("listed");
        const QStringList all{"%ALCOOL 70", "AMOXICILLINE 1 G", "DOLIPRANE SIROP", "L'ARGILE",
                              "LARGACTIL",  "L_ARGILE B",       "PARACETAMOL 500", "VITAMINE C"};
        // By name, through the FRENCH collation. The server's ICU collation puts "_" before "'"
        // where the program's own comparison on SQLite takes the code points: a known
        // difference between the two engines.
        const QStringList onServer{"%ALCOOL 70", "AMOXICILLINE 1 G", "DOLIPRANE SIROP", "L_ARGILE B",
                                   "L'ARGILE",   "LARGACTIL",        "PARACETAMOL 500", "VITAMINE C"};
        QTest::newRow("first entries: every drug")
            << "" << 0 << 0 << false << (TestOnServer() ? onServer : all);
        // The manual order is Ordre: the four drugs of AddFour at 1..4, then the added drugs at
        // 5..8 as inserted.
        QTest::newRow("manual order")
            << "" << 0 << 0 << true
            << QStringList{"PARACETAMOL 500", "AMOXICILLINE 1 G", "VITAMINE C", "DOLIPRANE SIROP",
                           "LARGACTIL",       "L'ARGILE",         "%ALCOOL 70", "L_ARGILE B"};
        // The typed text is trimmed, matched without case and only at the beginning of the name.
        QTest::newRow("beginning, any case")
            << " amox " << 0 << 0 << false << QStringList{"AMOXICILLINE 1 G"};
        // Index 2 is Antalgiques (Num 5): PARACETAMOL and DOLIPRANE, sorted by name.
        QTest::newRow("category") << "" << 2 << 0 << false
                                  << QStringList{"DOLIPRANE SIROP", "PARACETAMOL 500"};
        // Presentation index 2 is Sirop, which only DOLIPRANE has among the analgesics.
        QTest::newRow("category and presentation") << "" << 2 << 2 << false << QStringList{"DOLIPRANE SIROP"};
        QTest::newRow("all three") << "PARA" << 2 << 1 << true << QStringList{"PARACETAMOL 500"};
        QTest::newRow("quote") << "L'" << 0 << 0 << false << QStringList{"L'ARGILE"};
        // "%" and "_" are matched as themselves: "L_" does not also find "L'ARGILE" or
        // "LARGACTIL".
        QTest::newRow("percent is a character") << "%" << 0 << 0 << false << QStringList{"%ALCOOL 70"};
        QTest::newRow("underscore is a character") << "L_" << 0 << 0 << false << QStringList{"L_ARGILE B"};
    }
    void filters() {
        QFETCH(QString, typed);
        QFETCH(int, category);
        QFETCH(int, presentation);
        QFETCH(bool, manual);
        QFETCH(QStringList, listed);
        Catalogue f;
        f.AddFour();
        // The extra drugs have category and presentation 1 and Ordre 5..8, after AddFour's.
        f.AddDrug(60, "LARGACTIL", "x", 1, 1, 5);
        f.AddDrug(70, "L'ARGILE", "x", 1, 1, 6);
        f.AddDrug(80, "%ALCOOL 70", "x", 1, 1, 7);
        f.AddDrug(90, "L_ARGILE B", "x", 1, 1, 8);
        DrugListScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        QVERIFY(ClickPicture(screen, "Image1_3"));
        QVERIFY(Filtering(screen));
        QCOMPARE(screen.findChild<QLabel*>("Label_Filtre")->text(), QStringLiteral("Filtrer sur . . ."));
        // The name order option is chosen when the panel opens.
        QVERIFY(screen.findChild<QRadioButton*>("Option1_0")->isChecked());
        QTest::keyClicks(Box(screen, "Text2_0"), typed);
        List(screen, "Combo2_0")->setCurrentIndex(category);
        List(screen, "Combo2_1")->setCurrentIndex(presentation);
        if (manual) {
            auto* option = screen.findChild<QRadioButton*>("Option1_1");
            // The click lands near the left edge, on the indicator, so the option toggles.
            QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
            QVERIFY(option->isChecked());
        }
        // Image5_0 applies the criteria and closes the panel; the first row of the result becomes
        // current.
        QVERIFY(ClickPicture(screen, "Image5_0"));
        QVERIFY(f.messages.entries.isEmpty());
        QVERIFY(!Filtering(screen));
        QCOMPARE(Listed(screen), listed);
        QCOMPARE(Grid(screen)->CurrentRow(), 0);

        // The filter stays in force: a second one keeps the lists' choices, with the box emptied.
        QVERIFY(ClickPicture(screen, "Image1_3"));
        QVERIFY(Box(screen, "Text2_0")->text().isEmpty());
        QCOMPARE(List(screen, "Combo2_0")->currentIndex(), category);
        // Image5_1 leaves the panel without applying it, so the earlier result stays listed.
        QVERIFY(ClickPicture(screen, "Image5_1"));
        QCOMPARE(Listed(screen), listed);
    }

    void filterThatFindsNothing() {
        Catalogue f;
        f.AddFour();
        DrugListScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        QVERIFY(ClickPicture(screen, "Image1_3"));
        // A text with a quote and SQL words is searched for as plain text and matches no name.
        QTest::keyClicks(Box(screen, "Text2_0"), "ZZ' OR 1=1 --");
        QVERIFY(ClickPicture(screen, "Image5_0"));
        QCOMPARE(f.messages.Informed(), QStringList{"Aucun produit rencontré selon ces critères ! ! ! "});
        QCOMPARE(f.messages.Last()->title, QStringLiteral("ATTENTION"));
        QCOMPARE(f.messages.Last()->icon, Messages::Icon::Error);
        // The panel stays open and the grid keeps its last list.
        QVERIFY(Filtering(screen));
        QCOMPARE(Listed(screen),
                 (QStringList{"PARACETAMOL 500", "AMOXICILLINE 1 G", "VITAMINE C", "DOLIPRANE SIROP"}));
        // Escape closes only the filter panel, not the screen.
        QTest::keyClick(Box(screen, "Text2_0"), Qt::Key_Escape);
        QVERIFY(!Filtering(screen));
        QVERIFY(screen.isVisible());
    }

    // Moves change only the grid; "Quitter" writes Ordre 1..n, and nothing when nothing changed.
    void movesAreWrittenOnLeaving_data() {
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("arrow");  // Image2_0 down, Image2_1 up
        QTest::addColumn<bool>("byEscape");
        QTest::addColumn<QStringList>("order");
        // Expected current row after the move and the number of beeps the move gives.
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("beeps");
        const QStringList same{"PARACETAMOL 500", "AMOXICILLINE 1 G", "VITAMINE C", "DOLIPRANE SIROP"};
        // PARACETAMOL and AMOXICILLINE swap; the selection follows the moved drug to row 1.
        QTest::newRow("first down") << 0 << "Image2_0" << false
                                    << QStringList{"AMOXICILLINE 1 G", "PARACETAMOL 500", "VITAMINE C",
                                                   "DOLIPRANE SIROP"}
                                    << 1 << 0;
        QTest::newRow("last up, left by Escape")
            << 3 << "Image2_1" << true
            << QStringList{"PARACETAMOL 500", "AMOXICILLINE 1 G", "DOLIPRANE SIROP", "VITAMINE C"} << 2 << 0;
        // A move past either end does not happen and beeps once.
        QTest::newRow("first up") << 0 << "Image2_1" << false << same << 0 << 1;
        QTest::newRow("last down") << 3 << "Image2_0" << false << same << 3 << 1;
    }
    void movesAreWrittenOnLeaving() {
        QFETCH(int, selected);
        QFETCH(QString, arrow);
        QFETCH(bool, byEscape);
        QFETCH(QStringList, order);
        QFETCH(int, current);
        QFETCH(int, beeps);
        Catalogue f;
        f.AddFour();
        // The database's change count before the screen opens, to prove the moves write nothing
        // until leaving.
        const int before = f.Changes();
        DrugListScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        ClickRow(Grid(screen), selected, 2);
        QVERIFY(ClickPicture(screen, arrow));
        QCOMPARE(Listed(screen), order);
        QCOMPARE(Grid(screen)->CurrentRow(), current);
        QCOMPARE(f.messages.Beeps(), beeps);
        // The ordinal column is not moved with the row: the current row still reads its own
        // position plus one.
        QCOMPARE(Grid(screen)->CellText(current, 0), QString::number(current + 1));
        QCOMPARE(f.Changes(), before);

        if (byEscape)
            QTest::keyClick(Grid(screen), Qt::Key_Escape);
        else
            QVERIFY(ClickPicture(screen, "Image1_5"));
        QVERIFY(!screen.isVisible());
        QStringList expected;
        for (int i = 0; i < order.size(); ++i) expected << QStringLiteral("%1:%2").arg(order[i]).arg(i + 1);
        QCOMPARE(f.Stored(), expected);
        // When nothing moved, leaving writes nothing: the stored 1..4 from AddFour is already the
        // expected order.
        if (beeps > 0) QCOMPARE(f.Changes(), before);
    }

    void singleDrugDoesNotMove() {
        Catalogue f;
        // Ordre 7 is not 1, so a rewrite on leaving would show.
        f.AddDrug(1, "A", "a", 1, 1, 7);
        DrugListScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        QVERIFY(ClickPicture(screen, "Image2_0"));
        QVERIFY(ClickPicture(screen, "Image2_1"));
        QCOMPARE(f.messages.Beeps(), 2);
        QVERIFY(ClickPicture(screen, "Image1_5"));
        // Both moves beep and nothing moved, so leaving keeps Ordre 7 rather than renumbering to
        // 1.
        QCOMPARE(f.Stored(), QStringList{"A:7"});
    }

    // Under a filter, leaving after a move or a save numbers the whole catalogue 1..n: the
    // listed drugs fill the places they held, in the list's order, a new drug goes last and
    // the drugs not listed keep their places.
    void orderUnderAFilter_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("stored");
        // Listed under the filter: PARACETAMOL (1), DOLIPRANE (4), ASPIRINE (5). Moving ASPIRINE
        // up gives PARACETAMOL, ASPIRINE, DOLIPRANE, which fill places 1, 4 and 5, while
        // AMOXICILLINE and VITAMINE C keep 2 and 3.
        QTest::newRow("move") << "move"
                              << QStringList{"PARACETAMOL 500:1", "AMOXICILLINE 1 G:2", "VITAMINE C:3",
                                             "ASPIRINE:4", "DOLIPRANE SIROP:5"};
        // The save gives DOLIPRANE a place after the others, yet leaving writes the listed order
        // back into the places held, so nothing changes.
        QTest::newRow("save") << "save"
                              << QStringList{"PARACETAMOL 500:1", "AMOXICILLINE 1 G:2", "VITAMINE C:3",
                                             "DOLIPRANE SIROP:4", "ASPIRINE:5"};
        QTest::newRow("new drug") << "new"
                                  << QStringList{"PARACETAMOL 500:1", "AMOXICILLINE 1 G:2", "VITAMINE C:3",
                                                 "DOLIPRANE SIROP:4", "ASPIRINE:5",         "ZINC:6"};
        // Deleting DOLIPRANE leaves PARACETAMOL, AMOXICILLINE, VITAMINE C, ASPIRINE; the listed
        // two hold the first and fourth places, and the moved list ASPIRINE, PARACETAMOL fills
        // them in that order.
        QTest::newRow("deletion, then move")
            << "delete"
            << QStringList{"ASPIRINE:1", "AMOXICILLINE 1 G:2", "VITAMINE C:3", "PARACETAMOL 500:4"};
    }
    void orderUnderAFilter() {
        QFETCH(QString, action);
        QFETCH(QStringList, stored);
        Catalogue f;
        f.AddFour();
        f.AddDrug(50, "ASPIRINE", "1 sachet", 5, 4, 5);
        DrugListScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        // The analgesics, in the manual order.
        QVERIFY(ClickPicture(screen, "Image1_3"));
        // Index 2 is Antalgiques (Num 5), the category of PARACETAMOL, DOLIPRANE and ASPIRINE.
        List(screen, "Combo2_0")->setCurrentIndex(2);
        Child<QRadioButton>(screen, "Option1_1")->setChecked(true);
        QVERIFY(ClickPicture(screen, "Image5_0"));
        QCOMPARE(Listed(screen), (QStringList{"PARACETAMOL 500", "DOLIPRANE SIROP", "ASPIRINE"}));
        if (action == "move") {
            ClickRow(Grid(screen), 2, 2);
            QVERIFY(ClickPicture(screen, "Image2_1"));
        } else if (action == "save") {
            // Row 1 is DOLIPRANE; it is saved unchanged.
            DoubleClickRow(Grid(screen), 1, 2);
            QVERIFY(ClickPicture(screen, "Image3_0"));
        } else if (action == "new") {
            QVERIFY(ClickPicture(screen, "Image1_0"));
            Retype(screen, "Text1_0", "ZINC");
            Retype(screen, "Text1_1", "1 gélule");
            QVERIFY(ClickPicture(screen, "Image3_0"));
        } else {
            f.messages.answers = {true};
            ClickRow(Grid(screen), 1, 2);
            QVERIFY(ClickPicture(screen, "Image1_2"));
            // After the deletion row 1 is ASPIRINE, moved up above PARACETAMOL.
            ClickRow(Grid(screen), 1, 2);
            QVERIFY(ClickPicture(screen, "Image2_1"));
        }
        QVERIFY(ClickPicture(screen, "Image1_5"));
        QCOMPARE(f.Stored(), stored);
    }

    // The print lists the drugs of the grid in its order, with the short practice header.
    void printsTheListedDrugs() {
        Catalogue f;
        f.AddFour();
        // A leftover Prov row, which the print must replace.
        f.Db().Exec("INSERT INTO Prov (Num, diag) VALUES (999, 'ancien')");
        DrugListScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        // Row 3 is DOLIPRANE, moved up twice to row 1.
        ClickRow(Grid(screen), 3, 2);
        QVERIFY(ClickPicture(screen, "Image2_1"));
        QVERIFY(ClickPicture(screen, "Image2_1"));  // DOLIPRANE second
        QVERIFY(ClickPicture(screen, "Image1_4"));
        QVERIFY2(f.messages.entries.isEmpty(), qPrintable(f.messages.Informed().join('\n')));
        QCOMPARE(f.reports.Files().size(), 1);

        QList<int> prov;
        QSqlQuery q = f.Db().Exec("SELECT Num FROM Prov ORDER BY rang");
        while (q.next()) prov << q.value(0).toInt();
        // Prov holds the listed record numbers ranked in grid order, and the leftover 999 is gone.
        QCOMPARE(prov, (QList<int>{30, 20, 10, 40}));
        // Textes ch1..ch3 receive the practice's three identity lines, trimmed.
        for (int k = 1; k <= 3; ++k)
            QCOMPARE(f.Db().Scalar(QStringLiteral("SELECT ch%1 FROM Textes").arg(k)).toString(),
                     f.session.PracticeIdentity(k).trimmed());

        const QString text = PdfText(f.reports.Files().last());
        // The first identity line must not be empty, or the ordered search below would match it
        // anywhere.
        QVERIFY(!f.session.PracticeIdentity(1).trimmed().isEmpty());
        const QStringList inOrder{f.session.PracticeIdentity(1).trimmed(),
                                  f.session.PracticeIdentity(2).trimmed(),
                                  "LISTE DES MÉDICAMENTS",
                                  "Catégorie",
                                  "PARACETAMOL 500",
                                  "DOLIPRANE SIROP",
                                  "AMOXICILLINE 1 G",
                                  "VITAMINE C"};
        // Each piece is searched from just after the previous one, so the text must hold them in
        // this order.
        qsizetype at = 0;
        for (const QString& piece : inOrder) {
            const qsizetype found = text.indexOf(piece, at);
            QVERIFY2(found >= 0, qPrintable(piece + "\n" + text));
            at = found + piece.size();
        }
        for (const QString& piece :
             QStringList{"Antalgiques", "Antibiotiques", "Vitamines", "Comprimés", "Sirop", "Injectable",
                         "1 cp 3 fois par jour", "1 dose-poids", "4 médicament(s)", "Page 1 / 1"})
            QVERIFY2(text.contains(piece), qPrintable(piece + "\n" + text));
        QVERIFY(text.contains(f.session.PracticeIdentity(3).trimmed()));
        QVERIFY(PdfPageSize(f.reports.Files().last()).contains(QStringLiteral("(A4)")));
        // Leaving after the print still writes the moved order.
        QVERIFY(ClickPicture(screen, "Image1_5"));
        // DOLIPRANE's move to row 1 is stored as Ordre 2.
        QCOMPARE(f.Db().Scalar("SELECT Ordre FROM Medicaments WHERE Num = 20").toInt(), 2);
    }

    void printsOnlyTheFilteredDrugs() {
        Catalogue f;
        f.AddFour();
        DrugListScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        QVERIFY(ClickPicture(screen, "Image1_3"));
        // Index 1 of the filter's presentation list is Comprimés (Num 4): AMOXICILLINE and
        // PARACETAMOL, by name.
        List(screen, "Combo2_1")->setCurrentIndex(1);  // Comprimés
        QVERIFY(ClickPicture(screen, "Image5_0"));
        QVERIFY(ClickPicture(screen, "Image1_4"));
        QCOMPARE(f.reports.Files().size(), 1);
        const QString text = PdfText(f.reports.Files().last());
        QVERIFY(text.indexOf("AMOXICILLINE") >= 0 &&
                text.indexOf("AMOXICILLINE") < text.indexOf("PARACETAMOL"));
        QVERIFY(!text.contains("VITAMINE"));
        QVERIFY(!text.contains("DOLIPRANE"));
        QVERIFY(text.contains("2 médicament(s)"));
    }

    void printRefusedWithoutTemplate() {
        // An empty list of extra files leaves the template out of the practice folder.
        Catalogue f(QStringList{});
        f.AddFour();
        f.Db().Exec("INSERT INTO Prov (Num, diag) VALUES (999, 'ancien')");
        QVERIFY(!QFile::exists(f.folder.File(kTemplate)));
        DrugListScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        QVERIFY(ClickPicture(screen, "Image1_4"));
        QCOMPARE(f.messages.Informed(), QStringList{"Fichier 'List_M.RPT' absent"});
        QCOMPARE(f.messages.Last()->icon, Messages::Icon::Error);
        QCOMPARE(f.messages.Last()->title, QStringLiteral("Orvane"));
        QVERIFY(f.reports.Files().isEmpty());
        QStringList prov;
        for (QSqlQuery q = f.Db().Exec("SELECT Num FROM Prov ORDER BY Num"); q.next();)
            prov << q.value(0).toString();
        // The refusal comes before Prov is touched: the leftover row is still its only row.
        QCOMPARE(prov, QStringList{"999"});
    }

    // The category and presentation screens refill the lists on return; every list keeps the
    // entry chosen in it (the first when that entry is gone), and the drug being modified stays
    // the one written.
    void categoryScreenFromTheEditPanel() {
        Catalogue f;
        f.AddFour();
        int openings = 0;
        // Stands in for the categories screen: its first opening adds Dermatologie (Num 11, Ordre
        // 5), later openings delete it; it returns 0.
        f.navigator.outcomes[screens::kCategories] = [&] {
            if (++openings == 1)
                f.Db().Exec(
                    "INSERT INTO Categories (Num, Denom_abr, denom, Ordre) "
                    "VALUES (11, 'DE', 'Dermatologie', 5)");
            else
                f.Db().Exec("DELETE FROM Categories WHERE Num = 11");
            return 0;
        };
        DrugListScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        // The filter's category is set before editing, to check that refilling keeps this list's
        // choice too.
        List(screen, "Combo2_0")->setCurrentIndex(1);  // the filter's category
        // Row 2 is VITAMINE C, Num 40, category Vitamines and presentation Injectable.
        ClickRow(Grid(screen), 2, 2);
        QVERIFY(ClickPicture(screen, "Image1_1"));
        QCOMPARE(List(screen, "Combo1_0")->currentText(), QStringLiteral("VI  Vitamines"));
        QCOMPARE(List(screen, "Combo1_1")->currentText(), QStringLiteral("Injectable"));
        QVERIFY(ClickPicture(screen, "Image4_0"));
        QCOMPARE(f.navigator.Screens(), QStringList{screens::kCategories});
        // The new category is listed fifth, at index 4, in both lists.
        QCOMPARE(List(screen, "Combo1_0")->count(), 5);
        QCOMPARE(List(screen, "Combo2_0")->itemText(4), QStringLiteral("DE  Dermatologie"));
        QCOMPARE(List(screen, "Combo1_0")->currentText(), QStringLiteral("VI  Vitamines"));
        QCOMPARE(List(screen, "Combo2_0")->currentText(), QStringLiteral("AB  Antibiotiques"));
        QVERIFY(Editing(screen));
        List(screen, "Combo1_0")->setCurrentIndex(4);
        // No outcome is set for the presentations screen; returning from it still refills and
        // keeps the choices.
        QVERIFY(ClickPicture(screen, "Image4_1"));
        QCOMPARE(f.navigator.Screens(), (QStringList{screens::kCategories, screens::kPresentations}));
        QCOMPARE(List(screen, "Combo1_0")->currentText(), QStringLiteral("DE  Dermatologie"));
        QCOMPARE(List(screen, "Combo1_1")->currentText(), QStringLiteral("Injectable"));
        QVERIFY(ClickPicture(screen, "Image3_0"));
        // The save writes the category chosen after the refill, Dermatologie's Num 11, to the drug
        // being modified.
        QCOMPARE(f.Db().Scalar("SELECT cat FROM Medicaments WHERE Num = 40").toInt(), 11);
        QCOMPARE(f.Db().Scalar("SELECT Presnt FROM Medicaments WHERE Num = 40").toInt(), 6);
        QCOMPARE(Row(screen, 2).mid(1, 3), (QStringList{"DE", " VITAMINE C", " Injectable"}));

        // The chosen category gone meanwhile, its list goes back to the first entry.
        QVERIFY(ClickPicture(screen, "Image1_1"));
        QCOMPARE(List(screen, "Combo1_0")->currentText(), QStringLiteral("DE  Dermatologie"));
        QVERIFY(ClickPicture(screen, "Image4_0"));
        QCOMPARE(List(screen, "Combo1_0")->count(), 4);
        // The second opening deleted Num 11, so the list is back to four entries with the first
        // chosen.
        QCOMPARE(List(screen, "Combo1_0")->currentIndex(), 0);
        QCOMPARE(List(screen, "Combo1_1")->currentText(), QStringLiteral("Injectable"));
    }

    void listScreensNotYetAvailable() {
        Catalogue f;
        // Only the diagnoses screen is available, so neither list screen can be opened.
        f.navigator.available = {screens::kDiagnoses};
        DrugListScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        QVERIFY(ClickPicture(screen, "Image1_0"));
        for (const char* name : {"Image4_0", "Image4_1"}) {
            QVERIFY(!screen.findChild<PictureButton*>(name)->isEnabled());
            // A click on a disabled button is taken but opens nothing.
            QVERIFY(ClickPicture(screen, name));
        }
        QVERIFY(f.navigator.openings.isEmpty());
    }

    // A large catalogue opens whole and is renumbered on leaving.
    void fiveThousandDrugs() {
        Catalogue f;
        {
            // One transaction around the 5000 inserts.
            Transaction transaction(f.Db());
            for (int i = 1; i <= 5000; ++i)
                f.AddDrug(i, QStringLiteral("PRODUIT %1").arg(5001 - i, 4, 10, QChar(u'0')), "1 cp", 7, 4, i);
            transaction.Commit();
        }
        DrugListScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        QCOMPARE(Grid(screen)->RowCount(), 5000);
        // The last row is Num 5000, named 5001 - 5000 = 1.
        QCOMPARE(Grid(screen)->CellText(4999, 2), QStringLiteral("PRODUIT 0001"));
        // The first row is current on opening, so this swaps Num 1 and Num 2.
        QVERIFY(ClickPicture(screen, "Image2_0"));  // first line down
        QVERIFY(ClickPicture(screen, "Image1_5"));
        QCOMPARE(f.Db().Scalar("SELECT Ordre FROM Medicaments WHERE Num = 1").toInt(), 2);
        QCOMPARE(f.Db().Scalar("SELECT Ordre FROM Medicaments WHERE Num = 2").toInt(), 1);
        // Only the two swapped drugs changed place; the other 4998 keep Ordre = Num.
        QCOMPARE(f.Db().Scalar("SELECT count(*) FROM Medicaments WHERE Ordre = Num").toInt(), 4998);
    }

    // A list of several pages in an order that is not the numbers' (by name here): each row far
    // down shows its own drug, and "Modifier" on it opens that drug.
    void rowsFarDownShowTheirOwnDrug() {
        Catalogue f;
        {
            Transaction transaction(f.Db());
            for (int i = 1; i <= 450; ++i)
                f.AddDrug(i, QStringLiteral("PRODUIT %1").arg(451 - i, 3, 10, QChar(u'0')),
                          QStringLiteral("%1 fois").arg(i), i % 2 ? 5 : 7, 4, i);
            transaction.Commit();
        }
        DrugListScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        QVERIFY(ClickPicture(screen, "Image1_3"));
        // No criteria and the name order: the grid lists PRODUIT 001 to 450.
        QVERIFY(ClickPicture(screen, "Image5_0"));  // every drug, by name
        QCOMPARE(Grid(screen)->RowCount(), 450);
        // Row 430 is PRODUIT 431, drug i = 451 - 431 = 20, even, so AB and "20 fois"; row 3 is
        // PRODUIT 004, i = 447, odd, so AN and "447 fois".
        QCOMPARE(Row(screen, 430), (QStringList{"431", "AB", " PRODUIT 431", " Comprimés", " 20 fois"}));
        QCOMPARE(Row(screen, 3), (QStringList{"4", "AN", " PRODUIT 004", " Comprimés", " 447 fois"}));
        Grid(screen)->SetCurrentRow(430);
        QVERIFY(ClickPicture(screen, "Image1_1"));
        QCOMPARE(Box(screen, "Text1_0")->text(), QStringLiteral("PRODUIT 431"));
        QCOMPARE(Box(screen, "Text1_1")->text(), QStringLiteral("20 fois"));
    }
};

// Registers the test class; the moc include that follows is needed because the Q_OBJECT class is
// declared in this .cpp.
ORVANE_TEST(DrugListTest)
#include "drug_list_test.moc"
