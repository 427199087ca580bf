#include "common/ui/stock_icons.h"

#include <QFile>

// The pictures are compiled into this static library; registering them here keeps the
// linker from dropping them.
static void RegisterCommonIcons() { Q_INIT_RESOURCE(common_icons); }

namespace orvane {

QIcon StockIcon(const QString& name) {
    static const bool registered = [] {
        RegisterCommonIcons();
        return true;
    }();
    Q_UNUSED(registered);
    const QString path = QStringLiteral(":/icons/%1.svg").arg(name);
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

}  // namespace orvane
