// The drug list on a large catalogue: 5,000 drugs made by orvane-demo. Times the list
// opening with its grid and choice lists filled (limit 100 ms), and a move followed by
// "Quitter", which writes the order of the catalogue (limit 500 ms), each beside its
// queries alone.
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "bench_support.h"
#include "catalogue/drug_store.h"
#include "catalogue/ui/drug_list_screen.h"
#include "common/ui/record_grid.h"

using namespace orvane;

namespace {

constexpr double kOpeningLimitMs = 100;
constexpr double kOrderLimitMs = 500;

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::printf("Generating a practice with 5,000 drugs...\n");
    std::fflush(stdout);
    bench::DemoPractice demo({QStringLiteral("--seed"), QStringLiteral("7"), QStringLiteral("--patients"),
                              QStringLiteral("1000"), QStringLiteral("--consultations"),
                              QStringLiteral("1000"), QStringLiteral("--drugs"), QStringLiteral("5000")});
    if (!demo.session()) return 1;
    Session& session = *demo.session();
    const auto bare = bench::BareConnection(session, Database::Mode::ReadWrite);
    if (!bare) return 1;
    bool ok = true;

    // Opening, up to the first paint.
    QElapsedTimer timer;
    timer.start();
    DrugListScreen screen(session);
    screen.show();
    QCoreApplication::processEvents();
    const double opening = timer.nsecsElapsed() / 1e6;
    auto* grid = screen.findChild<RecordGrid*>(QStringLiteral("Grid1"));
    const int rows = grid ? grid->RowCount() : -1;
    const double openingQueries = bench::Slowest(3, [&] {
        DrugStore store(*bare);
        store.HighestNum();
        store.Categories();
        store.Presentations();
        // The order at once, the cells of the first page the grid shows.
        store.Lines(store.ManualOrder().mid(0, RecordGridModel::kDefaultPageSize));
    });
    ok &= bench::ReportBeside("drug list opened", opening, "queries alone", openingQueries, kOpeningLimitMs,
                              QStringLiteral("%1 drugs").arg(rows));

    // The first drug one place down, then "Quitter": the order of every drug is written.
    timer.restart();
    screen.Move(+1);
    screen.Quit();
    QCoreApplication::processEvents();
    const double ordering = timer.nsecsElapsed() / 1e6;
    const QList<int> order = grid ? grid->RecordNums() : QList<int>();
    const double orderingQueries = bench::Slowest(3, [&] { DrugStore(*bare).WriteOrder(order); });
    ok &=
        bench::ReportBeside("move and Quitter writing the order", ordering, "queries alone", orderingQueries,
                            kOrderLimitMs, screen.isVisible() ? QStringLiteral("STILL OPEN") : QString());
    return ok ? 0 : 1;
}
