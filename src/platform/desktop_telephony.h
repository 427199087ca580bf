#pragma once

#include "platform/platform.h"

namespace orvane {

// Hands the call to whatever the desktop runs for "tel:" addresses (a softphone, a phone
// link application).
class DesktopTelephony : public Telephony {
public:
    bool Dial(const QString& number) override;
};

}  // namespace orvane
