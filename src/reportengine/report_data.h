#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "reportengine/report_body.h"
#include "reportengine/report_error.h"
#include "reportengine/report_request.h"
#include "reportengine/report_template.h"
#include "reportengine/selection_formula.h"

struct sqlite3;

namespace orvane {

// Called on each connection the engine opens, before any query: the place to register the
// collations the database's columns declare.
using ConnectionSetup = std::function<bool(sqlite3*)>;

// A read-only connection of the engine's own on a database file or a PostgreSQL server.
// Queries may only read: the file is opened read-only and an authorizer refuses anything but
// reading; on a server every query runs in one read-only transaction, rolled back at the end.
class ReportDatabase {
public:
    static std::unique_ptr<ReportDatabase> Open(const QString& path, const ConnectionSetup& setup,
                                                ReportError* error);
    // A connection of its own to the server, inside a REPEATABLE READ READ ONLY transaction
    // opened here: every dataset of one print reads the same snapshot. The schema, the
    // reader role and the desk must be plain names (letters, digits, "_", "-").
    static std::unique_ptr<ReportDatabase> OpenServer(const ReportServer& server, ReportError* error);
    ~ReportDatabase();
    ReportDatabase(const ReportDatabase&) = delete;
    ReportDatabase& operator=(const ReportDatabase&) = delete;

    // Runs the dataset's SELECT. For the main dataset, `conditions` and `sort` (possibly empty)
    // narrow and order the rows; their fields must be columns of the SELECT.
    bool Query(const ReportTemplate& tmpl, const DataSection& data, const QList<FormulaCondition>& conditions,
               const QList<SortField>& sort, Dataset* out, ReportError* error);

private:
    explicit ReportDatabase(sqlite3* handle) : db_(handle) {}
    explicit ReportDatabase(QString connection) : db_(nullptr), connection_(std::move(connection)) {}
    bool QueryServer(const ReportTemplate& tmpl, const DataSection& data,
                     const QList<FormulaCondition>& conditions, const QList<SortField>& sort, Dataset* out,
                     ReportError* error);
    sqlite3* db_;
    QString connection_;  // the Qt connection's name on a server, empty on a file
};

}  // namespace orvane
