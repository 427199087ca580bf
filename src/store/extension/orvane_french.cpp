// The FRENCH collation as a loadable SQLite extension, so that the stock sqlite3 shell can
// check and query a practice file: the schema declares name columns COLLATE FRENCH, and
// without the collation integrity_check, quick_check and any sort on names fail.
//
//   sqlite3 VXM_Base.MDB
//   sqlite> .load /path/to/Orvane/orvane_french
//
// SQLite derives the entry point from the file name: "orvane_french" gives
// sqlite3_orvanefrench_init.

#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

#include "store/french_compare.h"

namespace {

int CompareFrench(void*, int lengthA, const void* a, int lengthB, const void* b) {
    return orvane::CompareFrenchUtf8(lengthA, a, lengthB, b);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int sqlite3_orvanefrench_init(
    sqlite3* db, char** errorMessage, const sqlite3_api_routines* api) {
    SQLITE_EXTENSION_INIT2(api);
    (void)errorMessage;
    return sqlite3_create_collation_v2(db, orvane::kFrenchCollation, SQLITE_UTF8, nullptr, CompareFrench,
                                       nullptr);
}
