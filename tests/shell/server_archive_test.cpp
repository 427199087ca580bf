/*
 * Runs the practice-file operations against a practice held on a server: archiving to a file,
 * importing one back, an import that fails, the menu checks, the shutdown copy and repair, and a
 * start against an older schema. Each test builds its own ServerPractice, so no rows or files
 * carry over from one test to the next. The helper struct adds patient rows and counts, builds
 * paths under the folder's Archives, and owns the PracticeFiles object the tests call. The last
 * test uses the plain ShellFixture, because it needs the server's schema changed before the start
 * runs.
 */
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTest>

#include "shell/menu_checks.h"
#include "shell/practice_files.h"
#include "shell_fixture.h"
#include "store/schema.h"
#include "test_registry.h"
#include "test_server.h"

using namespace orvane;
using namespace orvane::test;

namespace {

// steps must stay declared before files: members are built in declaration order, and files is
// given steps when it is built.
struct ServerPractice : ServerPracticeFixture {
    // All inserts share one transaction. Row i gets N_Carte i, so N_Carte '7' exists once count is
    // at least 8. The first name mixes guillemets, an apostrophe and accented letters, and the
    // date is a leap day, so an archive or import must carry text and dates through unchanged.
    void AddPatients(const QString& name, int count) {
        Transaction transaction(Db());
        for (int i = 0; i < count; ++i)
            Db().Exec(
                "INSERT INTO Patients (Nom, Prenom, N_Carte, naiss, num_diagno) VALUES (?, ?, ?, ?, ?)",
                {name, QStringLiteral("Prénom « %1 » l'aîné").arg(i), QString::number(i), "1984-02-29", 2.5});
        transaction.Commit();
    }
    // The table name is formatted straight into the SQL, so callers pass only names from
    // TableNames or literals.
    int Count(Database& db, const QString& table) {
        return db.Scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt();
    }
    // Builds the path only; the tests create the Archives folder with mkpath before writing there.
    QString Archive(const QString& name) { return QDir(folder.File("Archives")).filePath(name); }
    FileSteps steps;
    PracticeFiles files{session, steps};
};

}  // namespace

// On a server, "Archiver" writes a practice file of today's format that opens on one PC,
// "Importer" replaces the server's practice by such a file in one transaction, after
// exporting the practice as it was; the desks take no shutdown copy and repair nothing.
class ServerArchiveTest : public QObject {
    Q_OBJECT

private slots:
    void archiveWritesAPracticeFileThatOpensOnOnePc() {
        ServerPractice f;
        f.AddPatients("BENALI", 30);
        QDir().mkpath(f.folder.File("Archives"));
        const QString target = f.Archive("20261213.VXM");
        const FileOutcome outcome = f.files.Archive(target);
        QVERIFY2(outcome.ok, qPrintable(outcome.message));
        QVERIFY(CheckPracticeFile(target).ok);
        QString error;
        auto file = Database::Open(target, &error);
        QVERIFY2(file, qPrintable(error));
        // The archive carries today's schema version, so it opens with the current program on a
        // single PC.
        QCOMPARE(file->StoredVersion(), SchemaVersion(DatabaseKind::Practice));
        // Every practice table must hold as many rows in the file as on the server, not just
        // Patients.
        for (const QString& table : TableNames(DatabaseKind::Practice))
            QCOMPARE(f.Count(*file, table), f.Count(f.Db(), table));
        QCOMPARE(file->Scalar("SELECT Prenom FROM Patients WHERE N_Carte = '7'").toString(),
                 QStringLiteral("Prénom « 7 » l'aîné"));
        QCOMPARE(file->Scalar("SELECT naiss FROM Patients WHERE N_Carte = '7'").toString(),
                 QStringLiteral("1984-02-29"));
        QCOMPARE(file->Scalar("SELECT num_diagno FROM Patients WHERE N_Carte = '7'").toDouble(), 2.5);
        // A leftover ".tmp" beside the target would mean the write did not finish by renaming.
        QVERIFY(!QFile::exists(target + ".tmp"));
    }

