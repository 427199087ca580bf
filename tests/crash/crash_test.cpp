// The writes killed (SIGKILL) at random moments, and what each kill left on disk checked.
//
// The writes that replace a whole practice file (archive, import, the shutdown backup): after
// each kill the file they write is either the old or the new one, whole, never a mixture and
// never nothing. The driver (crash_driver) runs one write per start; this test measures how
// long the write takes, then starts the driver again and again, killing it at a random moment
// within that time, until the kills asked for have landed before the write returned.
//
// The writes of the screens (a movement, a patient, a consultation, a memo, a prescription
// archived, a patient deleted with his history, the catalogue reordered): the driver runs the
// store call in a loop and prints each key as soon as its commit returns; after each kill the
// database must be sound, hold every key printed, whole, and nothing half-written.
//
// ORVANE_CRASH_KILLS sets the kills per kind of write (10 when unset).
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
#include <memory>
#include <thread>

#include "bank/money.h"
#include "store/database.h"
#include "temp_app_folder.h"
#include "test_registry.h"

using namespace orvane;
using namespace orvane::test;

namespace {

int Kills() {
    bool ok = false;
    const int kills = qEnvironmentVariableIntValue("ORVANE_CRASH_KILLS", &ok);
    return ok && kills > 0 ? kills : 10;
}
// Starts allowed to land the kills inside the write; a kill that comes after the write
// returned counts as a completed run.
int MaxStarts() { return 4 * Kills(); }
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

// The loop writes of the driver: the patient, the account and the drugs they need.
constexpr int kPatient = 1;  // as in the driver
constexpr int kAccount = 1;
constexpr int kDrugs = 30;
// A kill lands at most this long after the loop started.
constexpr int kLoopWindowMs = 400;

// Makes an application folder for the loop writes: the practice with one patient and the
// catalogue, the bank with one account.
bool MakeLoopFolder(const QString& appDir) {
    if (!QDir().mkpath(appDir + QStringLiteral("/Archives"))) return false;
    const QString stage = TempAppFolder::StageDir() + u'/';
    for (const char* name : {"system.mdw", "VXM.CFG", "VXM_00.MDB"})
        if (!QFile::copy(stage + QLatin1String(name), appDir + u'/' + QLatin1String(name))) return false;
    if (!QFile::copy(stage + QStringLiteral("VXM_00.MDB"), appDir + QStringLiteral("/VXM_Base.MDB")) ||
        !QFile::copy(stage + QStringLiteral("BNK_00.MDB"), appDir + QStringLiteral("/BNK_ONE.MDB")))
        return false;
    QString error;
    auto practice = Database::Open(appDir + QStringLiteral("/VXM_Base.MDB"), &error);
    auto bank = Database::Open(appDir + QStringLiteral("/BNK_ONE.MDB"), &error);
    if (!practice || !bank) return false;
    practice->Exec(QStringLiteral("INSERT INTO Patients (Num, N_Carte, Nom, Prenom, Sexe, Flag_H) "
                                  "VALUES (?, '1', 'PATIENT', 'Premier', 0, 0)"),
                   {kPatient});
    for (int num = 1; num <= kDrugs; ++num)
        practice->Exec(QStringLiteral("INSERT INTO Medicaments (Num, denom, Ordre) VALUES (?, ?, ?)"),
                       {num, QStringLiteral("DRUG %1").arg(num), num});
    bank->Exec(QStringLiteral("INSERT INTO Comptes (Num, numero, devise, Ordre) VALUES (?, '0001', 0, 1)"),
               {kAccount});
    return true;
}

// What is wrong with one row of a loop write, read by the kind's query; empty when whole.
using RowCheck = std::function<QString(const QSqlQuery&)>;

// The texts a write numbered 1..n made from its stamp: "STAMP-1".."STAMP-n".
QString NumberedProblem(const QSqlQuery& row, int first, int count, const QString& stamp) {
    for (int k = 0; k < count; ++k) {
        const QString expected = stamp + u'-' + QString::number(k + 1);
        if (row.value(first + k).toString() != expected)
            return QStringLiteral("column %1 holds \"%2\", not \"%3\"")
                .arg(k + 1)
                .arg(row.value(first + k).toString(), expected);
    }
    return {};
}

// One loop write and how its result is checked.
struct LoopKind {
    const char* name;
    bool bank;
    // For a write that adds one row: the query of the rows it adds ("WHERE Num = ?" is
    // appended for a key) and what makes one of them whole. Every such row of the table must
    // be whole, not only those of the keys printed.
    QString rows;
    QString allRows;  // the same query over every row the loop may have written
    RowCheck whole;
    // Otherwise: the check of the database after one start, from the driver's lines.
    std::function<QString(Database&, const QStringList& lines, int* checked)> custom;
};

// The keys the driver printed as committed.
QStringList Committed(const QStringList& lines) {
    QStringList keys;
    for (const QString& line : lines)
        if (line.startsWith(QLatin1String("committed "))) keys << line.mid(10);
    return keys;
}

QList<LoopKind> LoopKinds() {
    QList<LoopKind> kinds;
    kinds.append({"movement",
                  true,
                  QStringLiteral("SELECT libelle, Obs, somme, N_Compte FROM mvmts"),
                  QStringLiteral("SELECT libelle, Obs, somme, N_Compte FROM mvmts"),
                  [](const QSqlQuery& row) {
                      if (!row.value(0).toString().startsWith(QLatin1String("crash S")))
                          return QStringLiteral("label \"%1\"").arg(row.value(0).toString());
                      if (row.value(1).isNull() || row.value(2).isNull() ||
                          row.value(1).toLongLong() != CentsFromStored(row.value(2).toDouble()))
                          return QStringLiteral("amount %1 for %2 cents")
                              .arg(row.value(2).toString(), row.value(1).toString());
                      if (row.value(3).toInt() != kAccount)
                          return QStringLiteral("account %1").arg(row.value(3).toInt());
                      return QString();
                  },
                  {}});
    kinds.append(
        {"patient",
         false,
         QStringLiteral("SELECT N_Carte, Nom, Prenom, ville, naiss, Flag_H FROM Patients"),
         QStringLiteral("SELECT N_Carte, Nom, Prenom, ville, naiss, Flag_H FROM Patients WHERE Num <> 1"),
         [](const QSqlQuery& row) {
             const QString card = row.value(0).toString();
             if (!card.startsWith(u'S') || row.value(1).toString() != QStringLiteral("NOM ") + card ||
                 row.value(2).toString() != QStringLiteral("PRENOM ") + card ||
                 row.value(3).toString() != QStringLiteral("VILLE ") + card || row.value(4).isNull() ||
                 row.value(5).toInt() != 0)
                 return QStringLiteral("patient %1 is not whole: %2 / %3 / %4")
                     .arg(card, row.value(1).toString(), row.value(2).toString(), row.value(3).toString());
             return QString();
         },
         {}});
    const QString consultation = QStringLiteral(
        "SELECT Num_patient, Commentaire, Honoraires, L1, L2, L3, L4, L5, L6, L7, L8, L9, L10 "
        "FROM Ordonnances");
    kinds.append({"consultation",
                  false,
                  consultation,
                  consultation,
                  [](const QSqlQuery& row) {
                      if (row.value(0).toInt() != kPatient || row.value(2).toDouble() != 1500)
                          return QStringLiteral("patient %1, fee %2")
                              .arg(row.value(0).toInt())
                              .arg(row.value(2).toString());
                      return NumberedProblem(row, 3, 10, row.value(1).toString());
                  },
                  {}});
    const QString memo =
        QStringLiteral("SELECT Num_patient, Date, Mesure1, Mesure2, Mesure3, Mesure4, Mesure5 FROM Memos");
    kinds.append({"memo",
                  false,
                  memo,
                  memo,
                  [](const QSqlQuery& row) {
                      if (row.value(0).toInt() != kPatient || row.value(1).isNull())
                          return QStringLiteral("patient %1, date %2")
                              .arg(row.value(0).toInt())
                              .arg(row.value(1).toString());
                      return NumberedProblem(row, 2, 5, row.value(2).toString().chopped(2));
                  },
                  {}});
    const QString prescription = QStringLiteral(
        "SELECT Num_patient, nbre, Date, M1, M2, M3, N1, N2, N3, P1, P2, P3 FROM Arch_Ordonce");
    kinds.append({"prescription",
                  false,
                  prescription,
                  prescription,
                  [](const QSqlQuery& row) {
                      if (row.value(0).toInt() != kPatient || row.value(1).toInt() != 3 ||
                          row.value(2).isNull())
                          return QStringLiteral("patient %1, %2 lines")
                              .arg(row.value(0).toInt())
                              .arg(row.value(1).toInt());
                      for (int k = 0; k < 3; ++k)
                          if (row.value(6 + k).toString() != QStringLiteral("1 boîte") ||
                              row.value(9 + k).toString() != QStringLiteral("matin"))
                              return QStringLiteral("line %1: %2 / %3")
                                  .arg(k + 1)
                                  .arg(row.value(6 + k).toString(), row.value(9 + k).toString());
                      return NumberedProblem(row, 3, 3, row.value(3).toString().chopped(2));
                  },
                  {}});
    // A patient deleted leaves nothing of his: no row of his, no consultation or document of
    // a patient who is not in the register.
    kinds.append({"delete", false, {}, {}, {}, [](Database& db, const QStringList& lines, int* checked) {
                      for (const QString& key : Committed(lines)) {
                          const int num = key.toInt();
                          for (const char* sql : {"SELECT COUNT(*) FROM Patients WHERE Num = ?",
                                                  "SELECT COUNT(*) FROM Ordonnances WHERE Num_patient = ?",
                                                  "SELECT COUNT(*) FROM Exams WHERE Num_patient = ?"}) {
                              if (db.Scalar(QLatin1String(sql), {num}).toInt() != 0)
                                  return QStringLiteral("patient %1 deleted, yet: %2")
                                      .arg(num)
                                      .arg(QLatin1String(sql));
                          }
                          ++*checked;
                      }
                      for (const char* table : {"Ordonnances", "Exams"}) {
                          const int orphans =
                              db.Scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Num_patient NOT IN "
                                                       "(SELECT Num FROM Patients)")
                                            .arg(QLatin1String(table)))
                                  .toInt();
                          if (orphans != 0)
                              return QStringLiteral("%1 rows of %2 belong to no patient")
                                  .arg(orphans)
                                  .arg(QLatin1String(table));
                      }
                      return QString();
                  }});
    // The catalogue's order is the last one committed, or the one being written when the
    // kill came, never a mixture: Ordre 1..n, each once.
    auto previous = std::make_shared<QString>();
    kinds.append(
        {"reorder", false, {}, {}, {}, [previous](Database& db, const QStringList& lines, int* checked) {
             QStringList nums, ordres;
             QSqlQuery q = db.Exec(QStringLiteral("SELECT Num, Ordre FROM Medicaments ORDER BY Ordre, Num"));
             while (q.next()) {
                 nums << q.value(0).toString();
                 ordres << q.value(1).toString();
             }
             QStringList expected;
             for (int i = 1; i <= kDrugs; ++i) expected << QString::number(i);
             if (ordres != expected) return QStringLiteral("Ordre is %1").arg(ordres.join(u','));
             const QString current = nums.join(u',');
             // The last order committed, and the one being written after it.
             QString committed = previous->isEmpty() ? expected.join(u',') : *previous, writing;
             for (const QString& line : lines) {
                 if (line.startsWith(QLatin1String("committed "))) {
                     committed = line.mid(10);
                     writing.clear();
                 } else if (line.startsWith(QLatin1String("writing "))) {
                     writing = line.mid(8);
                 }
             }
             *previous = current;
             if (current != committed && current != writing)
                 return QStringLiteral("the order is %1, committed %2, writing %3")
                     .arg(current, committed, writing);
             ++*checked;
             return QString();
         }});
    return kinds;
}

