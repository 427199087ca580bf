#pragma once

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include "common/scripted_messages.h"
#include "common/ui/recording_navigator.h"
#include "platform/fake_platform.h"
#include "reportengine/pdf_report_output.h"
#include "shell/session.h"
#include "shell/startup.h"
#include "store/french_collation.h"
#include "temp_app_folder.h"
#include "test_server.h"

namespace orvane::test {

// A temporary application folder with a session wired to the scripted messages, the
// recording navigator, the fake platform layers and reports written as PDF files into the
// folder (reports.Files()).
struct ShellFixture {
    explicit ShellFixture(const QStringList& files = {QStringLiteral("system.mdw"),
                                                      QStringLiteral("VXM_00.MDB"),
                                                      QStringLiteral("VXM.CFG")})
        : folder(files), session(folder.Path()) {
        platform.telephony = &telephony;
        platform.display = &display;
        platform.opener = &opener;
        session.messages = &messages;
        session.navigator = &navigator;
        session.platform = &platform;
        session.reports = &reports;
        if (TestOnServer()) PutPracticeOnTestServer(folder.Path());
    }

    TempAppFolder folder;
    ScriptedMessages messages;
    RecordingNavigator navigator;
    FakeTelephony telephony;
    FakeDisplay display;
    FakeDocumentOpener opener;
    Platform platform;
    PdfReportOutput reports{folder.Path(), RegisterFrenchCollation};
    Session session;
};

// A practice after a normal start: the working database created and open, the settings row
// added, the identity read. `extraFiles` are copied from the staged installation as well
// (report templates).
struct PracticeFixture : ShellFixture {
    explicit PracticeFixture(const QStringList& extraFiles = {})
        : ShellFixture(QStringList{QStringLiteral("system.mdw"), QStringLiteral("VXM_00.MDB"),
                                   QStringLiteral("VXM.CFG")} +
                       extraFiles) {
        StartupHooks hooks;
        if (RunStartup(session, hooks) != StartupOutcome::Ready) qFatal("start-up failed");
    }
    Database& Db() { return *session.PracticeDB; }

    // Table names below come from the tests, never from input.
    int Count(const QString& table) {
        return Db().Scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt();
    }
    // The row of that Num, empty when there is none.
    QSqlRecord Record(const QString& table, int num) {
        QSqlQuery q = Db().Exec(QStringLiteral("SELECT * FROM %1 WHERE Num = ?").arg(table), {num});
        return q.next() ? q.record() : QSqlRecord();
    }
    // The rows of an ordered list (denom and Ordre) as "denom:Ordre", in stored order.
    QStringList StoredOrder(const QString& table) {
        QStringList out;
        QSqlQuery q = Db().Exec(QStringLiteral("SELECT denom, Ordre FROM %1 ORDER BY Ordre, Num").arg(table));
        while (q.next()) out << QStringLiteral("%1:%2").arg(q.value(0).toString()).arg(q.value(1).toInt());
        return out;
    }
    // Rows written on the connection so far: unchanged when an action wrote nothing.
    int Changes() {
        if (Db().OnServer()) return ServerRowsWritten(folder.Path());
        return Db().Scalar(QStringLiteral("SELECT total_changes()")).toInt();
    }
};

// A practice on the test server in either run, started as the program starts it: for the
// shell's own server behaviour.
struct ServerPracticeFixture : ShellFixture {
    ServerPracticeFixture() {
        if (!TestOnServer()) PutPracticeOnTestServer(folder.Path());
        StartupHooks hooks;
        if (RunStartup(session, hooks) != StartupOutcome::Ready) qFatal("start-up failed");
        if (!session.PracticeDB->OnServer()) qFatal("not on the server");
    }
    Database& Db() { return *session.PracticeDB; }
};

}  // namespace orvane::test