    void importReplacesThePracticeAndKeepsTheOneItReplaced() {
        ServerPractice f;
        f.AddPatients("ARCHIVE", 12);
        QDir().mkpath(f.folder.File("Archives"));
        const QString archive = f.Archive("20261201.VXM");
        QVERIFY(f.files.Archive(archive).ok);
        // The server is changed after archiving, so a working import must bring back the 12
        // ARCHIVE rows and drop the 5 CURRENT ones.
        f.Db().Exec("DELETE FROM Patients");
        f.AddPatients("CURRENT", 5);

        const FileOutcome outcome = f.files.Import(archive);
        QVERIFY2(outcome.ok, qPrintable(outcome.message));
        QCOMPARE(f.Db().Scalar("SELECT count(*) FROM Patients WHERE Nom = 'ARCHIVE'").toInt(), 12);
        QCOMPARE(f.Db().Scalar("SELECT count(*) FROM Patients WHERE Nom = 'CURRENT'").toInt(), 0);
        // The practice as it was, exported beside the archives before anything changed.
        const QStringList safety = QDir(f.folder.File("Archives")).entryList({"VXM_Base.*.MDB"}, QDir::Files);
        // Exactly one file matches the safety export pattern: the practice as it stood before the
        // import.
        QCOMPARE(safety.size(), 1);
        QString error;
        auto before = Database::Open(f.Archive(safety.first()), &error);
        QVERIFY(before);
        QCOMPARE(before->Scalar("SELECT count(*) FROM Patients WHERE Nom = 'CURRENT'").toInt(), 5);
        // Numbers given after the import follow the archive's, never one of its rows again.
        const int next = f.Db().InsertNumbered("INSERT INTO Patients (Nom) VALUES ('NOUVEAU')", {});
        QVERIFY(next > f.Db().Scalar("SELECT MAX(Num) FROM Patients WHERE Nom = 'ARCHIVE'").toInt());
    }

    // A server takes the rows of a table a few hundred a statement: more patients than one
    // statement holds, and a last statement not full, come back every one as archived.
    void importOfMoreRowsThanOneStatementKeepsEveryRow() {
        ServerPractice f;
        // 700 rows is more than one statement holds, so the import needs several statements, the
        // last one not full.
        f.AddPatients("ARCHIVE", 700);
        QDir().mkpath(f.folder.File("Archives"));
        const QString archive = f.Archive("20261202.VXM");
        QVERIFY(f.files.Archive(archive).ok);
        f.Db().Exec("DELETE FROM Patients");
        const FileOutcome outcome = f.files.Import(archive);
        QVERIFY2(outcome.ok, qPrintable(outcome.message));
        // Each row becomes one string of its six columns, ordered by Num. Comparing the lists
        // checks the numbers, the text, the date and the decimal together.
        auto rows = [](Database& db) {
            QStringList out;
            QSqlQuery q =
                db.Exec("SELECT Num, Nom, Prenom, N_Carte, naiss, num_diagno FROM Patients ORDER BY Num");
            while (q.next())
                out << QStringLiteral("%1|%2|%3|%4|%5|%6")
                           .arg(q.value(0).toInt())
                           .arg(q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                                q.value(4).toString())
                           .arg(q.value(5).toDouble());
            return out;
        };
        QString error;
        auto file = Database::Open(archive, &error);
        QVERIFY2(file, qPrintable(error));
        const QStringList archived = rows(*file);
        QCOMPARE(archived.size(), 700);
        QCOMPARE(rows(f.Db()), archived);
    }

    void importThatFailsChangesNothing_data() {
        QTest::addColumn<QString>("kind");
        // Each data row picks how the source file is spoiled; kind decides both the setup and the
        // words expected in the message.
        QTest::newRow("not a database") << "noise";
        QTest::newRow("a text where the server wants a number") << "text in a number column";
    }
    void importThatFailsChangesNothing() {
        QFETCH(QString, kind);
        ServerPractice f;
        f.AddPatients("CURRENT", 5);
        QDir().mkpath(f.folder.File("Archives"));
        const QString source = f.Archive("mauvais.VXM");
        if (kind == "noise") {
            // 8192 copies of one byte cannot be opened as a database.
            QVERIFY(WriteAll(source, QByteArray(8192, '\x5a')));
        } else {
            QVERIFY(f.files.Archive(source).ok);
            auto file = Database::Open(source, nullptr);
            // The archive itself is valid, but this row puts text in a column the server expects
            // to hold a number, so the import fails partway. The message must then name
            // Ordonnances.
            file->Exec("INSERT INTO Ordonnances (Num, Num_patient, MM) VALUES (1, 1, 'mars')");
        }
        const FileOutcome outcome = f.files.Import(source);
        QVERIFY(!outcome.ok);
        QVERIFY2(outcome.message.contains(kind == "noise" ? "n'est pas une base" : "Ordonnances"),
                 qPrintable(outcome.message));
        // The failed import rolled back: the five CURRENT patients remain and no Ordonnances row
        // arrived.
        QCOMPARE(f.Db().Scalar("SELECT count(*) FROM Patients WHERE Nom = 'CURRENT'").toInt(), 5);
        QCOMPARE(f.Count(f.Db(), "Ordonnances"), 0);
    }

