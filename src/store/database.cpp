#include "store/database.h"

#include <sqlite3.h>

#include <QAtomicInt>
#include <QCryptographicHash>
#include <QDate>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>

#include "store/french_collation.h"
#include "store/store_error.h"

namespace orvane {
namespace {

QAtomicInt connectionCounter;

// Every write transaction of a practice on a server takes this advisory lock ("ORV").
constexpr qint64 kWriteTurnLock = 0x4F5256;
// The turn of the prints ("PRN"), apart from the writes' own.
constexpr qint64 kPrintTurnLock = 0x50524E;
// How long a write waits for another desk's before the user is told to try again.
const QString kWriteTurnWait = QStringLiteral("8s");

// PostgreSQL's SQLSTATE codes that mean "wait and try again", and the class of a broken link.
bool BusyState(const QString& state) {
    return state == QStringLiteral("55P03") || state == QStringLiteral("40P01") ||
           state == QStringLiteral("40001");
}
bool LinkState(const QString& state) {
    return state.startsWith(QStringLiteral("08")) || state == QStringLiteral("57P01");
}

sqlite3* HandleOf(QSqlDatabase& db) {
    QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3* const*>(v.constData());
}

}  // namespace

Database::Database(QSqlDatabase db, QString connectionName, QString path, Mode mode)
    : db_(std::move(db)), connectionName_(std::move(connectionName)), path_(std::move(path)), mode_(mode) {}

Database::~Database() {
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName_);
}

std::unique_ptr<Database> Database::Open(const QString& path, QString* error, Mode mode) {
    return OpenImpl(path, error, mode, false);
}

std::unique_ptr<Database> Database::Create(const QString& path, QString* error) {
    return OpenImpl(path, error, Mode::ReadWrite, true);
}

std::unique_ptr<Database> Database::OpenServer(const ServerSettings& settings, DatabaseKind kind,
                                               QString* error, Mode mode) {
    const QString name = QStringLiteral("orvane-%1").arg(connectionCounter.fetchAndAddRelaxed(1));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    if (!db.isValid()) {
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        if (error) *error = QStringLiteral("Le pilote PostgreSQL de Qt est absent (paquet libqt6sql6-psql).");
        return nullptr;
    }
    db.setHostName(settings.host);
    db.setPort(settings.port);
    db.setDatabaseName(settings.database);
    db.setUserName(settings.user);
    db.setConnectOptions(settings.ConnectOptions());
    const QString where = QStringLiteral("%1 (%2)").arg(settings.Describe(), ServerSchema(kind));
    std::unique_ptr<Database> result(new Database(std::move(db), name, where, mode));
    db = QSqlDatabase();
    result->engine_ = Engine::PostgreSQL;
    result->server_ = settings;
    result->kind_ = kind;
    if (!result->Connect(error)) return nullptr;
    return result;
}

QString Database::ServerSchema(DatabaseKind kind) {
    return kind == DatabaseKind::Practice ? QStringLiteral("cabinet") : QStringLiteral("banque");
}

std::unique_ptr<Database> Database::OpenImpl(const QString& path, QString* error, Mode mode, bool create) {
    if (!create && !QFileInfo(path).isFile()) {
        if (error) *error = QStringLiteral("Fichier %1 absent").arg(path);
        return nullptr;
    }
    const QString name = QStringLiteral("orvane-%1").arg(connectionCounter.fetchAndAddRelaxed(1));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000");
    if (mode == Mode::ReadOnly) options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    db.setConnectOptions(options);
    std::unique_ptr<Database> result(new Database(std::move(db), name, path, mode));
    db = QSqlDatabase();
    if (!result->Connect(error)) return nullptr;
    return result;
}

bool Database::Connect(QString* error) {
    if (engine_ == Engine::PostgreSQL) return ConnectServer(error);
    auto fail = [&](const QString& message) {
        if (error) *error = message;
        db_.close();
        return false;
    };
    if (!db_.open()) return fail(db_.lastError().text());

    sqlite3* handle = HandleOf(db_);
    if (!handle || !RegisterFrenchCollation(handle)) return fail(QStringLiteral("collation refusée"));

    // Reading the schema proves the file is a database before anyone relies on it.
    QSqlQuery probe(db_);
    if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
        return fail(probe.lastError().databaseText());
    probe.finish();
    if (mode_ == Mode::ReadWrite) {
        QSqlQuery pragma(db_);
        if (!pragma.exec(QStringLiteral("PRAGMA journal_mode=DELETE")) ||
            !pragma.exec(QStringLiteral("PRAGMA synchronous=FULL")))
            return fail(pragma.lastError().databaseText());
    }
    return true;
}

