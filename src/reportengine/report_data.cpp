#include "reportengine/report_data.h"

#include <sqlite3.h>

#include <QFileInfo>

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
    const int offset = sqlite3_error_offset(db) - sqlStart;
    if (offset < 0 || offset > sql.size() - sqlStart) return data.sqlLine;
    return data.sqlLine + static_cast<int>(sql.mid(sqlStart, offset).count('\n'));
}

QString Quoted(const QString& identifier) {
    QString quoted = identifier;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

}  // namespace

std::unique_ptr<ReportDatabase> ReportDatabase::Open(const QString& path, const ConnectionSetup& setup,
                                                     ReportError* error) {
    if (!QFileInfo(path).isFile()) {
        *error = ReportError{{}, 0, QStringLiteral("base de données introuvable : %1").arg(path)};
        return nullptr;
    }
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &handle, SQLITE_OPEN_READONLY, nullptr);
    std::unique_ptr<ReportDatabase> db(new ReportDatabase(handle));
    if (rc != SQLITE_OK) {
        *error = ReportError{
            {}, 0, QStringLiteral("base de données %1 illisible : %2").arg(path, SqliteMessage(handle))};
        return nullptr;
    }
    sqlite3_busy_timeout(handle, 5000);
    if (setup && !setup(handle)) {
        *error = ReportError{
            {}, 0, QStringLiteral("préparation de la connexion impossible : %1").arg(SqliteMessage(handle))};
        return nullptr;
    }
    sqlite3_set_authorizer(handle, ReadOnlyAuthorizer, nullptr);
    return db;
}

ReportDatabase::~ReportDatabase() { sqlite3_close(db_); }

bool ReportDatabase::Query(const ReportTemplate& tmpl, const DataSection& data,
                           const QList<FormulaCondition>& conditions, const QList<SortField>& sort,
                           Dataset* out, ReportError* error) {
    auto fail = [&](int line, const QString& message) {
        *error = ReportError{tmpl.file, line,
                             QStringLiteral("jeu de données « %1 » : %2").arg(data.name, message)};
        return false;
    };
    const QByteArray sql = data.sql.toUtf8();
    Statement raw;
    const char* tail = nullptr;
    const QString readOnly = QStringLiteral("seule une lecture (SELECT) est admise");
    if (sqlite3_prepare_v2(db_, sql.constData(), static_cast<int>(sql.size()), &raw.stmt, &tail) != SQLITE_OK)
        return fail(ErrorLine(db_, data, sql, 0), Refused(db_) ? readOnly : SqliteMessage(db_));
    if (!raw.stmt) return fail(data.sqlLine, QStringLiteral("requête vide"));
    // One statement only: anything after it (other than blanks and comments) is refused.
    {
        Statement next;
        const char* rest = tail;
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
    for (int c = 0; c < columnCount; ++c) {
        out->columns.append(QString::fromUtf8(sqlite3_column_name(raw.stmt, c)));
        const char* table = sqlite3_column_table_name(raw.stmt, c);
        origins.append(table ? QString::fromUtf8(table) : QString());
    }

    Statement wrapped;
    sqlite3_stmt* stmt = raw.stmt;
    if (!conditions.isEmpty() || !sort.isEmpty()) {
        // The columns are renamed c0..cN by position, so that a condition names exactly one
        // column even when the SELECT repeats a name; values are bound, never pasted.
        auto columnOf = [&](const FieldRef& ref) {
            for (int c = 0; c < columnCount; ++c)
                if (out->columns.at(c).compare(ref.field, Qt::CaseInsensitive) == 0 &&
                    (origins.at(c).isEmpty() || origins.at(c).compare(ref.table, Qt::CaseInsensitive) == 0))
                    return c;
            return -1;
        };
        QStringList names;
        for (int c = 0; c < columnCount; ++c) names.append(QStringLiteral("c%1").arg(c));
        QString text = QStringLiteral("WITH report_rows(%1) AS (\n%2\n) SELECT * FROM report_rows")
                           .arg(names.join(QLatin1Char(',')), data.sql);
        QStringList where;
        for (const FormulaCondition& condition : conditions) {
            const int c = columnOf(condition.field);
            if (c < 0)
                return fail(
                    0, QStringLiteral("le champ {%1.%2} de la formule n'est pas une colonne de la requête")
                           .arg(condition.field.table, condition.field.field));
            where.append(QStringLiteral("%1 = ?").arg(Quoted(names.at(c))));
        }
        if (!where.isEmpty()) text += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
        QStringList order;
        for (const SortField& field : sort) {
            const int c = columnOf(field.field);
            if (c < 0)
                return fail(0, QStringLiteral("le champ de tri {%1.%2} n'est pas une colonne de la requête")
                                   .arg(field.field.table, field.field.field));
            order.append(Quoted(names.at(c)) +
                         (field.ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC")));
        }
        if (!order.isEmpty()) text += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
        const QByteArray wrappedSql = text.toUtf8();
        const int sqlStart = static_cast<int>(wrappedSql.indexOf('\n')) + 1;
        if (sqlite3_prepare_v2(db_, wrappedSql.constData(), static_cast<int>(wrappedSql.size()),
                               &wrapped.stmt, nullptr) != SQLITE_OK)
            return fail(ErrorLine(db_, data, wrappedSql, sqlStart), SqliteMessage(db_));
        for (int i = 0; i < conditions.size(); ++i) {
            const QVariant& value = conditions.at(i).value;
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
    if (rc != SQLITE_DONE) return fail(data.sqlLine, SqliteMessage(db_));
    return true;
}

}  // namespace orvane
