/*
 * Runs a private PostgreSQL cluster for the test executable, started on first use, and builds on
 * it a template database holding the full schema, the first rows and a counter of written rows.
 * Each practice is then created as a copy of that template, in a database of its own, and its
 * connection settings are written into the app folder. The other functions read those settings
 * back and open a connection of their own, either to read the counter or to run a statement as a
 * separate client.
 */
#include "test_server.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <memory>

#include "postgres_cluster.h"
#include "store/database.h"
#include "store/schema.h"
#include "store/server_setup.h"
#include "store/store_error.h"

namespace orvane::test {
namespace {

const QString kTemplate = QStringLiteral("orvane_modele");

// Every written row of the practice's tables counts one, as SQLite counts them.
void AddRowCounter(const ServerSettings& admin) {
    QString error;
    // Practice comes first in this loop because the function that every trigger calls is created
    // only on that pass.
    for (DatabaseKind kind : {DatabaseKind::Practice, DatabaseKind::Bank}) {
        auto db = Database::OpenServer(admin, kind, &error);
        if (!db) qFatal("test server: %s", qPrintable(error));
        if (kind == DatabaseKind::Practice) {
            db->Control(QStringLiteral("CREATE TABLE public.test_written (n bigint NOT NULL)"));
            db->Control(QStringLiteral("INSERT INTO public.test_written VALUES (0)"));
            db->Control(QStringLiteral(
                "CREATE FUNCTION public.test_count() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN "
                "UPDATE public.test_written SET n = n + 1; RETURN NULL; END $f$"));
        }
        // One row trigger per table: a statement that changes three rows adds 3 to n, as SQLite's
        // total_changes() would.
        for (const QString& table : TableNames(kind))
            db->Control(
                QStringLiteral("CREATE TRIGGER test_count AFTER INSERT OR UPDATE OR DELETE ON %1 FOR EACH "
                               "ROW EXECUTE FUNCTION public.test_count()")
                    .arg(table));
    }
}

struct TestServer {
    TestServer() : cluster(QDir::tempPath()) {
        if (!cluster.Ok()) qFatal("test server: %s", qPrintable(cluster.Reason()));
        ServerSettings admin = Admin(kTemplate);
        QString error;
        if (!CreateServerDatabase(admin, &error) || !PrepareServerDatabase(admin, {}, &error))
            qFatal("test server: %s", qPrintable(error));
        AddRowCounter(admin);
    }
    ServerSettings Admin(const QString& database) const {
        ServerSettings s;
        s.host = cluster.SocketFolder();
        s.port = PostgresCluster::Port();
        s.database = database;
        s.user = QStringLiteral("orvane");
        s.tlsMode = QStringLiteral("disable");
        return s;
    }
    PostgresCluster cluster;
    int databases = 0;
};

// Built on the first call only, so a run that never uses the server starts no cluster; destroyed
// at program exit.
TestServer& Server() {
    static TestServer server;
    return server;
}

}  // namespace

bool TestOnServer() { return qEnvironmentVariable("ORVANE_TEST_ENGINE") == QStringLiteral("postgres"); }

ServerSettings PutPracticeOnTestServer(const QString& appFolder) {
    TestServer& server = Server();
    // Pre-increment: the first practice gets t1 and the next t2, so fixtures never share a
    // database.
    const ServerSettings settings = server.Admin(QStringLiteral("t%1").arg(++server.databases));
    {
        QSqlDatabase db = server.cluster.Connect(QStringLiteral("maker"));
        QSqlQuery create(db);
        if (!create.exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(settings.database, kTemplate)))
            qFatal("test server: %s", qPrintable(create.lastError().text()));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("pg-test-maker"));
    QString error;
    if (!WriteServerSettings(QDir(appFolder).filePath(QString::fromLatin1(kServerSettingsFile)), settings,
                             &error))
        qFatal("test server: %s", qPrintable(error));
    return settings;
}

int ServerRowsWritten(const QString& appFolder) {
    QString error;
    const auto settings =
        ReadServerSettings(QDir(appFolder).filePath(QString::fromLatin1(kServerSettingsFile)), &error);
    // Returns -1 when the settings or the connection are missing, a value the counter, which
    // starts at 0, never reaches.
    if (!settings) return -1;
    auto db = Database::OpenServer(*settings, DatabaseKind::Practice, &error);
    return db ? db->Scalar(QStringLiteral("SELECT n FROM public.test_written")).toInt() : -1;
}

QString RunOnAnotherDesk(const QString& appFolder, const QString& sql, const QVariantList& values,
                         DatabaseKind kind) {
    QString error;
    const auto settings =
        ReadServerSettings(QDir(appFolder).filePath(QString::fromLatin1(kServerSettingsFile)), &error);
    if (!settings) return error;
    auto db = Database::OpenServer(*settings, kind, &error);
    if (!db) return error;
    // Only a StoreError becomes a returned text; any other exception leaves this function.
    try {
        db->ExecList(sql, values);
    } catch (const StoreError& e) {
        return e.Description();
    }
    return {};
}

}  // namespace orvane::test
