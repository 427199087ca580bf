/*
 * Drives the patient list screen through its picture buttons, radio options and grid on a practice
 * fixture, then checks the grid, the session, the selection formula, printed reports, corrections
 * and deletions. Each test builds a fresh PatientList, seeds rows with AddPatients or
 * InsertPatient and opens the screen. The fixture's recorders (messages, reports, navigator) show
 * what the screen sent out, and scripted message answers stand in for the user. Filters always
 * pass through ApplyFilter, which opens the filter panel, checks one option in each of the three
 * groups and confirms. One test checks that every filter's key query is read from a covering index
 * on both database engines.
 */
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include "common/ui/overlay_panel.h"
#include "patients/patient_list_store.h"
#include "patients/ui/patient_list_screen.h"
#include "pdf_text.h"
#include "refused_writes.h"
#include "registry_test_support.h"
#include "shell_fixture.h"
#include "test_registry.h"

using namespace orvane;
using namespace orvane::test;

namespace {

// Fixture whose practice is created with the SCM_List.RPT print template among its files;
// printWithoutTemplate deletes that file to reach the missing-template message.
struct PatientList : PracticeFixture {
    PatientList() : PracticeFixture({QStringLiteral("SCM_List.RPT")}) {}

    // Five patients: three current files, two archived; card numbers that sort differently
    // as numbers and as texts; a name with an accent.
    void AddPatients() {
        // After the names come sexe (0 is shown as M, 1 as F), birth date, town and Flag_H (1 is
        // archived); the returned Num is kept for the later checks.
        martin = InsertPatient(Db(), "10", "MARTIN", "Paul", 0, "1980-03-14", "Oran");
        durand = InsertPatient(Db(), "9", "DURAND", "Anne", 1, {}, {}, 1);
        petit = InsertPatient(Db(), "A7", "PETIT", "Léa", 1, "2001-11-02", "Blida");
        bernard = InsertPatient(Db(), "100", "BERNARD", "Luc", 0, "1975-06-01", {}, 1);
        elie = InsertPatient(Db(), "2", "ÉLIE", "Marc", 0, "1990-01-01", "Alger");
    }
    std::unique_ptr<PatientListScreen> Open() { return OpenScreen<PatientListScreen>(session); }
    // Radio buttons are named group_option, so group "Option3" with option 1 checks "Option3_1".
    void Choose(QWidget& screen, const QString& group, int option) {
        Child<QRadioButton>(screen, QStringLiteral("%1_%2").arg(group).arg(option))->setChecked(true);
    }
    // Image1_3 opens the filter panel and Image4_0 confirms it. A failing QVERIFY here returns
    // from this helper only, but QTest has already marked the test as failed.
    void ApplyFilter(PatientListScreen& screen, int sex, int archive, int order) {
        QVERIFY(ClickPicture(screen, QStringLiteral("Image1_3")));
        Choose(screen, QStringLiteral("Option1"), sex);
        Choose(screen, QStringLiteral("Option2"), archive);
        Choose(screen, QStringLiteral("Option3"), order);
        QVERIFY(ClickPicture(screen, QStringLiteral("Image4_0")));
    }
    // The table name is pasted into the SQL and the patient is bound as a parameter, so only fixed
    // table names may be passed.
    int Count(const QString& table, int patient) {
        return Db()
            .Scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE Num_patient = ?").arg(table), {patient})
            .toInt();
    }
    // Two consultations, a document, an archived prescription and a memo for `patient`.
    void AddHistory(int patient, int first) {
        // Each call numbers its rows from `first`, so two patients need different starts (the
        // deletion test uses 1 and 10). The deletion tests expect two Ordonnances rows, one Exams
        // row, one Arch_Ordonce row and one Memos row per call.
        AddConsultationRow(Db(), first, patient, "2024-01-05", "Visite");
        AddConsultationRow(Db(), first + 1, patient, "2024-02-05", "Contrôle");
        AddAnalysesRow(Db(), first, patient, "2024-01-06", "Bilan");
        AddPrescriptionRow(Db(), first, patient, "2024-01-05", 2);
        Db().Exec("INSERT INTO Memos (Num, Num_patient, Date, Mesure1) VALUES (?, ?, '2024-01-05', '12')",
                  {first, patient});
    }

