/*
 * Runs the practice-database file operations (import, archive, repair, archive deletion and the
 * safety copy), plus the shutdown backup and the start-up check, against real database files in a
 * temporary folder. Practice builds a live database and an archive that differ by one patient, and
 * sets up a PracticeFiles over the session with FaultySteps and a fixed clock. FaultySteps lets a
 * test make the nth copy, rename, remove, vacuum or reopen fail, or make a copy come out torn.
 * Each test compares raw file bytes before and after, looks for temporary files left behind, and
 * checks whether the session keeps the same connection object and can still write.
 */
#include "shell/practice_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSqlQuery>
#include <QTest>

#include "shell/startup.h"
#include "shell_fixture.h"
#include "store/schema.h"
#include "test_registry.h"

using namespace orvane;
using namespace orvane::test;

namespace {

// A fixed clock handed to PracticeFiles, so the safety copy's name is known in advance.
// kSafetyName below is that name under Archives.
QDateTime Now() { return QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30)); }
const QString kSafetyName = QStringLiteral("Archives/VXM_Base.20240305-102030.MDB");

// File steps that fail on demand: `step` fails on its `call`-th call (0: every call). "torn"
// makes a copy write half the file and report success, as a lost flush would.
struct FaultySteps : FileSteps {
    // The step to fail: "copy", "rename", "remove", "vacuum" or "reopen", or one of the special
    // modes "torn" and "remove-lies". Empty means nothing fails.
    QString step;
    // Which call of that step fails, counted from 1; 0 fails every call.
    int call = 1;
    // Calls so far per step name. The fixture clears it after its own setup archive, so the counts
    // start with the operation under test.
    QMap<QString, int> calls;

    // Counts the call before deciding, so every call of every step is numbered even when it is not
    // the one meant to fail. For example, with step "rename" and call 2, the first rename passes
    // through and the second fails.
    bool Fails(const QString& name) {
        const int n = ++calls[name];
        return step == name && (call == 0 || n == call);
    }
    bool Copy(const QString& from, const QString& to, QString* error) override {
        // Worked out before Fails bumps the copy count, hence the +1. With call 2, the second copy
        // finds one earlier copy counted and is torn.
        const bool torn = step == QStringLiteral("torn") && (call == 0 || calls.value("copy") + 1 == call);
        if (Fails(QStringLiteral("copy")) || torn) {
            const QByteArray bytes = ReadAll(from);
            // Both a failed copy and a torn copy leave half of the source at `to`. The operation
            // under test must remove it, or Leftovers() would find it.
            WriteAll(to, bytes.left(bytes.size() / 2));
            // A torn copy claims success, so only checking the copied file itself can catch it.
            if (torn) return true;
            if (error) *error = QStringLiteral("disque plein");
            return false;
        }
        return FileSteps::Copy(from, to, error);
    }
    bool Rename(const QString& from, const QString& to, QString* error) override {
        if (Fails(QStringLiteral("rename"))) {
            if (error) *error = QStringLiteral("renommage refusé");
            return false;
        }
        return FileSteps::Rename(from, to, error);
    }
    bool Remove(const QString& path, QString* error) override {
        if (Fails(QStringLiteral("remove"))) {
            if (error) *error = QStringLiteral("suppression refusée");
            return false;
        }
        // Claims the file is gone without removing it.
        if (step == QStringLiteral("remove-lies") && QFileInfo::exists(path)) return true;
        return FileSteps::Remove(path, error);
    }
    bool Vacuum(Database& db, const QString& to, QString* error) override {
        if (Fails(QStringLiteral("vacuum"))) {
            if (error) *error = QStringLiteral("reconstruction refusée");
            return false;
        }
        return FileSteps::Vacuum(db, to, error);
    }
    bool Reopen(Session& session, QString* error) override {
        if (Fails(QStringLiteral("reopen"))) {
            if (error) *error = QStringLiteral("ouverture refusée");
            return false;
        }
        return FileSteps::Reopen(session, error);
    }
};

