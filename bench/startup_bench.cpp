// Time from launch to the main window shown, on a copy of the staged installation: the
// first start (database created from the blank one, pictures written) and a later start.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "common/scripted_messages.h"
#include "common/ui/navigator.h"
#include "platform/fake_platform.h"
#include "shell/session.h"
#include "shell/ui/main_window.h"

using namespace orvane;

// Builds a full session (scripted messages, modal navigator, fake platform) and times it up to the
// main window shown and its events processed; -1 when Start fails.
static double StartOnce(const QString& folder) {
    QElapsedTimer timer;
    timer.start();
    ScriptedMessages messages;
    Session session(folder);
    ModalNavigator navigator(session);
    FakeTelephony telephony;
    FakeDisplay display;
    FakeDocumentOpener opener;
    Platform platform{&telephony, &display, &opener};
    session.messages = &messages;
    session.navigator = &navigator;
    session.platform = &platform;
    session.Formats.SetRegionalFormats();
    MainWindow window(session);
    if (!window.Start()) {
        std::fprintf(stderr, "start-up failed\n");
        return -1;
    }
    window.show();
    QApplication::processEvents();
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    // The scripted yes answers the shutdown question, which is outside the timed span.
    messages.answers = {true};
    window.ConfirmShutdown();
    return ms;
}

int main(int argc, char** argv) {
    // Started before the QApplication so that appMs holds the application object's construction
    // alone.
    QElapsedTimer launch;
    launch.start();
    QApplication app(argc, argv);
    const double appMs = static_cast<double>(launch.nsecsElapsed()) / 1e6;
    QTemporaryDir dir;
    for (const char* name : {"system.mdw", "VXM_00.MDB", "VXM.CFG", "BNK_00.MDB"})
        QFile::copy(QStringLiteral(ORVANE_STAGE_DIR "/") + QString::fromLatin1(name),
                    dir.filePath(QString::fromLatin1(name)));
    // Order matters: the first call sees only the copied staged files, the second finds what the
    // first start left in the same folder.
    const double first = StartOnce(dir.path());
    const double later = StartOnce(dir.path());
    std::printf(
        "application object: %.1f ms\nfirst start to window shown: %.1f ms\nlater start to window shown: "
        "%.1f ms\n",
        appMs, first, later);
    // Exit status 1 only when either start failed; the times have no limit.
    return first < 0 || later < 0;
}