    // These stay 0 until AddPatients runs; tests that insert their own rows do not use them.
    int martin = 0, durand = 0, petit = 0, bernard = 0, elie = 0;
};

bool PanelShown(const QWidget& screen, const QString& name) {
    return Child<OverlayPanel>(screen, name)->isVisible();
}

}  // namespace

class PatientListTest : public QObject {
    Q_OBJECT

private slots:
    // Every filter reads its order from an index that also gives the patients' numbers: no
    // sort and no visit of the table, on a practice of any size, on both engines. The server
    // is asked for its plan with the other ways turned off, so that its few test rows do not
    // make it prefer them.
    void everyFilterReadsItsOrderFromAnIndex() {
        PatientList f;
        f.AddPatients();
        Database& db = f.Db();
        // PostgreSQL's enable_indexscan does not cover index-only scans. With every other path
        // turned off, an "Index Only Scan" can still appear when a covering index exists.
        if (db.OnServer())
            db.Control(
                "SET enable_seqscan = off; SET enable_sort = off; SET enable_bitmapscan = off; "
                "SET enable_indexscan = off");
        using F = PatientListFilter;
        // All 27 combinations of the three option groups are checked.
        for (F::Order order : {F::Order::Alphabetical, F::Order::Card, F::Order::Age})
            for (F::Sex sex : {F::Sex::Any, F::Sex::Male, F::Sex::Female})
                for (F::Archive archive : {F::Archive::Any, F::Archive::Current, F::Archive::Archived}) {
                    F filter;
                    filter.order = order;
                    filter.sex = sex;
                    filter.archive = archive;
                    // The values are the filter's own codes; a server cannot prepare an EXPLAIN.
                    PatientListStore::Statement statement = PatientListStore(db).KeysStatement(filter);
                    // Each '?' is replaced in turn by the next value's integer text. This relies
                    // on the SQL having no other '?' before its placeholders.
                    for (const QVariant& value : statement.values)
                        statement.sql.replace(statement.sql.indexOf(u'?'), 1, QString::number(value.toInt()));
                    QSqlQuery q(db.Sql());
                    QVERIFY2(q.exec((db.OnServer() ? "EXPLAIN " : "EXPLAIN QUERY PLAN ") + statement.sql),
                             qPrintable(statement.sql));
                    QStringList plan;
                    while (q.next()) plan << q.value(db.OnServer() ? 0 : 3).toString();
                    const QString steps = plan.join(" | ");
                    // A "Sort" node on the server, or "TEMP B-TREE" in SQLite, means the rows were
                    // sorted after being read, so it fails the check even when an index is used.
                    const bool read =
                        db.OnServer() ? steps.contains("Index Only Scan") && !steps.contains("Sort")
                                      : steps.contains("COVERING INDEX") && !steps.contains("TEMP B-TREE");
                    QVERIFY2(read, qPrintable(statement.sql + "\n" + steps));
                }
    }

    void opensOnTheCurrentFilesByName() {
        PatientList f;
        f.AddPatients();
        // Phone and diagnosis are filled so that their columns can be checked in the shown row.
        f.Db().Exec("UPDATE Patients SET tel = '0555', diagno = 'Asthme' WHERE Num = ?", {f.martin});
        auto screen = f.Open();
        RecordGrid* grid = Grid(*screen);
        QCOMPARE(screen->objectName(), QStringLiteral("j_Client"));
        // The list opens on current files only (Flag_H 0) by name, so the archived DURAND and
        // BERNARD are left out.
        QCOMPARE(Column(grid, 1), (QStringList{"ÉLIE", "MARTIN", "PETIT"}));
        // Column 0 is the 1-based row position. Text cells carry a leading space, sexe 0 is shown
        // as "M", dates are shown as dd/MM/yyyy, and the card (column 8) has no space. The last
        // column is empty for a current file.
        QCOMPARE(ShownRow(grid, 1), (QStringList{"2", " MARTIN", " Paul", "M", "14/03/1980", " 0555", " Oran",
                                                 " Asthme", "10", ""}));
        QCOMPARE(grid->CurrentRow(), 0);
        // Opening makes row 0 current and copies its Num into the session.
        QCOMPARE(f.session.CurrentNum, f.elie);
        QCOMPARE(screen->ListFilter().SelectionFormula(), QStringLiteral("{Patients.Flag_H} = 0"));
        // Clicking another row moves session.CurrentNum along with it.
        ClickRow(grid, 2);
        QCOMPARE(f.session.CurrentNum, f.petit);
    }

