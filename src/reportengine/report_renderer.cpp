/*
 * Turns a report request into paged output and paints it. RenderReport parses the selection
 * formula and sort fields, opens the file or server database, reads every dataset, fills the body
 * HTML and lays it out in pages. It also measures the space the footer needs. The RenderedReport
 * it returns keeps the laid-out document, the page setup and a footer context. Paint draws any
 * page range on a printer or PDF, rendering the footer again for each page with its number. Each
 * document is measured on one shared 96 dpi image, so layout never depends on the screen.
 */
#include "reportengine/report_renderer.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>

namespace orvane {
namespace {

// The layout unit: pixels of 1/96 inch, as HTML lengths are written.
constexpr double kLayoutDpi = 96.0;

// For example, 25.4 mm gives 96 px and 210 mm about 793.7 px.
double MmToPx(double mm) { return mm * kLayoutDpi / 25.4; }

// A document that loads images only from the template's own folder (or below it), and
// nothing else: a template never reaches other files or the network.
class TemplateDocument : public QTextDocument {
public:
    // The canonical path is empty for a folder that does not exist, and then every image is
    // refused below.
    explicit TemplateDocument(QString folder) : folder_(QDir(std::move(folder)).canonicalPath()) {}

protected:
    QVariant loadResource(int type, const QUrl& name) override {
        // Only images are served; any other resource type gets an empty variant.
        if (type != QTextDocument::ImageResource) return {};
        QImage image;
        QString path;
        // A relative name without a scheme resolves against the template folder, and a file: URL
        // is taken as a local path. Any other URL leaves the path empty, so it is refused.
        if (name.isRelative() && name.scheme().isEmpty()) {
            path = QDir(folder_).filePath(name.path());
        } else if (name.isLocalFile()) {
            path = name.toLocalFile();
        }
        const QString canonical = QFileInfo(path).canonicalFilePath();
        // Canonical paths resolve ".." and symbolic links. The trailing "/" keeps a sibling such
        // as "/tpl2" from matching the folder "/tpl".
        if (!folder_.isEmpty() && !canonical.isEmpty() && canonical.startsWith(folder_ + QLatin1Char('/')))
            image.load(canonical);
        // A refused or unreadable image must still be an image: given nothing, the layout
        // would load the name itself from anywhere.
        if (image.isNull()) {
            image = QImage(1, 1, QImage::Format_ARGB32);
            image.fill(Qt::transparent);
        }
        return image;
    }

private:
    QString folder_;
};

}  // namespace

RenderedReport::~RenderedReport() = default;

std::unique_ptr<QTextDocument> RenderedReport::MakeDocument(const QString& html) const {
    auto document = std::make_unique<TemplateDocument>(folder_);
    // Laying out on the 96 dpi image keeps sizes in the same pixels that Paint scales to the
    // device.
    document->documentLayout()->setPaintDevice(const_cast<QImage*>(&layoutDevice_));
    document->setUseDesignMetrics(true);
    // No document margin, because Paint draws the template's margins by translating the painter.
    document->setDocumentMargin(0);
    QFont font(page_.fontFamily);
    font.setPointSizeF(page_.fontSizePt);
    document->setDefaultFont(font);
    document->setHtml(html);
    document->setTextWidth(
        MmToPx(page_.PageSizeMm().width() - page_.marginsMm.left() - page_.marginsMm.right()));
    return document;
}

int RenderedReport::PageCount() const { return document_->pageCount(); }

QPageLayout RenderedReport::Layout() const {
    // FuzzyMatch snaps a size close to a standard paper to that paper. Margins stay zero, since
    // Paint draws the template's own.
    return QPageLayout(QPageSize(page_.paperMm, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                       page_.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                       QPageLayout::Millimeter);
}

bool RenderedReport::Paint(QPainter& painter, QPagedPaintDevice& device, int from, int to) const {
    const int pages = PageCount();
    // A `to` of 0 or past the end means the last page; a `from` below 1 means the first. With 3
    // pages, (0, 0) paints pages 1 to 3. If `from` ends up past `to`, nothing is painted and the
    // result is true.
    if (to <= 0 || to > pages) to = pages;
    if (from < 1) from = 1;
    const QSizeF body = document_->pageSize();
    const double left = MmToPx(page_.marginsMm.left());
    const double top = MmToPx(page_.marginsMm.top());
    // For a 600 dpi PDF writer the scale is 600 / 96 = 6.25.
    const double scaleX = device.logicalDpiX() / kLayoutDpi;
    const double scaleY = device.logicalDpiY() / kLayoutDpi;
    for (int p = from; p <= to; ++p) {
        // The first page goes on the device's current page; a new page is only asked for between
        // pages.
        if (p != from && !device.newPage()) return false;
        painter.save();
        painter.scale(scaleX, scaleY);
        painter.translate(left, top);
        painter.save();
        // Page p is the slice of the long document starting at (p-1) × page height. With a height
        // of 900, page 3 is y 1800 to 2700, shifted up to the top.
        const QRectF clip(0, (p - 1) * body.height(), body.width(), body.height());
        painter.translate(0, -clip.top());
        painter.setClipRect(clip);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = clip;
        context.palette.setColor(QPalette::Text, Qt::black);
        document_->documentLayout()->draw(&painter, context);
        // Drops the clip and the shift, so the footer is placed relative to the page body.
        painter.restore();
        if (!footer_.isEmpty()) {
            QString html, message;
            // When the footer fails to render here, the page is printed without it.
            if (context_->Render(footer_, p, pages, &html, &message)) {
                const std::unique_ptr<QTextDocument> footer = MakeDocument(html);
                // Aligns the footer to the bottom of the reserved band. Body 900, band 40 and
                // footer 30 give a top of 910.
                const double footerTop = body.height() + footerHeight_ - footer->size().height();
                painter.save();
                painter.translate(0, footerTop);
                QAbstractTextDocumentLayout::PaintContext footerContext;
                footerContext.palette.setColor(QPalette::Text, Qt::black);
                footer->documentLayout()->draw(&painter, footerContext);
                painter.restore();
            }
        }
        painter.restore();
    }
    return true;
}

bool RenderedReport::WritePdf(const QString& path, QString* error) const {
    QPdfWriter writer(path);
    writer.setResolution(600);
    writer.setCreator(QStringLiteral("Orvane"));
    writer.setTitle(title_);
    writer.setPageLayout(Layout());
    QPainter painter;
    if (!painter.begin(&writer)) {
        *error = QStringLiteral("écriture impossible du fichier %1").arg(path);
        return false;
    }
    const bool painted = Paint(painter, writer);
    // end() is called first, so the painter is closed even when Paint failed.
    if (!painter.end() || !painted) {
        *error = QStringLiteral("écriture impossible du fichier %1").arg(path);
        return false;
    }
    return true;
}

std::unique_ptr<RenderedReport> RenderReport(const ReportRequest& request, const ConnectionSetup& setup,
                                             ReportError* error) {
    ReportTemplate tmpl;
    if (!LoadReportTemplate(request.templatePath, &tmpl, error)) return nullptr;

    QList<FormulaCondition> conditions;
    QString message;
    // Parsing comes before the database is opened, so a bad formula or sort field fails without a
    // connection.
    if (!ParseSelectionFormula(request.selectionFormula, &conditions, &message)) {
        *error = ReportError{request.templatePath, 0, message};
        return nullptr;
    }
    QList<SortField> sort;
    for (const QString& text : request.sortFields) {
        SortField field;
        if (!ParseSortField(text, &field, &message)) {
            *error = ReportError{request.templatePath, 0, message};
            return nullptr;
        }
        sort.append(field);
    }

    std::unique_ptr<ReportDatabase> db = request.server.IsSet()
                                             ? ReportDatabase::OpenServer(request.server, error)
                                             : ReportDatabase::Open(request.databasePath, setup, error);
    if (!db) {
        // Open and OpenServer have already filled the message; only the template's file is added.
        error->file = request.templatePath;
        return nullptr;
    }
    QList<Dataset> datasets;
    for (const DataSection& data : tmpl.datasets) {
        Dataset dataset;
        // Only the main dataset gets the formula's conditions and the sort fields.
        if (!db->Query(tmpl, data, data.main ? conditions : QList<FormulaCondition>(),
                       data.main ? sort : QList<SortField>(), &dataset, error))
            return nullptr;
        datasets.append(std::move(dataset));
    }
    // Releases the connection as soon as every dataset has been read.
    db.reset();

    // Created with new because the constructor is private to this friend function.
    std::unique_ptr<RenderedReport> report(new RenderedReport);
    if (!RenderReportBody(tmpl.body, datasets, &report->html_, &message)) {
        *error = ReportError{request.templatePath, tmpl.bodyLine, message};
        return nullptr;
    }
    report->page_ = tmpl.page;
    report->folder_ = tmpl.folder;
    report->title_ = QFileInfo(request.templatePath).fileName();
    report->footer_ = tmpl.footer;
    // Must be set before the first MakeDocument call. 96 / 0.0254 rounds to 3780 dots per meter.
    report->layoutDevice_ = QImage(1, 1, QImage::Format_RGB32);
    report->layoutDevice_.setDotsPerMeterX(qRound(kLayoutDpi / 0.0254));
    report->layoutDevice_.setDotsPerMeterY(qRound(kLayoutDpi / 0.0254));
    if (!tmpl.footer.isEmpty()) {
        report->context_ = std::make_unique<ReportContext>(datasets);
        // The space kept at the foot of each page, measured with the widest page numbers.
        QString html;
        // Page numbers 9999 of 9999 give the widest footer, so shorter numbers always fit in the
        // reserved height.
        if (!report->context_->Render(tmpl.footer, 9999, 9999, &html, &message)) {
            *error = ReportError{request.templatePath, tmpl.footerLine, message};
            return nullptr;
        }
        report->footerHeight_ = report->MakeDocument(html)->size().height();
    }
    datasets.clear();

    std::unique_ptr<QTextDocument> document = report->MakeDocument(report->html_);
    const QSizeF paper = tmpl.page.PageSizeMm();
    const QMarginsF& m = tmpl.page.marginsMm;
    const double width = MmToPx(paper.width() - m.left() - m.right());
    // An A4 page (297 mm) with 15 mm margins top and bottom gives 267 mm, about 1009 px, less the
    // footer band.
    const double height = MmToPx(paper.height() - m.top() - m.bottom()) - report->footerHeight_;
    // At least 20 mm, about 75.6 px, must be left for the body.
    if (height < MmToPx(20)) {
        *error = ReportError{request.templatePath, tmpl.footerLine,
                             QStringLiteral("le pied de page ne laisse pas de place au texte")};
        return nullptr;
    }
    // Setting a page size makes the document paginate, and this gives PageCount.
    document->setPageSize(QSizeF(width, height));
    report->document_ = std::move(document);
    return report;
}

bool RenderReportToPdf(const ReportRequest& request, const QString& pdfPath, const ConnectionSetup& setup,
                       ReportError* error) {
    std::unique_ptr<RenderedReport> report = RenderReport(request, setup, error);
    if (!report) return false;
    QString message;
    if (!report->WritePdf(pdfPath, &message)) {
        *error = ReportError{request.templatePath, 0, message};
        return false;
    }
    return true;
}

}  // namespace orvane
