#pragma once

#include <QString>

namespace orvane {

// The bound-value marks of a statement written for a number of columns known only at run
// time: SqlPlaceholders(3) gives "?, ?, ?".
QString SqlPlaceholders(qsizetype count);

}  // namespace orvane
