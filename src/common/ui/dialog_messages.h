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
};

// A message box over `parent`, wide enough to show its whole title in the title bar (a
// plain box sizes itself by its text only and cuts a longer title).
std::unique_ptr<QMessageBox> MakeMessageBox(Messages::Icon icon, const QString& title, const QString& text,
                                            QWidget* parent);

}  // namespace orvane
