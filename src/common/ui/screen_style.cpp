#include "common/ui/screen_style.h"

#include <QFile>
#include <QStyle>
#include <QWidget>

#include "common/ui/center_form.h"

// The sheet is compiled into this static library; registering it here keeps the linker from
// dropping it.
static void RegisterStyleSheet() { Q_INIT_RESOURCE(screen_style); }

namespace orvane {
namespace {

const QString& StyleSheet() {
    static const QString sheet = [] {
        RegisterStyleSheet();
        QFile file(QStringLiteral(":/style/orvane.qss"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }();
    return sheet;
}

}  // namespace

void ApplyStyleSheet(QWidget* window) {
    if (window) window->setStyleSheet(StyleSheet());
}

void SetRole(QWidget* widget, const char* role) {
    if (!widget) return;
    widget->setProperty("role", QString::fromLatin1(role));
    // A widget's style is worked out when it is first polished: one already polished is
    // worked out again for its new role.
    if (widget->testAttribute(Qt::WA_WState_Polished)) {
        widget->style()->unpolish(widget);
        widget->style()->polish(widget);
    }
}

void PrepareScreen(QWidget* screen) {
    ApplyStyleSheet(screen);
    CenterOnFirstShow(screen);
}

}  // namespace orvane
