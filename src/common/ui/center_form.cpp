#include "common/ui/center_form.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

namespace orvane {
namespace {

// Watches its window for the first show, centres it then and goes.
class FirstShowCentring : public QObject {
public:
    explicit FirstShowCentring(QWidget* window) : QObject(window), window_(window) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Show) {
            window_->removeEventFilter(this);
            CenterForm(window_);
            deleteLater();
        }
        return false;
    }

private:
    QWidget* window_;
};

}  // namespace

void CenterOnFirstShow(QWidget* window) {
    if (window) new FirstShowCentring(window);
}

void CenterForm(QWidget* window) {
    if (!window) return;
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    // A window not shown yet has no size of its own: it will open at its size hint.
    if (!window->isVisible() && !window->testAttribute(Qt::WA_Resized)) {
        if (window->layout()) window->layout()->activate();
        window->resize(window->sizeHint());
    }
    // Never larger than the screen, so that no button ends up out of reach.
    if (window->width() > area.width() || window->height() > area.height())
        window->resize(qMin(window->width(), area.width()), qMin(window->height(), area.height()));
    const QSize frame = window->frameGeometry().size();
    window->move(area.left() + qMax(0, (area.width() - frame.width()) / 2),
                 area.top() + qMax(0, (area.height() - frame.height()) / 2));
}

}  // namespace orvane
