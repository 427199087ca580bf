/*
 * Looks up the screen's factory, builds its dialog with the session and parent, and runs it
 * application-modal; an unknown name or a null dialog returns 0.
 */
#include "common/ui/navigator.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <memory>

namespace orvane {

int ModalNavigator::Open(const QString& screen, QWidget* parent) {
    auto it = factories_.find(screen);
    if (it == factories_.end()) return 0;
    std::unique_ptr<QDialog> dialog(it->second(session_, parent));
    if (!dialog) return 0;
    dialog->setWindowModality(Qt::ApplicationModal);
    return dialog->exec();
}

}  // namespace orvane
