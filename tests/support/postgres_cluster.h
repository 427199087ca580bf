#pragma once

// A private PostgreSQL cluster for the tests: made in a folder of the build, listening on a
// Unix socket in that folder only (no TCP port), stopped by its postmaster's pid when the
// object goes. The server refuses to run as root: under root it runs as the "postgres" user
// the server's package creates, and when that user cannot reach the build folder (a checkout
// under a private home folder) the cluster goes to the system's temporary folder instead.

#include <sys/types.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>

namespace orvane::test {

class PostgresCluster {
public:
    explicit PostgresCluster(const QString& parentDir)
        : dir_(QDir(ReachableParent(parentDir)).filePath(QStringLiteral("pg-XXXXXX"))) {
        bin_ = ServerBinaries();
        if (bin_.isEmpty()) {
            reason_ = QStringLiteral("no PostgreSQL server under /usr/lib/postgresql");
            return;
        }
        if (!dir_.isValid()) {
            reason_ = QStringLiteral("no folder for the cluster: ") + dir_.errorString();
            return;
        }
        asRoot_ = ::geteuid() == 0;
        if (asRoot_ && !Run(QStringLiteral("chown"), {QStringLiteral("postgres:"), dir_.path()})) return;
        if (!Server(QStringLiteral("initdb"), {"-D", DataDir(), "-U", "orvane", "-A", "trust", "-E", "UTF8",
                                               "--no-locale", "--no-sync"}))
            return;
        const QString options =
            QStringLiteral("-c listen_addresses='' -c unix_socket_directories='%1' -p %2 -c fsync=off")
                .arg(dir_.path())
                .arg(kPort);
        if (!Server(QStringLiteral("pg_ctl"),
                    {"-D", DataDir(), "-o", options, "-l", dir_.filePath(QStringLiteral("server.log")), "-w",
                     "-t", "60", "start"}))
            return;
        started_ = true;
    }

    ~PostgresCluster() {
        if (!started_) return;
        for (const QString& name : QSqlDatabase::connectionNames())
            if (name.startsWith(QStringLiteral("pg-test"))) QSqlDatabase::removeDatabase(name);
        // The first line of postmaster.pid is the server's pid; SIGINT asks a fast shutdown.
        QFile pidFile(QDir(DataDir()).filePath(QStringLiteral("postmaster.pid")));
        if (!pidFile.open(QIODevice::ReadOnly)) return;
        const pid_t pid = static_cast<pid_t>(pidFile.readLine().trimmed().toLongLong());
        pidFile.close();
        if (pid <= 0 || ::kill(pid, SIGINT) != 0) return;
        for (int i = 0; i < 300 && ::kill(pid, 0) == 0; ++i) QThread::msleep(100);
    }

    bool Ok() const { return started_; }
    QString Reason() const { return reason_; }
    // The folder of the server's socket (the host name a client gives) and its port.
    QString SocketFolder() const { return dir_.path(); }
    static int Port() { return kPort; }

    // A connection to the cluster's "postgres" database, named `name`.
    QSqlDatabase Connect(const QString& name) const {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("pg-test-") + name);
        db.setHostName(dir_.path());
        db.setPort(kPort);
        db.setUserName(QStringLiteral("orvane"));
        db.setDatabaseName(QStringLiteral("postgres"));
        db.open();
        return db;
    }

private:
    static constexpr int kPort = 5439;

    QString DataDir() const { return dir_.filePath(QStringLiteral("data")); }

    // `parentDir` when the server's user can reach it, else the temporary folder.
    static QString ReachableParent(const QString& parentDir) {
        if (::geteuid() != 0) return parentDir;
        QProcess probe;
        probe.start(QStringLiteral("runuser"), {"-u", "postgres", "--", "test", "-x", parentDir});
        const bool reachable = probe.waitForFinished(30000) && probe.exitStatus() == QProcess::NormalExit &&
                               probe.exitCode() == 0;
        return reachable ? parentDir : QDir::tempPath();
    }

    // The newest server installed.
    static QString ServerBinaries() {
        const QDir root(QStringLiteral("/usr/lib/postgresql"));
        QStringList versions = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        std::sort(versions.begin(), versions.end(),
                  [](const QString& a, const QString& b) { return a.toInt() > b.toInt(); });
        for (const QString& version : versions) {
            const QString bin = root.filePath(version + QStringLiteral("/bin"));
            if (QFile::exists(bin + QStringLiteral("/initdb"))) return bin;
        }
        return {};
    }

    bool Server(const QString& tool, const QStringList& arguments) {
        const QString program = bin_ + u'/' + tool;
        if (asRoot_)
            return Run(QStringLiteral("runuser"), QStringList{"-u", "postgres", "--", program} + arguments);
        return Run(program, arguments);
    }

    bool Run(const QString& program, const QStringList& arguments) {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.setWorkingDirectory(dir_.path());
        process.start(program, arguments);
        if (process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit &&
            process.exitCode() == 0)
            return true;
        reason_ =
            QStringLiteral("%1 failed: %2 %3")
                .arg(program, process.errorString(), QString::fromLocal8Bit(process.readAll()).trimmed());
        return false;
    }

    QTemporaryDir dir_;
    QString bin_;
    QString reason_;
    bool asRoot_ = false;
    bool started_ = false;
};

}  // namespace orvane::test
