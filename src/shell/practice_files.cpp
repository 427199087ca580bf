/*
 * Archives, imports, repairs and backs up the practice database, checking files before and after
 * use so that the live database is not replaced by a damaged or foreign file. Inspect runs the
 * cheap checks first: presence, size, SQLite header, interrupted write, tables and schema version.
 * It then runs a page check and can count rows; Import and Repair count again after reopening and
 * compare. File writes go through FileSteps: copy to a ".tmp" name, fsync, rename, then sync the
 * folder. On a server the practice moves by table copies through the connection. On a single desk
 * the connection is closed around each copy, and once the live file may have changed, any failure
 * puts back a timestamped safety copy from the Archives folder.
 */
#include "shell/practice_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSqlQuery>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "shell/session.h"
#include "store/database.h"
#include "store/schema.h"
#include "store/server_setup.h"
#include "store/store_error.h"

namespace orvane {
namespace {

// Folder under the application directory that holds the safety copies and the shutdown backups.
// Each use creates it first with mkpath.
const QString kArchivesFolder = QStringLiteral("Archives");
// Shutdown backup. The content it held before moves to kOlderBackupName, so two generations are
// kept.
const QString kBackupName = QStringLiteral("VXM_Base.MDB");
const QString kOlderBackupName = QStringLiteral("VXM_Base.1.MDB");
// File that Repair writes with VACUUM INTO beside the application files and then renames over the
// live database. A leftover from an earlier repair is removed first.
const QString kRepairCopyName = QStringLiteral("prov.mdb");

QString Name(const QString& path) { return QFileInfo(path).fileName(); }
QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

// Reads errno as it is at the call, so it has to come right after the failing system call, before
// anything else can change errno.
QString ErrnoText() { return QString::fromLocal8Bit(std::strerror(errno)); }

// fsync of a file or a folder; a rename is durable only once its folder is synced.
bool SyncPath(const QString& path, QString* error) {
    // A folder opens read-only just like a file, which lets the same function sync both.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0) {
        if (error) *error = ErrnoText();
        return false;
    }
    // The error text is taken before close, so errno still belongs to fsync. The descriptor is
    // closed on both paths.
    const bool ok = ::fsync(fd) == 0;
    if (!ok && error) *error = ErrnoText();
    ::close(fd);
    return ok;
}

// SHA-256 of a file's bytes; empty when it cannot be read.
QByteArray Digest(const QString& path) {
    QFile file(path);
    // An empty result also stands for "unreadable", so callers must treat empty as a failure and
    // never as a digest.
    if (!file.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // addData reads the whole device. A read error part-way through gives an empty result, not the
    // digest of the bytes read so far.
    if (!hash.addData(&file)) return {};
    return hash.result();
}

bool SameBytes(const QString& a, const QString& b) {
    const QByteArray left = Digest(a);
    // Two unreadable files would give two equal empty digests; the isEmpty test keeps them from
    // counting as the same bytes.
    return !left.isEmpty() && left == Digest(b);
}

bool HasDatabaseHeader(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    // The QByteArray of length 16 holds "SQLite format 3" plus its terminating zero byte, which is
    // the 16-byte SQLite header. A file shorter than 16 bytes reads fewer bytes and fails.
    return file.read(16) == QByteArray("SQLite format 3", 16);
}

using RowCounts = QMap<QString, qint64>;

// Rows of every practice table: what an import or a repair must find again once the
// database is reopened. Table names come from the schema.
RowCounts CountRows(Database& db) {
    // The map is compared whole with ==, so one table with a different count, or a table absent on
    // one side, makes the comparison fail.
    RowCounts counts;
    for (const QString& table : TableNames(DatabaseKind::Practice))
        counts.insert(table, db.Scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toLongLong());
    return counts;
}

enum class Depth { TablesOnly, Quick, Full };

// The checks of CheckPracticeFile, from the cheapest; `counts` (optional) receives the rows of
// each practice table of a file that passes.
FileCheck Inspect(const QString& path, Depth depth, RowCounts* counts = nullptr) {
    const QString name = Name(path);
    // Every refusal is a FileCheck with ok false and a French message naming the file. A passing
    // file gets an empty message.
    auto refuse = [](const QString& problem) { return FileCheck{false, problem}; };
    const QFileInfo info(path);
    // A folder or a missing path is refused as absent. The native path is given in full here,
    // since the name alone would not tell where the file was looked for.
    if (!info.isFile()) return refuse(QStringLiteral("Le fichier %1 est absent.").arg(Native(path)));
    // SQLite would open a zero-byte file as a new empty database, so such a file is refused before
    // any open.
    if (info.size() == 0) return refuse(QStringLiteral("Le fichier %1 est vide (0 octet).").arg(name));
    // The header is read directly, so a foreign file is refused without being handed to SQLite.
    if (!HasDatabaseHeader(path))
        return refuse(QStringLiteral("Le fichier %1 n'est pas une base de données.").arg(name));
    // A write cut short (a crash, a power cut) leaves its journal beside the file: the next
    // connection that may write rolls it back, which a read-only one cannot. Such a file is
    // not damaged. (A journal SQLite does not count as pending is passed over.)
    if (QString probeError; HotJournal(path) && !Database::Open(path, &probeError, Database::Mode::ReadOnly))
        return refuse(QStringLiteral("La base %1 a une écriture interrompue à annuler (fichier %2 présent) : "
                                     "elle n'est pas endommagée. Ouvrez-la avec Orvane, qui annule "
                                     "l'écriture interrompue, puis vérifiez-la de nouveau.")
                          .arg(name, QFileInfo(path + QStringLiteral("-journal")).fileName()));

    QString error;
    // Opened read-only, so inspecting an archive or the live file does not change its bytes.
    // Import relies on this when it takes the source's digest right after the check.
    auto db = Database::Open(path, &error, Database::Mode::ReadOnly);
    if (!db) return refuse(QStringLiteral("La base %1 est illisible ou endommagée (%2).").arg(name, error));
    // A StoreError from any query below becomes a refusal, so damage found deep inside the file
    // fails the check instead of escaping it.
    try {
        QStringList present;
        // Tables are compared without regard to case, as SQLite table names are.
        QSqlQuery tables = db->Exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
        while (tables.next()) present << tables.value(0).toString();
        // Every version of the practice file has held these tables.
        QStringList missing;
        for (const QString& table : TableNames(DatabaseKind::Practice))
            if (!present.contains(table, Qt::CaseInsensitive)) missing << table;
        // When practice tables are missing, the file is tested against the bank database's tables
        // to give a more precise message. A file holding every bank table is named as the bank
        // accounts base.
        if (!missing.isEmpty()) {
            // Starts true and stays true only while every bank table is found.
            bool bank = true;
            for (const QString& table : TableNames(DatabaseKind::Bank))
                bank = bank && present.contains(table, Qt::CaseInsensitive);
            if (bank)
                return refuse(QStringLiteral("Le fichier %1 est une base des comptes bancaires, pas une base "
                                             "du cabinet.")
                                  .arg(name));
            return refuse(
                QStringLiteral("Le fichier %1 n'est pas une base du cabinet (tables absentes : %2).")
                    .arg(name, missing.join(QStringLiteral(", "))));
        }
        // An older version passes here; it is brought to today's schema later, by Reopen for a
        // desk or by MigrateSchema on a copy for a server. A newer one is refused, because its
        // tables are unknown to this program.
        const int version = db->Scalar(QStringLiteral("PRAGMA user_version")).toInt();
        const int known = SchemaVersion(DatabaseKind::Practice);
        if (version > known)
            return refuse(
                QStringLiteral("La base %1 vient d'une version plus récente du programme (version %2 "
                               "de la base, ce programme lit jusqu'à la version %3).")
                    .arg(name, QString::number(version), QString::number(known)));
        // TablesOnly, used for the previous shutdown backup, skips the page check.
        if (depth != Depth::TablesOnly) {
            QSqlQuery check = db->Exec(depth == Depth::Quick ? QStringLiteral("PRAGMA quick_check")
                                                             : QStringLiteral("PRAGMA integrity_check"));
            QStringList findings;
            while (check.next()) findings << check.value(0).toString();
            // A sound file yields exactly one row, "ok". Anything else is damage, including no row
            // at all, and only the first finding goes into the message.
            if (findings != QStringList{QStringLiteral("ok")})
                return refuse(
                    QStringLiteral("La base %1 est endommagée (%2).")
                        .arg(name, findings.isEmpty() ? QStringLiteral("aucun résultat") : findings.first()));
        }
        // The counts come from the file that just passed, so later comparisons are against what
        // was checked.
        if (counts) *counts = CountRows(*db);
    } catch (const StoreError& e) {
        return refuse(QStringLiteral("La base %1 est endommagée (%2).").arg(name, e.Description()));
    }
    // Reached only when every step of the chosen depth passed.
    return FileCheck{true, {}};
}

// Not ok, with its message, and not fatal: the program goes on running.
FileOutcome Failure(const QString& message) { return FileOutcome{false, message, false}; }

// A new file written under a temporary name and renamed into place, so that `to` never holds
// a partial copy; true only when `to` then holds the bytes of `from`.
bool CopyInto(FileSteps& steps, const QString& from, const QString& to, QString* error) {
    // A fixed temporary name beside the target. A leftover from an earlier run is removed first,
    // because Copy opens with NewOnly and would refuse an existing file.
    const QString temporary = to + QStringLiteral(".tmp");
    if (!steps.Remove(temporary, error)) return false;
    if (steps.Copy(from, temporary, error) && steps.Rename(temporary, to, error)) {
        // On a byte mismatch the renamed target itself is removed, so the target ends up absent
        // rather than wrong.
        if (SameBytes(from, to)) return true;
        if (error) *error = QStringLiteral("la copie diffère de l'original");
        steps.Remove(to, nullptr);
        return false;
    }
    // Reached when Copy or Rename failed; the target was not renamed into.
    steps.Remove(temporary, nullptr);
    return false;
}

void CloseLive(Session& session) {
    // Only closes: the Session keeps its database object, so Reopen later reopens that same object
    // rather than making a new one.
    if (session.PracticeDB) session.PracticeDB->Close();
}

// After a failure that may have touched the live file: the safety copy is put back (when the
// live file is no longer its bytes) and the database reopened. Fatal when either fails.
FileOutcome RestoreSafetyCopy(Session& session, FileSteps& steps, const QString& safety,
                              const QString& what) {
    const QString live = session.PracticeDBPath;
    const QString kept =
        QStringLiteral("La copie de sécurité de la base est conservée : %1").arg(Native(safety));
    QString error;
    // A step that failed before the rename left the live file as it was.
    if (!SameBytes(live, safety)) {
        // The connection stays closed while the live file is replaced, and is reopened below once
        // the file holds the safety copy's bytes.
        CloseLive(session);
        const QString back = live + QStringLiteral(".tmp");
        // Written out instead of calling CopyInto, because CopyInto removes its target on a byte
        // mismatch, and here the target is the live file.
        bool restored = steps.Remove(back, &error) && steps.Copy(safety, back, &error);
        restored = restored && steps.Rename(back, live, &error);
        if (restored && !SameBytes(live, safety)) {
            restored = false;
            error = QStringLiteral("la copie remise en place diffère de la copie de sécurité");
        }
        // Fatal outcome: the message names the safety copy the user must put in place of the live
        // file by hand.
        if (!restored) {
            steps.Remove(back, nullptr);
            return FileOutcome{
                false,
                QStringLiteral("%1\nLa base d'avant n'a pas pu être remise en place (%2).\n%3\nLe "
                               "programme va se fermer ; copiez ce fichier à la place de %4.")
                    .arg(what, error, kept, Native(live)),
                true};
        }
    }
    // When the failure came before the live file was closed or renamed, the database may still be
    // open and needs no reopening.
    if (!session.PracticeDB || !session.PracticeDB->IsOpen()) {
        if (!steps.Reopen(session, &error))
            return FileOutcome{
                false,
                QStringLiteral("%1\nLa base d'avant a été remise en place mais n'a pas pu être "
                               "rouverte (%2).\n%3\nLe programme va se fermer ; relancez-le.")
                    .arg(what, error, kept),
                true};
    }
    // Even a successful restore is reported as a failure of the operation, since the change was
    // not made; it is not fatal.
    return Failure(QStringLiteral("%1\nLa base d'avant a été remise en place. %2").arg(what, kept));
}

// On a server: the practice exported into a new practice file `target` of today's format,
// through a temporary file renamed into place and checked like any archive.
FileOutcome ExportServer(Session& session, FileSteps& steps, const QString& target, const QString& kept) {
    const QString name = Name(target);
    // Nothing is created when the target's folder is missing.
    if (!QFileInfo(QFileInfo(target).absolutePath()).isDir())
        return Failure(QStringLiteral("Le dossier %1 n'existe pas.\nAucun archivage n'a été écrit.")
                           .arg(Native(QFileInfo(target).absolutePath())));
    const QString temporary = target + QStringLiteral(".tmp");
    QString error;
    // A leftover temporary from an earlier attempt has to go; if it cannot be removed, nothing is
    // exported.
    if (!steps.Remove(temporary, &error))
        return Failure(QStringLiteral("Le fichier %1 ne peut pas être remplacé : %2\n%3")
                           .arg(Native(temporary), error, kept));
    // A blank file of this program's schema is created and then filled table by table from the
    // server connection, so the archive has today's format.
    bool written = CreateBlankDatabase(temporary, DatabaseKind::Practice, &error);
    if (written) {
        // The opened file goes out of scope at the end of this block, before the check and the
        // rename.
        auto file = Database::Open(temporary, &error);
        written = file && CopyPracticeTables(*session.PracticeDB, *file, DatabaseKind::Practice, &error);
    }
    if (!written) {
        steps.Remove(temporary, nullptr);
        return Failure(
            QStringLiteral("L'archivage %1 n'a pas pu être écrit : %2\n%3").arg(name, error, kept));
    }
    // The written file gets the full check while still under its temporary name, so a bad export
    // never takes the target name.
    const FileCheck copyCheck = CheckPracticeFile(temporary, false);
    if (!copyCheck.ok) {
        steps.Remove(temporary, nullptr);
        return Failure(QStringLiteral("La copie écrite pour l'archivage %1 est fausse : %2\n%3")
                           .arg(name, copyCheck.problem, kept));
    }
    // The file is synced before the rename, and Rename then syncs the folder.
    if (!SyncPath(temporary, &error) || !steps.Rename(temporary, target, &error)) {
        steps.Remove(temporary, nullptr);
        return Failure(
            QStringLiteral("L'archivage %1 n'a pas pu être mis en place : %2\n%3").arg(name, error, kept));
    }
    return FileOutcome{true, {}, false};
}

// On a server: the practice replaced by the practice file `source` in one transaction; an
// older file is brought to today's schema in a copy, never in place. The practice as it was
// is first exported beside the archives (`safety`), so that nothing is lost.
FileOutcome ImportIntoServer(Session& session, FileSteps& steps, const QString& source,
                             const QString& safety) {
    const QString name = Name(source);
    const QString untouched = QStringLiteral("La base actuelle n'a pas été modifiée.");
    RowCounts expected;
    // The archive is fully checked and its rows counted before anything is written. These counts
    // are what the server must hold afterwards.
    const FileCheck check = Inspect(source, Depth::Full, &expected);
    if (!check.ok)
        return Failure(QStringLiteral("Importation refusée : %1\n%2").arg(check.problem, untouched));
    // The current server practice is exported to the safety path first; without that export
    // nothing is imported.
    const FileOutcome saved = ExportServer(session, steps, safety, untouched);
    if (!saved.ok)
        return Failure(QStringLiteral("L'importation n'a pas été faite : la copie de sécurité de la base "
                                      "actuelle n'a pas pu être écrite.\n%1")
                           .arg(saved.message));
    QString error;
    // Migration works on a copy named after the safety file, so the archive the user chose is not
    // changed.
    const QString copy = safety + QStringLiteral(".import");
    // The result is ignored: if the leftover stays, Copy refuses it through NewOnly and reports
    // the error.
    steps.Remove(copy, nullptr);
    bool done = steps.Copy(source, copy, &error);
    if (done) {
        auto file = Database::Open(copy, &error);
        try {
            // The short-circuit stops at the first step that fails, and error keeps that step's
            // reason.
            done = file && MigrateSchema(*file, DatabaseKind::Practice, &error) &&
                   CopyPracticeTables(*file, *session.PracticeDB, DatabaseKind::Practice, &error);
        } catch (const StoreError& e) {
            error = e.Description();
            done = false;
        }
    }
    // The working copy is removed whether or not the import worked.
    steps.Remove(copy, nullptr);
    if (!done)
        return Failure(QStringLiteral("L'importation de %1 a échoué : %2\n%3").arg(name, error, untouched));
    try {
        // The server's tables are compared table by table with the archive's counts. On a mismatch
        // the data has already been replaced, so the message points to the safety export.
        if (CountRows(*session.PracticeDB) != expected)
            return Failure(
                QStringLiteral("L'importation de %1 a échoué : la base du serveur n'est pas celle de "
                               "l'archive.\nLa base d'avant est dans %2.")
                    .arg(name, Native(safety)));
    } catch (const StoreError& e) {
        return Failure(e.Description());
    }
    return FileOutcome{true, {}, false};
}

}  // namespace

FileCheck CheckPracticeFile(const QString& path, bool quick) {
    return Inspect(path, quick ? Depth::Quick : Depth::Full);
}

bool FileSteps::Copy(const QString& from, const QString& to, QString* error) {
    // Records the reason. When the output had been created, it closes and deletes that partial
    // file; a file Copy never created is left alone.
    auto fail = [&](const QString& why, QFile* created) {
        if (error) *error = why;
        if (created) {
            created->close();
            QFile::remove(to);
        }
        return false;
    };
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) return fail(in.errorString(), nullptr);
    QFile out(to);
    // NewOnly makes Copy refuse an existing destination, so callers remove their temporary first.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return fail(out.errorString(), nullptr);
    constexpr qint64 kChunk = 1 << 20;
    // Reads in blocks of one MiB (1 << 20 bytes), so a large database is never held in memory at
    // once.
    while (!in.atEnd()) {
        const QByteArray bytes = in.read(kChunk);
        // An empty read with no error means the end of the file; with an error it is a read
        // failure.
        if (bytes.isEmpty() && in.error() != QFileDevice::NoError) return fail(in.errorString(), &out);
        if (out.write(bytes) != bytes.size()) return fail(out.errorString(), &out);
    }
    // flush hands Qt's buffer to the system, then fsync forces the data to disk before the copy
    // counts as done.
    if (!out.flush()) return fail(out.errorString(), &out);
    if (::fsync(out.handle()) != 0) return fail(ErrnoText(), &out);
    out.close();
    return true;
}

