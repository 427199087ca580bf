#pragma once

#include <QDialog>
#include <QList>
#include <array>

#include "common/ui/day_period_panel.h"
#include "reports/statistics_store.h"

class QBarSet;
class QChartView;
class QLabel;
class QLineEdit;
class QListWidget;
class QTabWidget;

namespace orvane {

class OverlayPanel;
class RecordGrid;
class Session;

// `F_Stat`: the consultations of a day or a period counted by diagnosis, sex and five age
// classes whose upper bounds the user sets, with their totals, the fee total and a chart by
// class and sex for one diagnosis or for all ("Ensemble"). Prints the table through
// "L_Stat.RPT" and the chart, saved as "COMPARA.BMP" beside the templates, through "pyramide.rpt".
class StatisticsScreen : public QDialog {
    Q_OBJECT

public:
    StatisticsScreen(Session& session, QWidget* parent = nullptr);

    void OtherDate();
    void PrintTable();
    void PrintChart();
    void ChooseDiagnosis();
    void ConfirmDiagnosis();
    void CancelDiagnosis();
    void Quit();
    void reject() override;

    // The chart for entry `entry` of the diagnosis list (the last one is " Ensemble").
    void DrawChart(int entry);
    // The chart's values: M and F per class.
    QList<qint64> ChartValues(bool female) const;
    // Saves the chart as a bitmap at `path`, replacing any file there, and reads it back.
    // False when the picture could not be written or read back.
    bool SaveChartPicture(const QString& path) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildCriteriaPanel(QWidget* over);
    void BuildDiagnosisPanel(QWidget* over);
    void RefreshLowerBounds();
    AgeBounds Bounds() const;
    void Choose(const DayPeriodChoice& choice);
    void CancelChoice();
    void ShowStatistics(const Statistics& stats);

    Session& session_;
    QTabWidget* tabs_ = nullptr;
    QLabel* caption_ = nullptr;
    QLabel* chartCaptionSelection_ = nullptr;
    RecordGrid* grid_ = nullptr;
    std::array<QLineEdit*, kStatColumns> totals_{};
    QLineEdit* fees_ = nullptr;
    std::array<QLineEdit*, 4> boundBoxes_{};
    std::array<QLabel*, kAgeClasses> lowerLabels_{};
    QStringList headings_;

    QLabel* chartCaption_ = nullptr;
    QChartView* chartView_ = nullptr;
    QBarSet* maleSet_ = nullptr;
    QBarSet* femaleSet_ = nullptr;

    OverlayPanel* criteriaPanel_ = nullptr;
    DayPeriodPanel* dayPeriod_ = nullptr;
    OverlayPanel* diagnosisPanel_ = nullptr;
    QListWidget* diagnoses_ = nullptr;

    bool opened_ = false;
    int rowCount_ = 0;  // diagnosis rows of the last successful selection
    Statistics stats_;
};

}  // namespace orvane
