// The statistics on a large practice: 100,000 patients and 1,000,000 consultations made by
// orvane-demo. Times the statistics of the last year (limit 300 ms) and of the last twenty
// years (limit 2 s), from OK on the period to the chart drawn, beside the grouped query alone
// on a bare connection.
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTabWidget>
#include <cstdio>

#include "bench_support.h"
#include "common/scripted_messages.h"
#include "common/ui/date_box.h"
#include "common/ui/day_period_panel.h"
#include "common/ui/record_grid.h"
#include "reports/statistics_store.h"
#include "reports/ui/statistics_screen.h"

using namespace orvane;

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::LargePractice large;
    if (!large.Ready()) return 1;
    Session& session = large.session();
    ScriptedMessages& messages = large.messages();
    Database* const bare = &large.bare();
    bool ok = true;

    // The first ten characters are the date part of the stored value; an empty table gives an
    // invalid date and no period to time.
    const QDate last = QDate::fromString(
        bare->Scalar(QStringLiteral("SELECT MAX(Date) FROM Ordonnances")).toString().left(10), Qt::ISODate);
    if (!last.isValid()) {
        std::fprintf(stderr, "no consultation generated\n");
        return 1;
    }
    const AgeBounds bounds{15, 35, 55, 65};

    struct Period {
        const char* what;
        int years;
        double limitMs;
    };
    for (const Period& period :
         {Period{"statistics of one year", 1, 300}, Period{"statistics of twenty years", 20, 2000}}) {
        // The period ends on the last consultation day and starts the day after the same day years
        // earlier, so one year covers 365 or 366 days.
        const QDate first = last.addYears(-period.years).addDays(1);
        // A new screen for each period, so the first period's results cannot serve the second.
        StatisticsScreen screen(session);
        screen.show();
        QCoreApplication::processEvents();
        auto* panel = screen.findChild<DayPeriodPanel*>(QStringLiteral("Frame_Dates"));
        // The second tab of the date panel holds the from and to boxes filled next.
        panel->findChild<QTabWidget*>(QStringLiteral("Onglets_Dates"))->setCurrentIndex(1);
        panel->FromBox()->setText(ChoiceDateText(first));
        panel->ToBox()->setText(ChoiceDateText(last));
        // Cleared before timing, so any message checked below belongs to this period alone.
        messages.Clear();
        QElapsedTimer timer;
        timer.start();
        // The timed span is the confirmation of the period and the events it queues, up to the
        // chart drawn.
        panel->ConfirmPeriod();
        QCoreApplication::processEvents();
        const double ms = timer.nsecsElapsed() / 1e6;
        Statistics stats;
        // The grouped query alone on the bare connection, slowest of three; its result also
        // supplies the consultation count reported.
        const double alone =
            bench::Slowest(3, [&] { stats = StatisticsStore(*bare).Compute(first, last, bounds); });
        const auto* grid = screen.findChild<RecordGrid*>(QStringLiteral("Grid1"));
        // Any message shown fails the benchmark, even when the time is within the limit.
        if (!messages.Informed().isEmpty()) {
            std::fprintf(stderr, "%s: %s\n", period.what, qPrintable(messages.Informed().join(u'|')));
            ok = false;
        }
        // The diagnoses counted are the rows of the screen's grid, the consultations those of the
        // query alone.
        ok &= bench::ReportBeside(
            period.what, ms, "query alone", alone, period.limitMs,
            QStringLiteral("%1 consultations, %2 diagnoses").arg(stats.consultations).arg(grid->RowCount()));
    }
    return ok ? 0 : 1;
}