bool FileSteps::Rename(const QString& from, const QString& to, QString* error) {
    // On POSIX, rename replaces an existing destination in one step, so the name holds either the
    // old file or the new one.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        if (error) *error = ErrnoText();
        return false;
    }
    // A rename that succeeded but whose folder cannot be synced is still reported as a failure.
    return SyncPath(QFileInfo(to).absolutePath(), error);
}

bool FileSteps::Remove(const QString& path, QString* error) {
    const QFileInfo info(path);
    // Nothing being there counts as success, so callers can clear a leftover without checking
    // first. A dangling link is still removed, since exists() follows links.
    if (!info.exists() && !info.isSymLink()) return true;
    QFile file(path);
    // Success is judged by the path being gone afterwards, not by the result of remove. A reason
    // is supplied when the file remains without an error text.
    if (!file.remove() && error) *error = file.errorString();
    const bool gone = !QFileInfo::exists(path);
    if (!gone && error && error->isEmpty()) *error = QStringLiteral("le fichier est toujours là");
    return gone;
}

bool FileSteps::Vacuum(Database& db, const QString& to, QString* error) {
    try {
        // VACUUM INTO writes a fresh, compacted copy of the open database to the given path.
        // SQLite refuses a path that already holds a non-empty file, so Repair removes it first.
        db.Exec(QStringLiteral("VACUUM INTO ?"), {to});
    } catch (const StoreError& e) {
        if (error) *error = e.Description();
        return false;
    }
    // The new file is synced before any caller renames it into place.
    return SyncPath(to, error);
}

