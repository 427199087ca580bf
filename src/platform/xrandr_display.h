#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <utility>

#include "platform/platform.h"

namespace orvane {

// The primary display. Screen modes change through the `xrandr` program, on X11 only: on
// other platforms, or when `xrandr` does not list the mode, SetMode does nothing. The
// change lasts until the mode is switched again and is not saved in the desktop's settings.
class XrandrDisplay : public Display {
public:
    explicit XrandrDisplay(QString program = QStringLiteral("xrandr")) : program_(std::move(program)) {}

    QSize ScreenSize() const override;
    void SetMode(int width, int height) override;

    // The modes listed in the output of `xrandr` (the lines "   1024x768   60.00 ..."), in
    // the order listed, without repeats.
    static QList<QSize> ListedModes(const QString& xrandrOutput);

private:
    QString program_;
};

}  // namespace orvane
