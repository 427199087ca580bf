#pragma once

// What the screen benchmarks share: a demo practice made by orvane-demo in a temporary
// application folder, a session on it with the tests' services, a bare second connection
// for the queries alone, and one line per measure.

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "bench_report.h"
#include "common/scripted_messages.h"
#include "common/ui/recording_navigator.h"
#include "platform/fake_platform.h"
#include "shell/session.h"
#include "store/database.h"

namespace orvane::bench {

// A practice database "VXM_Base.MDB" filled by orvane-demo with `demoArgs` (left blank, as
// staged, without any), and a session opened on it, wired to scripted messages, a recording
// navigator and the fake platform.
class DemoPractice {
public:
    explicit DemoPractice(const QStringList& demoArgs) {
        const QString db = dir_.filePath(QStringLiteral("VXM_Base.MDB"));
        QFile::copy(QStringLiteral(ORVANE_STAGE_DIR "/VXM_00.MDB"), db);
        QFile::setPermissions(db, QFile::ReadOwner | QFile::WriteOwner);
        if (!demoArgs.isEmpty()) {
            QElapsedTimer generation;
            generation.start();
            QProcess demo;
            demo.setProcessChannelMode(QProcess::ForwardedChannels);
            demo.start(QStringLiteral(ORVANE_TOOLS_DIR "/orvane-demo"), demoArgs + QStringList{db});
            if (!demo.waitForFinished(-1) || demo.exitCode() != 0) {
                std::fprintf(stderr, "orvane-demo failed\n");
                return;
            }
            std::printf("generated in %.1f s\n\n", generation.elapsed() / 1000.0);
        }
        session_ = std::make_unique<Session>(dir_.path());
        session_->messages = &messages_;
        session_->navigator = &navigator_;
        session_->platform = &platform_;
        QString error;
        if (!session_->OpenPracticeDatabase(&error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            session_.reset();
        }
    }

    // Null when the practice could not be made or opened.
    Session* session() { return session_.get(); }

private:
    QTemporaryDir dir_;
    ScriptedMessages messages_;
    RecordingNavigator navigator_;
    FakeTelephony telephony_;
    FakeDisplay display_;
    FakeDocumentOpener opener_;
    Platform platform_{&telephony_, &display_, &opener_};
    std::unique_ptr<Session> session_;
};

// A second connection on the practice file, with nothing of the program around it: the
// queries a screen runs, timed on it alone, tell the screen's own cost from the database's.
// Null (reason printed) when the file cannot be opened.
inline std::unique_ptr<Database> BareConnection(const Session& session,
                                                Database::Mode mode = Database::Mode::ReadOnly) {
    QString error;
    auto db = Database::Open(session.PracticeDBPath, &error, mode);
    if (!db) std::fprintf(stderr, "%s\n", qPrintable(error));
    return db;
}

// The large practice of the list and report benchmarks: 100,000 patients and 1,000,000
// consultations (seed 7), its messages scripted, and a bare connection to the same file for
// timing the queries alone.
class LargePractice {
public:
    LargePractice() : demo_(Arguments()) {
        if (!demo_.session()) return;
        demo_.session()->messages = &messages_;
        bare_ = BareConnection(*demo_.session());
    }
    bool Ready() { return demo_.session() && bare_; }
    Session& session() { return *demo_.session(); }
    ScriptedMessages& messages() { return messages_; }
    Database& bare() { return *bare_; }

private:
    static QStringList Arguments() {
        std::printf("Generating 100,000 patients and 1,000,000 consultations...\n");
        std::fflush(stdout);
        return {QStringLiteral("--seed"),          QStringLiteral("7"),
                QStringLiteral("--patients"),      QStringLiteral("100000"),
                QStringLiteral("--consultations"), QStringLiteral("1000000")};
    }

    DemoPractice demo_;
    ScriptedMessages messages_;
    std::unique_ptr<Database> bare_;
};

}  // namespace orvane::bench
