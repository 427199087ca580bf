#pragma once

#include <QDialog>
#include <QPrinter>
#include <memory>

#include "reportengine/report_renderer.h"

class QLabel;
class QPrintPreviewWidget;

namespace orvane {

// The preview window of a report: pages as they will print, zoom, page moves, print on
// paper and save as PDF.
class ReportPreviewDialog : public QDialog {
    Q_OBJECT

public:
    ReportPreviewDialog(std::unique_ptr<RenderedReport> report, QWidget* parent = nullptr);
    ~ReportPreviewDialog() override;

    QPrintPreviewWidget* Preview() const { return preview_; }

    // Prints on paper through the printer dialog; false when the user cancels or the print
    // fails (the failure is shown).
    bool PrintOnPaper();
    // Paints pages `from` to `to` (0: the last) on a printer; false with *error when the
    // printer refused to start, to take a page or to finish.
    bool PrintPages(QPagedPaintDevice& device, int from, int to, QString* error) const;
    // Asks for a file name and writes the PDF; false when cancelled or not written.
    bool SaveAsPdf();

private:
    void UpdatePageLabel();

    std::unique_ptr<RenderedReport> report_;
    QPrinter printer_;
    QPrintPreviewWidget* preview_ = nullptr;
    QLabel* pageLabel_ = nullptr;
};

}  // namespace orvane
