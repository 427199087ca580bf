#pragma once

#include <QString>
#include <QStringList>

#include "store/database.h"
#include "store/server_settings.h"

namespace orvane {

// The roles a practice's server gives its users: the desks write through orvane_ecriture;
// the reports read through orvane_lecture, which may only read.
inline constexpr const char* kWriterRole = "orvane_ecriture";
inline constexpr const char* kReaderRole = "orvane_lecture";

// A name the server takes as it stands (a database or a role): lower-case letters, digits and
// "_", starting with a letter. Names are checked, never quoted into SQL from outside.
bool PlainServerName(const QString& name);

// Makes the database `admin.database` on the server when it is missing, connecting as
// `admin.user` (a role that may create databases and roles) to the maintenance database.
bool CreateServerDatabase(const ServerSettings& admin, QString* error);

// Brings the practice's database to the program's schema: the FRENCH collation, the shared
// functions, the schemas "cabinet" and "banque" with every table at the newest version (with
// their fixed first rows when new), the two roles and their rights, and each of `users`
// (existing login roles, or made without a password) a member of both roles.
bool PrepareServerDatabase(const ServerSettings& admin, const QStringList& users, QString* error);

// Copies every table of `kind` from one database into another, in one transaction on the
// target: the target's rows are replaced. Numbers, texts and order of rows are kept; a text
// that a number column of the target cannot take stops the copy with a message naming the
// table and the row. Throws nothing; returns false with *error.
bool CopyPracticeTables(Database& from, Database& to, DatabaseKind kind, QString* error);

}  // namespace orvane
