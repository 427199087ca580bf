// Orvane: the office of one doctor. The program takes no command line. Run from a folder the
// user can write, that folder (the executable's) is the application folder, holding the
// practice; installed, the practice lives in the user's data folder, seeded at the first start.

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QTranslator>

#include "common/messages.h"
#include "common/ui/dialog_messages.h"
#include "common/ui/navigator.h"
#include "platform/desktop_document_opener.h"
#include "platform/desktop_telephony.h"
#include "platform/xrandr_display.h"
#include "reportengine/ui/preview_report_output.h"
#include "screen_registry.h"
#include "shell/practice_folder.h"
#include "shell/session.h"
#include "shell/ui/main_window.h"
#include "store/french_collation.h"

using namespace orvane;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvane"));

    // Qt's own dialogs speak French.
    QTranslator qtFrench;
    if (qtFrench.load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"),
                      QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtFrench);

    DialogMessages messages;
    // A start that fails says why on standard error too; once the practice is open, messages
    // stay on the screen only.
    messages.SetEchoToStandardError(true);
    const QString programDir = QCoreApplication::applicationDirPath();
    const PracticeFolder folder =
        ChoosePracticeFolder(programDir, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    if (folder.path.isEmpty()) {
        messages.Inform(folder.error, Messages::Icon::Error, kTitleOrvane);
        return 1;
    }
    const QString appDir = folder.path;

    // One program at a time on an application folder: two would write the same database.
    QLockFile lock(QDir(appDir).filePath(QStringLiteral(".orvane.lock")));
    lock.setStaleLockTime(0);
    if (!lock.tryLock(100)) {
        messages.Inform(QStringLiteral("Orvane est déjà ouvert sur ce dossier :\n%1\n"
                                       "Utilisez la fenêtre déjà ouverte.")
                            .arg(QDir::toNativeSeparators(appDir)),
                        Messages::Icon::Error, kTitleOrvane);
        return 1;
    }

    Session session(appDir);
    session.ProgramDir = programDir;
    ModalNavigator navigator(session);
    DesktopTelephony telephony;
    XrandrDisplay display;
    DesktopDocumentOpener opener;
    Platform platform{&telephony, &display, &opener};
    PreviewReportOutput reports(RegisterFrenchCollation);
    session.messages = &messages;
    session.reports = &reports;
    session.navigator = &navigator;
    session.platform = &platform;

    RegisterScreens(navigator);

    session.Formats.SetRegionalFormats();
    MainWindow window(session);
    // A start-up refused (password) or failed (missing file, damaged database) is no success.
    if (!window.Start()) return 1;
    messages.SetEchoToStandardError(false);
    window.showMaximized();
    return app.exec();
}
