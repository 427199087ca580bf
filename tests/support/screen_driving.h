#pragma once

#include <QPoint>
#include <QTest>
#include <QWidget>

#include "common/ui/picture_button.h"

namespace orvane::test {

// Shows a screen and makes it the active window, so that the focus moves as for a user.
inline bool ShowScreen(QWidget& screen) {
    screen.show();
    screen.activateWindow();
    return QTest::qWaitForWindowActive(&screen);
}

// Clicks the picture button named `name`; false when the screen has none.
inline bool ClickPicture(QWidget& screen, const QString& name) {
    auto* button = screen.findChild<PictureButton*>(name);
    if (!button) return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

// A double-click as the user makes it: a click, then the second press.
inline void DoubleClick(QWidget* viewport, QPoint at) {
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
}

}  // namespace orvane::test
