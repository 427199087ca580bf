#pragma once

#include <string>

// The FRENCH collation's comparison, in plain C++ over UTF-8 text: no Qt and no SQLite, so
// that the program and the loadable SQLite extension ("orvane_french", for the sqlite3 shell
// of a technician) compile the same source and order names the same way.

namespace orvane {

// Name under which the collation is registered on every connection: compares texts without
// regard to case, with French accents folded (é = E, œ = OE), so that "Lefèvre" and "LEFEVRE"
// are the same name.
inline constexpr const char* kFrenchCollation = "FRENCH";

// Folds UTF-8 text to the key the collation compares: capitals, accents removed. Invalid
// bytes are taken as Latin-1 so that nothing is lost.
std::u32string FoldFrenchUtf8(const void* data, int length);

// Compares two UTF-8 texts as the collation does: negative, 0 or positive (-1, 0, 1).
int CompareFrenchUtf8(int lengthA, const void* a, int lengthB, const void* b);

}  // namespace orvane
