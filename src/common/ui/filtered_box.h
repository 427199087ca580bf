#pragma once

#include <QLineEdit>

namespace orvane {

// A text box whose typed keys go through one of the program's key filters.
class FilteredBox : public QLineEdit {
    Q_OBJECT

public:
    enum class Kind {
        Digits,        // only digits (and control keys) are typed
        Decimal,       // digits, one ".", "-"; a comma is typed as a point
        Capitals,      // every letter a to z is typed as its capital
        FirstCapital,  // a letter a to z typed into the empty box becomes a capital
    };

    explicit FilteredBox(Kind kind, QWidget* parent = nullptr);
    Kind FilterKind() const { return kind_; }

    // The filter for one key code against the box's current text: the code to type, or 0.
    int FilterKey(int code) const;

    // Pastes the clipboard's text as if its characters were typed, through the filter.
    void PasteFiltered();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    Kind kind_;
};

}  // namespace orvane
