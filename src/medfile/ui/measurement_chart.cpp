/*
 * Draws memo measurements as date/value lines in a Qt chart and prints them. SetMemos turns memos
 * into series, settles which of the five columns are chosen, and shows one check box per charted
 * column. Every change of series or choice goes through Redraw, which rebuilds all line series,
 * hides those of unchosen columns and calls FitAxes to fit both axes to the visible points. Print
 * opens a preview whose paint requests go to PaintPage. PaintPage draws the heading lines set by
 * SetPrintHeading, then the chart in the rest of the page.
 */
#include "medfile/ui/measurement_chart.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>

#include "common/ui/picture_button.h"
#include "common/ui/stock_icons.h"

namespace orvane {
namespace {

const QString kDocumentTitle = QStringLiteral("Courbe des mesures");

// Local midnight of the date, in milliseconds since the epoch, which is the x unit of the date
// axis.
qint64 DateToAxis(const QDate& date) { return QDateTime(date, QTime(0, 0)).toMSecsSinceEpoch(); }

// One heading line drawn across `width` at *y, which moves below it.
void DrawLine(QPainter& painter, const QString& text, const QFont& font, Qt::Alignment align, qreal left,
              qreal width, qreal* y) {
    painter.setFont(font);
    // The height comes from the metrics of the painter's device, so a printer's resolution is
    // taken into account.
    const qreal height = QFontMetricsF(font, painter.device()).height();
    painter.drawText(QRectF(left, *y, width, height), static_cast<int>(align | Qt::AlignVCenter), text);
    *y += height;
}

}  // namespace

MeasurementChart::MeasurementChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MemoChartPanel"));

    chart_ = new QChart;
    chart_->setAnimationOptions(QChart::NoAnimation);
    chart_->legend()->setAlignment(Qt::AlignBottom);
    // Both axes are made once here; Redraw attaches every new line to each of them.
    auto* dates = new QDateTimeAxis;
    dates->setFormat(QStringLiteral("dd/MM/yy"));
    chart_->addAxis(dates, Qt::AlignBottom);
    auto* values = new QValueAxis;
    values->setLabelFormat(QStringLiteral("%g"));
    chart_->addAxis(values, Qt::AlignLeft);

    view_ = new QChartView(chart_, this);
    view_->setObjectName(QStringLiteral("MemoChartView"));
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setMinimumSize(320, 220);
    view_->setAccessibleName(kDocumentTitle);

    auto* choices = new QHBoxLayout;
    for (int k = 0; k < 5; ++k) {
        auto* box = new QCheckBox(this);
        box->setObjectName(QStringLiteral("MemoChartColumn_%1").arg(k));
        box->setToolTip(QStringLiteral("Afficher cette mesure sur la courbe"));
        // Stays hidden until SetMemos finds that this column gives a line.
        box->hide();
        connect(box, &QCheckBox::toggled, this, [this, k](bool on) {
            // ShowColumn reaches this handler too, through setChecked, but only when the box's
            // state actually changes.
            chosen_[static_cast<size_t>(k)] = on;
            Redraw();
        });
        choices_[static_cast<size_t>(k)] = box;
        choices->addWidget(box);
    }
    choices->addStretch(1);

    print_ = new PictureButton(StockIcon(QStringLiteral("print")), QStringLiteral("Imprimer"), this);
    print_->setObjectName(QStringLiteral("MemoChartPrint"));
    print_->setToolTip(QStringLiteral("Imprimer la courbe des mesures"));
    connect(print_, &PictureButton::clicked, this, &MeasurementChart::Print);
    choices->addWidget(print_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_, 1);
    layout->addLayout(choices);
    // With no series yet, this draws the empty state: a one-month date range and a 0 to 1 value
    // scale.
    Redraw();
}