    // With every file archived, the list opens on every patient so that they can be found.
    void opensOnEveryPatientWhenNoneIsCurrent() {
        PatientList f;
        InsertPatient(f.Db(), "3", "ZOLA", "Emile", 0, {}, {}, 1);
        InsertPatient(f.Db(), "4", "ABEL", "Rita", 1, {}, {}, 1);
        auto screen = f.Open();
        QCOMPARE(Column(Grid(*screen), 1), (QStringList{"ABEL", "ZOLA"}));
        // Column 9 shows "OUI" for an archived file.
        QCOMPARE(Column(Grid(*screen), 9), (QStringList{"OUI", "OUI"}));
        // With nobody current, the opening filter keeps every patient, so there is no formula.
        QCOMPARE(screen->ListFilter().SelectionFormula(), QString());
    }

    // Options: sex 0 Ensemble, 1 Masculin, 2 Féminin; archive 0 Ensemble, 1 Récents,
    // 2 Archivés; order 0 Alphabétique, 1 N° Carte, 2 Age.
    void filterCombinations_data() {
        QTest::addColumn<int>("sex");
        QTest::addColumn<int>("archive");
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("cards");
        QTest::addColumn<QString>("formula");
        // By name the list is BERNARD, DURAND, ÉLIE, MARTIN, PETIT, which gives the cards 100, 9,
        // 2, 10, A7.
        QTest::newRow("everyone by name") << 0 << 0 << 0 << QStringList{"100", "9", "2", "10", "A7"} << "";
        QTest::newRow("men, current, by name")
            << 1 << 1 << 0 << QStringList{"2", "10"} << "{Patients.Sexe} = 0 and {Patients.Flag_H} = 0";
        QTest::newRow("women, archived")
            << 2 << 2 << 0 << QStringList{"9"} << "{Patients.Sexe} = 1 and {Patients.Flag_H} = 1";
        QTest::newRow("everyone by card: numbers as numbers, first")
            << 0 << 0 << 1 << QStringList{"2", "9", "10", "100", "A7"} << "";
        QTest::newRow("women by card") << 2 << 0 << 1 << QStringList{"9", "A7"} << "{Patients.Sexe} = 1";
        // Current files by birth date, oldest first: MARTIN 1980 (10), ÉLIE 1990 (2), PETIT 2001
        // (A7).
        QTest::newRow("current by age")
            << 0 << 1 << 2 << QStringList{"10", "2", "A7"} << "{Patients.Flag_H} = 0";
        // DURAND has no birth date and comes before BERNARD, who was born in 1975.
        QTest::newRow("archived by age, no birth date first")
            << 0 << 2 << 2 << QStringList{"9", "100"} << "{Patients.Flag_H} = 1";
        // Men by age: BERNARD 1975, MARTIN 1980, ÉLIE 1990.
        QTest::newRow("men by age") << 1 << 0 << 2 << QStringList{"100", "10", "2"} << "{Patients.Sexe} = 0";
    }
    void filterCombinations() {
        QFETCH(int, sex);
        QFETCH(int, archive);
        QFETCH(int, order);
        QFETCH(QStringList, cards);
        QFETCH(QString, formula);
        PatientList f;
        f.AddPatients();
        auto screen = f.Open();
        f.ApplyFilter(*screen, sex, archive, order);
        QVERIFY(!PanelShown(*screen, "Frame_Filtre"));
        RecordGrid* grid = Grid(*screen);
        // Column 8 holds the card numbers, which identify each patient's position.
        QCOMPARE(Column(grid, 8), cards);
        QVERIFY(grid->isEnabled());
        QCOMPARE(grid->CurrentRow(), 0);
        QCOMPARE(screen->ListFilter().SelectionFormula(), formula);
        // The print carries the filter's formula and the rows in the order shown.
        QVERIFY(ClickPicture(*screen, "Image1_4"));
        QCOMPARE(f.reports.Requests().size(), 1);
        QCOMPARE(f.reports.Requests().last().selectionFormula, formula);
        QStringList printed;
        // The print writes the patients' Nums into Prov with their rank. Joining back to Patients
        // gives the cards in printed order.
        QSqlQuery q = f.Db().Exec("SELECT N_Carte FROM Prov JOIN Patients USING (Num) ORDER BY rang");
        while (q.next()) printed << q.value(0).toString();
        QCOMPARE(printed, cards);
        // A filter that keeps rows and a print that succeeds raise no information message.
        QVERIFY(f.messages.Informed().isEmpty());
    }

