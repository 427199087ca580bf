#pragma once

// What the screen benchmarks share: a demo practice made by orvane-demo in a temporary
// application folder, a session on it with the tests' services, a bare second connection
// for the queries alone, and one line per measure.
//
// With ORVANE_BENCH_ENGINE=postgres the same practice is moved onto a private PostgreSQL
// cluster (started in the temporary folder, stopped at the end) and the session and the bare
// connection open it there, as a desk does through "Serveur.ini": the same measures on the
// second engine (scripts/bench-engines.sh runs a benchmark on both and prints both).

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
#include "postgres_cluster.h"
#include "shell/session.h"
#include "store/database.h"
#include "store/server_setup.h"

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
        if (OnServer() && !MoveToServer(db, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            session_.reset();
            return;
        }
        if (!session_->OpenPracticeDatabase(&error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            session_.reset();
        }
    }

    // Null when the practice could not be made or opened.
    Session* session() { return session_.get(); }

    static bool OnServer() {
        return qEnvironmentVariable("ORVANE_BENCH_ENGINE") == QStringLiteral("postgres");
    }

private:
    // The demo file copied into a database of the private cluster, in one transaction.
    bool MoveToServer(const QString& file, QString* error) {
        cluster_ = std::make_unique<test::PostgresCluster>(dir_.path());
        if (!cluster_->Ok()) {
            *error = cluster_->Reason();
            return false;
        }
        ServerSettings settings;
        settings.host = cluster_->SocketFolder();
        settings.port = test::PostgresCluster::Port();
        settings.database = QStringLiteral("cabinet");
        settings.user = QStringLiteral("orvane");
        settings.tlsMode = QStringLiteral("disable");
        QElapsedTimer moving;
        moving.start();
        if (!CreateServerDatabase(settings, error) || !PrepareServerDatabase(settings, {}, error))
            return false;
        {
            auto from = Database::Open(file, error, Database::Mode::ReadOnly);
            auto to = Database::OpenServer(settings, DatabaseKind::Practice, error);
            if (!from || !to || !CopyPracticeTables(*from, *to, DatabaseKind::Practice, error)) return false;
            // As the setup tool leaves an imported practice.
            to->Control(QStringLiteral("VACUUM ANALYZE"));
        }
        std::printf("moved onto PostgreSQL in %.1f s\n\n", moving.elapsed() / 1000.0);
        session_->Server = settings;
        return true;
    }

    QTemporaryDir dir_;
    std::unique_ptr<test::PostgresCluster> cluster_;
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
    auto db = session.Server ? Database::OpenServer(*session.Server, DatabaseKind::Practice, &error, mode)
                             : Database::Open(session.PracticeDBPath, &error, mode);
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
