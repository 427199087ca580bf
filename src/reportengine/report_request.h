#pragma once

#include <QString>
#include <QStringList>

#include "reportengine/report_error.h"

namespace orvane {

// A PostgreSQL server the template reads from, in place of a database file.
struct ReportServer {
    QString host;  // a name, an address, or the folder of the server's socket
    int port = 5432;
    QString database;
    QString user;
    QString options;     // Qt's QPSQL connect options, "k=v;k=v"
    QString schema;      // first schema of the search path, then public
    QString readerRole;  // role taken with SET LOCAL ROLE for the reads; empty: none
    QString desk;        // value given to the setting orvane.poste on the connection; empty: not set
    bool IsSet() const { return !host.isEmpty(); }
};

// What a printing screen asks of the engine, as the settings of a print control.
struct ReportRequest {
    QString databasePath;      // the database file the template reads (when `server` is not set)
    ReportServer server;       // set: the template reads from this server instead
    QString templatePath;      // the template file
    int destination = 0;       // 0: a preview window, from which the user prints
    QString selectionFormula;  // narrows the main dataset; empty keeps every row
    QStringList sortFields;    // by index 0, 1, ...: "+ {Table.Field}" or "- {Table.Field}"
};

// Where printed reports go: a preview window in the program, PDF files in the tools and tests.
class ReportOutput {
public:
    virtual ~ReportOutput() = default;
    // Renders and shows the report. Returns false with *error when the template, the formula
    // or the database does not allow it.
    virtual bool Print(const ReportRequest& request, ReportError* error) = 0;
};

}  // namespace orvane
