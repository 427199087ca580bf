/*
 * Turns a key press into the character code the key filters work with, and builds a replacement
 * key press that types another character. Backspace and Enter map to their fixed codes before any
 * modifier is looked at. Other keys count only when their text starts with a typed character and
 * no lone Ctrl, lone Alt or Meta is held.
 */
#include "common/ui/typed_key.h"

#include "common/input_helpers.h"

namespace orvane {

int TypedKeyCode(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Backspace:
            return kKeyBackspace;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return kKeyEnter;
        default:
            break;
    }
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    const bool alt = modifiers.testFlag(Qt::AltModifier);
    // Ctrl+Alt together is AltGr on some keyboards, which types a character.
    if (ctrl != alt || modifiers.testFlag(Qt::MetaModifier)) return -1;
    const QString text = event.text();
    // Only the first character of the text is taken; control characters below kKeySpace and DEL
    // (127) type nothing visible, so the key passes unfiltered.
    if (text.isEmpty() || text.at(0).unicode() < kKeySpace || text.at(0).unicode() == 127) return -1;
    return text.at(0).unicode();
}

std::unique_ptr<QKeyEvent> RetypedKey(const QKeyEvent& event, int code) {
    const QString text(QChar(static_cast<char16_t>(code)));
    int key = event.key();
    // The key code follows the new character for capitals and the point, so handlers reading key()
    // see the key the text types: retyping 'a' as 'A' gives Key_A with text "A". Any other code
    // keeps the original key.
    if (code >= 'A' && code <= 'Z')
        key = Qt::Key_A + (code - 'A');
    else if (code == kKeyPoint)
        key = Qt::Key_Period;
    // Type, modifiers, auto-repeat and count are carried over, so only key and text differ from
    // the original press.
    return std::make_unique<QKeyEvent>(event.type(), key, event.modifiers(), text, event.isAutoRepeat(),
                                       event.count());
}

}  // namespace orvane
