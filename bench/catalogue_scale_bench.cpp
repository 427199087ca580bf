// The catalogue at the size of a national drug list: a practice made by orvane-demo (its own
// 500 drugs in their categories, 20 templates) to which the 15,756 drugs of the public drug
// database's specialities file are added by a bare bulk insert, with its 368 forms as
// presentations. Times the drug list (opening, each filter, a save, a move with "Quitter")
// and the prescription editor (opening, its filters), each beside its queries alone; limit
// 100 ms each (500 ms for "Quitter", which rewrites the order of every drug).
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "bench_support.h"
#include "catalogue_screens.h"
#include "real_drug_list.h"

using namespace orvane;

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString path = bench::RealDrugListPath();
    if (path.isEmpty()) return 1;
    std::printf("Generating a practice with 500 drugs, then adding the drugs of %s...\n", qPrintable(path));
    std::fflush(stdout);
    bench::DemoPractice demo({QStringLiteral("--seed"), QStringLiteral("7"), QStringLiteral("--patients"),
                              QStringLiteral("1000"), QStringLiteral("--consultations"),
                              QStringLiteral("1000"), QStringLiteral("--drugs"), QStringLiteral("500"),
                              QStringLiteral("--templates"), QStringLiteral("20")});
    if (!demo.session()) return 1;
    Session& session = *demo.session();
    const auto bare = bench::BareConnection(session, Database::Mode::ReadWrite);
    if (!bare) return 1;

    QElapsedTimer timer;
    timer.start();
    const int firstPresentation =
        bare->Scalar(QStringLiteral("SELECT COALESCE(MAX(Num), 0) + 1 FROM Presentation")).toInt();
    QStringList forms;
    const QList<bench::BareDrug> drugs =
        bench::RealDrugs(bench::ReadWholeFile(path), firstPresentation, &forms);
    if (!bench::BareInsert(*bare, forms, firstPresentation, drugs)) return 1;
    std::printf("%lld drugs and %lld presentations added in %.0f ms\n\n",
                static_cast<long long>(drugs.size()), static_cast<long long>(forms.size()),
                timer.nsecsElapsed() / 1e6);

    bool ok = bench::TimeDrugList(session, *bare, QStringLiteral("comprimé pelliculé"));
    ok &= bench::TimePrescriptionEditor(session, *bare);
    return ok ? 0 : 1;
}
