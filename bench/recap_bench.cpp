// The consultation recap on a large practice: 100,000 patients and 1,000,000 consultations
// made by orvane-demo. Times the recap of the busiest day (limit 50 ms) and of the last year
// (limit 100 ms), each up to the first paint, beside its queries alone on a bare connection,
// and the print of a recap of about 2,000 consultations into a PDF (limit 3 s).
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "bench_support.h"
#include "common/scripted_messages.h"
#include "common/ui/date_box.h"
#include "common/ui/day_period_panel.h"
#include "common/ui/record_grid.h"
#include "reportengine/pdf_report_output.h"
#include "reports/recap_store.h"
#include "reports/ui/recap_screen.h"
#include "store/french_collation.h"

using namespace orvane;

namespace {

// What the recap reads to show its first rows: the ordered keys with the total, and one page
// of cells.
void RecapQueries(Database& db, const QDate& first, const QDate& last) {
    RecapStore store(db);
    const RecapListing listing = store.List(first, last);
    store.Rows(listing.nums.mid(0, RecordGridModel::kDefaultPageSize));
}

RecordGrid* GridOf(QWidget& screen) { return screen.findChild<RecordGrid*>(QStringLiteral("Grid1")); }

// Chooses a day (first == last) or a period on the screen's date panel, and paints.
void Choose(RecapScreen& screen, const QDate& first, const QDate& last) {
    auto* panel = screen.findChild<DayPeriodPanel*>();
    screen.OtherDates();
    if (first == last) {
        panel->DayBox()->setText(ChoiceDateText(first));
        panel->ConfirmDay();
    } else {
        panel->FromBox()->setText(ChoiceDateText(first));
        panel->ToBox()->setText(ChoiceDateText(last));
        panel->ConfirmPeriod();
    }
    QCoreApplication::processEvents();
}

QDate StoredDate(Database& db, const QString& sql) {
    return QDate::fromString(db.Scalar(sql).toString().left(10), Qt::ISODate);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::LargePractice large;
    if (!large.Ready()) return 1;
    Session& session = large.session();
    ScriptedMessages& messages = large.messages();
    Database* const bare = &large.bare();
    Database& db = *session.PracticeDB;
    bool ok = true;

    const QDate busiest =
        StoredDate(db, QStringLiteral("SELECT Date FROM Ordonnances WHERE Date IS NOT NULL GROUP BY Date "
                                      "ORDER BY count(*) DESC, Date LIMIT 1"));
    const QDate lastDay = StoredDate(db, QStringLiteral("SELECT max(Date) FROM Ordonnances"));
    const QDate yearStart = lastDay.addYears(-1).addDays(1);
    // The first day of the newest 2,000 consultations: a period of about 2,000 lines to print.
    const QDate printStart =
        StoredDate(db, QStringLiteral("SELECT Date FROM Ordonnances WHERE Date IS NOT NULL "
                                      "ORDER BY Date DESC LIMIT 1 OFFSET 1999"));

    RecapScreen screen(session);
    screen.show();
    QCoreApplication::processEvents();

    const struct {
        const char* what;
        QDate first;
        QDate last;
        double limit;
    } choices[] = {{"recap of the busiest day", busiest, busiest, 50},
                   {"recap of the last year", yearStart, lastDay, 100}};
    for (const auto& choice : choices) {
        double ms = bench::Slowest(3, [&] { Choose(screen, choice.first, choice.last); });
        const double alone = bench::Slowest(3, [&] { RecapQueries(*bare, choice.first, choice.last); });
        ok &= messages.Informed().isEmpty() &&
              bench::ReportBeside(choice.what, ms, "queries alone", alone, choice.limit,
                                  QStringLiteral("%1 rows, total %2")
                                      .arg(GridOf(screen)->RowCount())
                                      .arg(screen.TotalText().trimmed()));
    }

    // A print of the newest 2,000 or so consultations.
    QFile::copy(QStringLiteral(ORVANE_STAGE_DIR "/RCP_List.RPT"),
                session.AppFile(QStringLiteral("RCP_List.RPT")));
    Choose(screen, printStart, lastDay);
    messages.Clear();
    QTemporaryDir out;
    PdfReportOutput pdf(out.path(), RegisterFrenchCollation);
    session.reports = &pdf;
    const int rows = GridOf(screen)->RowCount();
    const double ms = bench::Slowest(3, [&] { screen.Print(); });
    const bool printed = pdf.Files().size() == 3 && messages.Informed().isEmpty();
    ok &= printed && bench::Report("print of the recap (PDF)", ms, 3000,
                                   QStringLiteral("%1 consultations %2")
                                       .arg(rows)
                                       .arg(printed ? QString() : messages.Informed().join(u' ')));
    return ok ? 0 : 1;
}