bool Database::ConnectServer(QString* error) {
    auto fail = [&](const QString& message) {
        if (error) *error = message;
        db_.close();
        return false;
    };
    if (!db_.open())
        return fail(QStringLiteral("Le serveur %1 ne répond pas ou refuse l'utilisateur %2.\n%3")
                        .arg(server_.Describe(), server_.user, db_.lastError().text()));
    // The schema of the kind first, then "public" for the collation and the shared functions.
    // Waits for locks are bounded, so that a desk that holds the write turn too long makes
    // the other say "réessayez" rather than freeze.
    QStringList setup{QStringLiteral("SET search_path TO %1, public").arg(ServerSchema(kind_)),
                      QStringLiteral("SET lock_timeout = '%1'").arg(kWriteTurnWait),
                      QStringLiteral("SET client_min_messages = warning"),
                      // A desk's reads are small, or read in an order an index gives: one process
                      // each, so that a list gathered from an ordered subquery keeps its order.
                      QStringLiteral("SET max_parallel_workers_per_gather = 0")};
    if (mode_ == Mode::ReadOnly) setup << QStringLiteral("SET default_transaction_read_only = on");
    QSqlQuery query(db_);
    for (const QString& statement : setup)
        if (!query.exec(statement)) return fail(query.lastError().text());
    if (!query.exec(
            QStringLiteral("SELECT 1 FROM pg_namespace WHERE nspname = '%1'").arg(ServerSchema(kind_))) ||
        !query.next())
        return fail(QStringLiteral("La base %1 ne contient pas le schéma %2 : préparez-la avec orvane-setup.")
                        .arg(server_.Describe(), ServerSchema(kind_)));
    return true;
}

bool Database::LinkLost(const QSqlError& error) const {
    if (engine_ != Engine::PostgreSQL || transactionDepth_ > 0) return false;
    return LinkState(error.nativeErrorCode()) || (error.type() == QSqlError::ConnectionError) ||
           error.databaseText().contains(QStringLiteral("server closed the connection")) ||
           error.databaseText().contains(QStringLiteral("no connection to the server"));
}

void Database::Fail(const QSqlError& error) {
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    if (engine_ == Engine::PostgreSQL) {
        const QString state = error.nativeErrorCode();
        if (BusyState(state)) throw StoreError(-1, kServerBusyText, StoreError::Reason::Busy);
        if (LinkState(state) || error.type() == QSqlError::ConnectionError || !db_.isOpen())
            throw StoreError(-1, text, StoreError::Reason::ConnectionLost);
        throw StoreError(-1, state.isEmpty() ? text : QStringLiteral("%1 (%2)").arg(text, state));
    }
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    throw StoreError(ok ? code : -1, text, code == 5 ? StoreError::Reason::Busy : StoreError::Reason::Other);
}

void Database::Close() {
    // Closing finalizes every statement still prepared on the connection; an open
    // transaction is rolled back by SQLite.
    db_.close();
    transactionDepth_ = 0;
}

bool Database::Reopen(QString* error) {
    Close();
    if (engine_ == Engine::SQLite && !QFileInfo(path_).isFile()) {
        if (error) *error = QStringLiteral("Fichier %1 absent").arg(path_);
        return false;
    }
    return Connect(error);
}

QSqlQuery Database::ExecList(const QString& sql, const QVariantList& values) {
    for (int attempt = 0;; ++attempt) {
        QSqlQuery query(db_);
        // Qt's PostgreSQL driver reads a forward-only result row by row and drops the rows not
        // yet read when another statement runs on the connection: a loop that runs a statement
        // for each row would stop early without a word. On a server every result is read whole.
        query.setForwardOnly(engine_ == Engine::SQLite);
        bool ok = query.prepare(sql);
        if (ok) {
            for (const QVariant& v : values) query.addBindValue(v);
            ok = query.exec();
        }
        if (ok) return query;
        const QSqlError error = query.lastError();
        query = QSqlQuery();
        if (attempt == 0 && LinkLost(error)) {
            QString reopenError;
            Close();
            if (Connect(&reopenError)) continue;
        }
        Fail(error);
    }
}

