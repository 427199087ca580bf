#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

namespace orvane {

class Database;
class Session;

// The operations that copy, restore or rebuild the one file that holds the practice
// ("VXM_Base.MDB"). No widget here: the archive, import and repair screens, the shutdown
// backup and the technician's tool call it, and tests make each step fail.
//
// Every replacement follows the same order: the new file is written beside its target under
// a temporary name, flushed to disk and checked, then renamed over the target (an atomic
// step), and the folder is synced. A failure at any step leaves the previous file whole.

// What a check of a database file found.
struct FileCheck {
    bool ok = false;
    // Why not, in French, for the user ("La base ... est endommagée", "n'est pas une base du
    // cabinet", "vient d'une version plus récente du programme", ...).
    QString problem;
};

// A practice database file, opened read-only on its own connection: integrity_check (or the
// faster quick_check) gives "ok", its schema version is not newer than the program's, and
// the practice tables are present (a bank database or any other file is refused).
FileCheck CheckPracticeFile(const QString& path, bool quick = false);

// True when a write to the file was cut short and its rollback journal ("<file>-journal",
// not empty) waits beside it: opening the file for writing rolls the write back.
bool HotJournal(const QString& path);

// Rolls back a write cut short, as the program's next opening would: opens the file for
// writing once and reads its schema. False with *error when it cannot.
bool RollBackInterruptedWrite(const QString& path, QString* error);

// The file steps, each of which a test can make fail (override and return false with a
// message). The defaults do the real work.
class FileSteps {
public:
    virtual ~FileSteps() = default;
    // Copies `from` into the new file `to` (which must not exist), flushed and synced.
    virtual bool Copy(const QString& from, const QString& to, QString* error);
    // Renames `from` over `to` in one step, then syncs the folder.
    virtual bool Rename(const QString& from, const QString& to, QString* error);
    // Removes a file; true only when it is gone.
    virtual bool Remove(const QString& path, QString* error);
    // Writes a compacted copy of the open database into the new file `to` (VACUUM INTO).
    virtual bool Vacuum(Database& db, const QString& to, QString* error);
    // Opens the practice database again after its file was replaced, schema brought up to
    // date.
    virtual bool Reopen(Session& session, QString* error);
};

// The outcome of an operation: ok, or the message the user is shown (what failed and what
// was kept).
struct FileOutcome {
    bool ok = false;
    QString message;
    // True when the practice database could not be opened again: the program must end
    // (with `message`) rather than go on without its database.
    bool fatal = false;
};

class PracticeFiles {
public:
    // `now` gives the time the safety copies are named with (tests fix it).
    PracticeFiles(Session& session, FileSteps& steps,
                  std::function<QDateTime()> now = &QDateTime::currentDateTime);

    // Archives the live database into `target` ("…/yyyymmdd.VXM"): quick_check of the live
    // file, copy to a temporary file in the target's folder, CheckPracticeFile on it, rename
    // over the target. On failure an older archive of that name is kept.
    FileOutcome Archive(const QString& target);

    // Replaces the live database by the archive `source`: the source must pass
    // CheckPracticeFile; a safety copy of the live database is kept (SafetyCopyPath), the
    // source is copied beside the live file, renamed over it, and the database reopened and
    // migrated. On any failure after the live file was touched, the safety copy is put back
    // and the database reopened. Ok only when the reopened database is the archive's.
    FileOutcome Import(const QString& source);

    // Rebuilds the live database: integrity_check first; a sound file is compacted (VACUUM
    // INTO "prov.mdb" of the application folder, a leftover one removed first), the copy
    // checked, a safety copy kept, and the copy renamed over the live file, then reopened. A
    // damaged file is left as it is, and the message tells the user to import the last
    // archive.
    FileOutcome Repair();

    // Deletes an archive file; ok only when the file is gone.
    FileOutcome DeleteArchive(const QString& path);

    // Keeps a safety copy of the live database (SafetyCopyPath) before a change made inside
    // it, such as a catalogue import: the connection is closed, the file copied and compared
    // with the live one, and the database reopened. `*path` receives where the copy went.
    // On failure no copy is left and the database is open again as it was (fatal when it
    // cannot be reopened).
    FileOutcome KeepSafetyCopy(QString* path);

    // Where the safety copy taken before an import or a repair goes: the application's
    // "Archives" folder, "VXM_Base." + yyyyMMdd-HHmmss + ".MDB" (never listed as an archive).
    QString SafetyCopyPath() const;

private:
    Session& session_;
    FileSteps& steps_;
    std::function<QDateTime()> now_;
};

// The backup taken at every shutdown, the practice database closed: quick_check on the file
// first (a damaged database never replaces the last good backup); the backup it replaces is
// kept one generation back ("Archives/VXM_Base.1.MDB"); then the copy is written through a
// temporary file renamed over "Archives/VXM_Base.MDB". False with *error on failure, the
// previous backups whole.
bool WriteShutdownBackup(const Session& session, QString* error, FileSteps* steps = nullptr);

}  // namespace orvane