    void aFilterThatKeepsNobodyKeepsThePanel() {
        PatientList f;
        f.AddPatients();
        // Removes DURAND, the only archived woman, so the next filter keeps nobody.
        f.Db().Exec("DELETE FROM Patients WHERE Sexe = 1 AND Flag_H = 1");
        auto screen = f.Open();
        f.ApplyFilter(*screen, 2, 2, 0);
        QCOMPARE(f.messages.Informed(), QStringList{"Aucun enregistrement selon ces critères"});
        QCOMPARE(f.messages.Last()->title, QStringLiteral("ATTENTION"));
        // After the warning the filter panel stays open, and the grid and ListFilter keep the
        // opening list.
        QVERIFY(PanelShown(*screen, "Frame_Filtre"));
        QCOMPARE(Column(Grid(*screen), 8), (QStringList{"2", "10", "A7"}));
        QCOMPARE(screen->ListFilter(), PatientListFilter::Opening());
    }

    // The print follows the list on screen, not options chosen in a panel then cancelled.
    void printFollowsTheListShown() {
        PatientList f;
        f.AddPatients();
        auto screen = f.Open();
        // First confirms everyone by card. The panel is then reopened and other options are
        // checked, and Image4_1 closes it without applying them.
        f.ApplyFilter(*screen, 0, 0, 1);
        QVERIFY(ClickPicture(*screen, "Image1_3"));
        f.Choose(*screen, "Option3", 0);
        f.Choose(*screen, "Option2", 1);
        QVERIFY(ClickPicture(*screen, "Image4_1"));
        QVERIFY(!PanelShown(*screen, "Frame_Filtre"));
        QVERIFY(ClickPicture(*screen, "Image1_4"));
        QCOMPARE(f.reports.Files().size(), 1);
        const QString text = PdfText(f.reports.Files().last());
        QVERIFY(text.contains("LISTE DES PATIENTS"));
        // Card order: 2 ÉLIE, 9 DURAND, 10 MARTIN, 100 BERNARD, A7 PETIT. The alphabetical order
        // that was cancelled would place BERNARD first.
        const QStringList names{"ÉLIE", "DURAND", "MARTIN", "BERNARD", "PETIT"};
        qsizetype at = -1;
        for (const QString& name : names) {
            // Starting at -1 also fails a name that is missing from the PDF, because indexOf then
            // returns -1.
            const qsizetype next = text.indexOf(name);
            QVERIFY2(next > at, qPrintable(name));
            at = next;
        }
        // The confirmed filter was "everyone", so the print carries no formula.
        QCOMPARE(f.reports.Requests().last().selectionFormula, QString());
    }

    void printWithoutTemplate() {
        PatientList f;
        f.AddPatients();
        // The template is removed before the screen opens, so the print step finds no template
        // file.
        QFile::remove(f.session.AppFile("SCM_List.RPT"));
        auto screen = f.Open();
        QVERIFY(ClickPicture(*screen, "Image1_4"));
        QCOMPARE(f.messages.Informed(), QStringList{"Fichier SCM_List.RPT absent"});
        QCOMPARE(f.messages.Last()->icon, Messages::Icon::Information);
        QCOMPARE(f.messages.Last()->title, QStringLiteral("Orvane"));
        // No report request is made when the template is missing.
        QVERIFY(f.reports.Requests().isEmpty());
    }