void Database::Control(const QString& sql) {
    QSqlQuery query(db_);
    if (!query.exec(sql)) Fail(query.lastError());
}

int Database::InsertNumbered(const QString& sql, const QVariantList& values) {
    if (engine_ == Engine::PostgreSQL) {
        QSqlQuery query = ExecList(sql + QStringLiteral(" RETURNING Num"), values);
        return query.next() ? query.value(0).toInt() : 0;
    }
    QSqlQuery query = ExecList(sql, values);
    return query.lastInsertId().toInt();
}

int Database::StoredVersion() {
    if (engine_ == Engine::SQLite) return Scalar(QStringLiteral("PRAGMA user_version")).toInt();
    if (!HasRows(QStringLiteral("SELECT 1 FROM pg_tables WHERE schemaname = current_schema() AND tablename = "
                                "'orvane_version'")))
        return 0;
    return Scalar(QStringLiteral("SELECT COALESCE(MAX(version), 0) FROM orvane_version")).toInt();
}

void Database::SetStoredVersion(int version) {
    if (engine_ == Engine::SQLite) {
        Control(QStringLiteral("PRAGMA user_version = %1").arg(version));
        return;
    }
    Control(QStringLiteral("CREATE TABLE IF NOT EXISTS orvane_version (version integer NOT NULL)"));
    Control(QStringLiteral("DELETE FROM orvane_version"));
    Control(QStringLiteral("INSERT INTO orvane_version (version) VALUES (%1)").arg(version));
}

QSqlQuery Database::Exec(const QString& sql, std::initializer_list<QVariant> values) {
    return ExecList(sql, QVariantList(values));
}

QVariant Database::Scalar(const QString& sql, std::initializer_list<QVariant> values) {
    QSqlQuery query = Exec(sql, values);
    return query.next() ? query.value(0) : QVariant();
}

bool Database::HasRows(const QString& sql, std::initializer_list<QVariant> values) {
    QSqlQuery query = Exec(sql, values);
    return query.next();
}

Transaction::Transaction(Database& db) : db_(db), depth_(db.transactionDepth_) {
    // An inner transaction (a routine that saves, called by one that already holds the
    // write lock) becomes a savepoint of the outer one.
    if (depth_ > 0) {
        db_.Control(QStringLiteral("SAVEPOINT nested_%1").arg(depth_));
    } else if (db_.engine_ == Database::Engine::SQLite) {
        db_.Control(QStringLiteral("BEGIN IMMEDIATE"));
    } else {
        // A link lost while idle is opened again before the turn is taken.
        QSqlQuery begin(db_.db_);
        if (!begin.exec(QStringLiteral("BEGIN"))) {
            const QSqlError error = begin.lastError();
            QString reopenError;
            if (!db_.LinkLost(error)) db_.Fail(error);
            db_.Close();
            if (!db_.Connect(&reopenError)) db_.Fail(error);
            db_.Control(QStringLiteral("BEGIN"));
        }
        try {
            db_.Control(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(kWriteTurnLock));
        } catch (...) {
            QSqlQuery rollback(db_.db_);
            rollback.exec(QStringLiteral("ROLLBACK"));
            throw;
        }
    }
    ++db_.transactionDepth_;
    open_ = true;
}

Transaction::~Transaction() {
    if (!open_) return;
    --db_.transactionDepth_;
    QSqlQuery rollback(db_.Sql());
    if (depth_ == 0) {
        rollback.exec(QStringLiteral("ROLLBACK"));
    } else {
        rollback.exec(QStringLiteral("ROLLBACK TO nested_%1").arg(depth_));
        rollback.exec(QStringLiteral("RELEASE nested_%1").arg(depth_));
    }
}

