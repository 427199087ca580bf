/*
 * Lays a framed panel over a widget and disables what it covers while the panel is shown. The
 * constructor registers `over` as the first covered widget and watches its events. showEvent
 * records each covered widget's own enabled choice, disables it and places the panel; hideEvent
 * and the destructor call Restore to hand those choices back. Place either fills the covered
 * widget's rectangle or centres the panel's own size on it, and the event filter repeats it while
 * that widget moves or resizes. `active_` keeps a repeated show from overwriting the saved states.
 */
#include "common/ui/overlay_panel.h"

#include <QEvent>
#include <QShowEvent>

namespace orvane {

OverlayPanel::OverlayPanel(QWidget* over, QWidget* parent)
    : QFrame(parent ? parent : (over ? over->parentWidget() : nullptr)), over_(over) {
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    if (over) {
        covered_.append(over);
        over->installEventFilter(this);
    }
    // A panel starts hidden, even inside a window about to be shown.
    setVisible(false);
}

OverlayPanel::~OverlayPanel() { Restore(); }

void OverlayPanel::AddCovered(QWidget* widget) {
    if (!widget) return;
    covered_.append(widget);
    if (active_) {
        // The widget's own choice, not the state it inherits from a disabled parent.
        saved_.append({widget, !widget->testAttribute(Qt::WA_ForceDisabled)});
        widget->setEnabled(false);
    }
}

void OverlayPanel::SetFillCovered(bool fill) {
    fill_ = fill;
    if (isVisible()) Place();
}

void OverlayPanel::Place() {
    if (!over_ || !parentWidget()) return;
    // The covered widget's rectangle in the panel's parent.
    const QRect area(over_->mapTo(window(), QPoint(0, 0)) - parentWidget()->mapTo(window(), QPoint(0, 0)),
                     over_->size());
    if (fill_) {
        setGeometry(area);
    } else {
        QSize own = size();
        // WA_Resized is unset until the panel is given a size explicitly; until then it takes its
        // size hint, grown to its minimum size hint.
        if (!testAttribute(Qt::WA_Resized)) own = sizeHint().expandedTo(minimumSizeHint());
        QRect rect(QPoint(0, 0), own);
        rect.moveCenter(area.center());
        setGeometry(rect);
    }
    raise();
}

void OverlayPanel::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    // A spontaneous show comes from the window system (a window restored from minimised); skipping
    // it and any show while active keeps saved_ from being refilled with states that are already
    // disabled.
    if (event->spontaneous() || active_) return;
    active_ = true;
    saved_.clear();
    for (const QPointer<QWidget>& widget : covered_) {
        if (!widget) continue;
        saved_.append({widget, !widget->testAttribute(Qt::WA_ForceDisabled)});
        widget->setEnabled(false);
    }
    Place();
}

void OverlayPanel::hideEvent(QHideEvent* event) {
    QFrame::hideEvent(event);
    // A spontaneous hide, such as minimising the window, leaves the covered widgets disabled.
    if (event->spontaneous()) return;
    Restore();
}

void OverlayPanel::Restore() {
    if (!active_) return;
    active_ = false;
    for (const auto& [widget, enabled] : saved_)
        if (widget) widget->setEnabled(enabled);
    saved_.clear();
}

bool OverlayPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == over_ && isVisible() && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        Place();
    return QFrame::eventFilter(watched, event);
}

}  // namespace orvane
