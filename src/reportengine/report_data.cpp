/*
 * Runs a report's dataset queries either on a SQLite file, opened read-only with an authorizer
 * that allows only reading, or on a PostgreSQL server through a Qt connection held in a read-only
 * repeatable-read transaction. Query checks that the text is one reading statement, takes the
 * column names and their source tables, and, when a formula gives conditions or a sort, runs the
 * SELECT again wrapped by WrapForFormula with bound values. QueryServer does the same after
 * scanning the text with ScanSql, because nothing may reach the server unchecked, and restores the
 * template's spelling of folded names. Both fill a Dataset with integers, doubles, texts, bytes or
 * nulls.
 */
#include "reportengine/report_data.h"

#include <sqlite3.h>

#include <QAtomicInt>
#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace orvane {
namespace {

// Only reading: selecting, reading columns, calling functions, recursive queries.
int ReadOnlyAuthorizer(void*, int action, const char*, const char*, const char*, const char*) {
    switch (action) {
        case SQLITE_SELECT:
        case SQLITE_READ:
        case SQLITE_FUNCTION:
        case SQLITE_RECURSIVE:
            return SQLITE_OK;
        default:
            return SQLITE_DENY;
    }
}

QString SqliteMessage(sqlite3* db) { return QString::fromUtf8(sqlite3_errmsg(db)); }

// The authorizer refused the statement (some refusals come back as a plain error).
bool Refused(sqlite3* db) {
    return sqlite3_errcode(db) == SQLITE_AUTH || qstrcmp(sqlite3_errmsg(db), "not authorized") == 0;
}

// Line of the template where SQLite's error offset falls, or the statement's first line.
int ErrorLine(sqlite3* db, const DataSection& data, const QByteArray& sql, int sqlStart) {
    // The offset is in bytes of the prepared text, or -1; subtracting sqlStart skips the wrapper's
    // first line, and an offset outside the statement falls back to its first line. An offset on
    // the third line of the SQL gives sqlLine + 2.
    const int offset = sqlite3_error_offset(db) - sqlStart;
    if (offset < 0 || offset > sql.size() - sqlStart) return data.sqlLine;
    return data.sqlLine + static_cast<int>(sql.mid(sqlStart, offset).count('\n'));
}

// Doubles any inner quote, so a"b becomes "a""b".
QString Quoted(const QString& identifier) {
    QString quoted = identifier;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// The dataset's SELECT narrowed by the formula's conditions and ordered by the sort: the
// columns are renamed c0..cN by position, so that a condition names exactly one column even
// when the SELECT repeats a name; one "?" per condition, in order, for the values to bind.
// False with *problem when a field is not a column of the SELECT.
bool WrapForFormula(const QString& sql, const QStringList& columns, const QStringList& origins,
                    const QList<FormulaCondition>& conditions, const QList<SortField>& sort, QString* text,
                    QString* problem) {
    // A field matches the first column with its name, ignoring case, whose source table is either
    // empty (an expression) or the field's table.
    auto columnOf = [&](const FieldRef& ref) {
        for (int c = 0; c < columns.size(); ++c)
            if (columns.at(c).compare(ref.field, Qt::CaseInsensitive) == 0 &&
                (origins.at(c).isEmpty() || origins.at(c).compare(ref.table, Qt::CaseInsensitive) == 0))
                return c;
        return -1;
    };
    QStringList names;
    // The column list renames the results by position, e.g. three columns give
    // report_rows(c0,c1,c2); the original SQL is inlined between newlines, so it starts on the
    // text's second line.
    for (int c = 0; c < columns.size(); ++c) names.append(QStringLiteral("c%1").arg(c));
    *text = QStringLiteral("WITH report_rows(%1) AS (\n%2\n) SELECT * FROM report_rows")
                .arg(names.join(QLatin1Char(',')), sql);
    QStringList where;
    for (const FormulaCondition& condition : conditions) {
        const int c = columnOf(condition.field);
        if (c < 0) {
            *problem = QStringLiteral("le champ {%1.%2} de la formule n'est pas une colonne de la requête")
                           .arg(condition.field.table, condition.field.field);
            return false;
        }
        where.append(QStringLiteral("%1 = ?").arg(Quoted(names.at(c))));
    }
    if (!where.isEmpty()) *text += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    QStringList order;
    for (const SortField& field : sort) {
        const int c = columnOf(field.field);
        if (c < 0) {
            *problem = QStringLiteral("le champ de tri {%1.%2} n'est pas une colonne de la requête")
                           .arg(field.field.table, field.field.field);
            return false;
        }
        order.append(Quoted(names.at(c)) +
                     (field.ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC")));
    }
    if (!order.isEmpty()) *text += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    return true;
}

// Finalizes its statement on every return path; finalizing a null statement does nothing.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

// Gives each server database its own Qt connection name; the atomic counter keeps names distinct
// across threads.
QAtomicInt serverConnections;

// Every code point from 0x80 up counts as part of a word, as in PostgreSQL identifiers.
bool IdentifierChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c.unicode() >= 0x80; }

// Reads PostgreSQL's text as its lexer does, to find what lies outside strings, quoted names,
// dollar-quoted bodies and comments. `visit(at)` is called for each such character; the
// others are skipped.
template <typename Visit>
void ScanSql(const QString& sql, Visit visit) {
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
        const bool wordStart = i == 0 || !IdentifierChar(sql.at(i - 1));
        // A line comment runs up to the newline, which is then visited.
        if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            while (i < n && sql.at(i) != QLatin1Char('\n')) ++i;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            int depth = 1;  // PostgreSQL's block comments nest
            i += 2;
            while (i < n && depth > 0) {
                if (sql.mid(i, 2) == QLatin1String("/*")) {
                    ++depth;
                    i += 2;
                } else if (sql.mid(i, 2) == QLatin1String("*/")) {
                    --depth;
                    i += 2;
                } else {
                    ++i;
                }
            }
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // E'...' takes backslash escapes; elsewhere a doubled quote is the quote itself.
            const bool escapes = c == QLatin1Char('\'') && i > 0 &&
                                 sql.at(i - 1).toLower() == QLatin1Char('e') &&
                                 (i == 1 || !IdentifierChar(sql.at(i - 2)));
            ++i;
            while (i < n) {
                if (escapes && sql.at(i) == QLatin1Char('\\')) {
                    // A backslash skips the next character, so \' does not end an E-string.
                    i += 2;
                } else if (sql.at(i) == c) {
                    if (i + 1 < n && sql.at(i + 1) == c) {
                        i += 2;
                    } else {
                        break;
                    }
                } else {
                    ++i;
                }
            }
            // Steps past the closing quote, or beyond the end when the quote is never closed.
            ++i;
        } else if (c == QLatin1Char('$') && wordStart) {
            // The tag is $$ or $name$; a $ that matches neither, such as the parameter $1, is
            // visited as ordinary text.
            static const QRegularExpression tag(
                QStringLiteral("\\$([A-Za-z_\\x{80}-\\x{ffff}][\\w\\x{80}-\\x{ffff}]*)?\\$"));
            const QRegularExpressionMatch m = tag.match(sql, i, QRegularExpression::NormalMatch,
                                                        QRegularExpression::AnchorAtOffsetMatchOption);
            if (!m.hasMatch()) {
                visit(i++);
                continue;
            }
            // The body runs to the next occurrence of the same tag; an unterminated body swallows
            // the rest of the text.
            const qsizetype end = sql.indexOf(m.captured(0), i + m.capturedLength());
            i = end < 0 ? n : end + m.capturedLength();
        } else {
            visit(i++);
        }
    }
}

// The text holds one statement: nothing but blanks and comments after a ";" at the top level.
bool OneStatement(const QString& sql) {
    // Any visible non-blank after a top-level ";" marks a second statement, so "SELECT 1; -- note"
    // is one statement but "SELECT 1; SELECT 2" is not.
    bool ended = false, more = false;
    ScanSql(sql, [&](qsizetype at) {
        if (ended && !sql.at(at).isSpace()) more = true;
        if (sql.at(at) == QLatin1Char(';')) ended = true;
    });
    return !more;
}

// The first word of the statement, past comments and opening parentheses, in upper case.
QString FirstWord(const QString& sql) {
    // Blanks and opening parentheses before the word are passed over, identifier characters are
    // collected upper-cased, and the first other character ends it: "(select*" gives "SELECT".
    QString word;
    bool done = false;
    ScanSql(sql, [&](qsizetype at) {
        if (done) return;
        const QChar c = sql.at(at);
        if (IdentifierChar(c)) {
            word += c.toUpper();
        } else if (!word.isEmpty() || !(c.isSpace() || c == QLatin1Char('('))) {
            done = true;
        }
    });
    return word;
}

// The names a template writes, to give back their spelling to the column names the server
// folds to lower case: the SQL's words and the body's and footer's tags.
QStringList WrittenNames(const ReportTemplate& tmpl, const QString& sql) {
    // Takes the tag names of the body and footer, without sigils, blanks or comment tags, then
    // each SQL word outside strings and comments that does not start with a digit; the appended
    // blank makes sure the last word is flushed.
    QStringList names;
    static const QRegularExpression tagName(
        QStringLiteral("\\{\\{\\s*[#^/]?\\s*([^{}\\s#^/!][^{}]*?)\\s*\\}\\}"));
    for (const QString* text : {&tmpl.body, &tmpl.footer})
        for (const QRegularExpressionMatch& m : tagName.globalMatch(*text)) names.append(m.captured(1));
    QString word;
    ScanSql(sql + QLatin1Char(' '), [&](qsizetype at) {
        const QChar c = at < sql.size() ? sql.at(at) : QChar(u' ');
        if (IdentifierChar(c)) {
            word += c;
            return;
        }
        if (!word.isEmpty() && !word.at(0).isDigit()) names.append(word);
        word.clear();
    });
    return names;
}

// A name as the template writes it: the server gives back unquoted names in lower case.
QString TemplateSpelling(const QString& name, const QStringList& written) {
    // A name holding an upper-case letter came back quoted and is kept; otherwise the first
    // written name equal to it ignoring case wins, e.g. "nompatient" becomes "NomPatient" when the
    // SQL or a tag writes it so.
    if (name != name.toLower()) return name;  // quoted in the SQL: already as written
    for (const QString& candidate : written)
        if (candidate.compare(name, Qt::CaseInsensitive) == 0) return candidate;
    return name;
}

// The server's message without its "ERROR:" prefix and the context lines, and the template
// line its "LINE n:" points to (`firstLine` is the line of the text where the dataset's SQL
// starts).
QString ServerMessage(const QSqlError& error, const DataSection& data, int firstLine, int* line) {
    QString text = error.databaseText();
    if (text.isEmpty()) text = error.text();
    static const QRegularExpression lineTag(QStringLiteral("^LINE (\\d+):"),
                                            QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = lineTag.match(text);
    *line = data.sqlLine;
    if (m.hasMatch()) {
        const int at = m.captured(1).toInt() - firstLine;
        if (at >= 0 && at <= data.sql.count(QLatin1Char('\n'))) *line = data.sqlLine + at;
    }
    QString first = text.section(QLatin1Char('\n'), 0, 0).trimmed();
    static const QRegularExpression prefix(QStringLiteral("^(ERROR|ERREUR|FATAL)\\s*:\\s*"));
    first.remove(prefix);
    return first;
}

// A value as the file path gives it: integers, doubles, texts, bytes, or null.
QVariant FileLikeValue(const QSqlQuery& query, int column) {
    // Converts the driver's types to those a SQLite file gives, so bodies render alike: integer
    // kinds and bool to 64-bit integers, floats to doubles, dates to ISO text, date-times to
    // "yyyy-MM-dd HH:mm:ss", anything else to its text.
    if (query.isNull(column)) return QVariant();
    const QVariant value = query.value(column);
    switch (value.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
            return value.toLongLong();
        case QMetaType::ULongLong:
        case QMetaType::ULong:
            return static_cast<qint64>(value.toULongLong());
        case QMetaType::Double:
        case QMetaType::Float:
            return value.toDouble();
        case QMetaType::QByteArray:
            return value;
        case QMetaType::QDate:
            return value.toDate().toString(Qt::ISODate);
        case QMetaType::QDateTime:
            return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        default:
            return value.toString();
    }
}

}  // namespace

std::unique_ptr<ReportDatabase> ReportDatabase::Open(const QString& path, const ConnectionSetup& setup,
                                                     ReportError* error) {
    // Checked first so that a missing file is reported by its path.
    if (!QFileInfo(path).isFile()) {
        *error = ReportError{{}, 0, QStringLiteral("base de données introuvable : %1").arg(path)};
        return nullptr;
    }
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &handle, SQLITE_OPEN_READONLY, nullptr);
    // Owned at once so the handle is closed on every return, including a failed open, which can
    // still give a handle.
    std::unique_ptr<ReportDatabase> db(new ReportDatabase(handle));
    if (rc != SQLITE_OK) {
        *error = ReportError{
            {}, 0, QStringLiteral("base de données %1 illisible : %2").arg(path, SqliteMessage(handle))};
        return nullptr;
    }
    // Waits up to 5 seconds for a lock held by another connection before a read fails as busy.
    sqlite3_busy_timeout(handle, 5000);
    // The caller's setup runs before the authorizer is installed, so it may run statements other
    // than reads; a false result fails the open.
    if (setup && !setup(handle)) {
        *error = ReportError{
            {}, 0, QStringLiteral("préparation de la connexion impossible : %1").arg(SqliteMessage(handle))};
        return nullptr;
    }
    sqlite3_set_authorizer(handle, ReadOnlyAuthorizer, nullptr);
    return db;
}

