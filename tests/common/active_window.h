#pragma once

#include <QTest>
#include <QWidget>

namespace orvane::test {

// Shows a top-level window and makes it the active one, so that the focus moves between
// its boxes as it does for a user.
inline bool ShowActive(QWidget& window) {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

}  // namespace orvane::test
