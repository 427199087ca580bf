/*
 * Runs one print through a report template. It checks the template file, takes the print turn,
 * fills the working tables in a committed transaction, and then hands a request to the report
 * engine. Each step shows its own message and stops the print on failure, so the engine only
 * starts after the template is found and the fill has committed.
 */
#include "common/report_printing.h"

#include <QDir>
#include <optional>

#include "common/file_helpers.h"
#include "common/guarded_action.h"
#include "store/server_setup.h"

namespace orvane {

QString TemplateAbsentMessage(const QString& templateName) {
    return QStringLiteral("Fichier '") + templateName + QStringLiteral("' absent");
}

bool PrintThroughTemplate(const PrintContext& context, const PrintJob& job) {
    const QString templatePath = QDir(context.appDir).filePath(job.templateName);
    if (!FileExists(templatePath, kEntryFile)) {
        context.messages->Inform(
            job.absentMessage.isEmpty() ? TemplateAbsentMessage(job.templateName) : job.absentMessage,
            job.absentIcon, job.absentTitle);
        return false;
    }
    // Held until the engine has read what the fill wrote (see PrintTurn).
    std::optional<PrintTurn> turn;
    // The turn is taken inside GuardedAction, so a database failure shows its message. The
    // optional keeps the turn alive until this function returns, after the engine's Print call.
    if (!GuardedAction(*context.messages, [&] { turn.emplace(*context.db); })) return false;
    if (job.fill) {
        const bool filled = GuardedAction(*context.messages, [&] {
            // Commit is reached only when the fill returns without throwing.
            Transaction transaction(*context.db);
            job.fill(*context.db);
            transaction.Commit();
        });
        if (!filled) return false;
    }
    ReportRequest request;
    request.databasePath = context.db->Path();
    // For a local database the request carries only the file path. A server connection also needs
    // the host, credentials, schema and reader role.
    if (context.db->OnServer()) {
        // The engine reads on a connection of its own, in one read-only snapshot, with the
        // role that may only read.
        const ServerSettings& server = context.db->Server();
        request.server.host = server.host;
        request.server.port = server.port;
        request.server.database = server.database;
        request.server.user = server.user;
        request.server.options = server.ConnectOptions();
        request.server.schema = context.db->Schema();
        request.server.readerRole = QString::fromLatin1(kReaderRole);
    }
    request.templatePath = templatePath;
    request.destination = 0;
    request.selectionFormula = job.selectionFormula;
    request.sortFields = job.sortFields;
    ReportError error;
    // The engine's own error text follows the fixed first line of the message.
    if (!context.output->Print(request, &error)) {
        context.messages->Inform(QStringLiteral("Impression impossible.\n%1").arg(error.Text()),
                                 Messages::Icon::Error, kTitleOrvane);
        return false;
    }
    return true;
}

}  // namespace orvane
