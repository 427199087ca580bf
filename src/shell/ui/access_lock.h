#pragma once

class QWidget;

namespace orvane {

class ModalNavigator;
class Session;

// "&Verrouillage": when a level-2 password is set, asks it first (DialogResult = 2) and stops
// unless the prompt grants access; then opens the password change screen. Returns true when
// the change screen was opened.
bool RunAccessLock(Session& session, QWidget* parent);

// Registers the password prompt (`Form_v2`) and the password change screen (`New_MPS`).
void RegisterAccessLockScreens(ModalNavigator& navigator);

}  // namespace orvane
