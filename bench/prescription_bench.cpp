// The prescription editor on a large catalogue: 5,000 drugs and 200 templates made by
// orvane-demo. Times the editor opening with its catalogue grid, template list and first
// template filled, and a filter on the denomination refilling the grid (limit 100 ms each).
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <algorithm>
#include <cstdio>

#include "bench_support.h"
#include "common/ui/record_grid.h"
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
    bool ok = true;

    // Opening, as from a consultation; the slowest of five (the first reads a cold file).
    session.PatientContext = QStringLiteral("OK");
    for (int i = 1; i <= 4; ++i) session.SharedTexts[i] = QStringList{"DURAND", "Marie", "40", "1"}.at(i - 1);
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
    ok &= bench::Report("editor opened (slowest of 5)", slowest, kLimitMs, filled);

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
    ok &= bench::Report("filter on the denomination (slowest of 4)", slowest, kLimitMs, listed.trimmed());
    return ok ? 0 : 1;
}
