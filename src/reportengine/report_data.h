#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "reportengine/report_body.h"
#include "reportengine/report_error.h"
#include "reportengine/report_template.h"
#include "reportengine/selection_formula.h"

struct sqlite3;

namespace orvane {

// Called on each connection the engine opens, before any query: the place to register the
// collations the database's columns declare.
using ConnectionSetup = std::function<bool(sqlite3*)>;

// A read-only connection of the engine's own on a database file. Queries may only read:
// the file is opened read-only and an authorizer refuses anything but reading.
class ReportDatabase {
public:
    static std::unique_ptr<ReportDatabase> Open(const QString& path, const ConnectionSetup& setup,
                                                ReportError* error);
    ~ReportDatabase();
    ReportDatabase(const ReportDatabase&) = delete;
    ReportDatabase& operator=(const ReportDatabase&) = delete;

    // Runs the dataset's SELECT. For the main dataset, `conditions` and `sort` (possibly empty)
    // narrow and order the rows; their fields must be columns of the SELECT.
    bool Query(const ReportTemplate& tmpl, const DataSection& data, const QList<FormulaCondition>& conditions,
               const QList<SortField>& sort, Dataset* out, ReportError* error);

private:
    explicit ReportDatabase(sqlite3* handle) : db_(handle) {}
    sqlite3* db_;
};

}  // namespace orvane
