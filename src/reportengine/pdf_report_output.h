#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "reportengine/report_data.h"
#include "reportengine/report_request.h"

namespace orvane {

// Writes each printed report to a PDF file in a folder ("report-1.pdf", "report-2.pdf", ...)
// in place of the preview window, and keeps the requests: for the tools and the tests.
class PdfReportOutput : public ReportOutput {
public:
    PdfReportOutput(QString folder, ConnectionSetup setup)
        : folder_(std::move(folder)), setup_(std::move(setup)) {}

    bool Print(const ReportRequest& request, ReportError* error) override;

    const QList<ReportRequest>& Requests() const { return requests_; }
    // The PDF files written, in order.
    const QStringList& Files() const { return files_; }

private:
    QString folder_;
    ConnectionSetup setup_;
    QList<ReportRequest> requests_;
    QStringList files_;
};

}  // namespace orvane
