/*
 * Exercises orvane-setup's server mode and the nightly backup shell script against a throwaway
 * PostgreSQL cluster, running each as a child process and judging it by exit code, stderr text and
 * what lands on the server or on disk. initTestCase starts the cluster, copies the staged practice
 * and bank files into dir_ and fills them with demo rows plus rows of awkward text, dates and
 * amounts. Each test then imports, writes settings or backs up, and compares per-table counts and
 * whole rows read from the server with the same queries on the files. Refusal cases also check
 * that input files keep their SHA-256 digest and that no database or role was created. cluster_
 * must be set up before any helper runs, and guardFilled_ carries over between data rows so one
 * database is filled only once.
 */
#include <sys/stat.h>

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "postgres_cluster.h"
#include "store/database.h"
#include "store/schema.h"
#include "store/server_settings.h"
#include "temp_app_folder.h"
#include "test_registry.h"
#include "tool_run.h"

using namespace orvane;
using namespace orvane::test;

namespace {

// The backup script beside the tools' sources.
QString BackupScript() {
    // __FILE__ anchors the path to this source's folder, two levels above it, so the script is
    // found whatever the test's working directory.
    return QFileInfo(QStringLiteral(__FILE__))
        .dir()
        .filePath(QStringLiteral("../../tools/orvane-sauvegarde-serveur.sh"));
}

// The server's own pg_dump and pg_restore, so that the dump's version matches the cluster's.
QString ServerBinaries() {
    // Keeps the numerically highest version folder that holds pg_dump: with folders "14" and "16"
    // both holding it, the result is ".../16/bin".
    const QDir root(QStringLiteral("/usr/lib/postgresql"));
    QString best;
    // A folder name that is not a number converts to 0, so it can never beat this starting value
    // and is never picked.
    int newest = 0;
    for (const QString& version : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString bin = root.filePath(version + QStringLiteral("/bin"));
        if (version.toInt() > newest && QFile::exists(bin + QStringLiteral("/pg_dump"))) {
            newest = version.toInt();
            best = bin;
        }
    }
    // Empty when no server is installed there; callers then leave ORVANE_PG_BIN unset or run
    // pg_restore from PATH.
    return best;
}

// Null on failure, after printing the reason; every caller checks the pointer with QVERIFY before
// using it.
std::unique_ptr<Database> OpenFile(const QString& path) {
    QString error;
    auto db = Database::Open(path, &error);
    if (!db) qWarning() << error;
    return db;
}

// One row count per table the schema lists for this kind, keyed by table name, so two maps compare
// equal only if every table has the same count.
QMap<QString, qint64> Counts(Database& db, DatabaseKind kind) {
    QMap<QString, qint64> counts;
    for (const QString& table : TableNames(kind))
        counts.insert(table, db.Scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toLongLong());
    return counts;
}

// Rows as texts, numbers written the same way whichever engine gave them.
QStringList Rows(Database& db, const QString& sql) {
    // Each row becomes one '|'-joined string, so two result sets compare as plain string lists in
    // query order.
    QStringList rows;
    QSqlQuery q = db.Exec(sql);
    while (q.next()) {
        QStringList values;
        for (int i = 0; i < q.record().count(); ++i) {
            // A NULL number comes back from the server as a null double that reads 0.
            const QVariant value = q.value(i);
            // The "<null>" marker also keeps a NULL apart from an empty text value, which would
            // otherwise print as nothing.
            if (value.isNull()) {
                values << QStringLiteral("<null>");
                continue;
            }
            switch (value.typeId()) {
                case QMetaType::Int:
                case QMetaType::LongLong:
                case QMetaType::Double:
                    values << QString::number(value.toDouble(), 'g', 15);
                    break;
                default:
                    values << value.toString();
            }
        }
        rows << values.join(u'|');
    }
    return rows;
}

// Used to prove a tool only read its input: the digest before a run must equal the digest after.
QByteArray Digest(const QString& path) {
    QFile file(path);
    // An unreadable or missing file gives an empty digest, so two such files compare equal.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Values that travel badly: quotes, accents, guillemets, a leap day, cents.
const QString kName = QStringLiteral("L'Hôpital-Çelik");
// Each of these is written into the files in initTestCase and looked up by exact value on the
// server, so a lost accent, quote or backslash makes the lookup miss.
const QString kFirstName = QStringLiteral("Zoé « Ève »");
const QString kAddress = QStringLiteral("12, rue d'Alésia ; \"B\" \\ 5°");
const QString kComment = QStringLiteral("Contrôle à J+8 — 50 %");
const QString kLabel = QStringLiteral("Chèque n° 42 'Dupont'");

}  // namespace

// orvane-setup's server mode on a throwaway PostgreSQL cluster, and the nightly backup script.
class ServerSetupTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Created in initTestCase and reset in cleanupTestCase; helpers dereference it without a
    // check, so they are only usable after setup succeeded.
    std::unique_ptr<PostgresCluster> cluster_;
    // Path of the copy inside dir_, never the staged original.
    QString practice_;  // a demo practice with the awkward values above
    // Copy of the staged bank file, filled with demo movements and one awkward row.
    QString bank_;
    // Set by the first data row of refusedFileLeavesTheServerUnchanged so later rows reuse the
    // filled database instead of importing again.
    bool guardFilled_ = false;  // "cabinet_garde" holds the practice

