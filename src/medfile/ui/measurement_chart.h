#pragma once

#include <QList>
#include <QRectF>
#include <QStringList>
#include <QWidget>
#include <array>

#include "medfile/memo_series.h"

class QChart;
class QChartView;
class QCheckBox;
class QHBoxLayout;
class QPainter;
class QPrinter;
class QXYSeries;

namespace orvane {

class PictureButton;

// The memo's measurements over time: one line per numeric memo column (two for a blood
// pressure typed "12/8"), dates along the bottom. A check box per column chooses what is
// drawn, so that a weight of 70 does not flatten a temperature of 37 against it; the value
// axis fits the columns chosen. "Imprimer" opens a print preview of the chart under the
// practice's letterhead.
class MeasurementChart : public QWidget {
    Q_OBJECT

public:
    explicit MeasurementChart(QWidget* parent = nullptr);

    // Reads the memos into series and redraws. The columns chosen stay chosen while they
    // still give a line; when none does, the first column that gives one is chosen.
    void SetMemos(const QList<Memo>& memos, const QStringList& captions);
    // What the print shows above the chart: the letterhead lines, then the title lines.
    void SetPrintHeading(const QStringList& letterhead, const QStringList& title);
    QStringList PrintTitle() const { return title_; }

    const QList<MeasureSeries>& Series() const { return series_; }
    QChart* Chart() const { return chart_; }
    // The drawn line of each series, in the order of Series().
    QList<QXYSeries*> Lines() const { return lines_; }
    // Whether memo column `column` (0..4) is drawn.
    bool ColumnShown(int column) const;
    void ShowColumn(int column, bool shown);

    // Opens the print preview (window-modal; the preview prints or saves a PDF).
    void Print();
    // Paints the printed page: heading lines on top, the chart in the rest of `page`.
    void PaintPage(QPainter& painter, const QRectF& page) const;

private:
    void Redraw();
    void FitAxes();

    QList<MeasureSeries> series_;
    QList<QXYSeries*> lines_;
    std::array<bool, 5> chosen_{};
    std::array<QCheckBox*, 5> choices_{};
    QStringList letterhead_;
    QStringList title_;

    QChart* chart_ = nullptr;
    QChartView* view_ = nullptr;
    PictureButton* print_ = nullptr;
};

}  // namespace orvane