// Overwrites one page in the middle of a database file, so that integrity_check fails while
// the header and the schema stay readable.
void DamageMiddlePage(const QString& path) {
    QByteArray bytes = ReadAll(path);
    // The SQLite file header stores the page size as a big-endian 16-bit number at offsets 16 and
    // 17; for example, bytes 0x10 0x00 give 4096.
    const int pageSize = (static_cast<uchar>(bytes[16]) << 8) | static_cast<uchar>(bytes[17]);
    const int pages = static_cast<int>(bytes.size() / pageSize);
    // The overwritten page must stay clear of the first pages; the fixture's few hundred patients
    // make the file long enough.
    QVERIFY(pages > 10);
    // Page pages/2 is filled with the byte 0xA5. For example, a 40-page file of 4096-byte pages
    // gets bytes 81920 to 86015 overwritten, and the file keeps its size.
    bytes.replace(static_cast<qsizetype>(pages / 2) * pageSize, pageSize, QByteArray(pageSize, '\xA5'));
    QVERIFY(WriteAll(path, bytes));
}

// A practice with a few hundred patients, the service on steps that fail on demand, and an
// archive of the day before ("Archives/20240304.VXM") holding one more patient, "ARCHIVE".
struct Practice : PracticeFixture {
    Practice() {
        // 400 patients plus one "ARCHIVE" go into the archive. That patient is then deleted and a
        // "CURRENT" one added, so both files hold 401 patients but each has one the other lacks.
        AddPatients(QStringLiteral("PATIENT"), 400);
        AddPatients(QStringLiteral("ARCHIVE"), 1);
        // The setup archive runs with no failure set; every test relies on it, hence the hard
        // stop.
        if (!files.Archive(archive).ok) qFatal("archive failed");
        Db().Exec("DELETE FROM Patients WHERE Nom = 'ARCHIVE'");
        AddPatients(QStringLiteral("CURRENT"), 1);
        // Forgets the calls made while building the archive, so a test's call numbers count only
        // its own operation.
        steps.calls.clear();
    }
    void AddPatients(const QString& name, int count) {
        // All rows go in one transaction. The card number is the loop index as text.
        Transaction transaction(Db());
        for (int i = 0; i < count; ++i)
            Db().Exec("INSERT INTO Patients (Nom, Prenom, N_Carte) VALUES (?, ?, ?)",
                      {name, QStringLiteral("Prénom %1").arg(i), QString::number(i)});
        transaction.Commit();
    }
    bool Has(const QString& name) { return Db().HasRows("SELECT 1 FROM Patients WHERE Nom = ?", {name}); }
    QString Live() const { return session.PracticeDBPath; }
    // Files the operations must not leave behind: temporary copies and the repair's copy.
    QStringList Leftovers() const {
        // In the root: temporary copies and the repair's working file prov.mdb. In Archives:
        // temporary copies only.
        QStringList found = QDir(folder.Path()).entryList({"*.tmp", "prov.mdb"}, QDir::Files);
        for (const QString& name : QDir(folder.File("Archives")).entryList({"*.tmp"}, QDir::Files))
            found << "Archives/" + name;
        return found;
    }
    QStringList SafetyCopies() const {
        // The pattern needs a 2 right after "VXM_Base.", so it matches the timestamped safety
        // copies but not the shutdown backups VXM_Base.MDB and VXM_Base.1.MDB.
        return QDir(folder.File("Archives")).entryList({"VXM_Base.2*.MDB"}, QDir::Files);
    }

    // Members are built in declaration order, after the PracticeFixture base that holds session
    // and folder. So steps exists before files refers to it, and all three are ready when the
    // constructor body runs.
    FaultySteps steps;
    PracticeFiles files{session, steps, &Now};
    const QString archive = folder.File("Archives/20240304.VXM");
};

}  // namespace

