#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

namespace orvane {

// The bound-value marks of a statement written for a number of columns known only at run
// time: SqlPlaceholders(3) gives "?, ?, ?".
QString SqlPlaceholders(qsizetype count);

// Row numbers as bound values, a few hundred at a time, for "... IN (?, ?, ...)" over a list
// that may be a whole practice: each part stays well under SQLite's limit on bound values.
QList<QVariantList> BoundNumbersInParts(const QList<int>& numbers, qsizetype partSize = 500);

}  // namespace orvane
