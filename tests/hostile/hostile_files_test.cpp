#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTest>

#include "folder_snapshot.h"
#include "shell/practice_files.h"
#include "shell_fixture.h"
#include "store/database.h"
#include "store/store_error.h"
#include "test_registry.h"

using namespace orvane;
using namespace orvane::test;

// Hostile files on a prepared application folder. The start-up runs in-process through
// RunStartup, the very sequence the main window runs, with the scripted messages standing in
// for the message boxes; then the real program runs on the same folder (offscreen), and its
// message is read where it also writes it while it starts, on standard error. The checking
// tool orvane-db runs as its own process. Every case checks the message and that no file of
// the folder changed.

namespace {

struct Run {
    int exitCode = -1;
    QString out;
};

Run OrvaneDbCheck(const QString& file) {
    QProcess process;
    process.start(QStringLiteral(ORVANE_TOOLS_DIR "/orvane-db"), {QStringLiteral("check"), file});
    if (!process.waitForFinished(120000)) return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError())};
}

QByteArray RandomBytes(int size, quint32 seed) {
    QRandomGenerator random(seed);
    QByteArray bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random.bounded(256));
    return bytes;
}

QByteArray Staged(const QString& name) { return ReadAll(QDir(TempAppFolder::StageDir()).filePath(name)); }

// The blank practice with its schema version raised past the program's.
QByteArray NewerSchema(const QString& scratch) {
    WriteAll(scratch, Staged(QStringLiteral("VXM_00.MDB")));
    {
        QString error;
        auto db = Database::Open(scratch, &error);
        if (!db) return {};
        db->Exec(QStringLiteral("PRAGMA user_version = 999"));
    }
    return ReadAll(scratch);
}

// The blank practice with the root page of Patients (page 2) overwritten.
QByteArray DamagedPage() {
    QByteArray bytes = Staged(QStringLiteral("VXM_00.MDB"));
    bytes.replace(4096, 4096, QByteArray(4096, '\xA5'));
    return bytes;
}

// A small tmpfs over `dir`, unmounted when it goes; Ok() false with the reason where mounts
// are not allowed (CI containers, users without the right).
class SmallMount {
public:
    SmallMount(const QString& dir, const QString& size) : dir_(dir) {
        QProcess mount;
        mount.start(QStringLiteral("mount"), {"-t", "tmpfs", "-o", "size=" + size, "tmpfs", dir});
        mounted_ = mount.waitForFinished(30000) && mount.exitStatus() == QProcess::NormalExit &&
                   mount.exitCode() == 0;
        if (!mounted_) reason_ = QString::fromLocal8Bit(mount.readAllStandardError()).trimmed();
        if (!mounted_ && reason_.isEmpty()) reason_ = mount.errorString();
    }
    ~SmallMount() {
        if (mounted_) QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), dir_});
    }
    bool Ok() const { return mounted_; }
    QString Reason() const { return QStringLiteral("a tmpfs cannot be mounted here: ") + reason_; }
    bool Remount(const QString& options) {
        return QProcess::execute(QStringLiteral("mount"), {"-o", "remount," + options, dir_}) == 0;
    }

private:
    QString dir_;
    bool mounted_ = false;
    QString reason_;
};

// Fills the file system of `path` with a file until a write fails.
void FillDisk(const QString& path) {
    QFile filler(path);
    if (!filler.open(QIODevice::WriteOnly)) return;
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
}

// The files of a staged installation copied into `dir`.
bool StageInto(const QString& dir) {
    for (const QString& name :
         {QStringLiteral("system.mdw"), QStringLiteral("VXM_00.MDB"), QStringLiteral("VXM.CFG")})
        if (!WriteAll(QDir(dir).filePath(name), Staged(name))) return false;
    return true;
}

