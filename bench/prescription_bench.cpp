// The prescription editor on a large catalogue: 5,000 drugs and 200 templates made by
// orvane-demo. Times the editor opening with its catalogue grid, template list and first
// template filled, and a filter on the denomination refilling the grid (limit 100 ms each).
#include "common/scripted_messages.h"
#include "common/ui/recording_navigator.h"
#include "common/ui/record_grid.h"
#include "platform/fake_platform.h"
#include "prescriptions/ui/prescription_editor_screen.h"
#include "shell/session.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace orvane;

namespace {

constexpr double kLimitMs = 100;

int Rows(QWidget& screen, const char* grid) {
    auto* view = screen.findChild<RecordGrid*>(QString::fromLatin1(grid));
    return view ? view->RowCount() : -1;
}

bool Report(const char* what, double ms, const QString& detail) {
    const bool ok = ms < kLimitMs;
    std::printf("%-52s %8.1f ms  (limit %.0f ms) %s  %s\n", what, ms, kLimitMs, ok ? "ok" : "TOO SLOW",
                qPrintable(detail));
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("VXM_Base.MDB"));
    QFile::copy(QStringLiteral(ORVANE_STAGE_DIR "/VXM_00.MDB"), db);
    QFile::setPermissions(db, QFile::ReadOwner | QFile::WriteOwner);

    std::printf("Generating a practice with 5,000 drugs and 200 templates...\n");
    std::fflush(stdout);
    QProcess demo;
    demo.setProcessChannelMode(QProcess::ForwardedChannels);
    demo.start(QStringLiteral(ORVANE_TOOLS_DIR "/orvane-demo"),
               {QStringLiteral("--seed"), QStringLiteral("7"), QStringLiteral("--patients"), QStringLiteral("10000"),
                QStringLiteral("--consultations"), QStringLiteral("100000"), QStringLiteral("--drugs"),
                QStringLiteral("5000"), QStringLiteral("--templates"), QStringLiteral("200"), db});
    if (!demo.waitForFinished(-1) || demo.exitCode() != 0) {
        std::fprintf(stderr, "orvane-demo failed\n");
        return 1;
    }

    Session session(dir.path());
    ScriptedMessages messages;
    RecordingNavigator navigator;
    FakeTelephony telephony;
    FakeDisplay display;
    FakeDocumentOpener opener;
    Platform platform{&telephony, &display, &opener};
    session.messages = &messages;
    session.navigator = &navigator;
    session.platform = &platform;
    QString error;
    if (!session.OpenPracticeDatabase(&error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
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
    ok &= Report("editor opened (slowest of 5)", slowest, filled);

    // A filter on the denomination, as typed in the filter panel.
    PrescriptionEditorScreen editor(session);
    editor.show();
    QCoreApplication::processEvents();
    slowest = 0;
    QString listed;
    for (const char* prefix : {"A", "PARA", "AMOX", "C"}) {
        editor.OpenFilter();
        editor.findChild<QLineEdit*>(QStringLiteral("Text_FiltreDenom"))->setText(QString::fromLatin1(prefix));
        QElapsedTimer timer;
        timer.start();
        editor.ApplyFilter();
        QCoreApplication::processEvents();
        slowest = std::max(slowest, timer.nsecsElapsed() / 1e6);
        listed += QStringLiteral("%1: %2  ").arg(QString::fromLatin1(prefix)).arg(Rows(editor, "Grid_Medicaments"));
    }
    ok &= Report("filter on the denomination (slowest of 4)", slowest, listed.trimmed());
    return ok ? 0 : 1;
}
