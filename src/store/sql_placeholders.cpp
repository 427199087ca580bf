#include "store/sql_placeholders.h"

#include <QStringList>

namespace orvane {

QString SqlPlaceholders(qsizetype count) {
    return QStringList(count, QStringLiteral("?")).join(QStringLiteral(", "));
}

}  // namespace orvane
