#pragma once

#include <QString>

struct sqlite3;

namespace orvane {

// Name of the collation registered on every connection: compares texts without regard
// to case, with French accents folded (é = E, œ = OE), so that "Lefèvre" and "LEFEVRE"
// are the same name.
inline constexpr const char* kFrenchCollation = "FRENCH";

// Folds a text to the key the collation compares: capitals, accents removed.
QString FoldFrench(const QString& text);

// Registers the collation on a raw SQLite handle. Returns false when SQLite refuses.
bool RegisterFrenchCollation(sqlite3* handle);

}  // namespace orvane
