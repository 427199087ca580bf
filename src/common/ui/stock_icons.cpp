#include "common/ui/stock_icons.h"

#include <QFile>
#include <QHash>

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
    return SharedIcon(QStringLiteral(":/icons/%1.svg").arg(name));
}

QIcon SharedIcon(const QString& path) {
    static QHash<QString, QIcon> loaded;
    if (const auto found = loaded.constFind(path); found != loaded.constEnd()) return *found;
    const QIcon icon = QFile::exists(path) ? QIcon(path) : QIcon();
    loaded.insert(path, icon);
    return icon;
}

}  // namespace orvane
