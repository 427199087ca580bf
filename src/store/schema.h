#pragma once

#include <QStringList>

#include "store/database.h"

namespace orvane {

// The keys of the patient list's card order: cards of digits only (up to 18) first, as
// numbers, then the others as texts; patients without a card before them all. The index
// Patients_carte is built on the same expressions, so that the list reads it in order.
QString CardOrderKeys();

// Version written by the newest migration (SQLite: PRAGMA user_version; a server: the table
// orvane_version of the schema).
int SchemaVersion(DatabaseKind kind);

// Brings a database to the newest schema version, running each numbered migration it has
// not seen, each in its own transaction. A blank file gets every table. Throws StoreError.
// A file whose version is newer than this program knows is refused (returns false).
bool MigrateSchema(Database& db, DatabaseKind kind, QString* error = nullptr);

// The fixed first rows of a blank database (below), written into freshly made tables.
void InsertFirstRows(Database& db, DatabaseKind kind);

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