    // The correction writes the secondary data only; a value stored longer than its box is
    // shown whole and saved unchanged.
    // Two desks on one server: a correction opened before the other desk saved the same patient
    // is refused, and the line shows the other desk's save.
    void correctionRefusedWhenAnotherDeskSavedThePatient() {
        // With the file engine a single program holds the practice, so this test runs only on a
        // server.
        if (!TestOnServer()) QSKIP("only a server has another desk: one program holds a practice file");
        PatientList f;
        f.AddPatients();
        auto screen = f.Open();
        RecordGrid* grid = Grid(*screen);
        ClickRow(grid, 1);
        // Image1_1 opens the correction panel Frame_Modif on the current row (MARTIN).
        QVERIFY(ClickPicture(*screen, "Image1_1"));
        QVERIFY(PanelShown(*screen, "Frame_Modif"));
        // The other desk writes after the panel has read the row and before the save; an empty
        // string back means its update ran.
        QCOMPARE(
            RunOnAnotherDesk(f.folder.Path(), "UPDATE Patients SET tel = '0666' WHERE Num = ?", {f.martin}),
            QString());
        // Text1_4 is the phone box; Image2_0 saves the correction.
        Retype(*screen, "Text1_4", "0712");
        QVERIFY(ClickPicture(*screen, "Image2_0"));
        QCOMPARE(f.messages.Informed(), QStringList{"Ce dossier a été modifié sur un autre poste"});
        // The refused save leaves the other desk's phone in the table and closes the panel.
        QCOMPARE(f.Record("Patients", f.martin).value("tel").toString(), QStringLiteral("0666"));
        QVERIFY(!PanelShown(*screen, "Frame_Modif"));
        // Column 5 of the refreshed row shows the other desk's phone.
        QCOMPARE(ShownRow(grid, 1).value(5), QStringLiteral(" 0666"));
    }

