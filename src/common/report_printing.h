#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "common/document_header.h"
#include "common/messages.h"
#include "reportengine/report_request.h"
#include "store/database.h"

namespace orvane {

// What every print needs from the program: the application folder that holds the templates,
// the database the working tables are written to and the template reads, the practice
// identity for the header, and where messages and reports go.
struct PrintContext {
    QString appDir;
    Database* db = nullptr;
    IdentityTexts identity;
    Messages* messages = nullptr;
    ReportOutput* output = nullptr;
};

// One print through a template.
struct PrintJob {
    QString templateName;  // file name in the application folder, "Ordonnce.RPT"
    // Shown when the template file is missing. Empty: the usual "Fichier '" + name + "' absent".
    QString absentMessage;
    // The icon and title of that message.
    Messages::Icon absentIcon = Messages::Icon::Error;
    QString absentTitle = kTitleOrvane;
    // Writes the working tables and the header the template reads. Runs inside one
    // transaction, committed before the engine reads the file.
    std::function<void(Database&)> fill;
    QString selectionFormula;
    QStringList sortFields;
};

// The printing sequence: checks that the template exists (else the absent message and
// nothing is written), fills the working tables and the header, then starts the engine on
// the database file with a preview. A database failure is shown as "Erreur N° ..." and the
// engine's refusal (bad template, formula or data) with its own message. Returns true when
// the report was shown.
bool PrintThroughTemplate(const PrintContext& context, const PrintJob& job);

// "Fichier '" + name + "' absent".
QString TemplateAbsentMessage(const QString& templateName);

}  // namespace orvane
