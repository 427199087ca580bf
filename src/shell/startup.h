#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace orvane {

class Session;

// The start-up of the program, in the order the main window runs it. The parts that need a
// window (the password prompt, the resolution replay) are handed in as callbacks.
struct StartupHooks {
    // Shows the password prompt at the level in session.DialogResult; the prompt leaves
    // 1 (granted) or 8 (refused) in DialogResult.
    std::function<void()> passwordPrompt;
};

enum class StartupOutcome {
    Ready,
    MissingFile,    // "Fichier ... absent" shown
    DatabaseError,  // the practice database could not be opened; message shown
    AccessRefused,  // the level-1 password was refused three times
    ConfigDamaged,  // "VXM.CFG" damaged where the passwords live: the lock cannot be checked
};

// Required files, in the order they are tested; a later missing file overrides an earlier
// one in the message. Returns the name the message gives, or empty when all are there.
QString MissingRequiredFile(const QString& appDir);

// The engine password built from the 32-digit string kept in "system.mdw": for k = 1 to 8,
// the three digits from position 4k - 2 (from 1), halved with halves rounding to even.
QString EnginePasswordFromDigits(const QString& digits);

// Steps of the start-up that need no window: required files, folders and pictures, the
// practice database (copied from the blank one on first use), the Permn row, "VXM.CFG", the
// level-1 password and the bank database. `picturesWriter` saves the two built-in pictures
// into a new "Photos" folder.
StartupOutcome RunStartup(Session& session, const StartupHooks& hooks,
                          const std::function<void(const QString& photosDir)>& picturesWriter = {});

// Whether the bank menu shows: after RunStartup, true when "BNK_ONE.MDB" exists.
bool BankDatabasePresent(const Session& session);

// "R_Ecran.TXT": up to three integer lines, read while the file has lines left.
std::vector<int> ReadResolutionFile(const QString& path);
bool WriteResolutionFile(const QString& path, int start, int small, int large);

}  // namespace orvane