void MeasurementChart::SetMemos(const QList<Memo>& memos, const QStringList& captions) {
    series_ = MemoSeries(memos, captions);
    std::array<bool, 5> charted{};
    // Marks each column that yields at least one series; a column yielding two lines still marks
    // just one entry.
    for (const MeasureSeries& s : series_) charted[static_cast<size_t>(s.column)] = true;
    bool any = false;
    for (size_t k = 0; k < 5; ++k) {
        chosen_[k] = chosen_[k] && charted[k];
        any = any || chosen_[k];
    }
    // Example: column 1 is chosen and the new series lie in columns 0 and 2. Column 1 is dropped,
    // leaving nothing chosen, so column 0, the first series' column, is chosen.
    if (!any && !series_.isEmpty()) chosen_[static_cast<size_t>(series_.first().column)] = true;

    for (int k = 0; k < 5; ++k) {
        QCheckBox* box = choices_[static_cast<size_t>(k)];
        // Blocked so that setting each box does not run the toggled handler and redraw once per
        // box; a single Redraw follows.
        const QSignalBlocker blocker(box);
        box->setText(MeasureColumnName(captions, k));
        box->setChecked(chosen_[static_cast<size_t>(k)]);
        box->setVisible(charted[static_cast<size_t>(k)]);
    }
    Redraw();
}

void MeasurementChart::SetPrintHeading(const QStringList& letterhead, const QStringList& title) {
    letterhead_ = letterhead;
    title_ = title;
}

bool MeasurementChart::ColumnShown(int column) const {
    return column >= 0 && column < 5 && chosen_[static_cast<size_t>(column)];
}

void MeasurementChart::ShowColumn(int column, bool shown) {
    if (column < 0 || column >= 5) return;
    choices_[static_cast<size_t>(column)]->setChecked(shown);
}

void MeasurementChart::Redraw() {
    // removeAllSeries also deletes the old lines, so lines_ is emptied right after to drop their
    // pointers.
    chart_->removeAllSeries();
    lines_.clear();
    const QList<QAbstractAxis*> axes = chart_->axes();
    for (const MeasureSeries& s : series_) {
        auto* line = new QLineSeries;
        line->setName(s.name);
        line->setPointsVisible(true);
        for (const MeasurePoint& point : s.points)
            line->append(static_cast<qreal>(DateToAxis(point.date)), point.value);
        chart_->addSeries(line);
        for (QAbstractAxis* axis : axes) line->attachAxis(axis);
        const bool shown = chosen_[static_cast<size_t>(s.column)];
        // Lines of unchosen columns stay in the chart, hidden along with their legend entries, so
        // Lines() always matches Series() in count and order.
        line->setVisible(shown);
        for (QLegendMarker* marker : chart_->legend()->markers(line)) marker->setVisible(shown);
        lines_.append(line);
    }
    // The placeholder title appears only when there are no series at all; hidden lines do not
    // count as empty.
    chart_->setTitle(series_.isEmpty() ? QStringLiteral("Aucune mesure chiffrée à afficher") : QString());
    FitAxes();
}

void MeasurementChart::FitAxes() {
    // Starts reversed so that any visible point narrows the bounds. If no line is visible, minX
    // stays above maxX.
    qreal minX = std::numeric_limits<qreal>::max(), maxX = std::numeric_limits<qreal>::lowest();
    qreal minY = minX, maxY = maxX;
    for (const QXYSeries* line : lines_) {
        if (!line->isVisible()) continue;
        for (const QPointF& point : line->points()) {
            minX = std::min(minX, point.x());
            maxX = std::max(maxX, point.x());
            minY = std::min(minY, point.y());
            maxY = std::max(maxY, point.y());
        }
    }
    auto* dates = qobject_cast<QDateTimeAxis*>(chart_->axes(Qt::Horizontal).value(0));
    auto* values = qobject_cast<QValueAxis*>(chart_->axes(Qt::Vertical).value(0));
    if (minX > maxX) {
        // Nothing drawn: the last month, an empty scale.
        const QDate today = QDate::currentDate();
        dates->setTickCount(4);
        dates->setRange(QDateTime(today.addMonths(-1), QTime(0, 0)), QDateTime(today, QTime(0, 0)));
        values->setRange(0, 1);
        return;
    }
    // A single date or a flat line still needs a scale around it.
    constexpr qreal kDay = 24.0 * 3600 * 1000;
    if (maxX - minX < kDay) {
        minX -= kDay;
        maxX += kDay;
    }
    // Ticks never closer than a day, which would repeat the same date.
    dates->setTickCount(static_cast<int>(std::clamp<qreal>(std::round((maxX - minX) / kDay) + 1, 2, 4)));
    dates->setRange(QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(minX)),
                    QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(maxX)));
    // With a spread, 5% is added on each side: 60 to 80 gives 59 to 81. A flat line at 37 gets
    // max(1, 1.85) = 1.85, so 35.15 to 38.85; a flat 0 gets 1. applyNiceNumbers then rounds the
    // bounds.
    const qreal margin = maxY > minY ? (maxY - minY) * 0.05 : std::max<qreal>(1, std::abs(maxY) * 0.05);
    values->setRange(minY - margin, maxY + margin);
    values->applyNiceNumbers();
}

