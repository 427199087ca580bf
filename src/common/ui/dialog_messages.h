#pragma once

#include "common/messages.h"

class QWidget;

namespace orvane {

// Messages shown to the user as message boxes over the active window.
class DialogMessages : public Messages {
public:
    void Inform(const QString& text, Icon icon, const QString& title) override;
    bool Ask(const QString& text, const QString& title, Icon icon) override;
    void Beep() override;
};

}  // namespace orvane
