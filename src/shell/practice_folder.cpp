/*
 * Decides where the practice's files live and makes that folder ready. ChoosePracticeFolder keeps
 * the program's folder when it has no installer marker and either already holds "VXM_Base.MDB" or
 * accepts a probe file. Otherwise it creates `userDataDir` and copies into it each seed file of
 * the program folder that is missing there. The first failed creation or copy ends the work, with
 * an empty path and a French error.
 */
#include "shell/practice_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include "common/file_helpers.h"

namespace orvane {
namespace {

bool CanWriteIn(const QString& dir) {
    // The probe is created and opened to test write access; QTemporaryFile removes it again when
    // it goes out of scope.
    QTemporaryFile probe(QDir(dir).filePath(QStringLiteral(".orvane-write-XXXXXX")));
    return probe.open();
}

}  // namespace

bool IsSeedFile(const QString& name) {
    // The extension is lowered first, so "VXM.CFG" and "Modele.RPT" are both seeds, while
    // "Lisez-moi.txt" is not.
    const QString suffix = QFileInfo(name).suffix().toLower();
    return suffix == QStringLiteral("mdb") || suffix == QStringLiteral("mdw") ||
           suffix == QStringLiteral("cfg") || suffix == QStringLiteral("rpt");
}

PracticeFolder ChoosePracticeFolder(const QString& programDir, const QString& userDataDir) {
    const QDir program(programDir);
    const bool installed = QFileInfo::exists(program.filePath(QLatin1String(kInstalledMarker)));
    const bool holdsPractice = QFileInfo::exists(program.filePath(QStringLiteral("VXM_Base.MDB")));
    // Beside the program no files are seeded.
    if (!installed && (holdsPractice || CanWriteIn(programDir))) return {programDir, true, {}, {}};

    PracticeFolder folder{userDataDir, false, {}, {}};
    // An empty `userDataDir` is refused before mkpath is tried.
    if (userDataDir.isEmpty() || !QDir().mkpath(userDataDir)) {
        folder.path.clear();
        folder.error = QStringLiteral("Le dossier du cabinet %1 ne peut pas être créé.")
                           .arg(QDir::toNativeSeparators(userDataDir));
        return folder;
    }
    const QDir data(userDataDir);
    for (const QFileInfo& file : program.entryInfoList(QDir::Files, QDir::Name)) {
        // A file already in the practice folder is never overwritten, so a practice and its
        // adapted templates survive.
        if (!IsSeedFile(file.fileName()) || QFileInfo::exists(data.filePath(file.fileName()))) continue;
        QString error;
        if (!CopyFileDurably(file.filePath(), data.filePath(file.fileName()), &error)) {
            folder.path.clear();
            folder.error =
                QStringLiteral("Le fichier %1 ne peut pas être copié dans le dossier du cabinet %2.\n%3")
                    .arg(file.fileName(), QDir::toNativeSeparators(userDataDir), error);
            return folder;
        }
        // Installed files are read-only for the user; the practice's copies are the user's.
        QFile::setPermissions(data.filePath(file.fileName()),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        // Only files copied at this start are listed.
        folder.seeded << file.fileName();
    }
    return folder;
}

}  // namespace orvane
