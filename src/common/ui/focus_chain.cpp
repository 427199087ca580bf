/*
 * Moves the focus through a fixed list of widgets with Enter and the up and down arrows, through
 * an event filter installed on each widget. Enter runs the widget's own action if one is set,
 * otherwise the chain's last action on the last reachable widget, otherwise steps forward. Widgets
 * that use Enter or the arrows themselves keep those keys. Focus that arrives by keyboard or from
 * code selects the text of a line edit or an editable combo box.
 */
#include "common/ui/focus_chain.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "common/input_helpers.h"
#include "common/ui/date_box.h"

namespace orvane {
namespace {

bool IsMultiLine(const QWidget* widget) {
    return qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget);
}

bool UsesArrows(const QWidget* widget) {
    return IsMultiLine(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractItemView*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget);
}

}  // namespace

FocusChain::FocusChain(const QList<QWidget*>& widgets, QObject* parent) : QObject(parent) {
    for (QWidget* widget : widgets) {
        // Null entries are skipped, so positions in widgets_ count only real widgets.
        if (!widget) continue;
        widgets_.append(widget);
        widget->installEventFilter(this);
    }
}

void FocusChain::SetEnterAction(QWidget* widget, std::function<void()> action) {
    enterActions_.insert(widget, std::move(action));
}

bool FocusChain::Reachable(const QWidget* widget) {
    return widget && widget->isVisible() && widget->isEnabled() && widget->focusPolicy() != Qt::NoFocus;
}

QWidget* FocusChain::Find(QWidget* from, int direction, bool wrap) const {
    const qsizetype count = widgets_.size();
    qsizetype position = -1;
    for (qsizetype i = 0; i < count; ++i)
        if (widgets_[i] == from) position = i;
    if (position < 0) return nullptr;
    // Steps run from 1 to count-1, so `from` itself is never returned. For example, with 4 widgets
    // at position 3 going forward with wrap, i = 4 becomes 0, then 5 becomes 1, then 6 becomes 2.
    for (qsizetype step = 1; step < count; ++step) {
        qsizetype i = position + direction * step;
        if (i < 0 || i >= count) {
            if (!wrap) return nullptr;
            i = (i + count) % count;
        }
        if (Reachable(widgets_[i])) return widgets_[i];
    }
    return nullptr;
}

QWidget* FocusChain::Step(QWidget* from, int direction, bool wrap) {
    QWidget* widget = Find(from, direction, wrap);
    // A Tab or Backtab reason makes the widget it reaches select its text in the FocusIn branch
    // below.
    if (widget) widget->setFocus(direction > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return widget;
}

QWidget* FocusChain::Next(QWidget* from) { return Step(from, +1, wrap_); }

QWidget* FocusChain::Previous(QWidget* from) { return Step(from, -1, wrap_); }

bool FocusChain::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return QObject::eventFilter(watched, event);

    if (event->type() == QEvent::FocusIn) {
        const auto* focus = static_cast<QFocusEvent*>(event);
        // A mouse click, or a return from another window or a popup, keeps the user's caret; any
        // other reason selects the whole text.
        if (focus->reason() != Qt::MouseFocusReason && focus->reason() != Qt::ActiveWindowFocusReason &&
            focus->reason() != Qt::PopupFocusReason) {
            auto* box = qobject_cast<QLineEdit*>(widget);
            if (!box)
                if (auto* combo = qobject_cast<QComboBox*>(widget)) box = combo->lineEdit();
            if (box) box->selectAll();
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;

    const auto* key = static_cast<QKeyEvent*>(event);
    // The keypad flag is removed so that keypad Enter counts as a plain key; any other modifier
    // leaves the key to the widget.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier) return false;

    switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            if (IsMultiLine(widget)) return false;
            // A date box whose filter refuses Enter swallows it, so neither an action nor a step
            // runs on a half-typed date.
            if (auto* date = qobject_cast<DateBox*>(widget); date && date->FilterKey(kKeyEnter) == 0)
                return true;
            if (auto it = enterActions_.find(widget); it != enterActions_.end()) {
                it.value()();
                return true;
            }
            // The last widget is the last one that can take the focus.
            if (lastAction_ && !Find(widget, +1, false)) {
                lastAction_();
                return true;
            }
            Step(widget, +1, wrap_);
            return true;
        }
        case Qt::Key_Down:
            // Multi-line editors, combo boxes, item views and spin boxes keep their own arrow
            // handling.
            if (UsesArrows(widget)) return false;
            Step(widget, +1, wrap_);
            return true;
        case Qt::Key_Up:
            if (UsesArrows(widget)) return false;
            Step(widget, -1, wrap_);
            return true;
        default:
            return false;
    }
}

}  // namespace orvane
