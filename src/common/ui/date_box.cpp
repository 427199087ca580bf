/*
 * Applies the date box's typing, leaving and storage rules through the shared input helpers.
 * FilterDateKey judges each key, AddDateSlash inserts the slashes, DateTextInvalid decides the
 * check on leaving, and DateToStore and DateFromStore convert between the shown and stored forms.
 */
#include "common/ui/date_box.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

#include "common/input_helpers.h"
#include "common/ui/typed_key.h"
#include "store/database.h"

namespace orvane {

DateBox::DateBox(Messages& messages, QWidget* parent) : QLineEdit(parent), messages_(messages) {
    setMaxLength(10);
    connect(this, &QLineEdit::textChanged, this, &DateBox::OnTextChanged);
}

void DateBox::SetRefusalMessage(const QString& text, const QString& title, Messages::Icon icon) {
    refusalText_ = text;
    refusalTitle_ = title;
    refusalIcon_ = icon;
}

void DateBox::OnTextChanged() {
    QString text = this->text();
    const qsizetype before = text.size();
    AddDateSlash(text);
    // setText comes back here once more, and then finds nothing to add.
    if (text.size() != before) setText(text);
    // Puts the caret at the end of the trimmed text, so that typing continues after a slash that
    // was just added.
    setCursorPosition(static_cast<int>(text.trimmed().size()));
}

int DateBox::FilterKey(int code) { return FilterDateKey(text(), code, messages_); }

void DateBox::keyPressEvent(QKeyEvent* event) {
    const int code = TypedKeyCode(*event);
    if (code == kKeyBackspace && text().trimmed().size() <= 6) {
        clear();
        event->accept();
        return;
    }
    // A negative code and Backspace skip the filter and reach QLineEdit unchanged. A key that the
    // filter turns into 0 is swallowed.
    if (code >= 0 && code != kKeyBackspace && FilterKey(code) == 0) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

bool DateBox::CheckDate() {
    // An empty box counts as valid, so a blank date is never refused here.
    if (text().isEmpty() || !DateTextInvalid(text(), messages_)) return true;
    clear();
    if (!refusalText_.isEmpty()) messages_.Inform(refusalText_, refusalIcon_, refusalTitle_);
    emit dateRefused();
    return false;
}

void DateBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Focus lost to another window, a menu or a popup (our own message box among them) is
    // not leaving the box.
    const Qt::FocusReason reason = event->reason();
    if (checking_ || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
        reason == Qt::MenuBarFocusReason)
        return;
    // The flag stops a second check from starting while this one runs, for example if the refusal
    // message moves the focus again.
    checking_ = true;
    const bool valid = CheckDate();
    checking_ = false;
    // The caret is given back on the next turn of the event loop rather than inside this focus-out
    // handler, which runs while the focus is still moving to the other widget.
    if (!valid && keepFocus_) QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
}

QVariant DateBox::StoredDate() const { return DateToStore(text()); }

void DateBox::SetStoredDate(const QVariant& stored) { setText(DateFromStore(stored)); }

}  // namespace orvane
