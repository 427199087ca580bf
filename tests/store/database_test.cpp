#include "store/database.h"

#include <QDir>
#include <QFile>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include "store/french_collation.h"
#include "store/schema.h"
#include "store/store_error.h"
#include "test_registry.h"
#include "test_server.h"

using namespace orvane;
using namespace orvane::test;

// dir_ is deleted with the test object, so every file made in it lasts for the whole run and no
// test cleans up after itself.
class DatabaseTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Each call makes a new file (p0.MDB, p1.MDB, ...), so no two tests share a practice; a failed
    // creation stops the run with its error instead of letting later checks fail on a missing
    // file.
    QString BlankPractice() {
        const QString path = dir_.filePath(QStringLiteral("p%1.MDB").arg(counter_++));
        QString error;
        if (!CreateBlankDatabase(path, DatabaseKind::Practice, &error)) qFatal("%s", qPrintable(error));
        return path;
    }
    // Shared by BlankPractice and OpenBlank, so every file and folder name made in dir_ stays
    // distinct.
    int counter_ = 0;
    // A blank practice on the engine of this run: a file, or a database of the test server
    // (ORVANE_TEST_ENGINE=postgres). The checks of a file's own format open files in both runs.
    std::unique_ptr<Database> OpenBlank() {
        if (!TestOnServer()) return Database::Open(BlankPractice(), nullptr);
        // The server practice gets its own folder (serverN), numbered from the same counter as the
        // files.
        const QString folder = dir_.filePath(QStringLiteral("server%1").arg(counter_++));
        QDir().mkpath(folder);
        QString error;
        auto db = Database::OpenServer(PutPracticeOnTestServer(folder), DatabaseKind::Practice, &error);
        if (!db) qFatal("%s", qPrintable(error));
        return db;
    }

    // The table's columns in their order; a server gives them in lower case.
    QStringList ColumnsOf(Database& db, const QString& table) {
        // QSqlDatabase::record gives an empty record for an unknown table, so a wrong name yields
        // an empty list rather than an error.
        const QSqlRecord record = db.Sql().record(db.OnServer() ? table.toLower() : table);
        QStringList names;
        for (int i = 0; i < record.count(); ++i) names << record.fieldName(i);
        return names;
    }

