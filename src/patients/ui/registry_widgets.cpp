/*
 * Binds a keyboard key to a picture button and adds the key's native text to the button's tooltip.
 */
#include "patients/ui/registry_widgets.h"
#include "common/ui/form_builder.h"

#include <QLabel>
#include <QShortcut>

#include "common/ui/picture_button.h"

namespace orvane {

void AddButtonKey(PictureButton* button, const QKeySequence& key, QWidget* scope) {
    auto* shortcut = new QShortcut(key, scope ? scope : button->window());
    shortcut->setContext(scope ? Qt::WidgetWithChildrenShortcut : Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, button, [button] {
        // A hidden or disabled button ignores the key, so the shortcut never runs a command the
        // user could not click.
        if (button->isVisible() && button->isEnabled()) emit button->clicked();
    });
    const QString name = button->Caption().isEmpty() ? button->toolTip() : button->Caption();
    button->setToolTip(QStringLiteral("%1 (%2)").arg(name, key.toString(QKeySequence::NativeText)));
}

}  // namespace orvane
