#include "patients/ui/registry_widgets.h"

#include <QLabel>
#include <QShortcut>

#include "common/ui/picture_button.h"

namespace orvane {

QLabel* RegistryTitle(const QString& text, QWidget* parent) {
    auto* title = new QLabel(text, parent);
    title->setObjectName(QStringLiteral("Titre"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(
        QStringLiteral("background: #1d3b63; color: white; font-size: 14pt; font-weight: bold; "
                       "padding: 6px;"));
    return title;
}

void AddButtonKey(PictureButton* button, const QKeySequence& key, QWidget* scope) {
    auto* shortcut = new QShortcut(key, scope ? scope : button->window());
    shortcut->setContext(scope ? Qt::WidgetWithChildrenShortcut : Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, button, [button] {
        if (button->isVisible() && button->isEnabled()) emit button->clicked();
    });
    const QString name = button->Caption().isEmpty() ? button->toolTip() : button->Caption();
    button->setToolTip(QStringLiteral("%1 (%2)").arg(name, key.toString(QKeySequence::NativeText)));
}

}  // namespace orvane
