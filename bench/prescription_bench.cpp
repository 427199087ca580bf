// The prescription editor on a large catalogue: 5,000 drugs and 200 templates made by
// orvane-demo. Times the editor opening with its catalogue grid, template list and first
// template filled, and the catalogue filters refilling the grid (limit 100 ms each), each
// beside its queries alone: the measures the scale and import benchmarks take too
// (catalogue_screens.h).
#include <QApplication>
#include <cstdio>

#include "bench_support.h"
#include "catalogue_screens.h"

using namespace orvane;

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::printf("Generating a practice with 5,000 drugs and 200 templates...\n");
    std::fflush(stdout);
    bench::DemoPractice demo({QStringLiteral("--seed"), QStringLiteral("7"), QStringLiteral("--patients"),
                              QStringLiteral("10000"), QStringLiteral("--consultations"),
                              QStringLiteral("100000"), QStringLiteral("--drugs"), QStringLiteral("5000"),
                              QStringLiteral("--templates"), QStringLiteral("200")});
    if (!demo.session()) return 1;
    Session& session = *demo.session();
    const auto bare = bench::BareConnection(session);
    if (!bare) return 1;
    return bench::TimePrescriptionEditor(session, *bare) ? 0 : 1;
}
