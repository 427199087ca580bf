// crash_driver: runs one kind of write on an application folder, for the crash test, which
// kills it at a random moment and checks what the write left on disk.
//
//   crash_driver KIND APPDIR ARGUMENT [--repeat N]
//
// It opens the practice database of APPDIR as the program does, prints "ready" just before
// the write starts, then "done ok MICROSECONDS" (or "done failed MESSAGE") when the write
// returns, each line flushed at once. With --repeat the write runs N times, one line each.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <functional>

#include "common/scripted_messages.h"
#include "shell/practice_files.h"
#include "shell/session.h"

using namespace orvane;

namespace {

struct Outcome {
    bool ok = false;
    QString message;
};

// The kinds of write the crash test interrupts, each run once on an open session. A new kind
// of write joins the test by adding its entry here.
struct WriteKind {
    const char* name;
    const char* argument;  // what ARGUMENT names, for the usage text
    std::function<Outcome(Session&, const QString&)> run;
};

Outcome FromFileOutcome(const FileOutcome& outcome) { return {outcome.ok, outcome.message}; }

const WriteKind kKinds[] = {
    // The live database copied into an archive file (ARGUMENT: the archive's path).
    {"archive", "ARCHIVE",
     [](Session& session, const QString& target) {
         FileSteps steps;
         PracticeFiles files(session, steps);
         return FromFileOutcome(files.Archive(target));
     }},
    // An archive put in place of the live database (ARGUMENT: the archive's path).
    {"import", "ARCHIVE",
     [](Session& session, const QString& source) {
         FileSteps steps;
         PracticeFiles files(session, steps);
         return FromFileOutcome(files.Import(source));
     }},
};

void Line(const QString& text) {
    std::fputs(text.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

int Usage() {
    QString kinds;
    for (const WriteKind& kind : kKinds)
        kinds +=
            QStringLiteral("  %1 APPDIR %2\n").arg(QLatin1String(kind.name), QLatin1String(kind.argument));
    std::fputs(qPrintable(QStringLiteral("usage: crash_driver KIND APPDIR ARGUMENT [--repeat N]\n") + kinds),
               stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    int repeat = 1;
    if (args.size() == 5 && args.at(3) == QLatin1String("--repeat")) {
        repeat = args.at(4).toInt();
        args = args.mid(0, 3);
    }
    if (args.size() != 3 || repeat < 1) return Usage();
    const WriteKind* kind = nullptr;
    for (const WriteKind& k : kKinds)
        if (args.at(0) == QLatin1String(k.name)) kind = &k;
    if (!kind) return Usage();

    Session session(args.at(1));
    ScriptedMessages messages;
    session.messages = &messages;
    QString error;
    if (!session.OpenPracticeDatabase(&error)) {
        Line(QStringLiteral("open failed ") + error);
        return 1;
    }
    for (int i = 0; i < repeat; ++i) {
        Line(QStringLiteral("ready"));
        QElapsedTimer timer;
        timer.start();
        const Outcome outcome = kind->run(session, args.at(2));
        const qint64 micros = timer.nsecsElapsed() / 1000;
        Line(outcome.ok ? QStringLiteral("done ok %1").arg(micros)
                        : QStringLiteral("done failed ") + QString(outcome.message).replace(u'\n', u' '));
        if (!outcome.ok) return 1;
    }
    return 0;
}