std::unique_ptr<ReportDatabase> ReportDatabase::OpenServer(const ReportServer& server, ReportError* error) {
    // Schema, role and desk are inlined into SET statements, so each non-empty one must be 1 to 63
    // letters, digits, underscores or hyphens.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]{1,63}$"));
    const std::pair<const QString*, const char*> names[] = {
        {&server.schema, "schéma"}, {&server.readerRole, "rôle de lecture"}, {&server.desk, "poste"}};
    for (const auto& [value, what] : names)
        if (!value->isEmpty() && !plain.match(*value).hasMatch()) {
            *error = ReportError{{},
                                 0,
                                 QStringLiteral("nom de %1 refusé : %2 (lettres, chiffres, _ et - seulement)")
                                     .arg(QString::fromUtf8(what), *value)};
            return nullptr;
        }
    // The block limits the local QSqlDatabase handle so none outlives it; a missing driver removes
    // the connection at once, otherwise the destructor of result removes it.
    const QString name = QStringLiteral("orvane-report-%1").arg(serverConnections.fetchAndAddRelaxed(1));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        if (!db.isValid()) {
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            *error = ReportError{{}, 0, QStringLiteral("le pilote PostgreSQL de Qt est absent")};
            return nullptr;
        }
        db.setHostName(server.host);
        db.setPort(server.port);
        db.setDatabaseName(server.database);
        db.setUserName(server.user);
        db.setConnectOptions(server.options);
    }
    // From here the destructor removes the connection.
    std::unique_ptr<ReportDatabase> result(new ReportDatabase(name));
    // Fetched without opening, so a failed open is reported here with the driver's message.
    QSqlDatabase db = QSqlDatabase::database(name, false);
    const QString where = QStringLiteral("%1:%2/%3").arg(server.host).arg(server.port).arg(server.database);
    if (!db.open()) {
        *error = ReportError{
            {}, 0, QStringLiteral("serveur %1 injoignable : %2").arg(where, db.lastError().text())};
        return nullptr;
    }
    // The names are checked above; quoted, they are taken exactly as written.
    QStringList setup;
    if (!server.schema.isEmpty())
        setup << QStringLiteral("SET search_path TO \"%1\", public").arg(server.schema);
    if (!server.desk.isEmpty()) setup << QStringLiteral("SET orvane.poste = '%1'").arg(server.desk);
    setup << QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
    if (!server.readerRole.isEmpty()) setup << QStringLiteral("SET LOCAL ROLE \"%1\"").arg(server.readerRole);
    // The first failing statement stops the open; result then closes and removes the connection.
    for (const QString& statement : setup) {
        QSqlQuery query(db);
        if (!query.exec(statement)) {
            *error = ReportError{{},
                                 0,
                                 QStringLiteral("préparation de la connexion au serveur %1 impossible : %2")
                                     .arg(where, query.lastError().text())};
            return nullptr;
        }
    }
    return result;
}