// The real program started on an application folder: its executable and collation extension
// are linked into the folder (the folder of the executable is the application folder), it
// runs offscreen until it has written `awaited` on standard error or stopped, then it is
// killed (a message box waits for a click that never comes offscreen). What it wrote is
// returned; the links and the lock file the kill leaves behind are removed, so that the
// folder can be compared with its state before.
class RealProgram {
public:
    explicit RealProgram(const QString& folder) : folder_(folder) {
        for (const QString& name : {QStringLiteral("orvane"), QStringLiteral("orvane_french.so")}) {
            const QString target = QDir(folder).filePath(name);
            const QString source = QDir(TempAppFolder::StageDir()).filePath(name);
            // A hard link where the folders share a file system, else a copy.
            if (::link(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) != 0 &&
                !QFile::copy(source, target))
                return;
            linked_ << target;
        }
        process_.setProgram(QDir(folder).filePath(QStringLiteral("orvane")));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process_.setProcessEnvironment(environment);
    }
    ~RealProgram() {
        Stop();
        Clean();
    }
    bool Ready() const { return linked_.size() == 2; }

    void Start() { process_.start(); }

    // Waits at most a minute for `awaited` on standard error (or for the program to stop).
    QString WaitFor(const QString& awaited) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 60000) {
            errors_ += QString::fromLocal8Bit(process_.readAllStandardError());
            if (errors_.contains(awaited) || process_.state() == QProcess::NotRunning) break;
            process_.waitForReadyRead(200);
        }
        errors_ += QString::fromLocal8Bit(process_.readAllStandardError());
        return errors_;
    }
    bool Running() const { return process_.state() != QProcess::NotRunning; }

    void Stop() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.kill();
        process_.waitForFinished(30000);
    }
    void Clean() {
        for (const QString& file : linked_) QFile::remove(file);
        linked_.clear();
        QFile::remove(QDir(folder_).filePath(QStringLiteral(".orvane.lock")));
    }

private:
    QString folder_;
    QStringList linked_;
    QProcess process_;
    QString errors_;
};

using Snapshot = QMap<QString, QByteArray>;

// What the real program says on a folder, and that it leaves every file of the folder as it
// was (as in `before` when given, else as now); empty when so, else the fault.
QString RealProgramFault(const QString& folder, const QString& said, const Snapshot* given = nullptr) {
    const Snapshot before = given ? *given : FolderSnapshot(folder);
    RealProgram program(folder);
    if (!program.Ready()) return QStringLiteral("the program cannot be placed in the folder");
    program.Start();
    const QString errors = program.WaitFor(said);
    program.Stop();
    program.Clean();
    if (!errors.contains(said)) return QStringLiteral("the program did not say \"%1\": %2").arg(said, errors);
    const QStringList changed = SnapshotDifferences(before, FolderSnapshot(folder));
    if (!changed.isEmpty()) return QStringLiteral("the program changed ") + changed.join(", ");
    return {};
}

struct MountedPractice {
    explicit MountedPractice(const QString& size) : mount(dir.path(), size), session(dir.path()) {
        session.messages = &messages;
    }
    QTemporaryDir dir;
    SmallMount mount;
    ScriptedMessages messages;
    Session session;
};

}  // namespace

class HostileFilesTest : public QObject {
    Q_OBJECT

    QTemporaryDir scratch_;

private slots:
    void practiceDatabase_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("said");     // a part of the start-up's message
        QTest::addColumn<QString>("verdict");  // a part of orvane-db's verdict