// What one start of a loop write left: empty when sound. `checked` counts the committed
// writes found whole.
QString CheckLoop(const LoopKind& kind, const QString& path, const QStringList& lines, int* checked) {
    QString error;
    {
        // A kill inside a transaction leaves its journal beside the file, which only a
        // connection that may write rolls back: the program's next start, done here by a
        // first read on such a connection.
        auto recovery = Database::Open(path, &error);
        if (!recovery) return QStringLiteral("does not open to recover: ") + error;
        try {
            recovery->Scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
        } catch (const std::exception& e) {
            return QStringLiteral("does not recover: ") + QString::fromUtf8(e.what());
        }
    }
    auto db = Database::Open(path, &error, Database::Mode::ReadOnly);
    if (!db) return QStringLiteral("does not open: ") + error;
    try {
        const QString integrity = db->Scalar(QStringLiteral("PRAGMA integrity_check")).toString();
        if (integrity != QLatin1String("ok")) return QStringLiteral("integrity_check: ") + integrity;
        if (kind.custom) return kind.custom(*db, lines, checked);
        for (const QString& key : Committed(lines)) {
            QSqlQuery row = db->Exec(kind.rows + QStringLiteral(" WHERE Num = ?"), {key.toInt()});
            if (!row.next()) return QStringLiteral("key %1 committed, yet missing").arg(key);
            const QString problem = kind.whole(row);
            if (!problem.isEmpty()) return QStringLiteral("key %1: ").arg(key) + problem;
            ++*checked;
        }
        QSqlQuery all = db->Exec(kind.allRows);
        while (all.next()) {
            const QString problem = kind.whole(all);
            if (!problem.isEmpty()) return QStringLiteral("a row not committed: ") + problem;
        }
    } catch (const std::exception& e) {
        return QStringLiteral("unreadable: ") + QString::fromUtf8(e.what());
    }
    return {};
}

