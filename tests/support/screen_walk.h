#pragma once

// One registered screen opened afresh as often as a walk over all screens needs it, as the
// program opens it (its factory, no parent). A window the screen opens in a nested loop (a
// file chooser, an import dialog) is closed at once, so that the walk never waits on it; its
// name is kept.

#include <QApplication>
#include <QDialog>
#include <QObject>
#include <QTest>
#include <QTimer>
#include <memory>

#include "common/ui/navigator.h"
#include "screen_registry.h"
#include "shell/session.h"

namespace orvane::test {

// The screen under walk: a fresh one is opened whenever the last one closed (a save that
// ends the screen, a refusal that closes it).
class ScreenWalk {
public:
    ScreenWalk(Session& session, ModalNavigator& program, const QString& name)
        : session_(session), program_(program), name_(name) {
        // A screen that opens a window of its own in a nested loop (a file chooser, an
        // import dialog) gets it closed, so that the walk never waits on it.
        watchdog_.setInterval(100);
        QObject::connect(&watchdog_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* nested = qobject_cast<QDialog*>(modal); nested && nested != dialog_.get()) {
                nestedWindows << nested->objectName() + u'/' + nested->metaObject()->className();
                nested->reject();
            }
        });
        watchdog_.start();
    }
    QDialog* Open() {
        dialog_.reset();
        dialog_.reset(program_.FactoryOf(name_)(session_, nullptr));
        if (!dialog_) return nullptr;
        dialog_->show();
        dialog_->activateWindow();
        // Made active at once where the platform allows it: the walk opens hundreds of screens.
        QApplication::setActiveWindow(dialog_.get());
        if (!dialog_->isActiveWindow()) (void)QTest::qWaitForWindowActive(dialog_.get());
        return dialog_.get();
    }
    QDialog* Screen() const { return dialog_.get(); }
    bool IsOpen() const { return dialog_ && dialog_->isVisible(); }
    void Close() {
        if (IsOpen()) dialog_->reject();
        dialog_.reset();
    }
    QStringList nestedWindows;

private:
    Session& session_;
    ModalNavigator& program_;
    QString name_;
    std::unique_ptr<QDialog> dialog_;
    QTimer watchdog_;
};

// The names of the screens the program registers, for a walk's table of rows: a screen added
// to the program is walked without a new row.
inline QStringList RegisteredScreens() {
    Session nowhere{QString()};
    ModalNavigator program(nowhere);
    RegisterScreens(program);
    return program.Screens();
}

}  // namespace orvane::test
