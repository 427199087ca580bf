#pragma once

#include <QString>

#include "store/french_compare.h"

struct sqlite3;

namespace orvane {

// Folds a text to the key the collation compares: capitals, accents removed.
QString FoldFrench(const QString& text);

// Registers the FRENCH collation (kFrenchCollation) on a raw SQLite handle. Returns false
// when SQLite refuses.
bool RegisterFrenchCollation(sqlite3* handle);

}  // namespace orvane
