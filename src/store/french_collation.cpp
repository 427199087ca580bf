/*
 * Bridges the UTF-8 FRENCH comparison to Qt strings and raw SQLite connections, so the program
 * folds and orders names through the same code.
 */
#include "store/french_collation.h"

#include <sqlite3.h>

namespace orvane {
namespace {

int CompareFrench(void*, int lengthA, const void* a, int lengthB, const void* b) {
    return CompareFrenchUtf8(lengthA, a, lengthB, b);
}

}  // namespace

QString FoldFrench(const QString& text) {
    QByteArray utf8 = text.toUtf8();
    std::u32string folded = FoldFrenchUtf8(utf8.constData(), static_cast<int>(utf8.size()));
    return QString::fromUcs4(folded.data(), static_cast<qsizetype>(folded.size()));
}

bool RegisterFrenchCollation(sqlite3* handle) {
    // SQLITE_UTF8 makes SQLite hand CompareFrench both texts as UTF-8 bytes with their lengths.
    return sqlite3_create_collation_v2(handle, kFrenchCollation, SQLITE_UTF8, nullptr, CompareFrench,
                                       nullptr) == SQLITE_OK;
}

}  // namespace orvane
