#include "common/report_printing.h"

#include <QDir>

#include "common/file_helpers.h"
#include "common/guarded_action.h"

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
    if (job.fill) {
        const bool filled = GuardedAction(*context.messages, [&] {
            Transaction transaction(*context.db);
            job.fill(*context.db);
            transaction.Commit();
        });
        if (!filled) return false;
    }
    ReportRequest request;
    request.databasePath = context.db->Path();
    request.templatePath = templatePath;
    request.destination = 0;
    request.selectionFormula = job.selectionFormula;
    request.sortFields = job.sortFields;
    ReportError error;
    if (!context.output->Print(request, &error)) {
        context.messages->Inform(QStringLiteral("Impression impossible.\n%1").arg(error.Text()),
                                 Messages::Icon::Error, kTitleOrvane);
        return false;
    }
    return true;
}

}  // namespace orvane