bool FileSteps::Reopen(Session& session, QString* error) {
    // With no database object the session opens one from scratch; otherwise the same object
    // reopens its file.
    if (!session.PracticeDB) return session.OpenPracticeDatabase(error);
    Database& db = *session.PracticeDB;
    if (!db.Reopen(error)) return false;
    try {
        // Migration runs after every reopen, which brings an older imported file to today's schema
        // in place.
        if (MigrateSchema(db, DatabaseKind::Practice, error)) return true;
    } catch (const StoreError& e) {
        if (error) *error = e.Description();
    }
    // A failed migration leaves the database closed rather than open on a file it may not handle.
    db.Close();
    return false;
}

bool HotJournal(const QString& path) {
    // The journal is the database path plus "-journal". An empty journal is not counted.
    const QFileInfo journal(path + QStringLiteral("-journal"));
    return journal.isFile() && journal.size() > 0;
}

bool RollBackInterruptedWrite(const QString& path, QString* error) {
    // A connection that may write: its first read lets SQLite roll back the hot journal. Success
    // is judged by the journal having gone afterwards.
    auto db = Database::Open(path, error);
    if (!db) return false;
    try {
        db->Scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    } catch (const StoreError& e) {
        if (error) *error = e.Description();
        return false;
    }
    return !HotJournal(path);
}

