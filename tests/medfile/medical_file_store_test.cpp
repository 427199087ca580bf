/*
 * Exercises MedicalFileStore against a practice database built by PracticeFixture. Rows go in
 * through the AddPatientRow, AddConsultationRow, AddAnalysesRow and AddPrescriptionRow helpers,
 * the store is built over the fixture's Db(), and results are read back either through the store
 * or with raw SQL on the same connection. Each test builds its own fixture, so no rows carry over
 * between tests or data rows. The tests pin the name search's filters and order, the exact card
 * lookup, how stored columns map to row fields, what a save leaves untouched, history order, the
 * scope of a deletion, and the year-only age.
 */
#include "medfile/medical_file_store.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include "patient_rows.h"
#include "shell_fixture.h"
#include "test_registry.h"

using namespace orvane;
using namespace orvane::test;

namespace {

// Turns results into "NOM Prenom" strings, so a whole result list, order included, is checked with
// one QCOMPARE.
QStringList Names(const QList<FoundPatient>& list) {
    QStringList out;
    for (const FoundPatient& p : list) out << p.nom + u' ' + p.prenom;
    return out;
}

// Patients for the searches: names with a quote and with LIKE's wildcards among them.
struct Register : PracticeFixture {
    // Seven patients. The two BENALI rows share a Nom, so Prenom decides their order. BEN and
    // BENSAID carry Flag_H 1 for the filter rows. OUBRIEN sits beside O'BRIEN and B_N beside the
    // BEN names, so a quote or an underscore matched as anything but itself would change the
    // results.
    Register() {
        const QVariantMap rows[] = {
            {{"N_Carte", "1"}, {"Nom", "BENALI"}, {"Prenom", "Samir"}, {"Sexe", 0}, {"Flag_H", 0}},
            {{"N_Carte", "2"}, {"Nom", "BENALI"}, {"Prenom", "Amina"}, {"Sexe", 1}, {"Flag_H", 0}},
            {{"N_Carte", "3"}, {"Nom", "BENSAID"}, {"Prenom", "Leila"}, {"Sexe", 1}, {"Flag_H", 1}},
            {{"N_Carte", "4"}, {"Nom", "O'BRIEN"}, {"Prenom", "Sean"}, {"Sexe", 0}, {"Flag_H", 0}},
            {{"N_Carte", "5"}, {"Nom", "OUBRIEN"}, {"Prenom", "Amina"}, {"Sexe", 1}, {"Flag_H", 0}},
            {{"N_Carte", "6"}, {"Nom", "B_N"}, {"Prenom", "Amel"}, {"Sexe", 1}, {"Flag_H", 0}},
            {{"N_Carte", "7"}, {"Nom", "BEN"}, {"Prenom", "Karim"}, {"Sexe", 0}, {"Flag_H", 1}},
        };
        for (const QVariantMap& row : rows) AddPatientRow(Db(), row);
    }
};

}  // namespace