ReportDatabase::~ReportDatabase() {
    // A file database has no connection name and only closes its handle; a server one rolls back,
    // closes, and removes the Qt connection once its local handle is out of scope.
    if (connection_.isEmpty()) {
        sqlite3_close(db_);
        return;
    }
    {
        QSqlDatabase db = QSqlDatabase::database(connection_, false);
        if (db.isOpen()) {
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection_);
}

bool ReportDatabase::Query(const ReportTemplate& tmpl, const DataSection& data,
                           const QList<FormulaCondition>& conditions, const QList<SortField>& sort,
                           Dataset* out, ReportError* error) {
    if (!connection_.isEmpty()) return QueryServer(tmpl, data, conditions, sort, out, error);
    auto fail = [&](int line, const QString& message) {
        *error = ReportError{tmpl.file, line,
                             QStringLiteral("jeu de données « %1 » : %2").arg(data.name, message)};
        return false;
    };
    const QByteArray sql = data.sql.toUtf8();
    Statement raw;
    const char* tail = nullptr;
    const QString readOnly = QStringLiteral("seule une lecture (SELECT) est admise");
    // A statement the authorizer denies fails here and is reported with the read-only message
    // rather than SQLite's own.
    if (sqlite3_prepare_v2(db_, sql.constData(), static_cast<int>(sql.size()), &raw.stmt, &tail) != SQLITE_OK)
        return fail(ErrorLine(db_, data, sql, 0), Refused(db_) ? readOnly : SqliteMessage(db_));
    // A text of only blanks or comments prepares to a null statement.
    if (!raw.stmt) return fail(data.sqlLine, QStringLiteral("requête vide"));
    // One statement only: anything after it (other than blanks and comments) is refused.
    {
        Statement next;
        const char* rest = tail;
        // The rest after the first statement is prepared too: an error or a second statement is
        // refused, while blanks or comments give a null statement and pass.
        if (sqlite3_prepare_v2(db_, rest, static_cast<int>(sql.constData() + sql.size() - rest), &next.stmt,
                               nullptr) != SQLITE_OK ||
            next.stmt)
            return fail(ErrorLine(db_, data, sql, 0),
                        QStringLiteral("une seule instruction SELECT est admise"));
    }
    if (!sqlite3_stmt_readonly(raw.stmt)) return fail(data.sqlLine, readOnly);

    const int columnCount = sqlite3_column_count(raw.stmt);
    out->name = data.name;
    out->columns.clear();
    out->rows.clear();
    QStringList origins;
    // Names and source tables come from the unwrapped statement; an expression has no table,
    // leaving its origin empty, which matches any table in WrapForFormula.
    for (int c = 0; c < columnCount; ++c) {
        out->columns.append(QString::fromUtf8(sqlite3_column_name(raw.stmt, c)));
        const char* table = sqlite3_column_table_name(raw.stmt, c);
        origins.append(table ? QString::fromUtf8(table) : QString());
    }

    Statement wrapped;
    sqlite3_stmt* stmt = raw.stmt;
    if (!conditions.isEmpty() || !sort.isEmpty()) {
        QString text;
        QString problem;
        if (!WrapForFormula(data.sql, out->columns, origins, conditions, sort, &text, &problem))
            return fail(0, problem);
        const QByteArray wrappedSql = text.toUtf8();
        // sqlStart is the byte after the wrapper's first newline, where data.sql begins, so
        // ErrorLine counts lines from the template's SQL.
        const int sqlStart = static_cast<int>(wrappedSql.indexOf('\n')) + 1;
        if (sqlite3_prepare_v2(db_, wrappedSql.constData(), static_cast<int>(wrappedSql.size()),
                               &wrapped.stmt, nullptr) != SQLITE_OK)
            return fail(ErrorLine(db_, data, wrappedSql, sqlStart), SqliteMessage(db_));
        for (int i = 0; i < conditions.size(); ++i) {
            const QVariant& value = conditions.at(i).value;
            // Integers and doubles bind as numbers and every other value as UTF-8 text that SQLite
            // copies, since bytes is freed at the end of each iteration.
            if (value.typeId() == QMetaType::LongLong) {
                sqlite3_bind_int64(wrapped.stmt, i + 1, value.toLongLong());
            } else if (value.typeId() == QMetaType::Double) {
                sqlite3_bind_double(wrapped.stmt, i + 1, value.toDouble());
            } else {
                const QByteArray bytes = value.toString().toUtf8();
                sqlite3_bind_text(wrapped.stmt, i + 1, bytes.constData(), static_cast<int>(bytes.size()),
                                  SQLITE_TRANSIENT);
            }
        }
        stmt = wrapped.stmt;
    }

    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        QVariantList row;
        row.reserve(columnCount);
        for (int c = 0; c < columnCount; ++c) {
            // Each cell keeps the storage type of its own row, so one column may mix types across
            // rows; a null becomes an invalid QVariant.
            switch (sqlite3_column_type(stmt, c)) {
                case SQLITE_INTEGER:
                    row.append(static_cast<qint64>(sqlite3_column_int64(stmt, c)));
                    break;
                case SQLITE_FLOAT:
                    row.append(sqlite3_column_double(stmt, c));
                    break;
                case SQLITE_TEXT:
                    row.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                                                 sqlite3_column_bytes(stmt, c)));
                    break;
                case SQLITE_BLOB:
                    row.append(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, c)),
                                          sqlite3_column_bytes(stmt, c)));
                    break;
                default:
                    row.append(QVariant());
            }
        }
        out->rows.append(row);
    }
    // Any end other than SQLITE_DONE fails the whole dataset; rows already read stay in out.
    if (rc != SQLITE_DONE) return fail(data.sqlLine, SqliteMessage(db_));
    return true;
}

