#pragma once

#include "common/scripted_messages.h"
#include "common/ui/recording_navigator.h"
#include "platform/fake_platform.h"
#include "shell/session.h"
#include "temp_app_folder.h"

namespace orvane::test {

// A temporary application folder with a session wired to the scripted messages, the
// recording navigator and the fake platform layers.
struct ShellFixture {
    explicit ShellFixture(const QStringList& files = {QStringLiteral("system.mdw"), QStringLiteral("VXM_00.MDB"),
                                                      QStringLiteral("VXM.CFG")})
        : folder(files), session(folder.Path()) {
        platform.telephony = &telephony;
        platform.display = &display;
        platform.opener = &opener;
        session.messages = &messages;
        session.navigator = &navigator;
        session.platform = &platform;
    }

    TempAppFolder folder;
    ScriptedMessages messages;
    RecordingNavigator navigator;
    FakeTelephony telephony;
    FakeDisplay display;
    FakeDocumentOpener opener;
    Platform platform;
    Session session;
};

}  // namespace orvane::test
