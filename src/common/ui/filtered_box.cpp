/*
 * A line edit that sends every typed or pasted character through the filter chosen by its kind.
 * keyPressEvent filters keys one at a time. Pasting by shortcut or from the context menu goes
 * through PasteFiltered, which inserts each character only if the filter keeps it.
 */
#include "common/ui/filtered_box.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <memory>

#include "common/input_helpers.h"
#include "common/ui/form_builder.h"
#include "common/ui/typed_key.h"

namespace orvane {
namespace {

// Only ASCII a to z are raised; accented letters and every other code come back unchanged.
int Capital(int code) { return code >= 'a' && code <= 'z' ? code - 'a' + 'A' : code; }

}  // namespace

FilteredBox::FilteredBox(Kind kind, QWidget* parent) : QLineEdit(parent), kind_(kind) {
    KeepPlainText(this);
    // A dropped text would skip the filter; a pasted one goes through it (PasteFiltered).
    setAcceptDrops(false);
}

void FilteredBox::PasteFiltered() {
    const QString pasted = QGuiApplication::clipboard()->text();
    // The selection is deleted first, as a normal paste would replace it.
    if (hasSelectedText()) del();
    const QString plain = PlainText(pasted, false);
    for (qsizetype i = 0; i < plain.size(); ++i) {
        // A character beyond the first plane (an emoji) goes whole, as one key.
        if (plain.at(i).isHighSurrogate()) {
            const char32_t point = QChar::surrogateToUcs4(plain.at(i), plain.at(i + 1));
            // The surrogate pair is inserted as its two original units, since QChar cannot hold a
            // code point above 0xFFFF.
            if (FilterKey(static_cast<int>(point)) > 0) insert(plain.mid(i, 2));
            ++i;
            continue;
        }
        const int code = FilterKey(plain.at(i).unicode());
        // The filtered code is inserted, not the pasted one, so a pasted "a" in a Capitals box
        // becomes "A".
        if (code > 0) insert(QString(QChar(code)));
    }
}

void FilteredBox::contextMenuEvent(QContextMenuEvent* event) {
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    for (QAction* action : menu->actions()) {
        if (action->objectName() != QStringLiteral("edit-paste")) continue;
        // Cutting the menu's own paste connection makes Paste run only the filtered paste.
        action->disconnect();
        connect(action, &QAction::triggered, this, &FilteredBox::PasteFiltered);
    }
    menu->exec(event->globalPos());
}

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
    if (event->matches(QKeySequence::Paste)) {
        if (!isReadOnly()) PasteFiltered();
        event->accept();
        return;
    }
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
    // When the filter changed the key, a copy of the event that carries the new code is typed
    // instead, and its acceptance is reported on the original event.
    auto retyped = RetypedKey(*event, filtered);
    QLineEdit::keyPressEvent(retyped.get());
    event->setAccepted(retyped->isAccepted());
}

}  // namespace orvane