private slots:
    // A new practice must start at the current schema version with each named table present, Permn
    // empty, kFirstDiagnosis first by Ordre in Diagno, and exactly one row each in Categories and
    // Presentation.
    void blankPracticeHasEveryTableAndFirstRows() {
        auto db = Database::Open(BlankPractice(), nullptr);
        QVERIFY(db);
        for (const QString& table : TableNames(DatabaseKind::Practice))
            QVERIFY2(
                db->HasRows(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"),
                            {table}),
                qPrintable(table));
        QCOMPARE(db->Scalar(QStringLiteral("PRAGMA user_version")).toInt(),
                 SchemaVersion(DatabaseKind::Practice));
        QCOMPARE(db->Scalar(QStringLiteral("SELECT count(*) FROM Permn")).toInt(), 0);
        QCOMPARE(db->Scalar(QStringLiteral("SELECT denom FROM Diagno ORDER BY Ordre LIMIT 1")).toString(),
                 QString::fromUtf8(kFirstDiagnosis));
        QCOMPARE(db->Scalar(QStringLiteral("SELECT count(*) FROM Categories")).toInt(), 1);
        QCOMPARE(db->Scalar(QStringLiteral("SELECT count(*) FROM Presentation")).toInt(), 1);
    }

    // Some screens read fields by position: the column order is part of the format.
    void columnOrder_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("first");
        QTest::newRow("Permn") << "Permn" << QStringList{"ligne_1",   "ligne_2",    "ligne_3",   "tel_1",
                                                         "tel_2",     "Adresse",    "A_ligne_1", "A_ligne_2",
                                                         "A_ligne_3", "Honoraires", "bilingue"};
        QTest::newRow("Memos") << "Memos" << QStringList{"Date",    "Mesure1", "Mesure2",     "Mesure3",
                                                         "Mesure4", "Mesure5", "Num_patient", "Num"};
        QTest::newRow("Patients") << "Patients"
                                  << QStringList{"Num",        "N_Carte", "Nom",    "Prenom", "Sexe",
                                                 "naiss",      "tel",     "adr",    "ville",  "diagno",
                                                 "num_diagno", "info_a",  "epouse", "Flag_H", "C6"};
        QTest::newRow("Ordonnances") << "Ordonnances"
                                     << QStringList{"Num", "Num_patient", "Date", "MM",         "AA", "HH",
                                                    "MN",  "age",         "Sexe", "num_diagno", "L1"};
        QTest::newRow("Arch_Ordonce")
            << "Arch_Ordonce" << QStringList{"Num", "Date", "Num_patient", "nbre", "M1", "N1", "P1", "M2"};
        QTest::newRow("Modeles") << "Modeles" << QStringList{"Num",  "denom", "Obs", "Ordre", "nbre",
                                                             "Num1", "M1",    "N1",  "P1",    "Num2"};
    }
    void columnOrder() {
        QFETCH(QString, table);
        QFETCH(QStringList, first);
        auto db = OpenBlank();
        // The expected names are folded to lower case on a server, to match what ColumnsOf reads
        // there.
        if (db->OnServer())
            for (QString& name : first) name = name.toLower();
        QCOMPARE(ColumnsOf(*db, table).mid(0, first.size()), first);
    }

    void counterAndComputedNumbering() {
        auto db = OpenBlank();
        // An empty table gives 1. After rows 1, 2 and 3 and the deletion of 3, NextNumber gives 3
        // again, so it follows the rows left, not the numbers handed out before.
        QCOMPARE(NextNumber(*db, QStringLiteral("Medicaments")), 1);
        for (int n : {1, 2, 3})
            db->Exec(QStringLiteral("INSERT INTO Medicaments (Num, denom) VALUES (?, 'X')"), {n});
        db->Exec(QStringLiteral("DELETE FROM Medicaments WHERE Num = 3"));
        // The number of a deleted last row is given again.
        QCOMPARE(NextNumber(*db, QStringLiteral("Medicaments")), 3);

        // Counter tables never give a number twice.
        db->Exec(QStringLiteral("INSERT INTO Patients (Nom) VALUES ('A')"));
        db->Exec(QStringLiteral("INSERT INTO Patients (Nom) VALUES ('B')"));
        // Patients takes its Num itself: A gets 1 and B gets 2 on a blank practice; after B is
        // deleted, C must get 3, not 2.
        db->Exec(QStringLiteral("DELETE FROM Patients WHERE Num = 2"));
        db->Exec(QStringLiteral("INSERT INTO Patients (Nom) VALUES ('C')"));
        QCOMPARE(db->Scalar(QStringLiteral("SELECT Num FROM Patients WHERE Nom = 'C'")).toInt(), 3);
    }

    // A Transaction that ends without Commit rolls back. In the second block Exec throws
    // StoreError on the duplicate key; the Transaction is destroyed during unwinding, before the
    // catch runs, and that rollback removes the first row too.
    void transactionRollsBackUnlessCommitted() {
        auto db = OpenBlank();
        {
            Transaction t(*db);
            db->Exec(QStringLiteral("INSERT INTO RDV (Num, Patient) VALUES (1, 'X')"));
        }
        QCOMPARE(db->Scalar(QStringLiteral("SELECT count(*) FROM RDV")).toInt(), 0);
        try {
            Transaction t(*db);
            db->Exec(QStringLiteral("INSERT INTO RDV (Num, Patient) VALUES (1, 'X')"));
            db->Exec(QStringLiteral("INSERT INTO RDV (Num, Patient) VALUES (1, 'Y')"));  // same key
            t.Commit();
            // Reached only if neither insert throws, which would mean the duplicate key was
            // accepted.
            QFAIL("a duplicate key must raise StoreError");
        } catch (const StoreError& e) {
            QVERIFY(!e.Description().isEmpty());
        }
        // Row 1, which was inserted without error, is gone as well: the rollback covers every
        // statement of the transaction.
        QCOMPARE(db->Scalar(QStringLiteral("SELECT count(*) FROM RDV")).toInt(), 0);
    }

    // A Transaction opened inside another acts as a savepoint: rolling back the inner one keeps
    // the outer's rows, while a committed inner one still depends on the outer's commit.
    void innerTransactionIsASavepointOfTheOuter() {
        auto db = OpenBlank();
        auto count = [&] { return db->Scalar(QStringLiteral("SELECT count(*) FROM RDV")).toInt(); };
        {
            Transaction outer(*db);
            db->Exec(QStringLiteral("INSERT INTO RDV (Num, Patient) VALUES (1, 'A')"));
            {
                Transaction inner(*db);
                db->Exec(QStringLiteral("INSERT INTO RDV (Num, Patient) VALUES (2, 'B')"));
            }  // inner rolled back: only its own row goes
            QCOMPARE(count(), 1);
            {
                Transaction inner(*db);
                db->Exec(QStringLiteral("INSERT INTO RDV (Num, Patient) VALUES (3, 'C')"));
                inner.Commit();
            }
            outer.Commit();
        }
        // Rows 1 and 3 remain: row 3 became permanent only when the outer one committed.
        QCOMPARE(count(), 2);
        {
            Transaction outer(*db);
            // Locals are destroyed in reverse order, so inner commits first and the uncommitted
            // outer then rolls back row 4.
            Transaction inner(*db);
            db->Exec(QStringLiteral("INSERT INTO RDV (Num, Patient) VALUES (4, 'D')"));
            inner.Commit();
        }  // the outer rollback undoes the committed inner one
        QCOMPARE(count(), 2);
        // The connection is back outside any transaction.
        Transaction next(*db);
        next.Commit();
    }

    // sign is 0 when FRENCH finds a and b equal and -1 when a sorts first. Case, accents, the
    // cedilla, the œ ligature and case around an apostrophe all compare equal; Émile comes before
    // Eric because É is taken as E and m precedes r; Ben comes before Bénali as its prefix.
    void frenchCollation_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("sign");
        QTest::newRow("case") << "dupont"
                              << "DUPONT" << 0;
        QTest::newRow("accents") << "Lefèvre"
                                 << "LEFEVRE" << 0;
        QTest::newRow("cedilla") << "François"
                                 << "FRANCOIS" << 0;
        QTest::newRow("ligature") << "Cœur"
                                  << "COEUR" << 0;
        QTest::newRow("order") << "Émile"
                               << "Eric" << -1;
        QTest::newRow("prefix") << "Ben"
                                << "Bénali" << -1;
        QTest::newRow("apostrophe") << "D'Alembert"
                                    << "d'alembert" << 0;
    }
    void frenchCollation() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, sign);
        auto db = OpenBlank();
        // The pair is bound twice, once for = and once for <; any pair that is neither equal nor
        // before gives 1.
        const int r = db->Scalar(QStringLiteral("SELECT CASE WHEN ? = ? COLLATE FRENCH THEN 0 "
                                                "WHEN ? < ? COLLATE FRENCH THEN -1 ELSE 1 END"),
                                 {a, b, a, b})
                          .toInt();
        QCOMPARE(r, sign);
        // FoldFrench is held to the collation: two names fold to the same text exactly when FRENCH
        // finds them equal, so folding in C++ and comparing in SQL agree.
        QCOMPARE(FoldFrench(a) == FoldFrench(b), sign == 0);
    }

    // No query names a collation, so the case- and accent-blind order (ABDOU, Ecker, Élie, martin)
    // and the match of ELIE with Élie come from the Nom column itself, on both engines.
    void namesOrderAndMatchWithoutCase() {
        auto db = OpenBlank();
        for (const char* name : {"martin", "Élie", "ABDOU", "Ecker"})
            db->Exec(QStringLiteral("INSERT INTO Patients (Nom) VALUES (?)"), {QString::fromUtf8(name)});
        QStringList order;
        QSqlQuery q = db->Exec(QStringLiteral("SELECT Nom FROM Patients ORDER BY Nom"));
        while (q.next()) order << q.value(0).toString();
        QCOMPARE(order, (QStringList{"ABDOU", "Ecker", QString::fromUtf8("Élie"), "martin"}));
        QVERIFY(
            db->HasRows(QStringLiteral("SELECT 1 FROM Patients WHERE Nom = ?"), {QStringLiteral("ELIE")}));
    }

    void likePrefixEscapesWildcards_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        // LikePrefix must escape _ and % with the backslash named in ESCAPE and add a trailing
        // wildcard: DU finds both names, while DU_ finds only DU_BOIS because _ no longer matches
        // the P of DUPONT.
        QTest::newRow("plain") << "DU" << QStringList{"DUPONT", "DU_BOIS"};
        QTest::newRow("underscore is literal") << "DU_" << QStringList{"DU_BOIS"};
        QTest::newRow("percent is literal") << "%" << QStringList{"%ABC"};
        QTest::newRow("quote") << "O'" << QStringList{"O'NEIL"};
        QTest::newRow("empty matches all") << "" << QStringList{"%ABC", "DUPONT", "DU_BOIS", "O'NEIL"};
    }
    void likePrefixEscapesWildcards() {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        // Opens a file directly, so the LIKE with ESCAPE is checked on the file engine only.
        auto db = Database::Open(BlankPractice(), nullptr);
        for (const char* name : {"DUPONT", "DU_BOIS", "%ABC", "O'NEIL"})
            db->Exec(QStringLiteral("INSERT INTO Patients (Nom) VALUES (?)"), {QString::fromLatin1(name)});
        QStringList got;
        QSqlQuery q =
            db->Exec(QStringLiteral("SELECT Nom FROM Patients WHERE Nom LIKE ? ESCAPE '\\' ORDER BY Nom"),
                     {LikePrefix(typed)});
        while (q.next()) got << q.value(0).toString();
        // Both lists are sorted, so only the set of names found is compared, not the order the
        // database returns.
        std::sort(got.begin(), got.end());
        std::sort(found.begin(), found.end());
        QCOMPARE(got, found);
    }

    // FrenchPrefixCondition gives the SQL test for a column and FrenchPrefixBounds the values
    // bound to it; together they find names whose start matches the typed text once case, accents
    // and ligatures are set aside. É finds EMILE and Éric and coe finds Cœur, while % and _ stay
    // literal and a null input finds every row.
    void frenchPrefixIgnoresCaseAndAccents_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("accent typed, none stored") << "émi" << QStringList{"EMILE"};
        QTest::newRow("none typed, accent stored") << "lefe" << QStringList{"Lefèvre"};
        QTest::newRow("capital accent") << "É" << QStringList{"EMILE", "Éric"};
        QTest::newRow("ligature") << "coe" << QStringList{"Cœur"};
        QTest::newRow("wildcard stays literal") << "%" << QStringList{"%AB"};
        QTest::newRow("underscore stays literal") << "DU_" << QStringList{};
        QTest::newRow("whole name") << "dupont" << QStringList{"DUPONT"};
        QTest::newRow("two names") << "du" << QStringList{"DUPONT", "DURAND"};
        QTest::newRow("nothing typed")
            << QString() << QStringList{"%AB", "Cœur", "DUPONT", "DURAND", "EMILE", "Éric", "Lefèvre"};
    }
    void frenchPrefixIgnoresCaseAndAccents() {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        auto db = OpenBlank();
        for (const char* name : {"EMILE", "Lefèvre", "Éric", "Cœur", "DUPONT", "%AB", "DURAND"})
            db->Exec(QStringLiteral("INSERT INTO Patients (Nom) VALUES (?)"), {QString::fromUtf8(name)});
        QStringList got;
        QSqlQuery q = db->ExecList(QStringLiteral("SELECT Nom FROM Patients WHERE %1 ORDER BY Nom")
                                       .arg(FrenchPrefixCondition(QStringLiteral("Nom"))),
                                   FrenchPrefixBounds(typed));
        while (q.next()) got << q.value(0).toString();
        // Compared without sorting: each expected list is written in ORDER BY Nom order under the
        // column's collation, with %AB first and Éric after EMILE.
        QCOMPARE(got, found);
    }

    // typed is day/month/year as the screens show it; stored is the ISO text DateToStore must
    // give, empty for null. 1/5/2000 gives null, so day and month need two digits; 29/02/2100
    // gives null because 2100 is divisible by 100 but not by 400 and so is not a leap year, while
    // 2000 is.
    void dates_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");  // "" for null
        QTest::newRow("full") << "10/12/2026"
                              << "2026-12-10";
        QTest::newRow("short") << "1/5/2000"
                               << "";
        QTest::newRow("impossible") << "29/02/2100"
                                    << "";
        QTest::newRow("leap") << "29/02/2000"
                              << "2000-02-29";
        QTest::newRow("blank") << ""
                               << "";
    }
    void dates() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        const QVariant v = DateToStore(typed);
        // A null QVariant stands for no date; blank input must give null as well, not an empty
        // string.
        QCOMPARE(v.isNull(), stored.isEmpty());
        if (!stored.isEmpty()) {
            QCOMPARE(v.toString(), stored);
            // Every accepted date must come back as exactly the text typed, leading zeros
            // included.
            QCOMPARE(DateFromStore(v), typed);
        }
    }

    // 4096 bytes of x are not a database: Open must fail with a message and leave the file at its
    // size, and a path that does not exist must fail as well.
    void openRefusesWhatIsNotADatabase() {
        const QString path = dir_.filePath(QStringLiteral("garbage.MDB"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
        f.close();
        QString error;
        QVERIFY(!Database::Open(path, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(QFile(path).size(), 4096);  // untouched
        QVERIFY(!Database::Open(dir_.filePath(QStringLiteral("missing.MDB")), &error));
    }

    // Running MigrateSchema on a current file keeps its rows; a user_version above the program's
    // SchemaVersion makes it fail with an error saying the file is newer (plus récente).
    void migrationRefusesNewerFileAndKeepsData() {
        const QString path = BlankPractice();
        {
            auto db = Database::Open(path, nullptr);
            db->Exec(QStringLiteral("INSERT INTO Patients (Nom) VALUES ('KEEP')"));
            // Running the migrations again on a current file changes nothing.
            QVERIFY(MigrateSchema(*db, DatabaseKind::Practice));
            QCOMPARE(db->Scalar(QStringLiteral("SELECT count(*) FROM Patients")).toInt(), 1);
            // The Database is closed at the closing brace, so the reopened one reads the changed
            // version from the file.
            db->Exec(QStringLiteral("PRAGMA user_version = 999"));
        }
        auto db = Database::Open(path, nullptr);
        QString error;
        QVERIFY(!MigrateSchema(*db, DatabaseKind::Practice, &error));
        QVERIFY(error.contains(QStringLiteral("plus récente")));
    }

    // A practice at version 1 gains the patient list's indexes and keeps its rows; the list's
    // orders then read them instead of sorting.
    void migrationAddsThePatientListIndexes() {
        const QString path = BlankPractice();
        {
            auto db = Database::Open(path, nullptr);
            for (const char* index :
                 {"Patients_liste", "Patients_sexe_nom", "Patients_carte", "Patients_age"})
                db->Exec(QStringLiteral("DROP INDEX %1").arg(QLatin1String(index)));
            // Indexes of later versions too: the file is as version 1 left it.
            db->Exec(QStringLiteral("DROP INDEX Ordonnances_recap"));
            // With user_version at 1, MigrateSchema must run each step from version 1 up and
            // recreate every index dropped above.
            db->Exec(QStringLiteral("PRAGMA user_version = 1"));
            db->Exec(QStringLiteral("INSERT INTO Patients (N_Carte, Nom, Flag_H) VALUES ('12', 'KEEP', 0)"));
        }
        auto db = Database::Open(path, nullptr);
        QVERIFY(MigrateSchema(*db, DatabaseKind::Practice));
        QCOMPARE(db->Scalar(QStringLiteral("PRAGMA user_version")).toInt(),
                 SchemaVersion(DatabaseKind::Practice));
        QCOMPARE(db->Scalar(QStringLiteral("SELECT Nom FROM Patients")).toString(), QStringLiteral("KEEP"));
        // Column 3 of EXPLAIN QUERY PLAN holds each step's text; joining the steps lets one
        // contains() look for an index name or for TEMP B-TREE, which SQLite shows when it sorts
        // outside any index.
        auto plan = [&](const QString& sql) {
            QSqlQuery q = db->Exec(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
            QStringList steps;
            while (q.next()) steps << q.value(3).toString();
            return steps.join(QStringLiteral("; "));
        };
        const QString byName =
            plan(QStringLiteral("SELECT Num FROM Patients WHERE Flag_H = 0 ORDER BY Nom, Prenom"));
        QVERIFY2(byName.contains(QStringLiteral("Patients_liste")) &&
                     !byName.contains(QStringLiteral("TEMP B-TREE")),
                 qPrintable(byName));
        // CardOrderKeys gives the ORDER BY text of the card order; it must be read through
        // Patients_carte in index order, with no sort step.
        const QString byCard = plan(QStringLiteral("SELECT Num FROM Patients ORDER BY ") + CardOrderKeys());
        QVERIFY2(byCard.contains(QStringLiteral("Patients_carte")) &&
                     !byCard.contains(QStringLiteral("TEMP B-TREE")),
                 qPrintable(byCard));
        QCOMPARE(db->Scalar(QStringLiteral(
                                "SELECT count(*) FROM sqlite_master WHERE name = 'Patients_carte_rang'"))
                     .toInt(),
                 0);
        const QString bySexAndName =
            plan(QStringLiteral("SELECT Num FROM Patients WHERE Sexe = 1 ORDER BY Nom, Prenom"));
        QVERIFY2(!bySexAndName.contains(QStringLiteral("TEMP B-TREE")), qPrintable(bySexAndName));
        const QString byAge =
            plan(QStringLiteral("SELECT Num FROM Patients WHERE +Flag_H = 0 ORDER BY naiss, Nom, Prenom"));
        QVERIFY2(!byAge.contains(QStringLiteral("TEMP B-TREE")), qPrintable(byAge));
    }

    // A practice at version 2 gains the recap's index and keeps its consultations; the recap
    // of a period then reads the index alone, in its order.
    void migrationAddsTheRecapIndex() {
        const QString path = BlankPractice();
        {
            auto db = Database::Open(path, nullptr);
            db->Exec(QStringLiteral("DROP INDEX Ordonnances_recap"));
            // Both indexes are dropped and user_version set to 2, so MigrateSchema must recreate
            // them while keeping consultation 7.
            db->Exec(QStringLiteral("DROP INDEX Patients_carte"));
            db->Exec(QStringLiteral("PRAGMA user_version = 2"));
            db->Exec(QStringLiteral("INSERT INTO Ordonnances (Num, Date) VALUES (7, '2007-03-12')"));
        }
        auto db = Database::Open(path, nullptr);
        QVERIFY(MigrateSchema(*db, DatabaseKind::Practice));
        QCOMPARE(db->Scalar(QStringLiteral("PRAGMA user_version")).toInt(),
                 SchemaVersion(DatabaseKind::Practice));
        QCOMPARE(db->Scalar(QStringLiteral("SELECT Num FROM Ordonnances")).toInt(), 7);
        QSqlQuery q = db->Exec(
            QStringLiteral("EXPLAIN QUERY PLAN SELECT Num, Num_patient, Honoraires FROM Ordonnances "
                           "WHERE Date >= '2007-01-01' AND Date <= '2007-12-31' ORDER BY Date, Num"));
        QStringList steps;
        while (q.next()) steps << q.value(3).toString();
        const QString plan = steps.join(QStringLiteral("; "));
        // A covering index means Num, Num_patient, Honoraires and Date are all read from
        // Ordonnances_recap without the table; no TEMP B-TREE means the index already gives the
        // Date, Num order.
        QVERIFY2(plan.contains(QStringLiteral("COVERING INDEX Ordonnances_recap")) &&
                     !plan.contains(QStringLiteral("TEMP B-TREE")),
                 qPrintable(plan));
    }

    void blankBankDatabase() {
        const QString path = dir_.filePath(QStringLiteral("bank.MDB"));
        // A bank file uses its own table list; creation is called without an error pointer here.
        QVERIFY(CreateBlankDatabase(path, DatabaseKind::Bank));
        auto db = Database::Open(path, nullptr);
        for (const QString& table : TableNames(DatabaseKind::Bank))
            QVERIFY(db->HasRows(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = ?"), {table}));
        db->Exec(QStringLiteral("INSERT INTO mvmts (N_Compte, somme) VALUES (1, -12.5)"));
        // The movement is inserted without Notif, and it reads back as 0, so the column defaults
        // to 0.
        QCOMPARE(db->Scalar(QStringLiteral("SELECT Notif FROM mvmts")).toInt(), 0);
    }
};

ORVANE_TEST(DatabaseTest)
#include "database_test.moc"