    void correctionLeavesNamesCardAndDiagnosisNumber() {
        PatientList f;
        f.AddPatients();
        const QString longAddress = QStringLiteral("12 rue des Frères Bouadou, Bir Mourad Raïs");  // over 30
        f.Db().Exec(
            "UPDATE Patients SET adr = ?, diagno = 'Asthme', num_diagno = 4, info_a = 'Pénicilline' "
            "WHERE Num = ?",
            {longAddress, f.martin});
        auto screen = f.Open();
        RecordGrid* grid = Grid(*screen);
        ClickRow(grid, 1);
        QVERIFY(ClickPicture(*screen, "Image1_1"));
        QVERIFY(PanelShown(*screen, "Frame_Modif"));
        // Name and card are shown only as labels, with a leading space, so the correction cannot
        // change them.
        QCOMPARE(Child<QLabel>(*screen, "Label_Nom")->text(), QStringLiteral(" MARTIN"));
        QCOMPARE(Child<QLabel>(*screen, "Label_Carte")->text(), QStringLiteral(" 10"));
        QCOMPARE(Box(*screen, "Text1_5")->text(), longAddress);
        QCOMPARE(Box(*screen, "Text1_3")->text(), QStringLiteral("14/03/1980"));
        // Text1_2 (saved as epouse) is hidden while the patient is a man. Choosing Fém. shows it.
        QVERIFY(!Box(*screen, "Text1_2")->isVisible());
        // While the panel is open, the Correct button is hidden.
        QVERIFY(!Child<PictureButton>(*screen, "Image1_1")->isVisible());

        Child<QRadioButton>(*screen, "Option4_1")->setChecked(true);  // Fém.
        QVERIFY(Box(*screen, "Text1_2")->isVisible());
        // "dupont" is saved as "Dupont", and "07x12" is saved as "0712" with the letter dropped.
        Retype(*screen, "Text1_2", "dupont");
        Retype(*screen, "Text1_4", "07x12");
        Child<QRadioButton>(*screen, "Option5_0")->setChecked(true);  // archived
        // Another diagnosis taken from the chooser changes the text, not the number.
        QVERIFY(ClickPicture(*screen, "Image2_2"));
        auto* list = Child<QListWidget>(*screen, "List1");
        QVERIFY(list->count() > 0);
        list->setCurrentRow(0);
        QVERIFY(ClickPicture(*screen, "Image3_0"));
        const QString chosen = list->item(0)->text();
        QVERIFY(ClickPicture(*screen, "Image2_0"));

        const QSqlRecord r = f.Record("Patients", f.martin);
        QCOMPARE(r.value("Nom").toString(), QStringLiteral("MARTIN"));
        QCOMPARE(r.value("Prenom").toString(), QStringLiteral("Paul"));
        QCOMPARE(r.value("N_Carte").toString(), QStringLiteral("10"));
        // num_diagno stays at 4 although diagno now holds the chosen text.
        QCOMPARE(r.value("num_diagno").toInt(), 4);
        QCOMPARE(r.value("diagno").toString(), chosen);
        QCOMPARE(r.value("adr").toString(), longAddress);
        QCOMPARE(r.value("epouse").toString(), QStringLiteral("Dupont"));
        QCOMPARE(r.value("tel").toString(), QStringLiteral("0712"));
        QCOMPARE(r.value("Sexe").toInt(), 1);
        QCOMPARE(r.value("Flag_H").toInt(), 1);
        // The birth date round-trips unchanged through the dd/MM/yyyy box into its stored
        // yyyy-MM-dd form.
        QCOMPARE(r.value("naiss").toString(), QStringLiteral("1980-03-14"));
        QCOMPARE(r.value("info_a").toString(), QStringLiteral("Pénicilline"));
        // The row stays, archived, with its new data.
        QVERIFY(!PanelShown(*screen, "Frame_Modif"));
        // Although the patient is now archived, the row stays in place, showing F, the cleaned
        // phone, the chosen diagnosis with its leading space, and OUI.
        QCOMPARE(ShownRow(grid, 1), (QStringList{"2", " MARTIN", " Paul", "F", "14/03/1980", " 0712", " Oran",
                                                 u' ' + chosen, "10", "OUI"}));
        QVERIFY(grid->isEnabled());
    }

    void deletionTakesConsultationsAndDocuments() {
        PatientList f;
        f.AddPatients();
        // ÉLIE also gets a history, to check that only MARTIN's rows are removed.
        f.AddHistory(f.martin, 1);
        f.AddHistory(f.elie, 10);
        auto screen = f.Open();
        RecordGrid* grid = Grid(*screen);
        ClickRow(grid, 1);
        // Answers are used in order: the first confirmation gets No and the second gets Yes.
        f.messages.answers = {false, true};
        QVERIFY(ClickPicture(*screen, "Image1_2"));  // answered No
        QCOMPARE(f.Count("Ordonnances", f.martin), 2);
        QCOMPARE(grid->RowCount(), 3);
        QVERIFY(ClickPicture(*screen, "Image1_2"));
        // The question names the shown row number (2), preceded by two spaces.
        QCOMPARE(f.messages.Asked().last(), QStringLiteral("Confirmer supression de ligne N°  2"));
        QCOMPARE(f.messages.Last()->title, QStringLiteral("Confirmation"));
        QVERIFY(f.Record("Patients", f.martin).isEmpty());
        QCOMPARE(f.Count("Ordonnances", f.martin), 0);
        QCOMPARE(f.Count("Exams", f.martin), 0);
        // Arch_Ordonce and Memos rows are kept for the deleted patient; only Ordonnances and Exams
        // rows go.
        QCOMPARE(f.Count("Arch_Ordonce", f.martin), 1);
        QCOMPARE(f.Count("Memos", f.martin), 1);
        for (const QString table : {"Ordonnances", "Exams", "Arch_Ordonce", "Memos"})
            QVERIFY2(f.Count(table, f.elie) > 0, qPrintable(table));
        QCOMPARE(Column(grid, 1), (QStringList{"ÉLIE", "PETIT"}));
        // After the deletion the first row (ÉLIE) becomes current.
        QCOMPARE(grid->CurrentRow(), 0);
        QCOMPARE(grid->CurrentRecordNum(), f.elie);
    }

