#pragma once

#include <QLineEdit>
#include <QVariant>

#include "common/messages.h"

namespace orvane {

// The date box of every screen: "dd/mm/yyyy", at most 10 characters. While typing, "/" is
// added after the day and the month and each digit is checked for its position (a refused
// key beeps); Backspace empties the box while it holds at most 6 characters (a half-typed
// day or month is typed again from the start); leaving the box with a text that is not a
// valid date clears it (with a beep per failed check). Screens choose whether a message
// tells the user and whether the caret stays in the box.
class DateBox : public QLineEdit {
    Q_OBJECT

public:
    explicit DateBox(Messages& messages, QWidget* parent = nullptr);

    // The message shown when the box is left with an invalid date; an empty text keeps the
    // refusal silent (the default).
    void SetRefusalMessage(const QString& text, const QString& title = kTitleAttention,
                           Messages::Icon icon = Messages::Icon::Error);
    // Whether the caret comes back to the box after a refusal (default false).
    void SetKeepFocusOnRefusal(bool keep) { keepFocus_ = keep; }

    // The key filter of the box for one key code: the code, or 0 when refused (with a beep).
    // Backspace is not filtered here: it empties a short text instead.
    int FilterKey(int code);

    // The check made on leaving the box; screens call it too before they use the date.
    // Clears the box and returns false when its text is not empty and not a valid date.
    bool CheckDate();

    // The date as stored ("yyyy-MM-dd"), or a null value when the box does not hold a full,
    // valid date.
    QVariant StoredDate() const;
    // Shows a stored date ("yyyy-MM-dd"; null or empty gives an empty box).
    void SetStoredDate(const QVariant& stored);

signals:
    // The box was left with an invalid date and has been cleared.
    void dateRefused();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void OnTextChanged();

    Messages& messages_;
    QString refusalText_;
    QString refusalTitle_;
    Messages::Icon refusalIcon_ = Messages::Icon::Error;
    bool keepFocus_ = false;
    bool checking_ = false;
};

}  // namespace orvane
