#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace orvane::test {

// A tool run to its end as a technician runs it: its exit code (-1 when it crashed or did not
// finish within five minutes) and what it printed.
struct Run {
    int exitCode;
    QString out;
    QString err;
};

inline Run Start(const QString& program, const QStringList& args,
                 const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, args);
    if (!process.waitForFinished(300000)) return {-1, {}, QStringLiteral("did not finish")};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

}  // namespace orvane::test
