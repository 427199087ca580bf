/*
 * A modal window shows an already rendered report and lets the user page through it, zoom, print
 * it on paper or save it as PDF. The dialog owns the RenderedReport. The preview widget draws it
 * through paintRequested on a printer set to the report's page layout. Paper printing uses a fresh
 * printer from a print dialog and PrintPages, and PDF goes through the report's WritePdf. The page
 * label follows previewChanged and the page-turn actions.
 */
#include "reportengine/ui/report_preview_dialog.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QStandardPaths>
#include <QToolBar>
#include <QVBoxLayout>

namespace orvane {

ReportPreviewDialog::ReportPreviewDialog(std::unique_ptr<RenderedReport> report, QWidget* parent)
    : QDialog(parent), report_(std::move(report)), printer_(QPrinter::HighResolution) {
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(QStringLiteral("Aperçu avant impression - %1").arg(report_->Title()));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    // With full-page mode, drawing is placed relative to the paper's edge, so the layout's margins
    // are the only ones applied.
    printer_.setFullPage(true);
    printer_.setPageLayout(report_->Layout());
    printer_.setDocName(report_->Title());

    preview_ = new QPrintPreviewWidget(&printer_, this);
    preview_->setObjectName(QStringLiteral("Preview"));
    // The widget asks for a repaint whenever it needs pages, and the report is drawn onto the
    // printer it supplies.
    connect(preview_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
        QPainter painter(printer);
        report_->Paint(painter, *printer);
    });
    connect(preview_, &QPrintPreviewWidget::previewChanged, this, &ReportPreviewDialog::UpdatePageLabel);

    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The tooltip shows the shortcut in the platform's notation, such as "Imprimer... (Ctrl+P)".
    auto add = [&](const QString& name, const QString& text, const QKeySequence& key, auto slot) {
        QAction* action = bar->addAction(text);
        action->setObjectName(name);
        action->setShortcut(key);
        action->setToolTip(QStringLiteral("%1 (%2)").arg(text, key.toString(QKeySequence::NativeText)));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    add(QStringLiteral("PrintAction"), QStringLiteral("Imprimer..."), QKeySequence::Print,
        [this] { PrintOnPaper(); });
    add(QStringLiteral("PdfAction"), QStringLiteral("Enregistrer en PDF..."), QKeySequence::Save,
        [this] { SaveAsPdf(); });
    bar->addSeparator();
    add(QStringLiteral("PreviousAction"), QStringLiteral("Page précédente"), QKeySequence(Qt::Key_PageUp),
        [this] {
            // The label is refreshed right after the change so that it shows the new page number.
            preview_->setCurrentPage(preview_->currentPage() - 1);
            UpdatePageLabel();
        });
    add(QStringLiteral("NextAction"), QStringLiteral("Page suivante"), QKeySequence(Qt::Key_PageDown),
        [this] {
            preview_->setCurrentPage(preview_->currentPage() + 1);
            UpdatePageLabel();
        });
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName(QStringLiteral("PageLabel"));
    pageLabel_->setContentsMargins(8, 0, 8, 0);
    bar->addWidget(pageLabel_);
    bar->addSeparator();
    add(QStringLiteral("ZoomInAction"), QStringLiteral("Zoom +"), QKeySequence::ZoomIn,
        [this] { preview_->zoomIn(); });
    add(QStringLiteral("ZoomOutAction"), QStringLiteral("Zoom -"), QKeySequence::ZoomOut,
        [this] { preview_->zoomOut(); });
    add(QStringLiteral("FitWidthAction"), QStringLiteral("Pleine largeur"),
        QKeySequence(Qt::CTRL | Qt::Key_L), [this] { preview_->fitToWidth(); });
    add(QStringLiteral("FitPageAction"), QStringLiteral("Page entière"), QKeySequence(Qt::CTRL | Qt::Key_E),
        [this] { preview_->fitInView(); });
    bar->addSeparator();
    // Escape closes the dialog through accept. Print ignores the result of exec.
    add(QStringLiteral("CloseAction"), QStringLiteral("Fermer"), QKeySequence(Qt::Key_Escape),
        [this] { accept(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(preview_, 1);

    // Tall enough to read a whole page.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // For an available area of 1920 by 1040, the width is min(1920, max(1000, 780)) = 1000 and the
    // height is 936.
    resize(qMin(available.width(), qMax(1000, available.height() * 3 / 4)), available.height() * 9 / 10);
    preview_->fitInView();
    UpdatePageLabel();
}

ReportPreviewDialog::~ReportPreviewDialog() = default;

void ReportPreviewDialog::UpdatePageLabel() {
    pageLabel_->setText(
        QStringLiteral("Page %1 / %2").arg(preview_->currentPage()).arg(preview_->pageCount()));
}

// A separate printer is used so that choices in the print dialog leave the preview's printer
// unchanged. The dialog offers pages 1 to PageCount.
bool ReportPreviewDialog::PrintOnPaper() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setPageLayout(report_->Layout());
    printer.setDocName(report_->Title());
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Imprimer"));
    dialog.setMinMax(1, report_->PageCount());
    if (dialog.exec() != QDialog::Accepted) return false;
    const bool range = printer.printRange() == QPrinter::PageRange;
    QString error;
    // When the user picked a page range, its bounds are passed on. Otherwise from is 1 and to is
    // 0.
    if (!PrintPages(printer, range ? printer.fromPage() : 1, range ? printer.toPage() : 0, &error)) {
        QMessageBox::warning(this, QCoreApplication::applicationName(), error);
        return false;
    }
    return true;
}

// Works on any paged device. begin fails when the device cannot be opened for painting.
bool ReportPreviewDialog::PrintPages(QPagedPaintDevice& device, int from, int to, QString* error) const {
    QPainter painter;
    if (!painter.begin(&device)) {
        *error = QStringLiteral("L'impression n'a pas pu commencer.");
        return false;
    }
    const bool painted = report_->Paint(painter, device, from, to);
    // The spooler may refuse the job only when it is closed: both must succeed.
    const bool ended = painter.end();
    if (!painted || !ended) {
        *error = QStringLiteral("L'impression a échoué : le document n'a pas été imprimé en entier.");
        return false;
    }
    return true;
}

// The suggested name is the title with its extension replaced: "facture.rpt" becomes
// "facture.pdf". A title with no dot gives lastIndexOf -1, and left(-1) keeps the whole string, so
// "Factures" becomes "Factures.pdf".
bool ReportPreviewDialog::SaveAsPdf() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty()) folder = QDir::homePath();
    QString name = report_->Title();
    name = name.left(name.lastIndexOf(QLatin1Char('.'))) + QStringLiteral(".pdf");
    const QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("Enregistrer en PDF"), QDir(folder).filePath(name),
                                     QStringLiteral("Documents PDF (*.pdf)"));
    // A cancelled file dialog returns an empty path, so the method returns false with no message.
    if (path.isEmpty()) return false;
    QString error;
    if (!report_->WritePdf(path, &error)) {
        QMessageBox::warning(this, QCoreApplication::applicationName(), error);
        return false;
    }
    return true;
}

}  // namespace orvane
