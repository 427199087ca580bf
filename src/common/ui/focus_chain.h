#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace orvane {

// Moves the focus along the boxes of a screen in the order given: Enter goes to the next
// box, the Down arrow to the next and the Up arrow to the previous (arrows are left alone in
// lists, drop-down lists and multi-line boxes, which use them). Hidden and disabled widgets
// are passed over. A text box entered from the keyboard or by the program has its text
// selected, so that typing replaces it. A date box that refuses Enter (a half-typed date)
// keeps the focus. Enter is used up by the chain (a box's returnPressed is not emitted and
// the dialog's default button does not fire): give a box its own Enter with SetEnterAction.
class FocusChain : public QObject {
    Q_OBJECT

public:
    explicit FocusChain(const QList<QWidget*>& widgets, QObject* parent = nullptr);

    // Enter and Down on the last widget go back to the first, Up on the first to the last
    // (default false: they stay).
    void SetWrap(bool wrap) { wrap_ = wrap; }
    // Enter on the last widget that can take the focus runs `action` instead of moving (e.g.
    // save the entry).
    void SetLastAction(std::function<void()> action) { lastAction_ = std::move(action); }
    // Enter in `widget` runs `action` instead of moving (e.g. search from the box).
    void SetEnterAction(QWidget* widget, std::function<void()> action);

    // Moves the focus from `from` to the next or previous widget of the chain. Returns the
    // widget that took it, or null when none did.
    QWidget* Next(QWidget* from);
    QWidget* Previous(QWidget* from);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The next reachable widget from `from` in `direction` (+1 or -1), without moving.
    QWidget* Find(QWidget* from, int direction, bool wrap) const;
    QWidget* Step(QWidget* from, int direction, bool wrap);
    static bool Reachable(const QWidget* widget);

    QList<QPointer<QWidget>> widgets_;
    QHash<QWidget*, std::function<void()>> enterActions_;
    std::function<void()> lastAction_;
    bool wrap_ = false;
};

}  // namespace orvane
