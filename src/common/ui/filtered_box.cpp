#include "common/ui/filtered_box.h"

#include <QKeyEvent>

#include "common/input_helpers.h"
#include "common/ui/typed_key.h"

namespace orvane {
namespace {

int Capital(int code) { return code >= 'a' && code <= 'z' ? code - 'a' + 'A' : code; }

}  // namespace

FilteredBox::FilteredBox(Kind kind, QWidget* parent) : QLineEdit(parent), kind_(kind) {}

int FilteredBox::FilterKey(int code) const {
    switch (kind_) {
        case Kind::Digits:
            return FilterDigitKey(code);
        case Kind::Decimal:
            return FilterDecimalKey(text(), code);
        case Kind::Capitals:
            return Capital(code);
        case Kind::FirstCapital:
            return text().isEmpty() ? Capital(code) : code;
    }
    return code;
}

void FilteredBox::keyPressEvent(QKeyEvent* event) {
    const int code = TypedKeyCode(*event);
    if (code < 0) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const int filtered = FilterKey(code);
    if (filtered == 0) {
        event->accept();
        return;
    }
    if (filtered == code) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    auto retyped = RetypedKey(*event, filtered);
    QLineEdit::keyPressEvent(retyped.get());
    event->setAccepted(retyped->isAccepted());
}

}  // namespace orvane
