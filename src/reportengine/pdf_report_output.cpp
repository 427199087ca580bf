/*
 * Renders each printed request to its own PDF in the folder, numbered by the count of requests
 * kept so far; a failed render still uses up its number, so Files() may skip one.
 */
#include "reportengine/pdf_report_output.h"

#include <QDir>

#include "reportengine/report_renderer.h"

namespace orvane {

bool PdfReportOutput::Print(const ReportRequest& request, ReportError* error) {
    requests_.append(request);
    const QString path = QDir(folder_).filePath(QStringLiteral("report-%1.pdf").arg(requests_.size()));
    if (!RenderReportToPdf(request, path, setup_, error)) return false;
    files_.append(path);
    return true;
}

}  // namespace orvane
