// The prescription editor on a large catalogue: 5,000 drugs and 200 templates made by
// orvane-demo. Times the editor opening with its catalogue grid, template list and first
// template filled, and a filter on the denomination refilling the grid (limit 100 ms each),
// each beside its queries alone.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <algorithm>
#include <cstdio>

#include "bench_support.h"
#include "common/ui/record_grid.h"
#include "prescriptions/prescription_store.h"
#include "prescriptions/ui/prescription_editor_screen.h"

using namespace orvane;

namespace {

constexpr double kLimitMs = 100;

int Rows(QWidget& screen, const char* grid) {
    auto* view = screen.findChild<RecordGrid*>(QString::fromLatin1(grid));
    return view ? view->RowCount() : -1;
}

}  // namespace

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
    bool ok = true;

    // Opening, as from a consultation; the slowest of five (the first reads a cold file).
    session.PatientContext = true;
    session.SharedTexts = {QStringLiteral("DURAND"), QStringLiteral("Marie"), QStringLiteral("40"), 1, 0};
    session.CurrentNum = 1;
    double slowest = 0;
    QString filled;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        PrescriptionEditorScreen editor(session);
        editor.show();
        QCoreApplication::processEvents();
        slowest = std::max(slowest, timer.nsecsElapsed() / 1e6);
        filled = QStringLiteral("%1 drugs, %2 templates, %3 lines of the first")
                     .arg(Rows(editor, "Grid_Medicaments"))
                     .arg(Rows(editor, "Grid_Modeles"))
                     .arg(Rows(editor, "Grid_LignesModele"));
    }
    // What the editor reads as it opens: categories, catalogue, templates and the first one.
    const double opening = bench::Slowest(5, [&] {
        PrescriptionStore store(*bare);
        store.Categories();
        // The order at once, the cells of the first page the grid shows.
        store.CatalogueDrugs(store.CatalogueNums().mid(0, RecordGridModel::kDefaultPageSize));
        const QList<TemplateSummary> templates = store.Templates();
        if (!templates.isEmpty()) store.Template(templates.first().num);
    });
    ok &= bench::ReportBeside("editor opened (slowest of 5)", slowest, "queries alone", opening, kLimitMs,
                              filled);

    // A filter on the denomination, as typed in the filter panel.
    PrescriptionEditorScreen editor(session);
    editor.show();
    QCoreApplication::processEvents();
    slowest = 0;
    QString listed;
    for (const char* prefix : {"A", "PARA", "AMOX", "C"}) {
        editor.OpenFilter();
        editor.findChild<QLineEdit*>(QStringLiteral("Text_FiltreDenom"))
            ->setText(QString::fromLatin1(prefix));
        QElapsedTimer timer;
        timer.start();
        editor.ApplyFilter();
        QCoreApplication::processEvents();
        slowest = std::max(slowest, timer.nsecsElapsed() / 1e6);
        listed +=
            QStringLiteral("%1: %2  ").arg(QString::fromLatin1(prefix)).arg(Rows(editor, "Grid_Medicaments"));
    }
    double filtering = 0;
    for (const char* prefix : {"A", "PARA", "AMOX", "C"}) {
        CatalogueFilter filter;
        filter.denomPrefix = QString::fromLatin1(prefix);
        filtering = std::max(
            filtering, bench::Slowest(1, [&] {
                PrescriptionStore store(*bare);
                store.CatalogueDrugs(store.CatalogueNums(filter).mid(0, RecordGridModel::kDefaultPageSize));
            }));
    }
    ok &= bench::ReportBeside("filter on the denomination (slowest of 4)", slowest, "queries alone",
                              filtering, kLimitMs, listed.trimmed());
    return ok ? 0 : 1;
}
