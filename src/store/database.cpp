#include "store/database.h"

#include <sqlite3.h>

#include <QAtomicInt>
#include <QDate>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>

#include "store/french_collation.h"
#include "store/store_error.h"

namespace orvane {
namespace {

QAtomicInt connectionCounter;

[[noreturn]] void ThrowQueryError(const QSqlError& error, const QString& sql) {
    bool ok = false;
    int code = error.nativeErrorCode().toInt(&ok);
    QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    Q_UNUSED(sql);
    throw StoreError(ok ? code : -1, text);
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

void Database::Close() {
    // Closing finalizes every statement still prepared on the connection; an open
    // transaction is rolled back by SQLite.
    db_.close();
    transactionDepth_ = 0;
}

bool Database::Reopen(QString* error) {
    Close();
    if (!QFileInfo(path_).isFile()) {
        if (error) *error = QStringLiteral("Fichier %1 absent").arg(path_);
        return false;
    }
    return Connect(error);
}

QSqlQuery Database::ExecList(const QString& sql, const QVariantList& values) {
    QSqlQuery query(db_);
    query.setForwardOnly(true);
    if (!query.prepare(sql)) ThrowQueryError(query.lastError(), sql);
    for (const QVariant& v : values) query.addBindValue(v);
    if (!query.exec()) ThrowQueryError(query.lastError(), sql);
    return query;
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
    db_.Exec(depth_ == 0 ? QStringLiteral("BEGIN IMMEDIATE")
                         : QStringLiteral("SAVEPOINT nested_%1").arg(depth_));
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
    db_.Exec(depth_ == 0 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE nested_%1").arg(depth_));
    --db_.transactionDepth_;
    open_ = false;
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