class PracticeFilesTest : public QObject {
    Q_OBJECT

private slots:
    // Each row names a kind of bad source and a piece of the reason the refusal must give.
    void importRefusesWhatIsNoArchive_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("problem");
        QTest::newRow("not a database") << "text"
                                        << "n'est pas une base de données";
        QTest::newRow("empty file") << "empty"
                                    << "est vide (0 octet)";
        QTest::newRow("bank database") << "bank"
                                       << "est une base des comptes bancaires";
        QTest::newRow("other database") << "other"
                                        << "n'est pas une base du cabinet (tables absentes : Patients";
        QTest::newRow("newer schema") << "newer"
                                      << "vient d'une version plus récente du programme";
        QTest::newRow("damaged page") << "damaged"
                                      << "endommagée";
    }
    void importRefusesWhatIsNoArchive() {
        QFETCH(QString, kind);
        QFETCH(QString, problem);
        Practice f;
        // The bad source sits under Archives, next to the real archive.
        const QString source = f.folder.File("Archives/20240101.VXM");
        if (kind == "text") {
            QVERIFY(WriteAll(source, QByteArray("Ceci n'est pas une base.\n").repeated(200)));
        } else if (kind == "empty") {
            QVERIFY(WriteAll(source, {}));
        } else if (kind == "bank") {
            // A copy of the staged bank database: a sound database, but of another kind.
            QVERIFY(QFile::copy(QDir(TempAppFolder::StageDir()).filePath("BNK_00.MDB"), source));
        } else if (kind == "other") {
            QString error;
            // A sound database holding only a Notes table.
            QVERIFY(Database::Create(source, &error)->Exec("CREATE TABLE Notes (texte TEXT)").isActive());
        } else {
            QVERIFY(QFile::copy(f.archive, source));
            if (kind == "newer") {
                QString error;
                // A sound copy of the archive that claims a schema version one above the one this
                // program knows.
                Database::Open(source, &error)
                    ->Exec(QStringLiteral("PRAGMA user_version = %1")
                               .arg(SchemaVersion(DatabaseKind::Practice) + 1));
            } else {
                // Any other kind is "damaged": a sound copy with one middle page overwritten.
                DamageMiddlePage(source);
            }
        }
        const QByteArray before = ReadAll(f.Live());

        // Import must turn down every kind before touching anything. The checks below find the
        // live file unchanged, no safety copy made, and the current patients still in place.
        const FileOutcome outcome = f.files.Import(source);
        QVERIFY(!outcome.ok);
        QVERIFY(!outcome.fatal);
        // The sentence opens on "Le fichier" or "La base" depending on the problem, always
        // followed by the source's file name.
        QVERIFY2(outcome.message.startsWith("Importation refusée : Le fichier 20240101.VXM ") ||
                     outcome.message.startsWith("Importation refusée : La base 20240101.VXM "),
                 qPrintable(outcome.message));
        QVERIFY2(outcome.message.contains(problem), qPrintable(outcome.message));
        QVERIFY(outcome.message.endsWith("La base actuelle n'a pas été modifiée."));
        QCOMPARE(ReadAll(f.Live()), before);
        QVERIFY(f.SafetyCopies().isEmpty());
        QVERIFY(f.Has("CURRENT"));
        QVERIFY(!f.Has("ARCHIVE"));
    }

    void importReplacesThePracticeAndMigratesAnOlderArchive() {
        Practice f;
        // The archive as an older program wrote it: without the indexes of later versions.
        {
            QString error;
            // Made to look like an older file: five indexes dropped and user_version set to 1. The
            // scope ends this connection before Import runs.
            auto old = Database::Open(f.archive, &error);
            for (const char* index : {"Patients_liste", "Patients_sexe_nom", "Patients_carte", "Patients_age",
                                      "Ordonnances_recap"})
                old->Exec(QStringLiteral("DROP INDEX %1").arg(QLatin1String(index)));
            old->Exec("PRAGMA user_version = 1");
        }
        // The older file must still pass the practice check, so Import accepts it and has to
        // migrate it.
        QVERIFY(CheckPracticeFile(f.archive).ok);
        const QByteArray current = ReadAll(f.Live());
        const QByteArray archived = ReadAll(f.archive);
        // Kept to check that Import swaps the data under the same connection object.
        Database* held = f.session.PracticeDB.get();

        const FileOutcome outcome = f.files.Import(f.archive);
        QVERIFY2(outcome.ok, qPrintable(outcome.message));
        // The screens keep the same connection object, now on the archive's data.
        QCOMPARE(f.session.PracticeDB.get(), held);
        QVERIFY(f.Has("ARCHIVE"));
        QVERIFY(!f.Has("CURRENT"));
        // 400 patients plus "ARCHIVE": the live data is now the archive's.
        QCOMPARE(f.Count("Patients"), 401);
        // Migrated on import: the version is the current one and a dropped index is back.
        QCOMPARE(f.Db().Scalar("PRAGMA user_version").toInt(), SchemaVersion(DatabaseKind::Practice));
        QVERIFY(f.Db().HasRows("SELECT 1 FROM sqlite_master WHERE name = 'Ordonnances_recap'"));
        // The practice as it was is kept aside, outside the archive list; the archive is untouched.
        QCOMPARE(f.SafetyCopies(), QStringList{QFileInfo(kSafetyName).fileName()});
        // The safety copy holds the practice's bytes from before the import.
        QCOMPARE(ReadAll(f.folder.File(kSafetyName)), current);
        QCOMPARE(ReadAll(f.archive), archived);
        QCOMPARE(f.Leftovers(), QStringList{});
    }

    void archiveReplacesTheArchiveOfTheSameDay() {
        Practice f;
        // The fixture already archived to this path, so this checks an overwrite.
        const FileOutcome outcome = f.files.Archive(f.archive);
        QVERIFY2(outcome.ok, qPrintable(outcome.message));
        QVERIFY(f.Has("CURRENT"));  // the database is open again
        // After archiving, the archive is byte for byte the live file.
        QCOMPARE(ReadAll(f.archive), ReadAll(f.Live()));
        QString error;
        // Opened read-only, so the check cannot change the archive.
        auto copy = Database::Open(f.archive, &error, Database::Mode::ReadOnly);
        QVERIFY(copy->HasRows("SELECT 1 FROM Patients WHERE Nom = 'CURRENT'"));
        QCOMPARE(f.Leftovers(), QStringList{});

        // A target folder that does not exist gives a failure that calls it missing.
        const FileOutcome nowhere = f.files.Archive(f.folder.File("Absent/20240305.VXM"));
        QVERIFY(!nowhere.ok);
        QVERIFY2(nowhere.message.contains("n'existe pas"), qPrintable(nowhere.message));
    }

    void aFailedStepLeavesPracticeAndArchiveWhole_data() {
        // operation picks Archive, Import or Repair. step and call go into FaultySteps. fatal says
        // whether the outcome must tell the program to stop.
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("call");
        QTest::addColumn<bool>("fatal");
        QTest::newRow("archive: leftover not removed") << "archive"
                                                       << "remove" << 1 << false;
        QTest::newRow("archive: copy fails") << "archive"
                                             << "copy" << 1 << false;
        QTest::newRow("archive: torn copy") << "archive"
                                            << "torn" << 1 << false;
        QTest::newRow("archive: rename fails") << "archive"
                                               << "rename" << 1 << false;
        // call 0 makes every reopen fail, so no database can be reopened and the outcome is fatal.
        QTest::newRow("archive: reopen fails") << "archive"
                                               << "reopen" << 0 << true;
        // Per the row names, the first copy and first rename of an import make the safety copy,
        // and the second ones bring in the archive.
        QTest::newRow("import: safety copy fails") << "import"
                                                   << "copy" << 1 << false;
        QTest::newRow("import: torn safety copy") << "import"
                                                  << "torn" << 1 << false;
        QTest::newRow("import: safety rename fails") << "import"
                                                     << "rename" << 1 << false;
        QTest::newRow("import: copy fails") << "import"
                                            << "copy" << 2 << false;
        QTest::newRow("import: torn copy") << "import"
                                           << "torn" << 2 << false;
        QTest::newRow("import: rename fails") << "import"
                                              << "rename" << 2 << false;
        // A single failed reopen is not fatal for import or repair; only a reopen that always
        // fails is.
        QTest::newRow("import: reopen fails once") << "import"
                                                   << "reopen" << 1 << false;
        QTest::newRow("import: reopen fails always") << "import"
                                                     << "reopen" << 0 << true;
        QTest::newRow("repair: leftover not removed") << "repair"
                                                      << "remove" << 1 << false;
        QTest::newRow("repair: vacuum fails") << "repair"
                                              << "vacuum" << 1 << false;
        QTest::newRow("repair: safety copy fails") << "repair"
                                                   << "copy" << 1 << false;
        QTest::newRow("repair: rename fails") << "repair"
                                              << "rename" << 2 << false;
        QTest::newRow("repair: reopen fails once") << "repair"
                                                   << "reopen" << 1 << false;
        QTest::newRow("repair: reopen fails always") << "repair"
                                                     << "reopen" << 0 << true;
    }
    void aFailedStepLeavesPracticeAndArchiveWhole() {
        QFETCH(QString, operation);
        QFETCH(QString, step);
        QFETCH(int, call);
        QFETCH(bool, fatal);
        Practice f;
        const QByteArray live = ReadAll(f.Live());
        const QByteArray archived = ReadAll(f.archive);
        Database* held = f.session.PracticeDB.get();
        f.steps.step = step;
        f.steps.call = call;

        // Any operation other than "archive" or "import" runs Repair.
        const FileOutcome outcome = operation == "archive"  ? f.files.Archive(f.archive)
                                    : operation == "import" ? f.files.Import(f.archive)
                                                            : f.files.Repair();
        QVERIFY(!outcome.ok);
        QCOMPARE(outcome.fatal, fatal);
        QVERIFY(!outcome.message.isEmpty());
        // Whatever failed, the live file and the archive keep their bytes and no temporary file is
        // left.
        QCOMPARE(ReadAll(f.Live()), live);
        QCOMPARE(ReadAll(f.archive), archived);
        QCOMPARE(f.Leftovers(), QStringList{});
        if (fatal) {
            QVERIFY2(outcome.message.contains("Le programme va se fermer"), qPrintable(outcome.message));
            // Only import and repair make a safety copy, so only their fatal messages give its
            // path in native form.
            if (operation != "archive")
                QVERIFY2(outcome.message.contains(QDir::toNativeSeparators(f.folder.File(kSafetyName))),
                         qPrintable(outcome.message));
            return;
        }
        // The program goes on with the same connection on the practice as it was.
        QCOMPARE(f.session.PracticeDB.get(), held);
        QVERIFY(f.Has("CURRENT"));
        QVERIFY(!f.Has("ARCHIVE"));
        // A write after the failure shows the connection is open and usable, not just present.
        f.AddPatients("AFTER", 1);
        QVERIFY(f.Has("AFTER"));
    }

    void repairRebuildsASoundDatabase() {
        Practice f;
        f.Db().Exec("DELETE FROM Patients WHERE N_Carte > '2'");  // free pages for the rebuild to drop
        // Every remaining row in Num order, the reference the rebuilt file must reproduce exactly.
        const QStringList names = [&] {
            QStringList out;
            QSqlQuery q = f.Db().Exec("SELECT Num, Nom, Prenom FROM Patients ORDER BY Num");
            while (q.next()) out << q.value(0).toString() + q.value(1).toString() + q.value(2).toString();
            return out;
        }();
        const QByteArray before = ReadAll(f.Live());
        // A stale prov.mdb, like one left by an interrupted repair. The Leftovers check at the end
        // requires Repair to be rid of it.
        QVERIFY(WriteAll(f.folder.File("prov.mdb"), "left by an interrupted repair"));

        const FileOutcome outcome = f.files.Repair();
        QVERIFY2(outcome.ok, qPrintable(outcome.message));
        // The rebuilt file is smaller than before: the free pages were dropped.
        QVERIFY(ReadAll(f.Live()).size() < before.size());
        QSqlQuery q = f.Db().Exec("SELECT Num, Nom, Prenom FROM Patients ORDER BY Num");
        QStringList after;
        while (q.next()) after << q.value(0).toString() + q.value(1).toString() + q.value(2).toString();
        QCOMPARE(after, names);
        QCOMPARE(f.Db().Scalar("PRAGMA user_version").toInt(), SchemaVersion(DatabaseKind::Practice));
        QVERIFY(CheckPracticeFile(f.Live()).ok);
        // The safety copy holds the file as it was before the repair.
        QCOMPARE(ReadAll(f.folder.File(kSafetyName)), before);
        QCOMPARE(f.Leftovers(), QStringList{});
    }

    void repairOfADamagedDatabaseReplacesNothing() {
        Practice f;
        // The live file is damaged in place while its connection is open; Repair must notice this
        // and refuse.
        DamageMiddlePage(f.Live());
        const QByteArray damaged = ReadAll(f.Live());

        const FileOutcome outcome = f.files.Repair();
        QVERIFY(!outcome.ok);
        QVERIFY(!outcome.fatal);
        // Only the fixed refusal and its advice are checked; anything after them is free.
        QVERIFY2(outcome.message.startsWith("La base de données est endommagée : elle n'a pas été modifiée.\n"
                                            "Importez le dernier archivage (Fichiers > Importer la base)."),
                 qPrintable(outcome.message));
        QCOMPARE(ReadAll(f.Live()), damaged);
        QVERIFY(f.SafetyCopies().isEmpty());
        QCOMPARE(f.Leftovers(), QStringList{});
    }

    void deleteArchiveSucceedsOnlyWhenTheFileIsGone_data() {
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("present");
        QTest::addColumn<bool>("ok");
        // present says whether the archive exists before the call, and ok gives the expected
        // outcome. The file must be gone exactly when the outcome is ok.
        QTest::newRow("removed") << "" << true << true;
        QTest::newRow("removal refused") << "remove" << true << false;
        // Remove reports success but the file stays, so DeleteArchive must look at the file itself
        // and fail.
        QTest::newRow("removal claimed, file still there") << "remove-lies" << true << false;
        QTest::newRow("absent") << "" << false << false;
    }
    void deleteArchiveSucceedsOnlyWhenTheFileIsGone() {
        QFETCH(QString, step);
        QFETCH(bool, present);
        QFETCH(bool, ok);
        Practice f;
        if (!present) QVERIFY(QFile::remove(f.archive));
        f.steps.step = step;
        const FileOutcome outcome = f.files.DeleteArchive(f.archive);
        QCOMPARE(outcome.ok, ok);
        QCOMPARE(QFileInfo::exists(f.archive), present && !ok);
        // For an absent file the message is fixed and carries the native path.
        if (!present) QCOMPARE(outcome.message, "Fichier " + QDir::toNativeSeparators(f.archive) + " absent");
        if (present && !ok) QVERIFY2(outcome.message.contains("20240304.VXM"), qPrintable(outcome.message));
    }

    void shutdownBackupKeepsOneGenerationBack() {
        Practice f;
        const QString backup = f.folder.File("Archives/VXM_Base.MDB");
        const QString older = f.folder.File("Archives/VXM_Base.1.MDB");
        // The backup is written with the database closed. The test reopens it afterwards to make a
        // change for the second round.
        f.session.ClosePracticeDatabase();
        QString error;
        QVERIFY2(WriteShutdownBackup(f.session, &error), qPrintable(error));
        const QByteArray first = ReadAll(f.Live());
        QCOMPARE(ReadAll(backup), first);
        // The first backup has nothing to push aside, so no older generation exists yet.
        QVERIFY(!QFileInfo::exists(older));

        QVERIFY(f.session.OpenPracticeDatabase());
        f.AddPatients("NEXT DAY", 1);
        f.session.ClosePracticeDatabase();
        QVERIFY2(WriteShutdownBackup(f.session, &error), qPrintable(error));
        QCOMPARE(ReadAll(backup), ReadAll(f.Live()));
        QVERIFY(ReadAll(backup) != first);
        // The second backup moves the first one into VXM_Base.1.MDB, so the latest and the one
        // before are kept.
        QCOMPARE(ReadAll(older), first);
        QCOMPARE(f.Leftovers(), QStringList{});
    }

    void shutdownBackupNeverReplacesAGoodCopyWithABadOne_data() {
        QTest::addColumn<QString>("live");  // what becomes of the practice file
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("call");
        // The first two rows spoil the practice file itself; the others fail a step of the backup.
        // Per the row names, rename call 1 is the older generation's and call 2 the backup's.
        QTest::newRow("damaged practice") << "damaged"
                                          << "" << 0;
        QTest::newRow("empty practice") << "empty"
                                        << "" << 0;
        QTest::newRow("copy fails") << ""
                                    << "copy" << 1;
        QTest::newRow("torn copy") << ""
                                   << "torn" << 1;
        QTest::newRow("older generation not renamed") << ""
                                                      << "rename" << 1;
        QTest::newRow("backup not renamed") << ""
                                            << "rename" << 2;
    }
    void shutdownBackupNeverReplacesAGoodCopyWithABadOne() {
        QFETCH(QString, live);
        QFETCH(QString, step);
        QFETCH(int, call);
        Practice f;
        const QString backup = f.folder.File("Archives/VXM_Base.MDB");
        const QString older = f.folder.File("Archives/VXM_Base.1.MDB");
        // Both generations start as sound practice files. Removing "ARCHIVE" from the older one
        // makes the two differ byte for byte, so the checks can tell which one ended up where.
        QVERIFY(QFile::copy(f.archive, backup));
        QVERIFY(QFile::copy(f.archive, older));
        {
            QString error;
            Database::Open(older, &error)->Exec("DELETE FROM Patients WHERE Nom = 'ARCHIVE'");
        }
        const QByteArray good = ReadAll(backup);
        const QByteArray olderGood = ReadAll(older);
        // Closed before the practice file is spoiled and before the backup is written.
        f.session.ClosePracticeDatabase();
        if (live == "damaged") DamageMiddlePage(f.Live());
        if (live == "empty") QVERIFY(WriteAll(f.Live(), {}));
        f.steps.step = step;
        f.steps.call = call;

        QString error;
        // The failing steps are passed in here. Every row must end in failure with an error text.
        QVERIFY(!WriteShutdownBackup(f.session, &error, &f.steps));
        QVERIFY(!error.isEmpty());
        // The backup never takes a bad or partial copy.
        QCOMPARE(ReadAll(backup), good);
        // The older generation is the one before, or the backup it was about to become.
        QVERIFY(ReadAll(older) == olderGood || ReadAll(older) == good);
        QCOMPARE(f.Leftovers(), QStringList{});
    }

    void shutdownBackupKeepsAGoodOlderCopyOverABackupThatIsNoPractice() {
        Practice f;
        const QString backup = f.folder.File("Archives/VXM_Base.MDB");
        const QString older = f.folder.File("Archives/VXM_Base.1.MDB");
        // An empty backup is not a practice file, and the sound older generation must not be
        // replaced by it.
        QVERIFY(WriteAll(backup, {}));
        QVERIFY(QFile::copy(f.archive, older));
        f.session.ClosePracticeDatabase();
        QString error;
        QVERIFY2(WriteShutdownBackup(f.session, &error), qPrintable(error));
        QCOMPARE(ReadAll(backup), ReadAll(f.Live()));
        // The empty backup was not moved into the older slot: the older copy still matches the
        // archive.
        QCOMPARE(ReadAll(older), ReadAll(f.archive));
    }

    void safetyCopyHoldsTheLiveFileAndTheDatabaseStaysOpen() {
        Practice f;
        Database* held = f.session.PracticeDB.get();
        QString path;
        // On success, KeepSafetyCopy reports the copy's path through the pointer.
        const FileOutcome outcome = f.files.KeepSafetyCopy(&path);
        QVERIFY2(outcome.ok, qPrintable(outcome.message));
        QCOMPARE(path, f.folder.File(kSafetyName));
        QCOMPARE(ReadAll(path), ReadAll(f.Live()));
        // The copy is made without replacing the connection, which still takes writes afterwards.
        QCOMPARE(f.session.PracticeDB.get(), held);
        f.AddPatients("AFTER", 1);
        QVERIFY(f.Has("AFTER"));
        QCOMPARE(f.Leftovers(), QStringList{});
    }

    void aFailedSafetyCopyLeavesNoCopyAndTheDatabaseUsable_data() {
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("call");
        QTest::addColumn<bool>("fatal");
        QTest::newRow("copy fails") << "copy" << 1 << false;
        QTest::newRow("torn copy") << "torn" << 1 << false;
        QTest::newRow("rename fails") << "rename" << 1 << false;
        QTest::newRow("reopen fails") << "reopen" << 0 << true;
    }
    void aFailedSafetyCopyLeavesNoCopyAndTheDatabaseUsable() {
        QFETCH(QString, step);
        QFETCH(int, call);
        QFETCH(bool, fatal);
        Practice f;
        const QByteArray live = ReadAll(f.Live());
        Database* held = f.session.PracticeDB.get();
        f.steps.step = step;
        f.steps.call = call;
        // A sentinel: on failure the path must not be written.
        QString path = "untouched";
        const FileOutcome outcome = f.files.KeepSafetyCopy(&path);
        QVERIFY(!outcome.ok);
        QCOMPARE(outcome.fatal, fatal);
        QCOMPARE(path, QStringLiteral("untouched"));
        QCOMPARE(ReadAll(f.Live()), live);
        QCOMPARE(f.Leftovers(), QStringList{});
        if (fatal) {
            QVERIFY2(outcome.message.contains("Le programme va se fermer"), qPrintable(outcome.message));
            return;
        }
        QVERIFY2(outcome.message.contains("La copie de sécurité de la base n'a pas pu être écrite"),
                 qPrintable(outcome.message));
        // No safety copy of any name stays under Archives.
        QCOMPARE(f.SafetyCopies(), QStringList{});
        QCOMPARE(f.session.PracticeDB.get(), held);
        f.AddPatients("AFTER", 1);
        QVERIFY(f.Has("AFTER"));
    }

    // backups lists the files placed under Archives before start-up. said lists the pieces the
    // start-up message must contain.
    void startRefusesAPracticeFileThatIsNoPractice_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("backups");
        QTest::addColumn<QStringList>("said");
        QTest::newRow("zero bytes, two backups")
            << "empty" << QStringList{"VXM_Base.MDB", "VXM_Base.1.MDB"}
            << QStringList{"est vide (0 octet)",           "Dernière sauvegarde : ",
                           "Archives/VXM_Base.MDB (du ",   "Sauvegarde précédente : ",
                           "Archives/VXM_Base.1.MDB (du ", "copiez la sauvegarde à la place de"};
        QTest::newRow("zero bytes, one backup")
            << "empty" << QStringList{"VXM_Base.MDB"}
            << QStringList{"est vide (0 octet)", "Archives/VXM_Base.MDB (du "};
        QTest::newRow("no practice tables, no backup")
            << "other" << QStringList{}
            << QStringList{"ne contient pas les tables du cabinet", "Aucune sauvegarde n'existe",
                           "renommé VXM_Base.MDB"};
    }
    void startRefusesAPracticeFileThatIsNoPractice() {
        QFETCH(QString, kind);
        QFETCH(QStringList, backups);
        QFETCH(QStringList, said);
        // ShellFixture rather than Practice: the practice file is written by hand before start-up
        // opens anything.
        ShellFixture f;
        const QString practice = f.folder.File("VXM_Base.MDB");
        if (kind == "empty") {
            QVERIFY(WriteAll(practice, {}));
        } else {
            QString error;
            // A database of the wrong kind, holding only a Notes table.
            QVERIFY(Database::Create(practice, &error)->Exec("CREATE TABLE Notes (texte TEXT)").isActive());
        }
        QDir().mkpath(f.folder.File("Archives"));
        for (const QString& name : backups)
            QVERIFY(QFile::copy(f.folder.File("VXM_00.MDB"), f.folder.File("Archives/" + name)));
        const QByteArray before = ReadAll(practice);

        // Start-up must stop with DatabaseError and leave no database open. The checks below also
        // require the file's bytes and size to be as they were.
        QCOMPARE(RunStartup(f.session, {}), StartupOutcome::DatabaseError);
        QVERIFY(!f.session.PracticeDB);
        QCOMPARE(ReadAll(practice), before);
        QCOMPARE(QFileInfo(practice).size(), before.size());
        QCOMPARE(f.messages.Informed().size(), 1);
        const QString text = f.messages.Informed().first();
        // The message names the practice file by its native path, then the problem.
        QVERIFY2(text.startsWith("La base de données " + QDir::toNativeSeparators(practice) + " "),
                 qPrintable(text));
        for (const QString& part : said) QVERIFY2(text.contains(part), qPrintable(text));
        // With fewer than two backups, the older backup's name must not appear.
        if (backups.size() < 2) QVERIFY(!text.contains("VXM_Base.1.MDB"));
        QCOMPARE(f.messages.Last()->icon, Messages::Icon::Error);
        QCOMPARE(f.messages.Last()->title, QStringLiteral("Orvane"));
    }
};

ORVANE_TEST(PracticeFilesTest)
#include "practice_files_test.moc"
