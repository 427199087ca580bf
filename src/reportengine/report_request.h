#pragma once

#include <QString>
#include <QStringList>

#include "reportengine/report_error.h"

namespace orvane {

// What a printing screen asks of the engine, as the settings of a print control.
struct ReportRequest {
    QString databasePath;      // the database the template reads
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
