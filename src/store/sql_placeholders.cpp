/*
 * Builds bound-value marks and cuts row numbers into bounded lists for statements with IN clauses.
 */
#include "store/sql_placeholders.h"

#include <QStringList>
#include <algorithm>

namespace orvane {

QString SqlPlaceholders(qsizetype count) {
    return QStringList(count, QStringLiteral("?")).join(QStringLiteral(", "));
}

// For example, 1200 numbers in parts of 500 give 500, 500 and 200, and an empty list gives no
// parts. partSize must be above zero.
QList<QVariantList> BoundNumbersInParts(const QList<int>& numbers, qsizetype partSize) {
    QList<QVariantList> parts;
    for (qsizetype from = 0; from < numbers.size(); from += partSize) {
        QVariantList values;
        values.reserve(std::min(partSize, numbers.size() - from));
        for (qsizetype i = from; i < std::min(from + partSize, numbers.size()); ++i) values << numbers[i];
        parts << values;
    }
    return parts;
}

}  // namespace orvane
