#pragma once

#include <memory>

#include "common/messages.h"

class QMessageBox;
class QWidget;

namespace orvane {

// Messages shown to the user as message boxes over the active window.
class DialogMessages : public Messages {
public:
    void Inform(const QString& text, Icon icon, const QString& title) override;
    bool Ask(const QString& text, const QString& title, Icon icon) override;
    void Beep() override;

    // While on, each message is also written on standard error ("Orvane: title: text"), so
    // that a program that does not open says why to the terminal, the session's log or the
    // script that started it. Only for the start, before any patient is read: later messages
    // name patients and stay on the screen.
    void SetEchoToStandardError(bool on) { echo_ = on; }

private:
    void Echo(const QString& title, const QString& text) const;
    bool echo_ = false;
};

// A message box over `parent`, wide enough to show its whole title in the title bar (a
// plain box sizes itself by its text only and cuts a longer title).
std::unique_ptr<QMessageBox> MakeMessageBox(Messages::Icon icon, const QString& title, const QString& text,
                                            QWidget* parent);

}  // namespace orvane