// One start of a loop write, killed `killAfterMs` after it reported the loop starts (never
// when negative: then it runs `repeat` writes).
struct LoopStart {
    bool killed = false;
    int exitCode = -1;
    QStringList lines;
    QString errors;
};

LoopStart RunLoop(const QString& kind, const QString& appDir, const QString& stamp, int killAfterMs,
                  int repeat = 0) {
    LoopStart start;
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QStringList arguments{kind, appDir, stamp};
    if (killAfterMs < 0) arguments << QStringLiteral("--repeat") << QString::number(repeat);
    process.start(QStringLiteral(ORVANE_CRASH_DRIVER), arguments);
    QByteArray out;
    while (!out.contains("ready\n")) {
        if (!process.waitForReadyRead(60000)) break;
        out += process.readAllStandardOutput();
    }
    if (out.contains("ready\n") && killAfterMs >= 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs));
        if (process.state() == QProcess::Running) ::kill(static_cast<pid_t>(process.processId()), SIGKILL);
    }
    process.waitForFinished(120000);
    out += process.readAllStandardOutput();
    start.killed = process.exitStatus() == QProcess::CrashExit;
    start.exitCode = process.exitCode();
    start.lines = QString::fromUtf8(out).split(u'\n', Qt::SkipEmptyParts);
    start.errors = QString::fromUtf8(process.readAllStandardError());
    return start;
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
    // Each of `alsoChecked`, when present, must hold the old or the new file too.
    void KillRepeatedly(const QString& kind, const QString& argument, const QString& checked,
                        const std::function<bool()>& reset, const Reference& before, const Reference& after,
                        const QStringList& alsoChecked = {}) {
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
        while (kills < Kills() && starts < MaxStarts()) {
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
            for (const QString& other : alsoChecked) {
                if (!QFile::exists(other)) continue;
                const Found also = CheckWhole(other, before, after);
                if (also.problem.isEmpty()) continue;
                ++failures;
                faults << QStringLiteral("start %1 (%2): %3: %4")
                              .arg(starts)
                              .arg(QLatin1String(run.completed ? "completed" : "killed"),
                                   QFileInfo(other).fileName(), also.problem);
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
            kills == Kills(),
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

    // The backup written at shutdown (the live practice, the newer one) over the previous
    // backup (the older one); the older generation kept beside it must be whole too.
    void backupKilled() {
        const QString backup = QDir(Archives()).filePath(QStringLiteral("VXM_Base.MDB"));
        const QString older = QDir(Archives()).filePath(QStringLiteral("VXM_Base.1.MDB"));
        QVERIFY(Replace(newer_, Live()));
        KillRepeatedly(QStringLiteral("backup"), QStringLiteral("-"), backup,
                       [&] { return Replace(older_, backup); }, olderRef_, newerRef_, {older});
        QVERIFY(QFile::exists(older));
        const Found live = CheckWhole(Live(), olderRef_, newerRef_);
        QVERIFY2(live.problem.isEmpty() && live.isNew, qPrintable(live.problem));
    }

    // The writes of the screens, each killed in its loop.
    void loopKilled_data() {
        QTest::addColumn<int>("index");
        const QList<LoopKind> kinds = LoopKinds();
        for (int i = 0; i < kinds.size(); ++i) QTest::newRow(kinds.at(i).name) << i;
    }

    void loopKilled() {
        QFETCH(int, index);
        static const QList<LoopKind> kinds = LoopKinds();
        const LoopKind& kind = kinds.at(index);
        const QString name = QLatin1String(kind.name);
        const QString appDir = dir_.filePath(QStringLiteral("loop_") + name);
        QVERIFY(MakeLoopFolder(appDir));
        const QString path =
            appDir + (kind.bank ? QStringLiteral("/BNK_ONE.MDB") : QStringLiteral("/VXM_Base.MDB"));

        // Run whole first: three writes, all found.
        const LoopStart whole = RunLoop(name, appDir, QStringLiteral("SW"), -1, 3);
        QVERIFY2(!whole.killed && whole.exitCode == 0 && Committed(whole.lines).size() == 3,
                 qPrintable(whole.lines.join(u'\n') + whole.errors));
        int checked = 0;
        QString problem = CheckLoop(kind, path, whole.lines, &checked);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QVERIFY(checked > 0);

        const quint32 seed = QRandomGenerator::global()->generate();
        QRandomGenerator random(seed);
        QStringList faults;
        int kills = 0;
        checked = 0;
        QElapsedTimer elapsed;
        elapsed.start();
        for (int start = 0; start < Kills(); ++start) {
            const LoopStart run =
                RunLoop(name, appDir, QStringLiteral("S%1").arg(start), random.bounded(kLoopWindowMs + 1));
            if (!run.killed) {
                faults << QStringLiteral("start %1 was not killed in its loop: %2 %3")
                              .arg(start)
                              .arg(run.lines.join(u' '), run.errors);
                continue;
            }
            ++kills;
            problem = CheckLoop(kind, path, run.lines, &checked);
            if (!problem.isEmpty()) faults << QStringLiteral("start %1: %2").arg(start).arg(problem);
        }
        qInfo().noquote() << QStringLiteral(
                                 "%1: %2 kills, %3 committed writes checked, %4 failures (seed %5, %6 s)")
                                 .arg(name)
                                 .arg(kills)
                                 .arg(checked)
                                 .arg(faults.size())
                                 .arg(seed)
                                 .arg(elapsed.elapsed() / 1000);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        // Kills that all came before the first commit would prove nothing.
        QVERIFY2(checked > 0, "no write was committed before a kill");
    }
};

ORVANE_TEST(CrashTest)
#include "crash_test.moc"
