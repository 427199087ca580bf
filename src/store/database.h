#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <memory>

namespace orvane {

enum class DatabaseKind { Practice, Bank };

// One open SQLite connection on a database file, with the settings every connection of
// the program carries: the French collation, foreign keys off (the tables link by number
// only), journal mode DELETE and synchronous FULL so that the file on disk is always whole.
class Database {
public:
    enum class Mode { ReadWrite, ReadOnly };

    // Opens an existing file. Returns null and sets *error when the file is missing, is not
    // a database, or cannot be opened.
    static std::unique_ptr<Database> Open(const QString& path, QString* error, Mode mode = Mode::ReadWrite);
    // Creates (or opens) a file, for the blank databases and the tests.
    static std::unique_ptr<Database> Create(const QString& path, QString* error);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    QSqlDatabase& Sql() { return db_; }
    const QString& Path() const { return path_; }

    // Closes the connection and opens the same file again, in place, so that every store and
    // screen holding this Database sees the file that is now at Path() (after an import or a
    // repair replaced it). Queries made before the close are no longer valid. Reopen returns
    // false with *error when the file cannot be opened; the object then stays closed.
    void Close();
    bool Reopen(QString* error);
    bool IsOpen() const { return db_.isOpen(); }

    // Runs a statement with bound values; throws StoreError on failure.
    QSqlQuery Exec(const QString& sql, std::initializer_list<QVariant> values = {});
    QSqlQuery ExecList(const QString& sql, const QVariantList& values);
    // First column of the first row, or a null QVariant when there is no row.
    QVariant Scalar(const QString& sql, std::initializer_list<QVariant> values = {});
    // True when the statement returns at least one row.
    bool HasRows(const QString& sql, std::initializer_list<QVariant> values = {});

private:
    Database(QSqlDatabase db, QString connectionName, QString path, Mode mode);
    static std::unique_ptr<Database> OpenImpl(const QString& path, QString* error, Mode mode, bool create);
    // Opens db_ with the settings of every connection.
    bool Connect(QString* error);

    friend class Transaction;
    QSqlDatabase db_;
    QString connectionName_;
    QString path_;
    Mode mode_;
    int transactionDepth_ = 0;
};

// A write transaction: rolls back in its destructor unless Commit() was called.
// Uses BEGIN IMMEDIATE so that numbers read inside it stay valid until the commit. Opened
// while another is open on the same connection, it is a savepoint inside that one.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();

private:
    Database& db_;
    int depth_;
    bool open_ = false;
};

// The number a new row takes under the computed rule: highest Num + 1, or 1 for an empty
// table. Call it inside the Transaction that writes the row. `table` and `field` are names
// from the schema, never user text.
int NextNumber(Database& db, const QString& table, const QString& field = QStringLiteral("Num"));

// Text for a prefix search: "nom LIKE ? ESCAPE '\'" with LikePrefix(typed) bound.
QString LikePrefix(const QString& typed);
// A prefix search that ignores case and accents as names are compared, on a column declared
// COLLATE FRENCH: FrenchPrefixCondition("Nom") gives "(Nom >= ? AND Nom < ?)", to be bound
// with the two values of FrenchPrefixBounds(typed). It finds the texts whose folded form
// starts with the folded typed text, every character taken literally, and can use the
// column's index.
QString FrenchPrefixCondition(const QString& column);
QVariantList FrenchPrefixBounds(const QString& typed);

// Dates: typed "dd/mm/yyyy" <-> stored ISO "yyyy-MM-dd". A text that is not a complete,
// valid date gives a null value, as the system stores a date typed short as empty.
QVariant DateToStore(const QString& dayFirst);
QString DateFromStore(const QVariant& stored);

}  // namespace orvane