void Transaction::Commit() {
    // PostgreSQL answers COMMIT on a transaction where a statement failed by rolling it back
    // without an error; a statement first makes that failure an error, never a silent loss.
    if (depth_ == 0 && db_.engine_ == Database::Engine::PostgreSQL) db_.Control(QStringLiteral("SELECT 1"));
    db_.Control(depth_ == 0 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE nested_%1").arg(depth_));
    --db_.transactionDepth_;
    open_ = false;
}

PrintTurn::PrintTurn(Database& db) : db_(db) {
    if (!db_.OnServer()) return;
    db_.Control(QStringLiteral("SELECT pg_advisory_lock(%1)").arg(kPrintTurnLock));
    held_ = true;
}

PrintTurn::~PrintTurn() {
    if (!held_ || !db_.IsOpen()) return;
    QSqlQuery unlock(db_.Sql());
    unlock.exec(QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(kPrintTurnLock));
}

QByteArray RowStamp(const QSqlRecord& row) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (int i = 0; i < row.count(); ++i) {
        // A row's place in its list is not part of the record: another desk putting the list
        // in order does not change what this one edits.
        if (row.fieldName(i).compare(QLatin1String("Ordre"), Qt::CaseInsensitive) == 0) continue;
        const QVariant value = row.value(i);
        // Null and empty differ; a number and its text may not (the engines type columns apart).
        const QByteArray text = value.isNull() ? QByteArrayLiteral("\x01null") : value.toString().toUtf8();
        hash.addData(QByteArray::number(text.size()));
        hash.addData(QByteArrayLiteral(":"));
        hash.addData(text);
    }
    return hash.result();
}

void CheckRowUnchanged(Database& db, const QString& table, int num, const QByteArray& stamp) {
    CheckRowUnchanged(db, table, QStringLiteral("Num"), num, stamp);
}

void CheckRowUnchanged(Database& db, const QString& table, const QString& key, const QVariant& value,
                       const QByteArray& stamp) {
    if (!db.OnServer() || stamp.isEmpty()) return;
    // FOR UPDATE: the row stays as read until this transaction ends.
    QSqlQuery q =
        db.Exec(QStringLiteral("SELECT * FROM %1 WHERE %2 = ? FOR UPDATE").arg(table, key), {value});
    // A row deleted meanwhile is left to the write, which then finds nothing to change: the
    // screen says the record is gone, as it does on one PC.
    if (q.next() && RowStamp(q.record()) != stamp)
        throw StoreError(-1, kChangedElsewhereText, StoreError::Reason::Changed);
}

QByteArray StampOf(Database& db, const QString& table, int num) {
    return StampOf(db, table, QStringLiteral("Num"), num);
}

QByteArray StampOf(Database& db, const QString& table, const QString& key, const QVariant& value) {
    // A file has no other desk to compare with: no read for nothing.
    if (!db.OnServer()) return {};
    QSqlQuery q = db.Exec(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(table, key), {value});
    return q.next() ? RowStamp(q.record()) : QByteArray();
}

int NextNumber(Database& db, const QString& table, const QString& field) {
    return db.Scalar(QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 FROM %2").arg(field, table)).toInt();
}

QString LikePrefix(const QString& typed) {
    QString escaped;
    escaped.reserve(typed.size() + 2);
    for (QChar c : typed) {
        if (c == u'\\' || c == u'%' || c == u'_') escaped += u'\\';
        escaped += c;
    }
    return escaped + u'%';
}

QString FrenchPrefixCondition(const QString& column) {
    return QStringLiteral("(%1 >= ? AND %1 < ?)").arg(column);
}

QVariantList FrenchPrefixBounds(const QString& typed) {
    // Under the French collation every text that starts with the prefix sorts from the prefix
    // itself up to, not including, the prefix followed by the highest code point.
    // A null text would bind as NULL, which compares to nothing.
    const QString from = typed.isNull() ? QStringLiteral("") : typed;
    return {from, from + QString::fromUcs4(U"\U0010FFFF")};
}

QVariant DateToStore(const QString& dayFirst) {
    const QString text = dayFirst.trimmed();
    if (text.size() != 10) return QVariant(QMetaType::fromType<QString>());
    QDate date = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
    if (!date.isValid()) return QVariant(QMetaType::fromType<QString>());
    return date.toString(Qt::ISODate);
}

QString DateFromStore(const QVariant& stored) {
    if (stored.isNull()) return {};
    QDate date = QDate::fromString(stored.toString().left(10), Qt::ISODate);
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

}  // namespace orvane
