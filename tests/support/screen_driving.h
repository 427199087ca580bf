#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QPoint>
#include <QStringList>
#include <QTabWidget>
#include <QTest>
#include <QWidget>
#include <memory>
#include <utility>

#include "common/ui/picture_button.h"
#include "common/ui/record_grid.h"

namespace orvane::test {

// Shows a screen and makes it the active window, so that the focus moves as for a user.
inline bool ShowScreen(QWidget& screen) {
    screen.show();
    screen.activateWindow();
    return QTest::qWaitForWindowActive(&screen);
}

// Makes a screen from `args` and shows it active; a screen that never becomes active ends
// the run, since every later step would fail on it.
template <typename Screen, typename... Args>
std::unique_ptr<Screen> OpenScreen(Args&&... args) {
    auto screen = std::make_unique<Screen>(std::forward<Args>(args)...);
    if (!ShowScreen(*screen)) qFatal("%s not active", Screen::staticMetaObject.className());
    return screen;
}

// The child named `name`; a screen without it ends the run (its layout is broken).
template <typename T = QWidget>
T* Child(const QWidget& screen, const QString& name) {
    T* child = screen.findChild<T*>(name);
    if (!child) qFatal("no %s named %s", T::staticMetaObject.className(), qPrintable(name));
    return child;
}
inline QLineEdit* Box(const QWidget& screen, const QString& name) { return Child<QLineEdit>(screen, name); }
inline RecordGrid* Grid(const QWidget& screen, const QString& name = QStringLiteral("Grid1")) {
    return Child<RecordGrid>(screen, name);
}

// The object name of the widget holding the focus, empty when none has it.
inline QString FocusName() {
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

// Clicks the picture button named `name`, with the tab that holds it brought to the front
// as the user would; false when the screen has none.
inline bool ClickPicture(QWidget& screen, const QString& name) {
    auto* button = screen.findChild<PictureButton*>(name);
    if (!button) return false;
    for (auto* tabs : screen.findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(button)) tabs->setCurrentIndex(i);
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

// Types a text key by key; letters beyond ASCII go as the key events a French keyboard sends.
inline void TypeText(QWidget* box, const QString& text) {
    for (QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(box, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}
// Empties a box and types a text into it.
inline void Retype(QLineEdit* box, const QString& text) {
    box->clear();
    TypeText(box, text);
}
inline void Retype(const QWidget& screen, const QString& box, const QString& text) {
    Retype(Box(screen, box), text);
}

// A double-click as the user makes it: a click, then the second press.
inline void DoubleClick(QWidget* viewport, QPoint at) {
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
}

// The middle of a cell of a grid row (column 0 is the ordinal).
inline QPoint RowPoint(const RecordGrid* grid, int row, int column = 1) {
    return grid->visualRect(grid->model()->index(row, column)).center();
}
inline void ClickRow(RecordGrid* grid, int row, int column = 1) {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, RowPoint(grid, row, column));
}
inline void DoubleClickRow(RecordGrid* grid, int row, int column = 1) {
    DoubleClick(grid->viewport(), RowPoint(grid, row, column));
}

// The texts of a grid row as the user reads them (text columns shown after a blank).
inline QStringList ShownRow(const RecordGrid* grid, int row) {
    QStringList texts;
    for (int column = 0; column < grid->model()->columnCount(); ++column)
        texts << grid->model()->index(row, column).data().toString();
    return texts;
}
// The cells of one column, top to bottom (column 0 is the ordinal).
inline QStringList Column(const RecordGrid* grid, int column) {
    QStringList cells;
    for (int row = 0; row < grid->RowCount(); ++row) cells << grid->CellText(row, column);
    return cells;
}

}  // namespace orvane::test