PracticeFiles::PracticeFiles(Session& session, FileSteps& steps, std::function<QDateTime()> now)
    : session_(session), steps_(steps), now_(std::move(now)) {}

QString PracticeFiles::SafetyCopyPath() const {
    const QDir archives(session_.AppFile(kArchivesFolder));
    const QString stamp = now_().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // Names take the form VXM_Base.<stamp>.MDB, with the stamp as yyyyMMdd-HHmmss.
    QString path = archives.filePath(QStringLiteral("VXM_Base.%1.MDB").arg(stamp));
    // When that name is taken, -2, then -3 and so on are added until a name is free, so two copies
    // made in the same second do not overwrite each other.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = archives.filePath(QStringLiteral("VXM_Base.%1-%2.MDB").arg(stamp).arg(n));
    return path;
}

FileOutcome PracticeFiles::Archive(const QString& target) {
    const QString live = session_.PracticeDBPath;
    const QString name = Name(target);
    // The wording is chosen before any write, from whether an earlier archive already holds the
    // target name.
    const QString kept = QFileInfo::exists(target)
                             ? QStringLiteral("L'archivage précédent %1 est conservé.").arg(name)
                             : QStringLiteral("Aucun archivage n'a été écrit.");
    // On a server the live file is not copied; the practice is exported through the connection.
    if (session_.OnServer()) return ExportServer(session_, steps_, target, kept);
    // The live file must pass the quick check, since the rename below would replace a good earlier
    // archive with a damaged one.
    const FileCheck liveCheck = CheckPracticeFile(live, true);
    if (!liveCheck.ok)
        return Failure(
            QStringLiteral("La base de données ne peut pas être archivée : %1\n%2\nRéparez la base "
                           "ou importez le dernier archivage.")
                .arg(liveCheck.problem, kept));
    if (!QFileInfo(QFileInfo(target).absolutePath()).isDir())
        return Failure(QStringLiteral("Le dossier %1 n'existe pas.\nAucun archivage n'a été écrit.")
                           .arg(Native(QFileInfo(target).absolutePath())));

    const QString temporary = target + QStringLiteral(".tmp");
    QString error;
    if (!steps_.Remove(temporary, &error))
        return Failure(QStringLiteral("Le fichier %1 ne peut pas être remplacé : %2\n%3")
                           .arg(Native(temporary), error, kept));

    // The file is copied with the connection closed, then the database is given back at once.
    CloseLive(session_);
    // The copy runs while the connection is closed.
    const bool copied = steps_.Copy(live, temporary, &error);
    QString reopenError;
    // Reopening is tried whatever the copy gave. A failed reopen is fatal because the program is
    // left without a working database, even though the live file is unchanged.
    if (!steps_.Reopen(session_, &reopenError)) {
        steps_.Remove(temporary, nullptr);
        return FileOutcome{
            false,
            QStringLiteral("La base de données %1 n'a pas pu être rouverte : %2\nElle n'a pas été "
                           "modifiée. %3\nLe programme va se fermer ; relancez-le.")
                .arg(Native(live), reopenError, kept),
            true};
    }
    // A copy failure is reported only after the database is back open.
    if (!copied) {
        steps_.Remove(temporary, nullptr);
        return Failure(
            QStringLiteral("L'archivage %1 n'a pas pu être écrit : %2\n%3").arg(name, error, kept));
    }
    // The copy gets the full check under its temporary name before it can replace anything.
    const FileCheck copyCheck = CheckPracticeFile(temporary, false);
    if (!copyCheck.ok) {
        steps_.Remove(temporary, nullptr);
        return Failure(QStringLiteral("La copie écrite pour l'archivage %1 est fausse : %2\n%3")
                           .arg(name, copyCheck.problem, kept));
    }
    // An earlier archive of the same name is replaced only at this point, after the copy has
    // passed.
    if (!steps_.Rename(temporary, target, &error)) {
        steps_.Remove(temporary, nullptr);
        return Failure(
            QStringLiteral("L'archivage %1 n'a pas pu être mis en place : %2\n%3").arg(name, error, kept));
    }
    return FileOutcome{true, {}, false};
}

