#pragma once

#include <QStringList>

#include "store/database.h"

namespace orvane {

// Version written into PRAGMA user_version by the newest migration.
int SchemaVersion(DatabaseKind kind);

// Brings a database to the newest schema version, running each numbered migration it has
// not seen, each in its own transaction. A blank file gets every table. Throws StoreError.
// A file whose version is newer than this program knows is refused (returns false).
bool MigrateSchema(Database& db, DatabaseKind kind, QString* error = nullptr);

// Creates a blank database file: the newest schema and the fixed first rows.
bool CreateBlankDatabase(const QString& path, DatabaseKind kind, QString* error = nullptr);

// The tables of each database, for the tests and the repair.
QStringList TableNames(DatabaseKind kind);

// The fixed first rows of the blank practice database: the entries that stand for
// "none chosen" in the lists of initial diagnoses, categories and presentations.
inline constexpr const char* kFirstDiagnosis = "Non précisé";
inline constexpr const char* kFirstCategoryAbbreviation = "**";
inline constexpr const char* kFirstCategory = "Toutes catégories";
inline constexpr const char* kFirstPresentation = "Non précisée";

}  // namespace orvane
