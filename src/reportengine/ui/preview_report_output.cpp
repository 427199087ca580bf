/*
 * Renders the request with the stored connection setup under a wait cursor. On success the result
 * goes to a modal preview dialog; on failure the function returns false with RenderReport's error
 * and shows nothing.
 */
#include "reportengine/ui/preview_report_output.h"

#include <QApplication>
#include <QGuiApplication>

#include "reportengine/report_renderer.h"
#include "reportengine/ui/report_preview_dialog.h"

namespace orvane {

bool PreviewReportOutput::Print(const ReportRequest& request, ReportError* error) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    std::unique_ptr<RenderedReport> report = RenderReport(request, setup_, error);
    QGuiApplication::restoreOverrideCursor();
    if (!report) return false;
    QWidget* parent = parent_ ? parent_ : QApplication::activeWindow();
    ReportPreviewDialog dialog(std::move(report), parent);
    dialog.exec();
    return true;
}

}  // namespace orvane