FileOutcome PracticeFiles::Import(const QString& source) {
    const QString live = session_.PracticeDBPath;
    const QString name = Name(source);
    const QString untouched = QStringLiteral("La base actuelle n'a pas été modifiée.");
    if (session_.OnServer()) {
        // The Archives folder is created before a safety path is chosen inside it.
        QDir(session_.AppDir()).mkpath(kArchivesFolder);
        return ImportIntoServer(session_, steps_, source, SafetyCopyPath());
    }
    // Importing the live file onto itself is refused. Canonical paths are compared, so links and
    // ".." forms of the same file match.
    if (QFileInfo(source).canonicalFilePath() == QFileInfo(live).canonicalFilePath())
        return Failure(QStringLiteral("Le fichier %1 est la base actuelle.\n%2").arg(name, untouched));
    RowCounts expected;
    // The full check plus row counts; the counts are compared once the imported file is reopened.
    const FileCheck check = Inspect(source, Depth::Full, &expected);
    if (!check.ok)
        return Failure(QStringLiteral("Importation refusée : %1\n%2").arg(check.problem, untouched));
    // The digest is taken now, to prove later that the live file got exactly these bytes.
    const QByteArray sourceDigest = Digest(source);
    if (sourceDigest.isEmpty())
        return Failure(QStringLiteral("Le fichier %1 ne peut pas être lu.\n%2").arg(name, untouched));

    QDir(session_.AppDir()).mkpath(kArchivesFolder);
    const QString safety = SafetyCopyPath();
    QString error;
    // The connection is closed during the safety copy. If the copy fails, the live file is
    // unchanged and only needs reopening.
    CloseLive(session_);
    if (!CopyInto(steps_, live, safety, &error)) {
        if (!steps_.Reopen(session_, &error))
            return FileOutcome{
                false,
                QStringLiteral("La base de données %1 n'a pas pu être rouverte : %2\n%3\nLe programme "
                               "va se fermer ; relancez-le.")
                    .arg(Native(live), error, untouched),
                true};
        return Failure(QStringLiteral("L'importation n'a pas été faite : la copie de sécurité de la base "
                                      "actuelle n'a pas pu être écrite (%1).\n%2")
                           .arg(error, untouched));
    }

    // From here the live file may change: every failure puts the safety copy back.
    const QString incoming = live + QStringLiteral(".tmp");
    // Every later failure goes through RestoreSafetyCopy, with the reason put inside the import's
    // failure message.
    auto restore = [&](const QString& why) {
        return RestoreSafetyCopy(session_, steps_, safety,
                                 QStringLiteral("L'importation de %1 a échoué : %2").arg(name, why));
    };
    // The archive is copied next to the live file under a temporary name, so the rename stays
    // within one folder and replaces the live file in one step.
    if (!steps_.Remove(incoming, &error)) return restore(error);
    if (!steps_.Copy(source, incoming, &error)) {
        steps_.Remove(incoming, nullptr);
        return restore(error);
    }
    if (!steps_.Rename(incoming, live, &error)) {
        steps_.Remove(incoming, nullptr);
        return restore(error);
    }
    // The live file must now hold exactly the bytes of the checked archive.
    if (Digest(live) != sourceDigest) return restore(QStringLiteral("la base copiée diffère de l'archive"));
    // Reopen also migrates an older archive to today's schema, in place on the live file.
    if (!steps_.Reopen(session_, &error)) return restore(error);
    try {
        // After migration, every table must hold the rows counted in the archive; any difference
        // puts the safety copy back.
        if (CountRows(*session_.PracticeDB) != expected)
            return restore(QStringLiteral("la base rouverte n'est pas celle de l'archive"));
    } catch (const StoreError& e) {
        return restore(e.Description());
    }
    return FileOutcome{true, {}, false};
}

