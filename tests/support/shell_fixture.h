#pragma once

#include "common/scripted_messages.h"
#include "common/ui/recording_navigator.h"
#include "platform/fake_platform.h"
#include "reportengine/pdf_report_output.h"
#include "shell/session.h"
#include "shell/startup.h"
#include "store/french_collation.h"
#include "temp_app_folder.h"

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
};

}  // namespace orvane::test