void MeasurementChart::Print() {
    auto* preview = new QPrintPreviewDialog(this);
    preview->setObjectName(QStringLiteral("MemoChartPreview"));
    // The preview deletes itself when closed, so nothing here has to keep or free it.
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->setWindowTitle(QStringLiteral("Aperçu avant impression - ") + kDocumentTitle);
    QPrinter* printer = preview->printer();
    printer->setDocName(kDocumentTitle);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(QPageLayout::Landscape);
    connect(preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) {
        QPainter painter(printer);
        // The page is taken in device pixels and moved to 0,0, the painter's origin on the
        // printer.
        PaintPage(painter, QRectF(QPointF(0, 0), printer->pageRect(QPrinter::DevicePixel).size()));
    });
    preview->open();
}

void MeasurementChart::PaintPage(QPainter& painter, const QRectF& page) const {
    // Saved and restored so the font changes made here do not leak into the caller's painter.
    painter.save();
    QFont strong = painter.font();
    strong.setPointSizeF(12);
    strong.setBold(true);
    QFont plain = strong;
    plain.setPointSizeF(10);
    plain.setBold(false);
    QFont heading = strong;
    heading.setPointSizeF(14);

    qreal y = page.top();
    for (qsizetype i = 0; i < letterhead_.size(); ++i)
        DrawLine(painter, letterhead_[i], i == 0 ? strong : plain, Qt::AlignLeft, page.left(), page.width(),
                 &y);
    // One blank plain line separates the letterhead from the title, and half a line separates the
    // title from the chart.
    y += QFontMetricsF(plain, painter.device()).height();
    for (qsizetype i = 0; i < title_.size(); ++i)
        DrawLine(painter, title_[i], i == 0 ? heading : plain, Qt::AlignHCenter, page.left(), page.width(),
                 &y);
    y += QFontMetricsF(plain, painter.device()).height() / 2;

    // The height is clamped to zero, so a heading taller than the page leaves an empty area and no
    // chart is drawn.
    const QRectF chartArea(page.left(), y, page.width(), std::max<qreal>(0, page.bottom() - y));
    if (!chartArea.isEmpty() && chart_->scene()) {
        // On screen the chart is as tall as the memo grid beside it; on paper it takes the
        // page's proportions: it is laid out again at that shape for the drawing, then put back.
        const QSizeF onScreen = chart_->size();
        constexpr qreal kPaperWidth = 1000;  // the chart's own units: fonts keep their size
        // Example: a chart area of 2000 by 1000 lays the chart out at 1000 by 500.
        chart_->resize(QSizeF(kPaperWidth, kPaperWidth * chartArea.height() / chartArea.width()));
        if (chart_->layout()) chart_->layout()->activate();
        chart_->scene()->render(&painter, chartArea, chart_->sceneBoundingRect(), Qt::KeepAspectRatio);
        // Restored so the on-screen view keeps its own shape after printing.
        chart_->resize(onScreen);
        if (chart_->layout()) chart_->layout()->activate();
    }
    painter.restore();
}

}  // namespace orvane