FileOutcome PracticeFiles::Repair() {
    const QString live = session_.PracticeDBPath;
    // Repair works only on a desk's own file.
    if (session_.OnServer())
        return Failure(
            QStringLiteral("La base du cabinet est sur le serveur %1 : le serveur la tient lui-même en "
                           "état.\nLa réparation ne concerne que la base d'un poste seul.")
                .arg(session_.Server->Describe()));
    QString error;
    // The connection is opened first when it is closed, since VACUUM INTO and the row counts need
    // it.
    if ((!session_.PracticeDB || !session_.PracticeDB->IsOpen()) && !steps_.Reopen(session_, &error))
        return Failure(
            QStringLiteral("La base de données %1 ne peut pas être ouverte : %2").arg(Native(live), error));
    // Only a file that passes the full check is rebuilt. A damaged file is left as it is, and the
    // message points to importing the last archive.
    const FileCheck check = CheckPracticeFile(live, false);
    if (!check.ok)
        return Failure(
            QStringLiteral("La base de données est endommagée : elle n'a pas été modifiée.\nImportez le "
                           "dernier archivage (Fichiers > Importer la base).\n%1")
                .arg(check.problem));
    // These counts are compared at the end with the reopened rebuilt file.
    RowCounts before;
    try {
        before = CountRows(*session_.PracticeDB);
    } catch (const StoreError& e) {
        return Failure(
            QStringLiteral("La base de données ne peut pas être lue (%1) : elle n'a pas été modifiée.")
                .arg(e.Description()));
    }

    const QString untouched = QStringLiteral("La base n'a pas été modifiée.");
    const QString rebuilt = session_.AppFile(kRepairCopyName);
    // A prov.mdb left by an earlier repair has to go, because VACUUM INTO will not write over it.
    if (!steps_.Remove(rebuilt, &error))
        return Failure(QStringLiteral("Le fichier %1 laissé par une réparation précédente ne peut pas être "
                                      "supprimé : %2\n%3")
                           .arg(Native(rebuilt), error, untouched));
    if (!steps_.Vacuum(*session_.PracticeDB, rebuilt, &error)) {
        steps_.Remove(rebuilt, nullptr);
        return Failure(QStringLiteral("La base n'a pas pu être reconstruite : %1\n%2").arg(error, untouched));
    }
    // The rebuilt file gets the full check before the live file is touched.
    const FileCheck rebuiltCheck = CheckPracticeFile(rebuilt, false);
    if (!rebuiltCheck.ok) {
        steps_.Remove(rebuilt, nullptr);
        return Failure(
            QStringLiteral("La base reconstruite est fausse : %1\n%2").arg(rebuiltCheck.problem, untouched));
    }

    QDir(session_.AppDir()).mkpath(kArchivesFolder);
    const QString safety = SafetyCopyPath();
    // From here the connection stays closed. A safety-copy failure leaves the live file as it was,
    // so that path only reopens.
    CloseLive(session_);
    if (!CopyInto(steps_, live, safety, &error)) {
        steps_.Remove(rebuilt, nullptr);
        QString reopenError;
        if (!steps_.Reopen(session_, &reopenError))
            return FileOutcome{
                false,
                QStringLiteral("La base de données %1 n'a pas pu être rouverte : %2\n%3\nLe programme "
                               "va se fermer ; relancez-le.")
                    .arg(Native(live), reopenError, untouched),
                true};
        return Failure(
            QStringLiteral("La réparation n'a pas été faite : la copie de sécurité de la base n'a pas "
                           "pu être écrite (%1).\n%2")
                .arg(error, untouched));
    }
    auto restore = [&](const QString& why) {
        // The restore also removes the rebuilt file, which is still there when the rename failed.
        steps_.Remove(rebuilt, nullptr);
        return RestoreSafetyCopy(session_, steps_, safety,
                                 QStringLiteral("La réparation a échoué : %1").arg(why));
    };
    // Renaming the rebuilt file over the live one is the single step that changes the live
    // database.
    if (!steps_.Rename(rebuilt, live, &error)) return restore(error);
    if (!steps_.Reopen(session_, &error)) return restore(error);
    try {
        if (CountRows(*session_.PracticeDB) != before)
            return restore(QStringLiteral("la base reconstruite n'a pas les mêmes lignes"));
    } catch (const StoreError& e) {
        return restore(e.Description());
    }
    return FileOutcome{true, {}, false};
}

