#pragma once

#include <QString>
#include <QStringList>

namespace orvane {

// The name of the file an installed package puts in the program's folder: that folder
// belongs to the system, never to a practice, even for a user who could write there.
inline constexpr char kInstalledMarker[] = ".orvane-installed";

// Where the practice lives: its databases, "VXM.CFG", archives, pictures and the templates a
// technician adapts.
struct PracticeFolder {
    QString path;        // empty when no folder could be made ready
    bool beside = true;  // true: the program's own folder, as when run from a copied folder
    QStringList seeded;  // the blank files copied in at this start
    QString error;       // in French, when `path` is empty
};

// Run from a folder the user can write (a copied folder, the build's staged folder), the
// practice stays beside the program, as always. Installed (the folder holds the installer's
// marker, or cannot be written and holds no practice yet), it lives in `userDataDir`, made
// when missing and seeded with the installed blank files it lacks (databases, "VXM.CFG",
// the workgroup file, templates); files already there are never replaced, so a practice and
// its adapted templates survive an update. A folder that already holds a practice
// ("VXM_Base.MDB") is the practice's folder even when it cannot be written: the start then
// says it is read-only instead of opening an empty practice elsewhere.
PracticeFolder ChoosePracticeFolder(const QString& programDir, const QString& userDataDir);

// Whether the blank file `name` of an installation is copied into a new practice folder.
bool IsSeedFile(const QString& name);

}  // namespace orvane