        const QByteArray blank = Staged(QStringLiteral("VXM_00.MDB"));
        QVERIFY(blank.size() > 8192);
        QTest::newRow("truncated") << blank.left(blank.size() / 2) << "endommagée ("
                                   << "endommag";
        QTest::newRow("zero bytes") << QByteArray() << "est vide (0 octet)"
                                    << "vide";
        QTest::newRow("random bytes") << RandomBytes(64 * 1024, 11) << "ne peut pas être ouverte"
                                      << "";
        QTest::newRow("bank database in its place")
            << Staged(QStringLiteral("BNK_00.MDB")) << "ne contient pas les tables du cabinet"
            << "";
        QTest::newRow("newer schema") << NewerSchema(scratch_.filePath("newer.MDB")) << "plus récente"
                                      << "plus récente";
        QTest::newRow("damaged page") << DamagedPage() << "endommagée ("
                                      << "endommag";
    }
    void practiceDatabase() {
        QFETCH(QByteArray, file);
        QFETCH(QString, said);
        QFETCH(QString, verdict);

        ShellFixture f;
        const QString practice = f.folder.File("VXM_Base.MDB");
        QVERIFY(WriteAll(practice, file));
        QVERIFY(QDir(f.folder.Path()).mkpath("Archives") && QDir(f.folder.Path()).mkpath("Photos"));
        const auto before = FolderSnapshot(f.folder.Path());

        QCOMPARE(RunStartup(f.session, {}), StartupOutcome::DatabaseError);
        QVERIFY(!f.session.PracticeDB);
        QCOMPARE(f.messages.Informed().size(), 1);
        const QString text = f.messages.Informed().first();
        QVERIFY2(text.contains(QDir::toNativeSeparators(practice)), qPrintable(text));
        QVERIFY2(text.contains(said), qPrintable(text));
        QCOMPARE(f.messages.Last()->icon, Messages::Icon::Error);

        const Run run = OrvaneDbCheck(practice);
        QVERIFY2(run.exitCode == 1, qPrintable(QString::number(run.exitCode) + u' ' + run.out));
        QVERIFY2(run.out.contains(verdict), qPrintable(run.out));

        const QStringList changed = SnapshotDifferences(before, FolderSnapshot(f.folder.Path()));
        QVERIFY2(changed.isEmpty(), qPrintable(changed.join(", ")));

        // The real program on the same folder says the same and changes nothing either.
        const QString fault = RealProgramFault(f.folder.Path(), said);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // The real program with a damaged "VXM.CFG" or a missing file says so and changes nothing.
    void realProgramRefuses_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");  // null: the file is removed
        QTest::addColumn<QString>("said");
        QTest::newRow("VXM.CFG zero bytes")
            << "VXM.CFG" << QByteArray("") << "Le fichier VXM.CFG est endommagé";
        QTest::newRow("VXM.CFG random")
            << "VXM.CFG" << RandomBytes(3000, 5) << "Le fichier VXM.CFG est endommagé";
        QTest::newRow("VXM_00.MDB missing with no practice")
            << "VXM_00.MDB" << QByteArray() << "Fichier VXM_00.MDB absent";
    }
    void realProgramRefuses() {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QString, said);
        TempAppFolder folder;
        if (content.isNull())
            QVERIFY(QFile::remove(folder.File(file)));
        else
            QVERIFY(WriteAll(folder.File(file), content));
        const QString fault = RealProgramFault(folder.Path(), said);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // A second program started on a folder where one is already open refuses with its message
    // and leaves the first one running.
    void secondProgramOnOneFolder() {
        TempAppFolder folder;
        RealProgram first(folder.Path());
        QVERIFY(first.Ready());
        first.Start();
        QElapsedTimer clock;
        clock.start();
        while (!QFile::exists(folder.File(".orvane.lock")) && clock.elapsed() < 60000) QTest::qWait(100);
        QVERIFY(QFile::exists(folder.File(".orvane.lock")));
        QVERIFY(first.Running());

        QProcess second;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        second.setProcessEnvironment(environment);
        second.start(folder.File("orvane"));
        QString said;
        clock.restart();
        while (!said.contains("déjà ouvert") && second.state() != QProcess::NotRunning &&
               clock.elapsed() < 60000) {
            second.waitForReadyRead(200);
            said += QString::fromLocal8Bit(second.readAllStandardError());
        }
        second.kill();
        second.waitForFinished(30000);
        QVERIFY2(said.contains("Orvane est déjà ouvert sur ce dossier"), qPrintable(said));
        QVERIFY(first.Running());
    }

    // The installer's tool given an identity file that is not UTF-8 refuses it and leaves the
    // installed "VXM.CFG" as it was.
    void setupRefusesInvalidIdentity() {
        TempAppFolder folder;
        QVERIFY(WriteAll(folder.File("identity.txt"), QByteArray("Dr \xC3\x28 Ali\n\xFF\xFE\n")));
        const auto before = FolderSnapshot(folder.Path());
        QProcess process;
        process.start(QStringLiteral(ORVANE_TOOLS_DIR "/orvane-setup"),
                      {"--config", folder.File("VXM.CFG"), "--identity-file", folder.File("identity.txt")});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 1);
        QVERIFY(QString::fromLocal8Bit(process.readAllStandardError()).contains("not valid UTF-8"));
        const QStringList changed = SnapshotDifferences(before, FolderSnapshot(folder.Path()));
        QVERIFY2(changed.isEmpty(), qPrintable(changed.join(", ")));
    }

    // Another program holds the practice file under an exclusive lock: the start-up waits its
    // turn at most the busy timeout, then refuses with a message, and starts once it is freed.
    void lockedByAnotherProgram() {
        ShellFixture f;
        {
            ShellFixture first;
            QCOMPARE(RunStartup(first.session, {}), StartupOutcome::Ready);
            first.session.ClosePracticeDatabase();
            QVERIFY(WriteAll(f.folder.File("VXM_Base.MDB"), ReadAll(first.folder.File("VXM_Base.MDB"))));
        }
        QVERIFY(QDir(f.folder.Path()).mkpath("Archives") && QDir(f.folder.Path()).mkpath("Photos"));
        const auto before = FolderSnapshot(f.folder.Path());
        {
            QString error;
            auto holder = Database::Open(f.folder.File("VXM_Base.MDB"), &error);
            QVERIFY2(holder, qPrintable(error));
            holder->Exec(QStringLiteral("BEGIN EXCLUSIVE"));
            QCOMPARE(RunStartup(f.session, {}), StartupOutcome::DatabaseError);
            QCOMPARE(f.messages.Informed().size(), 1);
            // A locked file is sound: the message must not send the user to copy a backup over it.
            const QString text = f.messages.Informed().first();
            QVERIFY2(text.contains("est utilisée par un autre programme"), qPrintable(text));
            QVERIFY2(!text.contains("endommag") && !text.contains("restaurer"), qPrintable(text));
            holder->Exec(QStringLiteral("ROLLBACK"));
        }
        const QStringList changed = SnapshotDifferences(before, FolderSnapshot(f.folder.Path()));
        QVERIFY2(changed.isEmpty(), qPrintable(changed.join(", ")));

        // The real program, while the sqlite3 shell holds the file in another process (a lock
        // held in this process would be dropped as soon as this process closes any descriptor
        // of the file, as reading it for the comparison does).
        const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
        // The shell comes with the program's dependencies; a machine without it has no other
        // process to hold the lock.
        if (shell.isEmpty()) QSKIP("the sqlite3 shell is not installed");
        QProcess other;
        other.start(shell, {f.folder.File("VXM_Base.MDB")});
        QVERIFY(other.waitForStarted());
        other.write("BEGIN EXCLUSIVE;\nSELECT 'held';\n");
        QElapsedTimer clock;
        clock.start();
        QByteArray out;
        while (!out.contains("held") && clock.elapsed() < 30000) {
            other.waitForReadyRead(200);
            out += other.readAllStandardOutput();
        }
        QVERIFY2(out.contains("held"), out.constData());
        const QString fault =
            RealProgramFault(f.folder.Path(), "est utilisée par un autre programme", &before);
        other.write("ROLLBACK;\n.quit\n");
        other.closeWriteChannel();
        other.waitForFinished(30000);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QCOMPARE(RunStartup(f.session, {}), StartupOutcome::Ready);
    }

    // A practice on a read-only medium: the program says so at start instead of failing at
    // the first save, and writes nothing.
    void readOnlyFolder() {
        MountedPractice p(QStringLiteral("8m"));
        // A read-only folder needs a filesystem of its own remounted read-only (root ignores
        // the folder's permissions); where mounting is not allowed (a container without the
        // right, a user without root) there is no read-only folder to start on.
        if (!p.mount.Ok()) QSKIP(qPrintable(p.mount.Reason()));
        QVERIFY(StageInto(p.dir.path()));
        QCOMPARE(RunStartup(p.session, {}), StartupOutcome::Ready);
        p.session.ClosePracticeDatabase();
        QVERIFY(p.mount.Remount(QStringLiteral("ro")));
        const auto before = FolderSnapshot(p.dir.path());
        p.messages.entries.clear();

        const StartupOutcome outcome = RunStartup(p.session, {});
        QCOMPARE(outcome, StartupOutcome::DatabaseError);
        QCOMPARE(p.messages.Informed().size(), 1);
        QVERIFY2(p.messages.Informed().first().contains("lecture seule"),
                 qPrintable(p.messages.Informed().first()));
        const QStringList changed = SnapshotDifferences(before, FolderSnapshot(p.dir.path()));
        QVERIFY2(changed.isEmpty(), qPrintable(changed.join(", ")));
    }

    // The disk fills up: a save fails with an error and leaves the database whole without the
    // row; the shutdown backup fails and leaves the previous backup whole.
    void fullDisk() {
        MountedPractice p(QStringLiteral("1m"));
        // A full disk needs a small filesystem of its own (filling the real one would harm the
        // machine); where mounting is not allowed there is no disk to fill.
        if (!p.mount.Ok()) QSKIP(qPrintable(p.mount.Reason()));
        QVERIFY(StageInto(p.dir.path()));
        QCOMPARE(RunStartup(p.session, {}), StartupOutcome::Ready);
        p.session.ClosePracticeDatabase();
        QString error;
        QVERIFY2(WriteShutdownBackup(p.session, &error), qPrintable(error));
        const QString backup = p.session.AppFile("Archives/VXM_Base.MDB");
        const QByteArray previousBackup = ReadAll(backup);
        QVERIFY(!previousBackup.isEmpty());
        QVERIFY(p.session.OpenPracticeDatabase(&error));
        Database& db = *p.session.PracticeDB;

        const int diagnoses = db.Scalar(QStringLiteral("SELECT count(*) FROM Diagno")).toInt();
        FillDisk(p.session.AppFile("filler"));
        bool failed = false;
        try {
            Transaction transaction(db);
            for (int i = 0; i < 100; ++i)
                db.Exec(QStringLiteral("INSERT INTO Diagno (denom) VALUES (?)"), {QString(4000, u'd')});
            transaction.Commit();
        } catch (const StoreError&) {
            failed = true;
        }
        QVERIFY(failed);
        QCOMPARE(db.Scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        QCOMPARE(db.Scalar(QStringLiteral("SELECT count(*) FROM Diagno")).toInt(), diagnoses);
        p.session.ClosePracticeDatabase();

        const QByteArray practice = ReadAll(p.session.PracticeDBPath);
        error.clear();
        QVERIFY(!WriteShutdownBackup(p.session, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(ReadAll(backup), previousBackup);
        QCOMPARE(ReadAll(p.session.PracticeDBPath), practice);
        const QStringList left = QDir(p.session.AppFile("Archives")).entryList(QDir::Files);
        QVERIFY2(left.size() <= 2, qPrintable(left.join(", ")));  // the backup and its previous one only
    }
};

ORVANE_TEST(HostileFilesTest)

#include "hostile_files_test.moc"
