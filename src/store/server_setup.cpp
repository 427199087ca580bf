/*
 * Sets up a practice's PostgreSQL database and copies a practice's tables between two stores.
 * CreateServerDatabase must come first: it reaches the server through the maintenance database and
 * makes the practice's database, which PrepareServerDatabase then opens by name.
 * PrepareServerDatabase works in three passes: shared setup over an AdminLink, the program's
 * migrations and grants through Database::OpenServer for each kind, then a second AdminLink for
 * the login roles. Database and role names are spliced into SQL text, so each one passes
 * PlainServerName first. CopyPracticeTables works between any two Database objects, file or
 * server, and sends rows in batches when the target is a server.
 */
#include "store/server_setup.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

#include "store/schema.h"
#include "store/store_error.h"

namespace orvane {
namespace {

// Functions every schema of a practice's server shares, in "public".
const QStringList kSharedFunctions = {
    // The key of a table "INTEGER PRIMARY KEY" when an INSERT leaves it out: from its sequence
    // (never a number used before), or else the highest + 1. A key given explicitly moves the
    // sequence past it, so that a row copied in with its number is never given again.
    QStringLiteral(
        R"(CREATE OR REPLACE FUNCTION public.orvane_numero() RETURNS trigger LANGUAGE plpgsql AS $f$
DECLARE
    col text := TG_ARGV[0];
    seq text := NULLIF(TG_ARGV[1], '');
    given bigint := (to_jsonb(NEW) ->> col)::bigint;
    last bigint;
BEGIN
    IF given IS NULL THEN
        IF seq IS NOT NULL THEN
            given := nextval(seq);
        ELSE
            EXECUTE format('SELECT COALESCE(MAX(%I), 0) + 1 FROM %I.%I', col, TG_TABLE_SCHEMA, TG_TABLE_NAME)
                INTO given;
        END IF;
        NEW := jsonb_populate_record(NEW, jsonb_build_object(col, given));
    ELSIF seq IS NOT NULL THEN
        last := pg_sequence_last_value(seq::regclass);
        IF last IS NULL OR given > last THEN
            PERFORM setval(seq, given);
        END IF;
    END IF;
    RETURN NEW;
END
$f$)"),
    // The date formatting templates written for SQLite call: the subset %d %m %Y %H %M %S on
    // an ISO date or date and time; a text that is no date gives NULL, as in SQLite.
    QStringLiteral(R"(CREATE OR REPLACE FUNCTION public.strftime(format text, value text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $f$
BEGIN
    IF format IS NULL OR value IS NULL THEN
        RETURN NULL;
    END IF;
    RETURN to_char(value::timestamp,
                   replace(replace(replace(replace(replace(replace(replace(format, '"', ''),
                       '%d', 'DD'), '%m', 'MM'), '%Y', 'YYYY'), '%H', 'HH24'), '%M', 'MI'), '%S', 'SS'));
EXCEPTION WHEN others THEN
    RETURN NULL;
END
$f$)"),
    // SQLite's printf for the number formats the templates use: %d, %i with a width, "0" to
    // pad with zeros and "-" to pad on the right, and %%. A value is cut to its whole part
    // toward zero, NULL prints as 0, as in SQLite.
    QStringLiteral(R"(CREATE OR REPLACE FUNCTION public.printf(format text, VARIADIC args double precision[])
RETURNS text LANGUAGE plpgsql IMMUTABLE AS $f$
DECLARE
    result text := '';
    pos int := 1;
    arg int := 1;
    m text[];
    v numeric;
    digits text;
    width int;
BEGIN
    IF format IS NULL THEN
        RETURN NULL;
    END IF;
    WHILE pos <= length(format) LOOP
        IF substr(format, pos, 1) <> '%' THEN
            result := result || substr(format, pos, 1);
            pos := pos + 1;
            CONTINUE;
        END IF;
        m := regexp_match(substr(format, pos), '^%(-?)(0?)([0-9]*)([di%])');
        IF m IS NULL THEN
            result := result || '%';
            pos := pos + 1;
            CONTINUE;
        END IF;
        pos := pos + 2 + length(m[1]) + length(m[2]) + length(m[3]);
        IF m[4] = '%' THEN
            result := result || '%';
            CONTINUE;
        END IF;
        v := COALESCE(trunc(args[arg]::numeric), 0);
        arg := arg + 1;
        digits := abs(v)::text;
        width := COALESCE(NULLIF(m[3], '')::int, 0);
        IF m[1] = '' AND m[2] = '0' AND length(digits) < width - (CASE WHEN v < 0 THEN 1 ELSE 0 END) THEN
            digits := lpad(digits, width - (CASE WHEN v < 0 THEN 1 ELSE 0 END), '0');
        END IF;
        IF v < 0 THEN
            digits := '-' || digits;
        END IF;
        IF length(digits) < width THEN
            digits := CASE WHEN m[1] = '-' THEN rpad(digits, width) ELSE lpad(digits, width) END;
        END IF;
        result := result || digits;
    END LOOP;
    RETURN result;
END
$f$)"),
};

// Runs one statement with no bound values. On failure *error, when given, gets the driver's text
// and the first 200 characters of the statement, so a long function body does not flood the
// message.
bool Run(QSqlDatabase& db, const QString& sql, QString* error) {
    QSqlQuery query(db);
    if (query.exec(sql)) return true;
    if (error) *error = QStringLiteral("%1\n(%2)").arg(query.lastError().text(), sql.left(200));
    return false;
}

// An admin connection to one database of the server.
struct AdminLink {
    // Each link takes a fresh connection name from the shared counter, so two links alive at once
    // never share a Qt connection. A failed open is not reported here: callers test Db().isOpen().
    // No password is set, so ConnectOptions carries the TLS files and the password file.
    AdminLink(const ServerSettings& s, const QString& database)
        : name(QStringLiteral("orvane-admin-%1").arg(++count)) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(s.host);
        db.setPort(s.port);
        db.setDatabaseName(database);
        db.setUserName(s.user);
        db.setConnectOptions(s.ConnectOptions());
        db.open();
    }
    // Callers declare the link before their QSqlDatabase copies and queries, so those are
    // destroyed first and the named connection is no longer in use when it is removed.
    ~AdminLink() { QSqlDatabase::removeDatabase(name); }
    // Passing false returns the connection as it stands, without trying to open it again.
    QSqlDatabase Db() const { return QSqlDatabase::database(name, false); }
    QString name;
    static inline int count = 0;
};

// Tells which target columns hold numbers. CopyPracticeTables uses it only when the target is a
// server, to turn texts read from a file into numbers.
bool NumberColumn(const QSqlField& field) {
    switch (field.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Double:
        case QMetaType::Float:
            return true;
        default:
            return false;
    }
}

}  // namespace

