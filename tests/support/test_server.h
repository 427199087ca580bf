#pragma once

#include <QString>
#include <QVariantList>

#include "store/database.h"
#include "store/server_settings.h"

namespace orvane::test {

// The test executables run a second time with ORVANE_TEST_ENGINE=postgres: then every
// practice a fixture prepares lives on a private PostgreSQL cluster the executable starts
// (once, stopped at exit), each in a database of its own.
bool TestOnServer();

// A fresh practice database on the test cluster (every table, the first rows, a counter of
// written rows for the tests), and "Serveur.ini" naming it written into `appFolder`. Stops
// the test run when the cluster cannot be started.
ServerSettings PutPracticeOnTestServer(const QString& appFolder);

// Rows written since the database was made (the counter above): what SQLite's
// total_changes() tells on a file.
int ServerRowsWritten(const QString& appFolder);

// Another desk on the same server: runs `sql` with `values` on a connection of its own to the
// practice (or its bank) named in `appFolder`'s "Serveur.ini", committed at once. Returns the
// failure's text, empty when the statement ran.
QString RunOnAnotherDesk(const QString& appFolder, const QString& sql, const QVariantList& values = {},
                         DatabaseKind kind = DatabaseKind::Practice);

}  // namespace orvane::test