class MedicalFileStoreTest : public QObject {
    Q_OBJECT

private slots:
    // A sexe or flagH of -1 leaves that field unfiltered: the first row lists BEN Karim and
    // BENSAID Leila (Flag_H 1) together with the BENALI pair (Flag_H 0). Results go by Nom, then
    // Prenom, so BENALI Amina comes before BENALI Samir.
    void nameSearchListsThePatientsInNameOrder_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("prenom");
        QTest::addColumn<int>("sexe");
        QTest::addColumn<int>("flagH");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("prefix, every file")
            << "BEN"
            << "" << -1 << -1 << QStringList{"BEN Karim", "BENALI Amina", "BENALI Samir", "BENSAID Leila"};
        QTest::newRow("women, recent") << "BEN"
                                       << "" << 1 << 0 << QStringList{"BENALI Amina"};
        QTest::newRow("archived") << "BEN"
                                  << "" << -1 << 1 << QStringList{"BEN Karim", "BENSAID Leila"};
        // An empty name with a first name filters on Prenom alone; both Aminas have Flag_H 0, so
        // both stay.
        QTest::newRow("first name alone")
            << ""
            << "Amina" << -1 << 0 << QStringList{"BENALI Amina", "OUBRIEN Amina"};
        // "O'B" must find O'BRIEN only; OUBRIEN, one character away, shows the quote is compared
        // as itself.
        QTest::newRow("quote found exactly") << "O'B"
                                             << "" << -1 << -1 << QStringList{"O'BRIEN Sean"};
        // If "_" matched any one character, "B_" would also find BEN, BENALI and BENSAID; only B_N
        // is expected.
        QTest::newRow("underscore is no wildcard") << "B_"
                                                   << "" << -1 << -1 << QStringList{"B_N Amel"};
        // Lower-case typing still finds the upper-case name, so the match ignores case.
        QTest::newRow("lower case typed") << "bensa"
                                          << "" << -1 << -1 << QStringList{"BENSAID Leila"};
        // A name made only of blanks, with no first name, lists nobody rather than every patient.
        QTest::newRow("nothing typed lists nobody") << "  "
                                                    << "" << -1 << -1 << QStringList{};
        QTest::newRow("nobody") << "ZZ"
                                << "" << -1 << -1 << QStringList{};
    }
    void nameSearchListsThePatientsInNameOrder() {
        QFETCH(QString, nom);
        QFETCH(QString, prenom);
        QFETCH(int, sexe);
        QFETCH(int, flagH);
        QFETCH(QStringList, found);
        Register r;
        MedicalFileStore store(r.Db());
        // NameSelection takes its four values in the order nom, prenom, sexe, flagH.
        QCOMPARE(Names(store.ListPatients(MedicalFileStore::NameSelection({nom, prenom, sexe, flagH}))),
                 found);
    }

    // An empty nom means that no patient is expected. Spliced into SQL text, "4' OR '1'='1" would
    // match every row, so it must find none. "44" must not reach card "4".
    void cardSearchIsExact_data() {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("nom");
        QTest::newRow("found") << "4"
                               << "O'BRIEN";
        QTest::newRow("empty card") << ""
                                    << "";
        QTest::newRow("quote in the card") << "4' OR '1'='1"
                                           << "";
        QTest::newRow("unknown") << "44"
                                 << "";
    }
    void cardSearchIsExact() {
        QFETCH(QString, card);
        QFETCH(QString, nom);
        Register r;
        const auto found = MedicalFileStore(r.Db()).FindByCard(card);
        // has_value must agree with whether a name is expected; only then is the found row's Nom
        // compared.
        QCOMPARE(found.has_value(), !nom.isEmpty());
        if (found) QCOMPARE(found->nom, nom);
    }

    // One patient with every mapped column set, read back through FindByNum.
    void patientRowReadsEveryField() {
        PracticeFixture p;
        const int num = AddPatientRow(p.Db(), {{"N_Carte", "12"},
                                               {"Nom", "HADJ"},
                                               {"Prenom", "Nora"},
                                               {"Sexe", 1},
                                               {"naiss", "1980-03-09"},
                                               {"tel", "0555"},
                                               {"adr", "rue 1"},
                                               {"ville", "Oran"},
                                               {"diagno", "Asthme"},
                                               {"num_diagno", 2.0},
                                               {"info_a", "Allergie"},
                                               {"epouse", "KACI"},
                                               {"Flag_H", 1},
                                               {"C6", "line 1"},
                                               {"C15", "line 10"},
                                               {"TTR1", "Poids"},
                                               {"TTR3", ""}});
        const auto row = MedicalFileStore(p.Db()).FindByNum(num);
        QVERIFY(row);
        QCOMPARE(row->carte, QStringLiteral("12"));
        // naiss is stored in ISO form, 1980-03-09, and comes back as 09/03/1980.
        QCOMPARE(row->naiss, QStringLiteral("09/03/1980"));
        QCOMPARE(row->numDiagno, std::optional<double>(2.0));
        QCOMPARE(row->epouse, QStringLiteral("KACI"));
        // Columns C6 to C15 become observations[0] to [9]. C7 was never set and reads as an empty
        // QString.
        QCOMPARE(row->observations[0], QStringLiteral("line 1"));
        QCOMPARE(row->observations[9], QStringLiteral("line 10"));
        QCOMPARE(row->observations[1], QString());
        // TTR1 to TTR3 map to captions[0] to [2]. A NULL column gives an empty optional, while a
        // stored empty string gives an optional holding an empty QString, so the two stay apart.
        QCOMPARE(row->captions[0], std::optional<QString>(QStringLiteral("Poids")));
        QVERIFY(!row->captions[1]);  // null: the default caption will show
        QCOMPARE(row->captions[2], std::optional<QString>(QString()));
        QCOMPARE(row->flagH, 1);
        // A number with no row gives no value, not an empty row.
        QVERIFY(!MedicalFileStore(p.Db()).FindByNum(num + 1));
    }

    // Each row saves the same edit over a patient stored with naiss 1970-01-02 and diagnosis
    // "Ancien"/9. A full dd/MM/yyyy date replaces the stored one in ISO form; a blank or
    // half-typed date keeps it. The diagnosis pair is written only when the edit sets it.
    void saveKeepsWhatTheFileLeavesAlone_data() {
        QTest::addColumn<QString>("naiss");
        QTest::addColumn<bool>("chooseDiagnosis");
        QTest::addColumn<QString>("storedNaiss");
        QTest::addColumn<QString>("storedDiagno");
        QTest::addColumn<double>("storedNumDiagno");
        QTest::newRow("new date, chosen diagnosis") << "05/06/1971" << true << "1971-06-05"
                                                    << "Diabète" << 3.0;
        QTest::newRow("blank date, diagnosis kept") << "   " << false << "1970-01-02"
                                                    << "Ancien" << 9.0;
        QTest::newRow("half-typed date kept") << "05/06/" << false << "1970-01-02"
                                              << "Ancien" << 9.0;
    }
    void saveKeepsWhatTheFileLeavesAlone() {
        QFETCH(QString, naiss);
        QFETCH(bool, chooseDiagnosis);
        QFETCH(QString, storedNaiss);
        QFETCH(QString, storedDiagno);
        QFETCH(double, storedNumDiagno);
        PracticeFixture p;
        const int num = AddPatientRow(p.Db(), {{"Nom", "A"},
                                               {"naiss", "1970-01-02"},
                                               {"diagno", "Ancien"},
                                               {"num_diagno", 9},
                                               {"epouse", "X"},
                                               {"tel", "1"}});
        // A second patient whose tel must survive, which shows the update reaches only edit.num.
        const int other = AddPatientRow(p.Db(), {{"Nom", "B"}, {"tel", "untouched"}});
        PatientFileEdit edit;
        edit.num = num;
        edit.sexe = 0;
        edit.naiss = naiss;
        // tel and epouse are padded to check that they are trimmed; observations[2] is padded to
        // check that it is stored as typed.
        edit.tel = "  021 22  ";
        edit.epouse = " KACI ";
        if (chooseDiagnosis) {
            edit.diagno = QStringLiteral("Diabète");
            edit.numDiagno = 3;
        }
        edit.observations[2] = "  as typed ";
        // Five captions; captions[2], "Gly", must land in TTR3.
        edit.captions = {"Poids", "T.A", "Gly", "-", ""};
        QVERIFY(MedicalFileStore(p.Db()).SavePatientFile(edit));

        QSqlQuery q = p.Db().Exec("SELECT * FROM Patients WHERE Num = ?", {num});
        QVERIFY(q.next());
        QCOMPARE(q.value("naiss").toString(), storedNaiss);
        QCOMPARE(q.value("diagno").toString(), storedDiagno);
        QCOMPARE(q.value("num_diagno").toDouble(), storedNumDiagno);
        QCOMPARE(q.value("tel").toString(), QStringLiteral("021 22"));
        QCOMPARE(q.value("epouse").toString(), QStringLiteral("KACI"));
        // observations[2] is column C8 (C6 plus 2). It keeps its blanks, unlike tel and epouse.
        QCOMPARE(q.value("C8").toString(), QStringLiteral("  as typed "));
        QCOMPARE(q.value("TTR3").toString(), QStringLiteral("Gly"));
        QCOMPARE(q.value("Sexe").toInt(), 0);
        QCOMPARE(p.Db().Scalar("SELECT tel FROM Patients WHERE Num = ?", {other}).toString(),
                 QStringLiteral("untouched"));
    }

    // Saving to a number with no row returns false and must not insert one, so the table stays
    // empty.
    void saveOfAVanishedPatientWritesNothing() {
        PracticeFixture p;
        PatientFileEdit edit;
        edit.num = 99;
        QVERIFY(!MedicalFileStore(p.Db()).SavePatientFile(edit));
        QCOMPARE(p.Db().Scalar("SELECT count(*) FROM Patients").toInt(), 0);
    }

    // Consultations 1 (2024-05-03) and 2 (2023-12-31) come back as 2, 1, in ascending date.
    // Prescriptions 7 and 5 share 2024-02-02, so after 6 (2023) the number breaks the tie: 6, 5,
    // 7. The patient argument keeps patient 2's row 3 out, and dates show as dd/MM/yyyy.
    void historyListsByDateThenNumber() {
        PracticeFixture p;
        AddConsultationRow(p.Db(), 1, 1, "2024-05-03", "second");
        AddConsultationRow(p.Db(), 2, 1, "2023-12-31", "first");
        AddConsultationRow(p.Db(), 3, 2, "2020-01-01", "other patient");
        AddAnalysesRow(p.Db(), 1, 1, "2024-01-01", "NFS");
        AddPrescriptionRow(p.Db(), 7, 1, "2024-02-02", 3);
        AddPrescriptionRow(p.Db(), 5, 1, "2024-02-02", 1);
        AddPrescriptionRow(p.Db(), 6, 1, "2023-02-02", 2);
        MedicalFileStore store(p.Db());

        auto numsOf = [](const QList<HistoryEntry>& list) {
            QList<int> nums;
            for (const HistoryEntry& e : list) nums << e.num;
            return nums;
        };
        const auto consultations = store.History(HistoryKind::Consultations, 1);
        QCOMPARE(numsOf(consultations), (QList<int>{2, 1}));
        QCOMPARE(consultations.first().date, QStringLiteral("31/12/2023"));
        QCOMPARE(consultations.first().text, QStringLiteral("first"));
        QCOMPARE(store.History(HistoryKind::Analyses, 1).first().text, QStringLiteral("NFS"));
        const auto prescriptions = store.History(HistoryKind::Prescriptions, 1);
        QCOMPARE(numsOf(prescriptions), (QList<int>{6, 5, 7}));
        // For prescriptions, History reports the last AddPrescriptionRow argument as the text;
        // number 7 was added with 3.
        QCOMPARE(prescriptions.last().text, QStringLiteral("3"));
        // Patient 2 has a consultation but no analyses, so the analyses list is empty.
        QVERIFY(store.History(HistoryKind::Analyses, 2).isEmpty());
    }

    // Consultation rows 1 and 2 belong to patients 1 and 2, and an analyses row also has number 1
    // for patient 1. The first call names a pair that matches no row and is refused. The second
    // deletes. Repeating it finds nothing and returns false.
    void deleteTakesOnlyThePatientsEntry() {
        PracticeFixture p;
        AddConsultationRow(p.Db(), 1, 1, "2024-05-03", "mine");
        AddConsultationRow(p.Db(), 2, 2, "2024-05-03", "someone else's");
        AddAnalysesRow(p.Db(), 1, 1, "2024-05-03", "document");
        MedicalFileStore store(p.Db());
        QVERIFY(!store.DeleteHistoryEntry(HistoryKind::Consultations, 1, 2));
        QVERIFY(store.DeleteHistoryEntry(HistoryKind::Consultations, 1, 1));
        QVERIFY(!store.DeleteHistoryEntry(HistoryKind::Consultations, 1, 1));
        // One row is left in Ordonnances and Exams keeps its row, so the analyses entry that
        // shares number 1 is untouched.
        QCOMPARE(p.Db().Scalar("SELECT count(*) FROM Ordonnances").toInt(), 1);
        QCOMPARE(p.Db().Scalar("SELECT count(*) FROM Exams").toInt(), 1);
    }

    // Only years are subtracted: 31/12/2000 to 1 January 2001 gives 1, and 01/12/1980 to 1 March
    // 2024 gives 44 although that birthday is still ahead. Blank or incomplete birth dates give an
    // empty string.
    void ageCountsYearsOnly_data() {
        QTest::addColumn<QString>("birth");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("age");
        QTest::newRow("new year's day") << "31/12/2000" << QDate(2001, 1, 1) << "1";
        QTest::newRow("birthday not reached") << "01/12/1980" << QDate(2024, 3, 1) << "44";
        QTest::newRow("born this year") << "02/01/2024" << QDate(2024, 1, 3) << "0";
        QTest::newRow("blank") << "   " << QDate(2024, 1, 3) << "";
        QTest::newRow("half typed") << "02/01/" << QDate(2024, 1, 3) << "";
    }
    void ageCountsYearsOnly() {
        QFETCH(QString, birth);
        QFETCH(QDate, today);
        QFETCH(QString, age);
        QCOMPARE(AgeByYears(birth, today), age);
    }
};

ORVANE_TEST(MedicalFileStoreTest)
#include "medical_file_store_test.moc"