FileOutcome PracticeFiles::DeleteArchive(const QString& path) {
    // A missing file is a failure here, unlike FileSteps::Remove, which treats nothing there as
    // success.
    if (!QFileInfo::exists(path)) return Failure(QStringLiteral("Fichier %1 absent").arg(Native(path)));
    QString error;
    // The result is ignored: the existence test below decides, and it uses Remove's error text
    // when there is one.
    steps_.Remove(path, &error);
    if (QFileInfo::exists(path))
        return Failure(QStringLiteral("L'archivage %1 n'a pas pu être supprimé : %2")
                           .arg(Name(path), error.isEmpty() ? QStringLiteral("il est toujours là") : error));
    return FileOutcome{true, {}, false};
}

FileOutcome PracticeFiles::KeepSafetyCopy(QString* path) {
    // Writes a safety copy and changes nothing else. `path` receives the copy's name only on
    // success.
    const QString live = session_.PracticeDBPath;
    QDir(session_.AppDir()).mkpath(kArchivesFolder);
    const QString safety = SafetyCopyPath();
    if (session_.OnServer()) {
        const FileOutcome outcome =
            ExportServer(session_, steps_, safety, QStringLiteral("La base n'a pas été modifiée."));
        if (outcome.ok && path) *path = safety;
        return outcome;
    }
    QString error;
    CloseLive(session_);
    const bool copied = CopyInto(steps_, live, safety, &error);
    QString reopenError;
    // The database is reopened whatever the copy gave. A failed reopen is fatal, and a copy
    // failure is reported only after the reopen.
    if (!steps_.Reopen(session_, &reopenError))
        return FileOutcome{false,
                           QStringLiteral("La base de données %1 n'a pas pu être rouverte : %2\nElle n'a pas "
                                          "été modifiée.\nLe programme va se fermer ; relancez-le.")
                               .arg(Native(live), reopenError),
                           true};
    if (!copied)
        return Failure(QStringLiteral("La copie de sécurité de la base n'a pas pu être écrite (%1).\nLa base "
                                      "n'a pas été modifiée.")
                           .arg(error));
    if (path) *path = safety;
    return FileOutcome{true, {}, false};
}

