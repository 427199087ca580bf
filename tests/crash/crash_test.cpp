// The writes that replace a whole practice file, killed (SIGKILL) at random moments: after
// each kill the file they write is either the old or the new one, whole, never a mixture and
// never nothing. The driver (crash_driver) runs one write per start; this test measures how
// long the write takes, then starts the driver again and again, killing it at a random moment
// within that time, until 100 kills have landed before the write returned.

#include <signal.h>

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include "store/database.h"
#include "temp_app_folder.h"
#include "test_registry.h"

using namespace orvane;
using namespace orvane::test;

namespace {

constexpr int kKills = 100;
// Starts allowed to land 100 kills inside the write; a kill that comes after the write
// returned counts as a completed run.
constexpr int kMaxStarts = 4 * kKills;
// Patients in each practice file: a few MB, so that kills land inside the copy.
constexpr int kPatients = 6000;

// Fills a copy of the blank practice with patients whose texts depend on `seed`.
bool MakePractice(const QString& path, int seed) {
    if (!QFile::copy(TempAppFolder::StageDir() + QStringLiteral("/VXM_00.MDB"), path)) return false;
    QString error;
    auto db = Database::Open(path, &error);
    if (!db) return false;
    Transaction t(*db);
    QRandomGenerator random(static_cast<quint32>(seed));
    auto text = [&](int length) {
        QString s;
        for (int i = 0; i < length; ++i) s += QChar(u'A' + random.bounded(26));
        return s;
    };
    QString sql = QStringLiteral("INSERT INTO Patients (N_Carte, Nom, Prenom, Flag_H");
    for (int c = 6; c <= 15; ++c) sql += QStringLiteral(", C%1").arg(c);
    sql += QStringLiteral(") VALUES (?, ?, ?, 0") + QStringLiteral(", ?").repeated(10) + u')';
    for (int i = 0; i < kPatients; ++i) {
        QVariantList values{QStringLiteral("%1/%2").arg(seed).arg(i), text(12), text(10)};
        for (int c = 0; c < 10; ++c) values << text(50);
        db->ExecList(sql, values);
    }
    t.Commit();
    return true;
}

// Every row of every table, with its type, and the schema version: equal for two files that
// hold the same practice, whatever their bytes.
QByteArray Content(Database& db) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(db.Scalar(QStringLiteral("PRAGMA user_version")).toString().toUtf8());
    QStringList tables;
    QSqlQuery names =
        db.Exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    while (names.next()) tables << names.value(0).toString();
    for (const QString& table : tables) {
        hash.addData(table.toUtf8());
        // Table names come from the file's own schema.
        QSqlQuery rows = db.Exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table));
        while (rows.next()) {
            for (int i = 0; i < rows.record().count(); ++i) {
                const QVariant v = rows.value(i);
                hash.addData(v.isNull() ? QByteArray("\x01")
                                        : QByteArray(v.typeName()) + '=' + v.toString().toUtf8());
                hash.addData(QByteArray(1, '\0'));
            }
        }
    }
    return hash.result();
}

// One of the two files a write may leave: its bytes, and its content for a file that holds
// the same practice in other bytes.
struct Reference {
    QByteArray bytes;
    QByteArray content;
};

Reference ReferenceOf(const QString& path) {
    QString error;
    auto db = Database::Open(path, &error, Database::Mode::ReadOnly);
    return {ReadAll(path), db ? Content(*db) : QByteArray()};
}

// What a write left in `path`: the old file or the new one, whole, or else what is wrong.
struct Found {
    QString problem;  // empty when the file is whole and one of the two
    bool isNew = false;
};

