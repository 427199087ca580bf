#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <memory>

#include "store/server_settings.h"

namespace orvane {

enum class DatabaseKind { Practice, Bank };

// One open connection on a practice's or a bank's tables. Two engines stand behind it:
// - SQLite (the default): a database file, with the settings every connection of the
//   program carries: the French collation, foreign keys off (the tables link by number
//   only), journal mode DELETE and synchronous FULL so that the file on disk is always whole.
// - PostgreSQL, when the practice lives on a server: one database, the practice's tables in
//   the schema "cabinet" and the bank's in "banque", with the same table and column names.
// The stores send the same SQL to both; what differs (opening, transaction control, the
// number of an inserted row, the schema's version, errors) lives here.
class Database {
public:
    enum class Mode { ReadWrite, ReadOnly };
    enum class Engine { SQLite, PostgreSQL };

    // Opens an existing file. Returns null and sets *error when the file is missing, is not
    // a database, or cannot be opened.
    static std::unique_ptr<Database> Open(const QString& path, QString* error, Mode mode = Mode::ReadWrite);
    // Creates (or opens) a file, for the blank databases and the tests.
    static std::unique_ptr<Database> Create(const QString& path, QString* error);
    // Connects to the practice's server, in the schema of `kind`. Returns null and sets *error
    // when the server cannot be reached or refuses the user.
    static std::unique_ptr<Database> OpenServer(const ServerSettings& settings, DatabaseKind kind,
                                                QString* error, Mode mode = Mode::ReadWrite);
    // The schema that holds the tables of `kind` on a server.
    static QString ServerSchema(DatabaseKind kind);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    QSqlDatabase& Sql() { return db_; }
    // The file, or for a server "hôte:port/base (schéma)".
    const QString& Path() const { return path_; }
    Engine Backend() const { return engine_; }
    bool OnServer() const { return engine_ == Engine::PostgreSQL; }
    const ServerSettings& Server() const { return server_; }
    // On a server, the schema of this connection's tables.
    QString Schema() const { return ServerSchema(kind_); }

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
    // Runs an INSERT into a table whose key "Num" the database gives, and returns that key.
    int InsertNumbered(const QString& sql, const QVariantList& values);
    // Sends a statement as it stands, unprepared: transaction control and the schema's own
    // statements. Throws StoreError.
    void Control(const QString& sql);

    // The schema version the database holds (0 for a blank one), and writing it.
    int StoredVersion();
    void SetStoredVersion(int version);
    bool InTransaction() const { return transactionDepth_ > 0; }

private:
    Database(QSqlDatabase db, QString connectionName, QString path, Mode mode);
    static std::unique_ptr<Database> OpenImpl(const QString& path, QString* error, Mode mode, bool create);
    // Opens db_ with the settings of every connection.
    bool Connect(QString* error);
    bool ConnectServer(QString* error);
    [[noreturn]] void Fail(const QSqlError& error);
    // On a server, a link found broken outside any transaction is opened again once.
    bool LinkLost(const QSqlError& error) const;

    friend class Transaction;
    QSqlDatabase db_;
    QString connectionName_;
    QString path_;
    Mode mode_;
    Engine engine_ = Engine::SQLite;
    ServerSettings server_;
    DatabaseKind kind_ = DatabaseKind::Practice;
    int transactionDepth_ = 0;
};

// A write transaction: rolls back in its destructor unless Commit() was called.
// Writes take turns, so that numbers read inside it ("highest + 1") stay valid until the
// commit: on SQLite BEGIN IMMEDIATE takes the file's write lock; on a server every write
// transaction of the practice takes the same advisory lock, waiting a few seconds for it
// before saying the server is busy. Opened while another is open on the same connection, it
// is a savepoint inside that one.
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

// A print's turn. The working tables a print fills and its template then reads (Prov,
// Ordonance, the texts of Textes) are the practice's own, one set for every desk: on a server
// a desk holds the turn from the fill until the engine has read them, and another desk's print
// waits for it (a few seconds at most, then "réessayez"). Writes that are not prints do not
// wait for it. Nothing to do on SQLite, where one program holds the file.
class PrintTurn {
public:
    explicit PrintTurn(Database& db);
    ~PrintTurn();
    PrintTurn(const PrintTurn&) = delete;
    PrintTurn& operator=(const PrintTurn&) = delete;

private:
    Database& db_;
    bool held_ = false;
};

// The fingerprint of a row as read (every column's value but its place in a list, Ordre):
// taken when a screen loads a record, compared when it saves it.
QByteArray RowStamp(const QSqlRecord& row);
// On a server, where another desk may have saved the same record since this one loaded it:
// throws StoreError (Reason::Changed, "Ce dossier a été modifié sur un autre poste") when the
// row `num` of `table` no longer has the fingerprint `stamp` (a row gone is left to the write,
// which then changes nothing and says so). Call it inside the
// Transaction that writes the row. An empty stamp (a record not loaded from the table) and a
// SQLite file, that one program holds, are not checked. `table` is a name from the schema.
void CheckRowUnchanged(Database& db, const QString& table, int num, const QByteArray& stamp);
// The same for a table whose rows are told apart by another column (`key`, a schema name),
// such as Modele_C's Ordre or the rowid of a table without an integer key.
void CheckRowUnchanged(Database& db, const QString& table, const QString& key, const QVariant& value,
                       const QByteArray& stamp);
// The fingerprint of the row `num` of `table` as it now stands (empty when there is none, and
// in a file, where nothing compares it), for a screen that loads a record through its own
// columns.
QByteArray StampOf(Database& db, const QString& table, int num);
QByteArray StampOf(Database& db, const QString& table, const QString& key, const QVariant& value);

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