    // Connection options as the admin role "orvane"; callers append more options after these, and
    // the refusal tests rely on later options taking precedence.
    QStringList ServerArgs(const QString& database) const {
        return {QStringLiteral("--server-host"),     cluster_->SocketFolder(),
                QStringLiteral("--server-port"),     QString::number(PostgresCluster::Port()),
                QStringLiteral("--server-admin"),    QStringLiteral("orvane"),
                QStringLiteral("--server-database"), database};
    }

    // ORVANE_TOOLS_DIR is a compile-time string literal joined with the tool name.
    static Run Setup(const QStringList& args) {
        return Start(QStringLiteral(ORVANE_TOOLS_DIR "/orvane-setup"), args);
    }

    // Connects as the admin role with no password, the way the cluster is reached over its socket
    // folder.
    std::unique_ptr<Database> OpenServer(const QString& database, DatabaseKind kind) const {
        ServerSettings admin;
        admin.host = cluster_->SocketFolder();
        admin.port = PostgresCluster::Port();
        admin.database = database;
        admin.user = QStringLiteral("orvane");
        QString error;
        auto db = Database::OpenServer(admin, kind, &error);
        if (!db) qWarning() << error;
        return db;
    }

    // One value from the cluster's maintenance database.
    bool Exists(const QString& sql, const QString& name) const {
        // True only when the query runs and returns a row; a query that fails to execute also
        // counts as not found.
        bool found = false;
        {
            // The inner block destroys the query and database handles before the connection is
            // removed by name, since a connection still in use should not be removed.
            QSqlDatabase db = cluster_->Connect(QStringLiteral("probe"));
            QSqlQuery q(db);
            q.prepare(sql);
            q.addBindValue(name);
            found = q.exec() && q.next();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("pg-test-probe"));
        return found;
    }
    bool DatabaseExists(const QString& name) const {
        return Exists(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), name);
    }

    QString CopyOf(const QString& path, const QString& name) const {
        // Any earlier copy is deleted first because QFile::copy will not overwrite an existing
        // file; an empty string signals a failed copy.
        const QString copy = dir_.filePath(name);
        QFile::remove(copy);
        return QFile::copy(path, copy) ? copy : QString();
    }

    // The practice's tables on the server match the file's: every count, and whole rows of
    // the tables holding the awkward values.
    void CheckServerMatches(const QString& database) {
        auto server = OpenServer(database, DatabaseKind::Practice);
        auto file = OpenFile(practice_);
        // Failures here return only from this helper, so callers must check
        // QTest::currentTestFailed afterwards.
        QVERIFY(server && file);
        const auto counts = Counts(*file, DatabaseKind::Practice);
        QCOMPARE(Counts(*server, DatabaseKind::Practice), counts);
        // Requiring more than ten rows keeps the comparison from passing trivially on two empty
        // tables.
        QVERIFY(counts.value(QStringLiteral("Patients")) > 10 &&
                counts.value(QStringLiteral("Ordonnances")) > 10);
        // Rows are ordered by Num on both sides, so the import must keep each row's number, not
        // only its content.
        for (const char* sql :
             {"SELECT Num, N_Carte, Nom, Prenom, Sexe, naiss, adr, ville, num_diagno FROM "
              "Patients ORDER BY Num",
              "SELECT Num, Num_patient, Date, MM, AA, HH, age, Honoraires, Commentaire FROM "
              "Ordonnances ORDER BY Num"})
            QCOMPARE(Rows(*server, QString::fromLatin1(sql)), Rows(*file, QString::fromLatin1(sql)));
        QCOMPARE(
            server->Scalar(QStringLiteral("SELECT Prenom FROM Patients WHERE Nom = ?"), {kName}).toString(),
            kFirstName);
        QCOMPARE(server->Scalar(QStringLiteral("SELECT adr FROM Patients WHERE Nom = ?"), {kName}).toString(),
                 kAddress);
        // The leap day must come back as the text "2024-02-29", not shifted to another day.
        QCOMPARE(
            server->Scalar(QStringLiteral("SELECT Date FROM Ordonnances WHERE Commentaire = ?"), {kComment})
                .toString(),
            QStringLiteral("2024-02-29"));
        QCOMPARE(server
                     ->Scalar(QStringLiteral("SELECT Honoraires FROM Ordonnances WHERE Commentaire = ?"),
                              {kComment})
                     .toDouble(),
                 1234.56);
    }

    // Hidden files are listed too, so a leftover dot-prefixed file from the script would make a
    // folder comparison fail; names are sorted.
    QStringList Dumps(const QString& folder) const {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    Run Backup(const QStringList& args, const QProcessEnvironment& extra = {}) const {
        // PGPASSWORD is stripped from the inherited environment so only a case that passes it in
        // extra sets it, and extra is applied last so it overrides anything set here.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("PGPASSWORD"));
        const QString bin = ServerBinaries();
        if (!bin.isEmpty()) environment.insert(QStringLiteral("ORVANE_PG_BIN"), bin);
        for (const QString& key : extra.keys()) environment.insert(key, extra.value(key));
        return Start(QStringLiteral("/bin/sh"), QStringList{BackupScript()} + args, environment);
    }

    // The database is named before the other options, so arguments a case appends can replace it.
    QStringList BackupArgs(const QString& folder, const QString& database) const {
        return {QStringLiteral("--dossier"),     folder,
                QStringLiteral("--base"),        database,
                QStringLiteral("--hote"),        cluster_->SocketFolder(),
                QStringLiteral("--port"),        QString::number(PostgresCluster::Port()),
                QStringLiteral("--utilisateur"), QStringLiteral("orvane")};
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        // The cluster must exist before anything else: every helper reads its socket folder and
        // port.
        cluster_ = std::make_unique<PostgresCluster>(QDir::tempPath());
        // The cluster needs the PostgreSQL server that scripts/deps.sh installs and, under
        // root, its "postgres" user; a machine without them has no server to prepare.
        if (!cluster_->Ok()) QSKIP(qPrintable(cluster_->Reason()));

        // The staged files are copied under fixed names so the tests change only these copies.
        practice_ =
            CopyOf(TempAppFolder::StageDir() + QStringLiteral("/VXM_00.MDB"), QStringLiteral("VXM_Base.MDB"));
        bank_ =
            CopyOf(TempAppFolder::StageDir() + QStringLiteral("/BNK_00.MDB"), QStringLiteral("BNK_ONE.MDB"));
        QVERIFY(!practice_.isEmpty() && !bank_.isEmpty());
        // CheckServerMatches later requires more than ten Patients and Ordonnances rows, which the
        // rows generated here must supply.
        const Run demo = Start(
            QStringLiteral(ORVANE_TOOLS_DIR "/orvane-demo"),
            {"--patients", "40",  "--consultations",  "150", "--exams",     "40", "--prescriptions", "30",
             "--memos",    "20",  "--drugs",          "60",  "--templates", "5",  "--appointments",  "30",
             "--bank-db",  bank_, "--bank-movements", "80",  practice_});
        QVERIFY2(demo.exitCode == 0, qPrintable(demo.out + demo.err));

        auto practice = OpenFile(practice_);
        QVERIFY(practice);
        // InsertNumbered's result is the new patient's number, reused below as the prescription's
        // Num_patient.
        const int patient = practice->InsertNumbered(
            QStringLiteral("INSERT INTO Patients (N_Carte, Nom, Prenom, Sexe, naiss, adr, ville) "
                           "VALUES (?, ?, ?, 1, ?, ?, ?)"),
            {QStringLiteral("A'1"), kName, kFirstName, QStringLiteral("1950-02-28"), kAddress,
             QStringLiteral("Béjaïa")});
        practice->Exec(QStringLiteral("INSERT INTO Ordonnances (Num_patient, Date, MM, AA, Honoraires, "
                                      "Commentaire) VALUES (?, '2024-02-29', 2, 2024, 1234.56, ?)"),
                       {patient, kComment});
        auto bank = OpenFile(bank_);
        QVERIFY(bank);
        // A negative amount with cents on the year's last day tests sign, decimals and date on the
        // bank side.
        bank->Exec(
            QStringLiteral("INSERT INTO mvmts (N_Compte, Date, libelle, somme) VALUES (1, '2025-12-31', ?, "
                           "-98765.43)"),
            {kLabel});
    }

    // Resetting here stops the cluster once all slots have run.
    void cleanupTestCase() { cluster_.reset(); }

    // A fresh database made ready and filled from the files; a desk named in Serveur.ini
    // reads the practice through the roles it was given; a second import replaces the rows.
    void importFillsAFreshDatabaseAndReplacesOnTheNextRun() {
        const QString desk = dir_.filePath(QStringLiteral("desk"));
        QVERIFY(QDir().mkpath(desk));
        // Taken before the run to prove the import only reads the practice file.
        const QByteArray before = Digest(practice_);
        // Two desk roles are requested, but the settings file is written for "accueil" only.
        const QStringList args =
            ServerArgs(QStringLiteral("cabinet_dupont")) +
            QStringList{"--server-user",     "accueil", "--server-user",   "consultation",
                        "--import-practice", practice_, "--import-bank",   bank_,
                        "--write-settings",  desk,      "--settings-user", "accueil"};
        const Run first = Setup(args);
        QVERIFY2(first.exitCode == 0, qPrintable(first.out + first.err));
        QCOMPARE(Digest(practice_), before);
        CheckServerMatches(QStringLiteral("cabinet_dupont"));
        // A failure inside the helper does not end this slot, so it stops here to avoid cascading
        // errors.
        if (QTest::currentTestFailed()) return;
        {
            auto file = OpenFile(practice_);
            QVERIFY(file);
            // The counts printed are the server's, one line per table.
            const QRegularExpression patients(QStringLiteral("^\\s*Patients:\\s+(\\d+)$"),
                                              QRegularExpression::MultilineOption);
            // The count the tool printed for Patients, captured as text, must equal the file's
            // count.
            QCOMPARE(patients.match(first.out).captured(1),
                     file->Scalar(QStringLiteral("SELECT count(*) FROM Patients")).toString());
        }
        {
            auto server = OpenServer(QStringLiteral("cabinet_dupont"), DatabaseKind::Bank);
            auto file = OpenFile(bank_);
            QVERIFY(server && file);
            QCOMPARE(Counts(*server, DatabaseKind::Bank), Counts(*file, DatabaseKind::Bank));
            const QString all =
                QStringLiteral("SELECT Num, N_Compte, Date, libelle, somme FROM mvmts ORDER BY Num");
            QCOMPARE(Rows(*server, all), Rows(*file, all));
            // The negative amount must survive exactly, checked by looking the row up by its
            // awkward label.
            QCOMPARE(server->Scalar(QStringLiteral("SELECT somme FROM mvmts WHERE libelle = ?"), {kLabel})
                         .toDouble(),
                     -98765.43);
        }

        // The desk's file takes it to the server as "accueil", who may read and write.
        QString error;
        // The settings file is read back the way a desk would read it.
        const auto settings = ReadServerSettings(QDir(desk).filePath(QStringLiteral("Serveur.ini")), &error);
        QVERIFY2(settings, qPrintable(error));
        QCOMPARE(settings->user, QStringLiteral("accueil"));
        {
            // Connecting with only the desk's settings proves the role's grants let it read the
            // practice.
            auto asDesk = Database::OpenServer(*settings, DatabaseKind::Practice, &error);
            QVERIFY2(asDesk, qPrintable(error));
            QCOMPARE(asDesk->Scalar(QStringLiteral("SELECT Prenom FROM Patients WHERE Nom = ?"), {kName})
                         .toString(),
                     kFirstName);
            // The update proves write access and dirties a row so the second import must put the
            // file's value back.
            asDesk->Exec(QStringLiteral("UPDATE Patients SET ville = 'Oran' WHERE Nom = ?"), {kName});
        }

        // The rows the desk changed go back to the file's; nothing is doubled.
        const Run second = Setup(ServerArgs(QStringLiteral("cabinet_dupont")) +
                                 QStringList{"--import-practice", practice_, "--import-bank", bank_});
        QVERIFY2(second.exitCode == 0, qPrintable(second.out + second.err));
        CheckServerMatches(QStringLiteral("cabinet_dupont"));
        auto server = OpenServer(QStringLiteral("cabinet_dupont"), DatabaseKind::Bank);
        auto file = OpenFile(bank_);
        QVERIFY(server && file);
        // Equal counts after a second import mean rows were replaced, not appended.
        QCOMPARE(Counts(*server, DatabaseKind::Bank), Counts(*file, DatabaseKind::Bank));
    }

    // A file of an older schema version is brought up to date in a copy: the user's file is
    // left as it was.
    void olderFileIsMigratedInACopy() {
        // Works on a copy so practice_ keeps its current schema for the other tests.
        const QString old = CopyOf(practice_, QStringLiteral("old.MDB"));
        {
            auto db = OpenFile(old);
            QVERIFY(db);
            // Version 3: before the card order's index.
            db->Control(QStringLiteral("DROP INDEX Patients_carte"));
            // Dropping the index and storing 3 makes the copy look like a version-3 file.
            db->SetStoredVersion(3);
        }
        const QByteArray before = Digest(old);
        const Run run =
            Setup(ServerArgs(QStringLiteral("cabinet_ancien")) + QStringList{"--import-practice", old});
        QVERIFY2(run.exitCode == 0, qPrintable(run.out + run.err));
        // Both the unchanged digest and the stored version still reading 3 show the migration ran
        // on a separate copy.
        QCOMPARE(Digest(old), before);
        auto file = OpenFile(old);
        QVERIFY(file);
        QCOMPARE(file->StoredVersion(), 3);
        auto server = OpenServer(QStringLiteral("cabinet_ancien"), DatabaseKind::Practice);
        QVERIFY(server);
        QCOMPARE(Counts(*server, DatabaseKind::Practice), Counts(*file, DatabaseKind::Practice));
    }

    // Each row gives a file to refuse and a text the error message must contain.
    void refusedFileLeavesTheServerUnchanged_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("expected");  // in the message
        const QString text = dir_.filePath(QStringLiteral("notes.MDB"));
        {
            QFile file(text);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Two hundred copies of a plain sentence make a file of a few kilobytes that is not a
            // database.
            file.write(QByteArray("Ceci n'est pas une base.\n").repeated(200));
        }
        const QString newer = CopyOf(practice_, QStringLiteral("newer.MDB"));
        {
            auto db = OpenFile(newer);
            QVERIFY(db);
            // One past the version this build knows, so the tool cannot read it.
            db->SetStoredVersion(SchemaVersion(DatabaseKind::Practice) + 1);
        }
        const QString unversioned = CopyOf(practice_, QStringLiteral("unversioned.MDB"));
        {
            auto db = OpenFile(unversioned);
            QVERIFY(db);
            // Version 0 stands for a file with no version stored.
            db->SetStoredVersion(0);
        }
        QTest::newRow("not a database") << text << QStringLiteral("not a database");
        QTest::newRow("a bank file") << bank_ << QStringLiteral("not a practice database");
        QTest::newRow("a newer version") << newer << QStringLiteral("schema version");
        QTest::newRow("no version") << unversioned << QStringLiteral("schema version");
        // A path in dir_ that is never created.
        QTest::newRow("missing") << dir_.filePath(QStringLiteral("absent.MDB"))
                                 << QStringLiteral("no such file");
    }
    void refusedFileLeavesTheServerUnchanged() {
        QFETCH(QString, file);
        QFETCH(QString, expected);
        // A refused import into a database filled once, and into one never made.
        if (!guardFilled_) {
            const Run fill = Setup(ServerArgs(QStringLiteral("cabinet_garde")) +
                                   QStringList{"--import-practice", practice_});
            QVERIFY2(fill.exitCode == 0, qPrintable(fill.out + fill.err));
            guardFilled_ = true;
        }
        auto practice = OpenFile(practice_);
        QVERIFY(practice);
        // The file's counts, which equal the server's after the fill, are what the server must
        // still hold after the refusal.
        const auto counts = Counts(*practice, DatabaseKind::Practice);

        const QByteArray before = Digest(file);
        const Run refused =
            Setup(ServerArgs(QStringLiteral("cabinet_garde")) + QStringList{"--import-practice", file});
        QVERIFY(refused.exitCode != 0);
        // The message must name both the reason and the refused file's path.
        QVERIFY2(refused.err.contains(expected) && refused.err.contains(file), qPrintable(refused.err));
        QCOMPARE(Digest(file), before);
        auto server = OpenServer(QStringLiteral("cabinet_garde"), DatabaseKind::Practice);
        QVERIFY(server);
        QCOMPARE(Counts(*server, DatabaseKind::Practice), counts);

        // Checked before the server is touched: no database is made for a refused file.
        QVERIFY(Setup(ServerArgs(QStringLiteral("cabinet_jamais")) + QStringList{"--import-practice", file})
                    .exitCode != 0);
        QVERIFY(!DatabaseExists(QStringLiteral("cabinet_jamais")));
    }

    // Serveur.ini names the desk's role and the connection, never a password; writing it
    // alone does not touch the server.
    void settingsFileForADesk() {
        // Password files are written only to prove their content never reaches the settings file.
        const QString folder = dir_.filePath(QStringLiteral("poste2"));
        QVERIFY(QDir().mkpath(folder));
        const QString adminPasswords = dir_.filePath(QStringLiteral("admin.pgpass"));
        const QString deskPasswords = dir_.filePath(QStringLiteral("poste2.pgpass"));
        for (const QString& path : {adminPasswords, deskPasswords}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("*:*:*:*:secret-admin\n");
            file.close();
            // Owner-only permissions, because libpq ignores a password file that group or others
            // can read.
            QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
        }
        const Run run = Setup(
            ServerArgs(QStringLiteral("cabinet_poste")) +
            QStringList{"--server-tls", "verify-full", "--server-certificate", "/etc/orvane/poste.crt",
                        "--server-key", "/etc/orvane/poste.key", "--server-authority", "/etc/orvane/ca.crt",
                        "--server-password-file", adminPasswords, "--write-settings", folder,
                        "--settings-user", "secretariat", "--settings-password-file", deskPasswords});
        QVERIFY2(run.exitCode == 0, qPrintable(run.out + run.err));
        // Writing settings without import options must not create the database it names.
        QVERIFY(!DatabaseExists(QStringLiteral("cabinet_poste")));

        const QString path = QDir(folder).filePath(QStringLiteral("Serveur.ini"));
        QString error;
        const auto settings = ReadServerSettings(path, &error);
        QVERIFY2(settings, qPrintable(error));
        QCOMPARE(settings->user, QStringLiteral("secretariat"));
        QCOMPARE(settings->host, cluster_->SocketFolder());
        QCOMPARE(settings->port, PostgresCluster::Port());
        QCOMPARE(settings->database, QStringLiteral("cabinet_poste"));
        QCOMPARE(settings->tlsMode, QStringLiteral("verify-full"));
        QCOMPARE(settings->certificate, QStringLiteral("/etc/orvane/poste.crt"));
        QCOMPARE(settings->key, QStringLiteral("/etc/orvane/poste.key"));
        QCOMPARE(settings->authority, QStringLiteral("/etc/orvane/ca.crt"));
        QCOMPARE(settings->passwordFile, deskPasswords);
        const QByteArray text = ReadAll(path);
        // Neither the admin's password, the admin's file path nor the admin user may appear in the
        // desk's file.
        QVERIFY(!text.contains("secret-admin") && !text.contains("admin.pgpass"));
        QVERIFY(!text.contains("utilisateur=orvane"));
        // Checked in lower case, so no key or value may contain "password" in any casing, although
        // the desk's password file path is stored.
        QVERIFY(!text.toLower().contains("password"));
    }

    // For bad names the error must quote the value; for other bad options it must name the option.
    void refusedOptions_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("expected");
        QTest::newRow("database") << QStringList{"--server-database", "x;drop"} << QStringLiteral("x;drop");
        // Capital letters are refused in a database name, not folded to lower case.
        QTest::newRow("capitals") << QStringList{"--server-database", "Cabinet"} << QStringLiteral("Cabinet");
        QTest::newRow("desk user") << QStringList{"--server-user", "x;drop"}
                                   << QStringLiteral("--server-user");
        QTest::newRow("admin") << QStringList{"--server-admin", "a b"} << QStringLiteral("--server-admin");
        QTest::newRow("settings user")
            << QStringList{"--write-settings", "/tmp", "--settings-user", "Robert'); --"}
            << QStringLiteral("--settings-user");
        // Passwords on the command line are refused in every spelling, pointing the user to a
        // password file instead.
        QTest::newRow("password") << QStringList{"--server-password", "s3cret"}
                                  << QStringLiteral("password file");
        QTest::newRow("password=") << QStringList{"--password=s3cret"} << QStringLiteral("password file");
        QTest::newRow("mot de passe")
            << QStringList{"--mot-de-passe", "s3cret"} << QStringLiteral("password file");
        QTest::newRow("tls") << QStringList{"--server-tls", "sometimes"} << QStringLiteral("--server-tls");
        // 70000 is above 65535, the highest TCP port.
        QTest::newRow("port") << QStringList{"--server-port", "70000"} << QStringLiteral("--server-port");
        QTest::newRow("settings without user")
            << QStringList{"--write-settings", "/tmp"} << QStringLiteral("--settings-user");
    }
    void refusedOptions() {
        QFETCH(QStringList, args);
        QFETCH(QString, expected);
        // The later options win over the defaults given first.
        const Run run = Setup(ServerArgs(QStringLiteral("cabinet_refus")) + args +
                              QStringList{"--server-user", "accueil2"});
        // Exactly 2, keeping option errors apart from other failures.
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(expected), qPrintable(run.err));
        QVERIFY(!run.err.contains(QStringLiteral("s3cret")));
        // A valid desk user appended after a bad option must not lead to its role being created
        // either.
        QVERIFY(!DatabaseExists(QStringLiteral("cabinet_refus")));
        QVERIFY(
            !Exists(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"), QStringLiteral("accueil2")));
    }

    // One whole, listable backup under a dated name; the backups older than the retention go,
    // the recent ones and other databases' stay.
    void backupWritesACheckedFileAndRemovesOldOnes() {
        // Prepares an empty database with no imports, so only the schemas are dumped.
        const Run prepare = Setup(ServerArgs(QStringLiteral("cabinet_nuit")));
        QVERIFY2(prepare.exitCode == 0, qPrintable(prepare.out + prepare.err));
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // Ten days back is expected to fall inside the retention used when --jours is not given,
        // while the 2000 file of the same database is expected to go.
        const QString recent =
            QStringLiteral("orvane-cabinet_nuit-%1-023000.dump")
                .arg(QDate::currentDate().addDays(-10).toString(QStringLiteral("yyyyMMdd")));
        const QStringList kept{recent, "orvane-autre-20000101-023000.dump", "notes.txt"};
        // One-byte placeholder files; only their names matter to the script's cleanup.
        for (const QString& name : kept + QStringList{"orvane-cabinet_nuit-20000101-023000.dump"})
            QVERIFY(WriteAll(folder.filePath(name), "x"));

        const Run run = Backup(BackupArgs(folder.path(), QStringLiteral("cabinet_nuit")));
        QVERIFY2(run.exitCode == 0, qPrintable(run.out + run.err));
        QStringList made = Dumps(folder.path());
        // After removing the names that must stay, exactly one new file may remain: the old dump
        // is gone and one dump was written.
        for (const QString& name : kept) QVERIFY2(made.removeOne(name), qPrintable(name));
        QCOMPARE(made.size(), 1);
        QVERIFY2(QRegularExpression(QStringLiteral("^orvane-cabinet_nuit-\\d{8}-\\d{6}\\.dump$"))
                     .match(made[0])
                     .hasMatch(),
                 qPrintable(made[0]));
        const QString dump = folder.filePath(made[0]);
        // The dump must not be readable by group or others, since it holds patient data.
        QCOMPARE(QFileInfo(dump).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());

        const QString bin = ServerBinaries();
        // pg_restore --list reads only the archive's table of contents, proving the file is a
        // whole, readable dump.
        const Run list =
            Start(bin.isEmpty() ? QStringLiteral("pg_restore") : bin + QStringLiteral("/pg_restore"),
                  {QStringLiteral("--list"), dump});
        QVERIFY2(list.exitCode == 0, qPrintable(list.err));
        // The table of contents must hold data for both the "cabinet" and "banque" schemas.
        QVERIFY2(list.out.contains(QStringLiteral("TABLE DATA cabinet patients")), qPrintable(list.out));
        QVERIFY(list.out.contains(QStringLiteral("TABLE DATA banque mvmts")));
    }

    // Exit code 1 marks a failure while running, 2 a refused option or environment.
    void failedBackupLeavesNoFile_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("password");  // PGPASSWORD
        QTest::addColumn<int>("exitCode");
        QTest::newRow("no such database") << QStringList{"--base", "absente"} << QString() << 1;
        // A password given as an option or through PGPASSWORD is refused outright, with exit code
        // 2.
        QTest::newRow("password option") << QStringList{"--mot-de-passe", "s3cret"} << QString() << 2;
        QTest::newRow("PGPASSWORD") << QStringList() << QStringLiteral("s3cret") << 2;
        QTest::newRow("name") << QStringList{"--base", "x;drop"} << QString() << 2;
        // A retention of zero days is refused rather than taken to mean removing every backup.
        QTest::newRow("retention") << QStringList{"--jours", "0"} << QString() << 2;
    }
    void failedBackupLeavesNoFile() {
        QFETCH(QStringList, args);
        QFETCH(QString, password);
        QFETCH(int, exitCode);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // The old file carries the "absente" database's name, so a failed run that still pruned
        // would delete it.
        const QString old = QStringLiteral("orvane-absente-20000101-023000.dump");
        QVERIFY(WriteAll(folder.filePath(old), "x"));
        QProcessEnvironment extra;
        if (!password.isEmpty()) extra.insert(QStringLiteral("PGPASSWORD"), password);
        // The last options win: the database is named first, the case's options after it.
        const Run run = Backup(BackupArgs(folder.path(), QStringLiteral("postgres")) + args, extra);
        QCOMPARE(run.exitCode, exitCode);
        // Each failure must explain itself on stderr without echoing the secret.
        QVERIFY(!run.err.trimmed().isEmpty());
        QVERIFY(!run.err.contains(QStringLiteral("s3cret")));
        // Nothing written, and nothing removed when no backup was made.
        QCOMPARE(Dumps(folder.path()), QStringList{old});
    }
};

ORVANE_TEST(ServerSetupTest)
#include "server_setup_test.moc"