Found CheckWhole(const QString& path, const Reference& before, const Reference& after) {
    if (!QFile::exists(path)) return {QStringLiteral("the file is gone")};
    QString error;
    auto db = Database::Open(path, &error, Database::Mode::ReadOnly);
    if (!db) return {QStringLiteral("does not open: ") + error};
    try {
        const QString integrity = db->Scalar(QStringLiteral("PRAGMA integrity_check")).toString();
        if (integrity != QLatin1String("ok")) return {QStringLiteral("integrity_check: ") + integrity};
        const QByteArray bytes = ReadAll(path);
        if (bytes == after.bytes) return {{}, true};
        if (bytes == before.bytes) return {{}, false};
        const QByteArray content = Content(*db);
        if (content == after.content) return {{}, true};
        if (content == before.content) return {{}, false};
    } catch (const std::exception& e) {
        return {QStringLiteral("unreadable: ") + QString::fromUtf8(e.what())};
    }
    return {QStringLiteral("neither the old file nor the new one (%1 bytes)").arg(QFileInfo(path).size())};
}

// One start of the driver.
struct Start {
    bool ready = false;      // the driver reached the write
    bool completed = false;  // the write returned before the kill (or no kill was asked)
    QString output;
};

// Starts the driver on one write; kills it `killAfterMicros` after it reported that the write
// starts (never when negative).
Start RunDriver(const QString& kind, const QString& appDir, const QString& argument, qint64 killAfterMicros) {
    Start start;
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(QStringLiteral(ORVANE_CRASH_DRIVER), {kind, appDir, argument});
    QByteArray out;
    while (!out.contains("ready\n")) {
        if (!process.waitForReadyRead(60000)) break;
        out += process.readAllStandardOutput();
    }
    start.ready = out.contains("ready\n");
    if (start.ready && killAfterMicros >= 0) {
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicros));
        if (process.state() == QProcess::Running) ::kill(static_cast<pid_t>(process.processId()), SIGKILL);
    }
    process.waitForFinished(120000);
    out += process.readAllStandardOutput();
    start.output = QString::fromUtf8(out + process.readAllStandardError());
    start.completed = out.contains("\ndone ");
    return start;
}

// The time the write's own lines report, in microseconds; 0 when it did not succeed.
qint64 ReportedMicros(const QString& output) {
    const int at = output.indexOf(QStringLiteral("done ok "));
    return at < 0 ? 0 : output.mid(at + 8).section(u'\n', 0, 0).toLongLong();
}

// The files a killed write may leave beside its target (safety copies of an import) are
// removed between starts so that a hundred of them do not fill the disk; the temporary
// files the write names itself stay, as after a real crash.
void RemoveSafetyCopies(const QString& archives) {
    const QStringList copies =
        QDir(archives).entryList({QStringLiteral("VXM_Base.*-*.MDB")}, QDir::Files | QDir::Hidden);
    for (const QString& name : copies) QFile::remove(QDir(archives).filePath(name));
}

// Puts a file back by a plain copy, with no journal of the file it replaces left beside it.
bool Replace(const QString& from, const QString& to) {
    QFile::remove(to + QStringLiteral("-journal"));
    QFile::remove(to);
    return QFile::copy(from, to);
}

}  // namespace

class CrashTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString older_, newer_;  // two practices, each a few MB
    Reference olderRef_, newerRef_;

    QString AppDir() const { return dir_.filePath(QStringLiteral("app")); }
    QString Live() const { return dir_.filePath(QStringLiteral("app/VXM_Base.MDB")); }
    QString Archives() const { return dir_.filePath(QStringLiteral("app/Archives")); }

    // Starts the driver until kKills kills have landed inside the write; before each start
    // `reset` puts the old file back, after each start `checked` must hold the old or the new
    // file. The kill moment is drawn within the write's time, measured first.
    void KillRepeatedly(const QString& kind, const QString& argument, const QString& checked,
                        const std::function<bool()>& reset, const Reference& before, const Reference& after) {
        // The write runs whole a few times first: it succeeds and takes this long.
        QList<qint64> times;
        for (int i = 0; i < 5; ++i) {
            QVERIFY(reset());
            const Start run = RunDriver(kind, AppDir(), argument, -1);
            QVERIFY2(run.completed && ReportedMicros(run.output) > 0, qPrintable(run.output));
            const Found found = CheckWhole(checked, before, after);
            QVERIFY2(found.problem.isEmpty() && found.isNew, qPrintable(found.problem));
            times << ReportedMicros(run.output);
        }
        std::sort(times.begin(), times.end());
        const qint64 median = times.at(times.size() / 2);

        const quint32 seed = QRandomGenerator::global()->generate();
        QRandomGenerator random(seed);
        int kills = 0, completed = 0, starts = 0, failures = 0, oldLeft = 0, newLeft = 0;
        QStringList faults;
        QElapsedTimer elapsed;
        elapsed.start();
        while (kills < kKills && starts < kMaxStarts) {
            QVERIFY(reset());
            RemoveSafetyCopies(Archives());
            ++starts;
            const Start run = RunDriver(kind, AppDir(), argument, random.bounded(median + 1));
            QVERIFY2(run.ready, qPrintable(run.output));
            if (run.completed) {
                ++completed;
                if (!run.output.contains(QStringLiteral("done ok")))
                    faults << QStringLiteral("start %1: the write failed: %2")
                                  .arg(starts)
                                  .arg(run.output.trimmed());
            } else {
                ++kills;
            }
            const Found found = CheckWhole(checked, before, after);
            if (!found.problem.isEmpty()) {
                ++failures;
                faults << QStringLiteral("start %1 (%2): %3")
                              .arg(starts)
                              .arg(QLatin1String(run.completed ? "completed" : "killed"), found.problem);
            } else if (!run.completed) {
                ++(found.isNew ? newLeft : oldLeft);
            }
        }
        qInfo().noquote() << QStringLiteral(
                                 "%1: %2 kills (old file left %3, new file %4), %5 completed runs, "
                                 "%6 checks, %7 failures (write of %8 ms, seed %9, %10 s)")
                                 .arg(kind)
                                 .arg(kills)
                                 .arg(oldLeft)
                                 .arg(newLeft)
                                 .arg(completed)
                                 .arg(starts)
                                 .arg(failures)
                                 .arg(median / 1000.0, 0, 'f', 1)
                                 .arg(seed)
                                 .arg(elapsed.elapsed() / 1000);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        QVERIFY2(
            kills == kKills,
            qPrintable(
                QStringLiteral("only %1 of %2 starts were killed inside the write").arg(kills).arg(starts)));
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("app/Archives")));
        QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("source")));
        for (const char* name : {"system.mdw", "VXM.CFG", "VXM_00.MDB"})
            QVERIFY(QFile::copy(TempAppFolder::StageDir() + u'/' + QLatin1String(name),
                                QDir(AppDir()).filePath(QLatin1String(name))));
        older_ = dir_.filePath(QStringLiteral("older.MDB"));
        newer_ = dir_.filePath(QStringLiteral("newer.MDB"));
        QVERIFY(MakePractice(older_, 1));
        QVERIFY(MakePractice(newer_, 2));
        QVERIFY(QFileInfo(older_).size() > 2'000'000);
        olderRef_ = ReferenceOf(older_);
        newerRef_ = ReferenceOf(newer_);
        QVERIFY(!olderRef_.content.isEmpty());
        QVERIFY(olderRef_.content != newerRef_.content);
    }

    // Archiving the live practice (the newer one) over an archive of the same name that holds
    // the older one.
    void archiveKilled() {
        const QString target = QDir(Archives()).filePath(QStringLiteral("20240115.VXM"));
        QVERIFY(Replace(newer_, Live()));
        KillRepeatedly(
            QStringLiteral("archive"), target, target, [&] { return Replace(older_, target); }, olderRef_,
            newerRef_);
        // Archiving only reads the live database.
        const Found live = CheckWhole(Live(), olderRef_, newerRef_);
        QVERIFY2(live.problem.isEmpty() && live.isNew, qPrintable(live.problem));
    }

    // Importing an archive (the newer practice) over the live database (the older one).
    void importKilled() {
        const QString source = dir_.filePath(QStringLiteral("source/20240115.VXM"));
        QVERIFY(Replace(newer_, source));
        KillRepeatedly(
            QStringLiteral("import"), source, Live(), [&] { return Replace(older_, Live()); }, olderRef_,
            newerRef_);
        // The archive itself is never written.
        QCOMPARE(ReadAll(source), newerRef_.bytes);
    }
};

ORVANE_TEST(CrashTest)
#include "crash_test.moc"
