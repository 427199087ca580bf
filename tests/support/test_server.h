#pragma once

#include <QString>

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

}  // namespace orvane::test
