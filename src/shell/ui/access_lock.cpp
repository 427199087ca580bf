/*
 * Runs the lock menu entry and registers the two screens it opens by name. RunAccessLock needs
 * RegisterAccessLockScreens to have been called on the navigator held in session.navigator. The
 * password prompt reports its answer only through session.DialogResult: RunAccessLock writes the
 * level there before opening the prompt and reads the prompt's answer from it afterwards.
 */
#include "shell/ui/access_lock.h"

#include "common/ui/navigator.h"
#include "shell/config_file.h"
#include "shell/screen_names.h"
#include "shell/session.h"
#include "shell/ui/password_change_screen.h"
#include "shell/ui/password_prompt_screen.h"

namespace orvane {

bool RunAccessLock(Session& session, QWidget* parent) {
    if (PasswordIsSet(session.PasswordLevel2)) {
        session.DialogResult = DialogResultCode::PasswordLevel2;
        // The check below assumes the prompt has written its answer into DialogResult by the time
        // Open returns.
        session.navigator->Open(screens::kPasswordPrompt, parent);
        // Only a granted prompt goes on: a prompt that could not open leaves 2, not 1.
        if (session.DialogResult != DialogResultCode::Granted) return false;
    }
    // When no level-2 password is set, this line is reached without any prompt.
    session.navigator->Open(screens::kPasswordChange, parent);
    return true;
}

void RegisterAccessLockScreens(ModalNavigator& navigator) {
    navigator.Register(screens::kPasswordPrompt, [](Session& session, QWidget* parent) {
        return new PasswordPromptScreen(session, parent);
    });
    navigator.Register(screens::kPasswordChange, [](Session& session, QWidget* parent) {
        return new PasswordChangeScreen(session, parent);
    });
}

}  // namespace orvane