    // The menu's checks ("is there any patient, any category...") read the server as the file.
    void menuChecksReadTheServer() {
        ServerPractice f;
        const MenuCheck practiceChecks[] = {MenuCheck::Categories,
                                            MenuCheck::Presentations,
                                            MenuCheck::CurrentPatients,
                                            MenuCheck::AnyPatient,
                                            MenuCheck::Drugs,
                                            MenuCheck::PrescriptionTemplates,
                                            MenuCheck::CertificateTemplates,
                                            MenuCheck::ExaminationTemplates};
        // On the blank practice, only Categories and Presentations pass.
        for (MenuCheck check : practiceChecks) {
            const bool blank = MenuCheckPasses(f.Db(), check);
            // The blank practice holds its first category and presentation, nothing else.
            QCOMPARE(blank, check == MenuCheck::Categories || check == MenuCheck::Presentations);
        }
        f.AddPatients("BENALI", 1);
        QVERIFY(MenuCheckPasses(f.Db(), MenuCheck::AnyPatient));
        QVERIFY(MenuCheckPasses(f.Db(), MenuCheck::CurrentPatients));
        // The bank database is opened on the server too, and a blank one has no accounts.
        QVERIFY(f.session.BankDB);
        QVERIFY(!MenuCheckPasses(*f.session.BankDB, MenuCheck::BankAccounts));
    }

    void desksTakeNoShutdownCopyAndRepairNothing() {
        ServerPractice f;
        QString error;
        // The call reports success, yet nothing is written to Archives: on a server the shutdown
        // copy is skipped rather than refused.
        QVERIFY(WriteShutdownBackup(f.session, &error));
        QVERIFY(QDir(f.folder.File("Archives")).entryList(QDir::Files).isEmpty());
        // Repair is refused, and its message mentions the server so the user knows why.
        const FileOutcome repair = f.files.Repair();
        QVERIFY(!repair.ok);
        QVERIFY2(repair.message.contains("serveur"), qPrintable(repair.message));
    }

    // A desk does not bring a server's schema up to date (its tables belong to the role that
    // made them): a server older than the program stops the start and says who must, and the
    // server is left as it was.
    void olderServerSchemaStopsTheStartAndSaysWhoUpdatesIt() {
        ShellFixture f;
        // When the tests run on a real server, its settings come from Serveur.ini; otherwise the
        // practice is first put on the test server.
        const ServerSettings server = TestOnServer()
                                          ? *ReadServerSettings(f.folder.File("Serveur.ini"), nullptr)
                                          : PutPracticeOnTestServer(f.folder.Path());
        const int older = SchemaVersion(DatabaseKind::Practice) - 1;
        {
            auto admin = Database::OpenServer(server, DatabaseKind::Practice, nullptr);
            QVERIFY(admin);
            admin->SetStoredVersion(older);
        }
        StartupHooks hooks;
        // The start stops with a database error and gives exactly one message, which names
        // orvane-setup as the tool that updates the schema.
        QCOMPARE(RunStartup(f.session, hooks), StartupOutcome::DatabaseError);
        QCOMPARE(f.messages.Informed().size(), 1);
        QVERIFY2(f.messages.Informed().first().contains("orvane-setup"),
                 qPrintable(f.messages.Informed().first()));
        auto admin = Database::OpenServer(server, DatabaseKind::Practice, nullptr);
        QVERIFY(admin);
        // The stored version is still the older one, so the desk changed nothing on the server.
        QCOMPARE(admin->StoredVersion(), older);
    }
};

// Registers the test class with the test registry.
ORVANE_TEST(ServerArchiveTest)
#include "server_archive_test.moc"
