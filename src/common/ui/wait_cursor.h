#pragma once

#include <QGuiApplication>

namespace orvane {

// The hourglass for the time a long step runs, given back on every way out (also when the
// step throws). Let it go before showing the step's message.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace orvane