bool ReportDatabase::QueryServer(const ReportTemplate& tmpl, const DataSection& data,
                                 const QList<FormulaCondition>& conditions, const QList<SortField>& sort,
                                 Dataset* out, ReportError* error) {
    auto fail = [&](int line, const QString& message) {
        *error = ReportError{tmpl.file, line,
                             QStringLiteral("jeu de données « %1 » : %2").arg(data.name, message)};
        return false;
    };
    const QString readOnly = QStringLiteral("seule une lecture (SELECT) est admise");
    // Nothing reaches the server before these checks: several statements in one text would
    // run one after the other, and one of them could end the read-only transaction.
    if (FirstWord(data.sql).isEmpty()) return fail(data.sqlLine, QStringLiteral("requête vide"));
    if (!OneStatement(data.sql))
        return fail(data.sqlLine, QStringLiteral("une seule instruction SELECT est admise"));
    static const QStringList reading{QStringLiteral("SELECT"), QStringLiteral("WITH"),
                                     QStringLiteral("VALUES"), QStringLiteral("TABLE")};
    // "(SELECT ...)" passes as SELECT, while "INSERT ..." or "SET ..." is refused before being
    // sent.
    if (!reading.contains(FirstWord(data.sql))) return fail(data.sqlLine, readOnly);

    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    // A write hidden in a WITH, or a function that writes, is refused by the transaction.
    auto serverFail = [&](const QSqlError& sqlError, int firstLine) {
        int line = data.sqlLine;
        const QString message = ServerMessage(sqlError, data, firstLine, &line);
        // SQLSTATE 25006, the server's refusal to write in a read-only transaction, is reported
        // with the read-only message at the statement's first line.
        if (sqlError.nativeErrorCode() == QLatin1String("25006")) return fail(data.sqlLine, readOnly);
        return fail(line, message);
    };
    // The whole result is read at once (not forward only), so that the driver may ask the
    // server for the columns' tables while the rows are still there.
    auto run = [&](QSqlQuery& query, const QString& text, const QVariantList& values, int firstLine) {
        query.setForwardOnly(false);
        if (!query.prepare(text)) return serverFail(query.lastError(), firstLine);
        for (const QVariant& value : values) query.addBindValue(value);
        if (!query.exec()) return serverFail(query.lastError(), firstLine);
        return true;
    };

    QSqlQuery raw(db);
    // The plain SQL runs first, its LINE numbers counted from 1, to learn the column names and
    // source tables even when a wrapped query follows.
    if (!run(raw, data.sql, {}, 1)) return false;
    const QSqlRecord record = raw.record();
    const int columnCount = record.count();
    const QStringList written = WrittenNames(tmpl, data.sql);
    out->name = data.name;
    out->columns.clear();
    out->rows.clear();
    QStringList origins;
    for (int c = 0; c < columnCount; ++c) {
        // Unquoted names come back folded to lower case, so the template's spelling is restored to
        // keep tags and formula fields matching.
        out->columns.append(TemplateSpelling(record.fieldName(c), written));
        origins.append(record.field(c).tableName());
    }

    QSqlQuery wrapped(db);
    QSqlQuery* query = &raw;
    if (!conditions.isEmpty() || !sort.isEmpty()) {
        // As on a file: the columns are renamed c0..cN by position and the values are bound.
        QString text;
        QString problem;
        if (!WrapForFormula(data.sql, out->columns, origins, conditions, sort, &text, &problem))
            return fail(0, problem);
        QVariantList values;
        for (const FormulaCondition& condition : conditions) values.append(condition.value);
        // The first result is released before the wrapped query runs on the same connection.
        raw.finish();
        if (!run(wrapped, text, values, 2)) return false;
        query = &wrapped;
    }

    while (query->next()) {
        QVariantList row;
        row.reserve(columnCount);
        // Cells go through FileLikeValue so the server and file paths give the body the same
        // types.
        for (int c = 0; c < columnCount; ++c) row.append(FileLikeValue(*query, c));
        out->rows.append(row);
    }
    // A driver error while fetching fails the dataset with Qt's text, at the statement's first
    // line.
    if (query->lastError().isValid()) return fail(data.sqlLine, query->lastError().text());
    return true;
}

}  // namespace orvane