// Accepts 1 to 63 characters, the longest identifier PostgreSQL keeps without cutting it. For
// example "cabinet_2" passes, while "Cabinet", "2cab" and "a-b" fail.
bool PlainServerName(const QString& name) {
    static const QRegularExpression plain(QStringLiteral("^[a-z][a-z0-9_]{0,62}$"));
    return plain.match(name).hasMatch();
}

bool CreateServerDatabase(const ServerSettings& admin, QString* error) {
    // CREATE DATABASE cannot take a bound value, so the name must be checked before it is spliced
    // into the statement.
    if (!PlainServerName(admin.database)) {
        if (error)
            *error = QStringLiteral("Nom de base refusé : %1 (lettres minuscules, chiffres, _)")
                         .arg(admin.database);
        return false;
    }
    bool ok = false;
    {
        // The practice's database may not exist yet, so the link connects to "postgres" instead.
        AdminLink link(admin, QStringLiteral("postgres"));
        QSqlDatabase db = link.Db();
        if (!db.isOpen()) {
            if (error)
                *error = QStringLiteral("Le serveur %1 refuse la connexion : %2")
                             .arg(admin.Describe(), db.lastError().text());
            return false;
        }
        QSqlQuery exists(db);
        exists.prepare(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"));
        exists.addBindValue(admin.database);
        if (!exists.exec()) {
            if (error) *error = exists.lastError().text();
            return false;
        }
        // When the database already exists, the short-circuit skips CREATE, so calling this twice
        // does no harm. template0 is used because it lets the new database take UTF8 whatever
        // encoding template1 has.
        ok = exists.next() ||
             Run(db,
                 QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0").arg(admin.database),
                 error);
    }
    return ok;
}

bool PrepareServerDatabase(const ServerSettings& admin, const QStringList& users, QString* error) {
    // Every user name is checked before any connection is made, because the names are spliced into
    // the CREATE ROLE and GRANT statements below.
    for (const QString& user : users)
        if (!PlainServerName(user)) {
            if (error)
                *error = QStringLiteral("Nom d'utilisateur refusé : %1 (lettres minuscules, chiffres, _)")
                             .arg(user);
            return false;
        }
    {
        AdminLink link(admin, admin.database);
        QSqlDatabase db = link.Db();
        if (!db.isOpen()) {
            if (error)
                *error = QStringLiteral("Le serveur %1 refuse la connexion : %2")
                             .arg(admin.Describe(), db.lastError().text());
            return false;
        }
        // The SET hides the notices PostgreSQL gives when an IF NOT EXISTS statement finds the
        // object already there, as it does on every run after the first.
        QStringList statements{
            QStringLiteral("SET client_min_messages = warning"),
            // Case and accents ignored, as the program's own FRENCH order on SQLite.
            QStringLiteral("CREATE COLLATION IF NOT EXISTS public.french (provider = icu, locale = "
                           "'fr-u-ks-level1', deterministic = false)"),
            QStringLiteral("CREATE SCHEMA IF NOT EXISTS cabinet"),
            QStringLiteral("CREATE SCHEMA IF NOT EXISTS banque"),
        };
        // The shared functions use CREATE OR REPLACE, so running this again installs their current
        // bodies.
        statements += kSharedFunctions;
        // CREATE ROLE has no IF NOT EXISTS form, so a DO block checks pg_roles first. These roles
        // are NOLOGIN: users get their rights only through membership.
        for (const char* role : {kWriterRole, kReaderRole})
            statements << QStringLiteral(
                              "DO $r$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = '%1') "
                              "THEN CREATE ROLE %1 NOLOGIN; END IF; END $r$")
                              .arg(QLatin1String(role));
        // No transaction wraps these statements. The first refusal stops the loop, and the
        // statements before it stay done.
        for (const QString& statement : statements)
            if (!Run(db, statement, error)) return false;
    }
    // The tables, through the program's own migrations.
    for (DatabaseKind kind : {DatabaseKind::Practice, DatabaseKind::Bank}) {
        auto db = Database::OpenServer(admin, kind, error);
        if (!db) return false;
        try {
            // The version is read before migrating, because migration raises it. Only a database
            // that started empty gets its first rows.
            const bool fresh = db->StoredVersion() == 0;
            if (!MigrateSchema(*db, kind, error)) return false;
            if (fresh) InsertFirstRows(*db, kind);
            const QString schema = Database::ServerSchema(kind);
            const QStringList grants{
                QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2, %3").arg(schema, kWriterRole, kReaderRole),
                QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %1 TO %2")
                    .arg(schema, kWriterRole),
                QStringLiteral("GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA %1 TO %2")
                    .arg(schema, kWriterRole),
                QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA %1 TO %2").arg(schema, kReaderRole),
                QStringLiteral("REVOKE CREATE ON SCHEMA %1 FROM PUBLIC").arg(schema),
            };
            // The grants run after the migrations because GRANT ... ON ALL TABLES covers only the
            // tables that exist when it runs.
            for (const QString& grant : grants) db->Control(grant);
        } catch (const StoreError& e) {
            if (error) *error = e.Description();
            return false;
        }
    }
    {
        // This second link is opened only after the migrations, and it grants each user both roles
        // and CONNECT on the database.
        AdminLink link(admin, admin.database);
        QSqlDatabase db = link.Db();
        for (const QString& user : users) {
            const QStringList statements{
                QStringLiteral("DO $r$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = '%1') "
                               "THEN CREATE ROLE %1 LOGIN; END IF; END $r$")
                    .arg(user),
                QStringLiteral("GRANT %1, %2 TO %3").arg(kWriterRole, kReaderRole, user),
                QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2").arg(admin.database, user),
            };
            for (const QString& statement : statements)
                if (!Run(db, statement, error)) return false;
        }
    }
    return true;
}

bool CopyPracticeTables(Database& from, Database& to, DatabaseKind kind, QString* error) {
    // Every table read from a server in one snapshot, as the practice stood at one moment.
    const bool snapshot = from.OnServer() && !from.InTransaction();
    // The guard rolls back the read-only transaction on every way out, a thrown StoreError
    // included. Nothing was written, so nothing is lost.
    struct Snapshot {
        Database& db;
        bool open;
        ~Snapshot() {
            if (open) {
                QSqlQuery end(db.Sql());
                end.exec(QStringLiteral("ROLLBACK"));
            }
        }
    } reading{from, false};
    try {
        if (snapshot) {
            from.Control(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"));
            // The flag is set only after BEGIN has succeeded, so the guard never rolls back a
            // transaction it did not start.
            reading.open = true;
        }
        Transaction transaction(to);
        for (const QString& table : TableNames(kind)) {
            // Each table is emptied first, so the copy replaces the target's rows instead of
            // adding to them.
            to.Exec(QStringLiteral("DELETE FROM %1").arg(table));
            // The target's columns, in its order; a server's "rowid" is its own.
            const QSqlRecord targetColumns = to.Sql().record(to.OnServer() ? table.toLower() : table);
            QStringList names;
            QList<bool> numeric;
            // The column list comes from the target, so the source must have every target column
            // except rowid.
            for (int i = 0; i < targetColumns.count(); ++i) {
                if (targetColumns.fieldName(i).compare(QStringLiteral("rowid"), Qt::CaseInsensitive) == 0)
                    continue;
                names << targetColumns.fieldName(i);
                numeric << (to.OnServer() && NumberColumn(targetColumns.field(i)));
            }
            // Rows go in rowid order, except from a server table that has no rowid column; then
            // they come in whatever order the server gives.
            const QString order =
                from.OnServer() && !from.Sql().record(table.toLower()).contains(QStringLiteral("rowid"))
                    ? QString()
                    : QStringLiteral(" ORDER BY rowid");
            QSqlQuery rows =
                from.Exec(QStringLiteral("SELECT %1 FROM %2%3").arg(names.join(u','), table, order));
            // On a server the rows go a few hundred a statement rather than one exchange with
            // the server a row: a large practice moves in minutes less. A file takes them one
            // by one from one prepared statement, which costs it nothing.
            const int perStatement = to.OnServer() ? std::max(1, 8000 / static_cast<int>(names.size())) : 1;
            // For example, three columns give "(?,?,?)".
            const QString oneRow = u'(' + QStringList(names.size(), QStringLiteral("?")).join(u',') + u')';
            auto prepare = [&](QSqlQuery& insert, int count) {
                if (!insert.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                                        .arg(table, names.join(u','), QStringList(count, oneRow).join(u','))))
                    throw StoreError(-1, insert.lastError().text());
            };
            // This statement is prepared once for a full batch and reused for every full batch of
            // the table.
            QSqlQuery full(to.Sql());
            prepare(full, perStatement);
            QVariantList batch;
            int row = 0;
            auto write = [&] {
                // A short final batch gets its own statement prepared for its size. For example,
                // 1000 rows at 400 a statement go as 400, 400, then 200.
                const int count = static_cast<int>(batch.size() / names.size());
                if (count == 0) return;
                QSqlQuery rest(to.Sql());
                QSqlQuery& insert = count == perStatement ? full : rest;
                if (count != perStatement) prepare(rest, count);
                for (int i = 0; i < batch.size(); ++i) insert.bindValue(i, batch.at(i));
                if (!insert.exec()) {
                    // row counts the rows read so far, so a failed batch of count rows covers row
                    // - count + 1 to row.
                    const QString rows = count == 1
                                             ? QStringLiteral("ligne %1").arg(row)
                                             : QStringLiteral("lignes %1 à %2").arg(row - count + 1).arg(row);
                    throw StoreError(
                        -1, QStringLiteral("Table %1, %2 : %3").arg(table, rows, insert.lastError().text()));
                }
                batch.clear();
            };
            while (rows.next()) {
                ++row;
                for (int c = 0; c < names.size(); ++c) {
                    QVariant value = rows.value(c);
                    if (numeric[c] && value.typeId() == QMetaType::QString) {
                        const QString text = value.toString().trimmed();
                        bool ok = false;
                        const double number = text.toDouble(&ok);
                        if (text.isEmpty()) {
                            value = QVariant();
                        } else if (!ok) {
                            throw StoreError(
                                -1, QStringLiteral("Table %1, ligne %2, colonne %3 : « %4 » n'est pas un "
                                                   "nombre.")
                                        .arg(table)
                                        .arg(row)
                                        .arg(names[c], text));
                        } else {
                            value = number;
                        }
                    }
                    batch.append(value);
                }
                // A batch is sent as soon as it holds perStatement rows.
                if (batch.size() == perStatement * names.size()) write();
            }
            // Sends the rows left over. When there are none, write returns at once.
            write();
        }
        // All tables are committed together. Any throw before this line skips the commit.
        transaction.Commit();
    } catch (const StoreError& e) {
        if (error) *error = e.Description();
        return false;
    }
    return true;
}

}  // namespace orvane
