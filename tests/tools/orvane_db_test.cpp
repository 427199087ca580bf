/*
 * Tests the orvane-db tool's "check" verdict and its usage errors. It also tests that the stock
 * sqlite3 shell, once the staged extension is loaded, can check a practice file and order names
 * the same way the program does. PracticeWithNames builds a populated practice copy, and
 * DamageIndex zeroes one index's root page. Each test runs the tool or the shell through Start and
 * then compares exit codes, output lines and the file's bytes before and after. All files share
 * one temporary directory, so every data row uses a file name of its own.
 */
#include <QFile>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "store/database.h"
#include "store/schema.h"
#include "temp_app_folder.h"
#include "test_registry.h"
#include "tool_run.h"

using namespace orvane;
using namespace orvane::test;

namespace {

// Runs the built tool from ORVANE_TOOLS_DIR with the given arguments; callers read the exit code
// and the separate standard output and error captures from the returned Run.
Run OrvaneDb(const QStringList& args) { return Start(QStringLiteral(ORVANE_TOOLS_DIR "/orvane-db"), args); }

// Names whose order depends on the collation: case, accents and ligatures.
const QStringList kNames = {"zoé",    "Éric",  "eric",     "adam", "Œdipe", "oeuvre", "ÉLODIE",
                            "elodie", "Ängel", "Zacharie", "çA",   "Cab",   "d'Arc",  "D'ARC B"};

// A practice with patients under those names, many times over so that the name index spans
// several pages.
QString PracticeWithNames(const QTemporaryDir& dir, const QString& name) {
    // The staged blank practice is copied so the staging folder is never written to; every failure
    // returns an empty path, which callers reject with isEmpty.
    const QString path = dir.filePath(name);
    if (!QFile::copy(TempAppFolder::StageDir() + QStringLiteral("/VXM_00.MDB"), path)) return {};
    QString error;
    auto db = Database::Open(path, &error);
    if (!db) return {};
    // All 840 inserts (60 rounds of the 14 names) share one transaction, committed at the end.
    Transaction t(*db);
    // The card number joins round and name, for example "3-adam", so N_Carte stays distinct across
    // rounds while Nom repeats 60 times.
    for (int round = 0; round < 60; ++round)
        for (const QString& n : kNames)
            db->Exec(
                QStringLiteral("INSERT INTO Patients (N_Carte, Nom, Prenom, Flag_H) VALUES (?, ?, ?, 0)"),
                {QStringLiteral("%1-%2").arg(round).arg(n), n, QStringLiteral("Prénom %1").arg(round)});
    t.Commit();
    return path;
}

// Overwrites the root page of an index with zeros: the file still opens and reads its
// schema, but a page check finds the damage.
bool DamageIndex(const QString& path, const QString& index) {
    // Stays 0 if the index name is not in sqlite_master, because a null scalar reads as 0; the
    // check below then refuses it.
    int root = 0;
    {
        // The read-only connection lives only in this block, so it is closed before the raw bytes
        // are read and rewritten.
        QString error;
        auto db = Database::Open(path, &error, Database::Mode::ReadOnly);
        if (!db) return false;
        root =
            db->Scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"), {index}).toInt();
    }
    QByteArray bytes = ReadAll(path);
    // Page 1 holds the 100-byte header and the schema, which must stay readable; a root below 2
    // also covers the unfound index.
    if (root < 2 || bytes.size() < 100) return false;
    // The SQLite header stores the page size big-endian in bytes 16 and 17; for example 0x10 0x00
    // gives 4096.
    int pageSize = (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
    // In the file format, the stored value 1 stands for 65536, which does not fit in two bytes.
    if (pageSize == 1) pageSize = 65536;
    // Pages are numbered from 1, so root page 5 with 4096-byte pages starts at byte 16384.
    const qsizetype offset = qsizetype(root - 1) * pageSize;
    // Refuses a page that would run past the end of the file instead of growing it.
    if (offset + pageSize > bytes.size()) return false;
    bytes.replace(offset, pageSize, QByteArray(pageSize, '\0'));
    return WriteAll(path, bytes);
}

}  // namespace

class OrvaneDbTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

private slots:
    // Only a sound practice passes; every other kind of file must end in exit code 1.
    void checkVerdict_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("sound practice") << "sound" << 0;
        QTest::newRow("damaged index page") << "damaged" << 1;
        QTest::newRow("bank database") << "bank" << 1;
        QTest::newRow("not a database") << "text" << 1;
        QTest::newRow("empty file") << "empty" << 1;
        QTest::newRow("newer schema") << "newer" << 1;
        QTest::newRow("missing file") << "missing" << 1;
    }
    void checkVerdict() {
        QFETCH(QString, kind);
        QFETCH(int, exitCode);
        // Kinds that start missing or are written raw use this name; "missing" is never created.
        QString path = dir_.filePath(kind + QStringLiteral(".MDB"));
        // These three kinds need a real populated practice; "damaged" and "newer" are altered
        // after it is built.
        if (kind == "sound" || kind == "damaged" || kind == "newer") {
            path = PracticeWithNames(dir_, kind + QStringLiteral(".MDB"));
            QVERIFY(!path.isEmpty());
        }
        if (kind == "damaged") QVERIFY(DamageIndex(path, QStringLiteral("Patients_Nom")));
        // Sets user_version one above the schema version this build knows; the connection closes
        // at the end of this block, before the bytes are captured.
        if (kind == "newer") {
            QString error;
            auto db = Database::Open(path, &error);
            QVERIFY2(db, qPrintable(error));
            db->Exec(
                QStringLiteral("PRAGMA user_version = %1").arg(SchemaVersion(DatabaseKind::Practice) + 1));
        }
        if (kind == "bank")
            QVERIFY(QFile::copy(TempAppFolder::StageDir() + QStringLiteral("/BNK_00.MDB"), path));
        if (kind == "text") QVERIFY(WriteAll(path, QByteArray("Nom;Prenom\nDupont;Jean\n").repeated(200)));
        if (kind == "empty") QVERIFY(WriteAll(path, QByteArray()));
        // Snapshot taken after every preparation, so the comparison at the end sees only what the
        // check itself did.
        const QByteArray before = ReadAll(path);

        const Run run = OrvaneDb({QStringLiteral("check"), path});
        QVERIFY2(run.exitCode == exitCode, qPrintable(run.out + run.err));
        // SkipEmptyParts keeps the trailing newline from counting as a line.
        const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
        if (exitCode == 0) {
            QCOMPARE(lines.size(), 1);
            QVERIFY2(lines[0].contains(QStringLiteral("base du cabinet saine")), qPrintable(run.out));
            QVERIFY2(lines[0].contains(
                         QStringLiteral("version du schéma %1").arg(SchemaVersion(DatabaseKind::Practice))),
                     qPrintable(run.out));
        } else {
            // The verdict, what is wrong (one line or more), and what to do.
            QVERIFY2(lines.size() >= 3, qPrintable(run.out));
            // The verdict line ends with the refusal text; whatever precedes it is not checked
            // here.
            QVERIFY2(lines[0].endsWith(QStringLiteral(" : base à ne pas utiliser.")), qPrintable(run.out));
            QVERIFY(!lines[1].trimmed().isEmpty());
            QVERIFY(lines.last().startsWith(QStringLiteral("Que faire : ")));
        }
        // A check never changes the file it looks at.
        QCOMPARE(ReadAll(path), before);
        // A check on a missing file must not create it.
        QCOMPARE(QFile::exists(path), kind != "missing");
    }

    // Four malformed command lines: no command, no file, too many files and an unknown command.
    void badCommandLine_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("nothing") << QStringList{};
        QTest::newRow("no file") << QStringList{"check"};
        QTest::newRow("two files") << QStringList{"check", "a.MDB", "b.MDB"};
        QTest::newRow("unknown command") << QStringList{"repair", "a.MDB"};
    }
    void badCommandLine() {
        QFETCH(QStringList, args);
        const Run run = OrvaneDb(args);
        // Usage errors exit with 2, apart from the 1 of a failed check, and write only to standard
        // error.
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.out.isEmpty());
        QVERIFY2(run.err.contains(QStringLiteral("Usage : orvane-db check FICHIER")), qPrintable(run.err));
    }

    // The stock sqlite3 shell with the staged extension loaded checks a practice file and
    // orders names as the program does; without it the shell cannot.
    void sqliteShellWithExtension() {
        // Searches PATH; an empty result means the shell is absent.
        const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
        // The test drives the stock shell a technician would use; the program does not need
        // it, so a machine built without scripts/deps.sh may lack it.
        if (shell.isEmpty()) QSKIP("the sqlite3 shell is not installed (scripts/deps.sh installs it)");
        const QString path = PracticeWithNames(dir_, QStringLiteral("shell.MDB"));
        QVERIFY(!path.isEmpty());
        const QString extension = TempAppFolder::StageDir() + QStringLiteral("/orvane_french");
        // Num breaks ties among the 60 equal copies of each name, so the shell and the program can
        // be compared row by row.
        const QString order = QStringLiteral("SELECT Nom FROM Patients ORDER BY Nom, Num;");

        // The schema names a FRENCH collation that the bare shell lacks, so the integrity check
        // stops with that error.
        const Run bare =
            Start(shell, {QStringLiteral("-batch"), path, QStringLiteral("PRAGMA integrity_check;")});
        QVERIFY2(bare.err.contains(QStringLiteral("no such collation sequence: FRENCH")),
                 qPrintable(bare.err));

        // The shell runs each argument after the path as a command, in order, so .load comes first
        // and the collation exists for both checks and the query.
        const Run loaded = Start(
            shell, {QStringLiteral("-batch"), path, QStringLiteral(".load ") + extension,
                    QStringLiteral("PRAGMA integrity_check;"), QStringLiteral("PRAGMA quick_check;"), order});
        QVERIFY2(loaded.exitCode == 0 && loaded.err.isEmpty(), qPrintable(loaded.err));
        QStringList lines = loaded.out.split(u'\n', Qt::SkipEmptyParts);
        QVERIFY(lines.size() > 2);
        // The first two lines are the two checks' "ok"; what remains is the 840 names.
        QCOMPARE(lines.takeFirst(), QStringLiteral("ok"));
        QCOMPARE(lines.takeFirst(), QStringLiteral("ok"));

        QStringList program;
        QString error;
        auto db = Database::Open(path, &error, Database::Mode::ReadOnly);
        QVERIFY2(db, qPrintable(error));
        QSqlQuery q = db->Exec(order);
        while (q.next()) program << q.value(0).toString();
        // 14 names × 60 rounds = 840 rows.
        QCOMPARE(program.size(), kNames.size() * 60);
        QCOMPARE(lines, program);
        // The order is the collation's, not the bytes': accented and plain capitals together.
        QCOMPARE(program.mid(0, 60), QStringList(60, QStringLiteral("adam")));
        // In raw UTF-8 "Ä" sorts after every ASCII letter; under the collation it goes with the
        // A's, before "Cab".
        QVERIFY(program.indexOf(QStringLiteral("Ängel")) < program.indexOf(QStringLiteral("Cab")));

        // A write through the shell keeps the name index in the program's order.
        const Run insert = Start(shell, {QStringLiteral("-batch"), path, QStringLiteral(".load ") + extension,
                                         QStringLiteral("INSERT INTO Patients (Nom) VALUES ('Émile');"),
                                         QStringLiteral("PRAGMA integrity_check;")});
        // The shell's insert must leave the index where the collation puts "Émile", or the shell's
        // own integrity check would report it.
        QCOMPARE(insert.out.trimmed(), QStringLiteral("ok"));
        QCOMPARE(db->Scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        // The comparison takes the column's collation, which here finds "Émile" for "EMILE"; no
        // other name in kNames matches.
        QCOMPARE(db->Scalar(QStringLiteral("SELECT count(*) FROM Patients WHERE Nom = 'EMILE'")).toInt(), 1);
    }
};

ORVANE_TEST(OrvaneDbTest)
#include "orvane_db_test.moc"