    // A deletion that fails halfway leaves the patient and the whole history in place.
    void aFailedDeletionChangesNothing() {
        PatientList f;
        f.AddPatients();
        f.AddHistory(f.martin, 1);
        // Makes every DELETE on Exams fail with a message containing "refus".
        RefuseWrites(f.Db(), "refuse", "DELETE", "Exams", "refus");
        auto screen = f.Open();
        ClickRow(Grid(*screen), 1);
        f.messages.answers = {true};
        QVERIFY(ClickPicture(*screen, "Image1_2"));
        // The error message starts with "Erreur N° " and carries the database's text.
        QVERIFY(f.messages.Informed().last().startsWith("Erreur N° "));
        QVERIFY(f.messages.Informed().last().contains("refus"));
        // The patient row and the counts in both tables are unchanged, so nothing is removed in
        // any table when one step fails.
        QVERIFY(!f.Record("Patients", f.martin).isEmpty());
        QCOMPARE(f.Count("Ordonnances", f.martin), 2);
        QCOMPARE(f.Count("Exams", f.martin), 1);
        QCOMPARE(Grid(*screen)->RowCount(), 3);
    }

    // Deleting the last row leaves an empty, disabled grid on which the row commands do nothing.
    void noCurrentRowCommandsDoNothing() {
        PatientList f;
        // The only patient, so it is current at opening and its deletion empties the grid.
        const int seul = InsertPatient(f.Db(), "1", "SEUL", "Marc");
        auto screen = f.Open();
        f.messages.answers = {true};
        QVERIFY(ClickPicture(*screen, "Image1_2"));
        QVERIFY(f.Record("Patients", seul).isEmpty());
        RecordGrid* grid = Grid(*screen);
        QCOMPARE(grid->RowCount(), 0);
        QVERIFY(!grid->isEnabled());
        // The count of database changes is taken after the deletion; any later write would raise
        // it.
        const int changes = f.Changes();
        f.messages.Clear();
        // Correct, Delete and Zoom are tried both through their buttons and by direct call. With
        // no current row, each must send no message, open no screen, show no panel and write
        // nothing.
        for (const char* command : {"Image1_1", "Image1_2", "Image1_5"})
            QVERIFY(ClickPicture(*screen, command));
        screen->Correct();
        screen->Delete();
        screen->Zoom();
        QVERIFY(f.messages.entries.isEmpty());
        QVERIFY(f.navigator.openings.isEmpty());
        QVERIFY(!PanelShown(*screen, "Frame_Modif"));
        QCOMPARE(f.Changes(), changes);
    }

    void zoomOpensTheMedicalFile_data() {
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("ZOOM") << false;
        QTest::newRow("double-click") << true;
    }
    void zoomOpensTheMedicalFile() {
        QFETCH(bool, doubleClick);
        PatientList f;
        f.AddPatients();
        // The card is stored with spaces so that trimming can be seen in PassedText.
        f.Db().Exec("UPDATE Patients SET N_Carte = ' A7 ' WHERE Num = ?", {f.petit});
        // The navigator calls this when a screen opens, recording the session values that the new
        // screen would read.
        f.navigator.snapshot = [&] {
            return QStringList{QString::number(int(f.session.DialogResult)), f.session.PassedText,
                               QString::number(f.session.CurrentNum)};
        };
        auto screen = f.Open();
        RecordGrid* grid = Grid(*screen);
        if (doubleClick) {
            DoubleClickRow(grid, 2);
        } else {
            ClickRow(grid, 2);
            QVERIFY(ClickPicture(*screen, "Image1_5"));
        }
        QCOMPARE(f.navigator.Screens(), QStringList{"M_Patient"});
        QCOMPARE(
            f.navigator.openings.first().snapshot,
            (QStringList{QString::number(int(DialogResultCode::OnPatient)), "A7", QString::number(f.petit)}));
    }
};

ORVANE_TEST(PatientListTest)
#include "patient_list_test.moc"