bool WriteShutdownBackup(const Session& session, QString* error, FileSteps* steps) {
    FileSteps defaults;
    // When the caller passes no steps, a default FileSteps does the work.
    FileSteps& use = steps ? *steps : defaults;
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    // A practice on a server is backed up on the server (the nightly backup script), not by
    // each desk.
    if (session.OnServer()) return true;
    // A damaged or empty practice never replaces the last good backup.
    const FileCheck live = CheckPracticeFile(session.PracticeDBPath, true);
    if (!live.ok) return fail(live.problem);

    const QDir dir(session.AppDir());
    dir.mkpath(kArchivesFolder);
    // The current backup is Archives/VXM_Base.MDB and the previous generation
    // Archives/VXM_Base.1.MDB.
    const QString backup = dir.filePath(kArchivesFolder + u'/' + kBackupName);
    const QString older = dir.filePath(kArchivesFolder + u'/' + kOlderBackupName);
    const QString temporary = backup + QStringLiteral(".tmp");
    QString why;
    // The new backup is built under a temporary name and compared byte for byte with the live file
    // before any existing backup is touched.
    if (!use.Remove(temporary, &why) || !use.Copy(session.PracticeDBPath, temporary, &why)) {
        use.Remove(temporary, nullptr);
        return fail(why);
    }
    if (!SameBytes(session.PracticeDBPath, temporary)) {
        use.Remove(temporary, nullptr);
        return fail(QStringLiteral("la copie diffère de la base"));
    }
    // The backup about to be replaced becomes the older generation, unless it is no practice
    // file at all (then the older generation is worth more). Each name changes by one rename,
    // so that both always hold a whole file.
    if (Inspect(backup, Depth::TablesOnly).ok) {
        const QString olderTemporary = older + QStringLiteral(".tmp");
        bool kept = use.Remove(olderTemporary, &why);
        // A second name on the same bytes costs nothing; a copy where links are refused.
        kept = kept && (::link(QFile::encodeName(backup).constData(),
                               QFile::encodeName(olderTemporary).constData()) == 0 ||
                        use.Copy(backup, olderTemporary, &why));
        // The older generation is replaced by one rename of its own temporary.
        kept = kept && use.Rename(olderTemporary, older, &why);
        // Both temporaries are removed and the current backup stays in place.
        if (!kept) {
            use.Remove(olderTemporary, nullptr);
            use.Remove(temporary, nullptr);
            return fail(why);
        }
    }
    // Until this rename, backup and older may be two names for the same bytes. The rename gives
    // backup the new copy, while older keeps the previous one.
    if (!use.Rename(temporary, backup, &why)) {
        use.Remove(temporary, nullptr);
        return fail(why);
    }
    return true;
}

}  // namespace orvane
