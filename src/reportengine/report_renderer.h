#pragma once

#include <QImage>
#include <QPageLayout>
#include <QString>
#include <memory>

#include "reportengine/report_data.h"
#include "reportengine/report_request.h"
#include "reportengine/report_template.h"

class QPagedPaintDevice;
class QPainter;
class QTextDocument;

namespace orvane {

// A report laid out in pages, ready to paint on a printer or a PDF file.
class RenderedReport {
public:
    ~RenderedReport();
    RenderedReport(const RenderedReport&) = delete;
    RenderedReport& operator=(const RenderedReport&) = delete;

    int PageCount() const;
    const PageSetup& Page() const { return page_; }
    // File name of the template, for window and document titles.
    QString Title() const { return title_; }
    // Paper and orientation, no printer margins: the template's margins are drawn by Paint.
    QPageLayout Layout() const;
    // The HTML the body produced, before layout.
    const QString& Html() const { return html_; }

    // Paints pages `from` to `to` (1-based, inclusive; 0 means the last) on a device whose
    // page layout is Layout(), starting a new device page between pages. False when the
    // device refused a new page (a printer that failed midway): the pages are then incomplete.
    bool Paint(QPainter& painter, QPagedPaintDevice& device, int from = 1, int to = 0) const;
    // Writes every page into a PDF file.
    bool WritePdf(const QString& path, QString* error) const;

private:
    friend std::unique_ptr<RenderedReport> RenderReport(const ReportRequest&, const ConnectionSetup&,
                                                        ReportError*);
    RenderedReport() = default;

    std::unique_ptr<QTextDocument> MakeDocument(const QString& html) const;

    PageSetup page_;
    QString folder_;
    QString title_;
    QString footer_;
    std::unique_ptr<ReportContext> context_;
    QString html_;
    QImage layoutDevice_;  // fixes the layout at 96 dots per inch, whatever the screen
    std::unique_ptr<QTextDocument> document_;
    double footerHeight_ = 0;
};

// Reads the template, queries its datasets (the request's formula and sort fields narrow and
// order the main one), fills the body and lays out the pages. Null with *error on any fault.
std::unique_ptr<RenderedReport> RenderReport(const ReportRequest& request, const ConnectionSetup& setup,
                                             ReportError* error);

// The same, written to a PDF file without any window.
bool RenderReportToPdf(const ReportRequest& request, const QString& pdfPath, const ConnectionSetup& setup,
                       ReportError* error);

}  // namespace orvane
