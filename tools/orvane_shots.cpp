// Pictures of the program for the user guide: starts the main window on a prepared application
// folder (a demo practice), opens every screen registered with the navigator as the program
// does, with the session values its caller sets, lets it lay out and saves it as a PNG file
// named after the screen ("Nouv_P.png", "main_window.png"). Where a screen changes its face
// for an everyday task, that state is saved too: the edit panel opened by "Nouveau"
// ("<screen>_nouveau.png"), each tab of a screen with tabs ("<screen>_onglet2.png"), the
// menus of the main window ("menu_<name>.png").
//
// Nothing ever waits for the user: messages are written on standard error and questions are
// answered "Non"; a screen that opens another one is recorded instead; prints go to PDF files
// in a temporary folder; dialing, display modes and the guide viewer are stand-ins.

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QTranslator>
#include <cstdio>

#include "common/messages.h"
#include "common/ui/date_box.h"
#include "common/ui/day_period_panel.h"
#include "common/ui/navigator.h"
#include "common/ui/picture_button.h"
#include "common/ui/recording_navigator.h"
#include "platform/fake_platform.h"
#include "reportengine/pdf_report_output.h"
#include "screen_registry.h"
#include "shell/screen_names.h"
#include "shell/session.h"
#include "shell/ui/main_window.h"
#include "store/french_collation.h"

using namespace orvane;

namespace {

// Messages written on standard error with the screen that showed them; every question is
// answered "Non", so that nothing is deleted, replaced or left waiting.
class LoggedMessages : public Messages {
public:
    void Inform(const QString& text, Icon, const QString& title) override { Log(title, text); }
    bool Ask(const QString& text, const QString& title, Icon) override {
        Log(title, text + QStringLiteral(" -> Non"));
        return false;
    }
    void Beep() override { Log(QStringLiteral("bip"), {}); }

    QString screen;
    int count = 0;

private:
    void Log(const QString& title, const QString& text) {
        ++count;
        std::fprintf(stderr, "orvane-shots: %s: %s: %s\n", qPrintable(screen), qPrintable(title),
                     qPrintable(QString(text).replace(u'\n', u' ')));
    }
};

// Lets the event loop run for a while: the screen is shown, laid out and painted, and what it
// starts with a zero timer has run.
void Settle(int ms = 250) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

class Shooter {
public:
    explicit Shooter(QString folder) : folder_(std::move(folder)) {}

    // Saves the widget as it shows now; false when the file could not be written.
    bool Save(QWidget& widget, const QString& name) {
        const QImage image = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QString path = QDir(folder_).filePath(name + QStringLiteral(".png"));
        // The highest compression: the pictures are kept in the repository.
        if (!image.save(path, "PNG", 0)) {
            std::fprintf(stderr, "orvane-shots: cannot write %s\n", qPrintable(path));
            failed_ = true;
            return false;
        }
        std::printf("%s (%dx%d)\n", qPrintable(path), image.width(), image.height());
        ++saved_;
        return true;
    }
    int Saved() const { return saved_; }
    bool Failed() const { return failed_; }

private:
    QString folder_;
    int saved_ = 0;
    bool failed_ = false;
};

// A click as the mouse gives it (a picture button runs its command on the release).
void Click(QWidget* button) {
    const QPointF at(button->width() / 2.0, button->height() / 2.0);
    const QPointF global = button->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(button, &press);
    QCoreApplication::sendEvent(button, &release);
}

// The first button a user can click whose caption (or tooltip) starts with "Nouveau".
PictureButton* NewButton(QWidget& screen) {
    for (auto* button : screen.findChildren<PictureButton*>())
        if (button->isVisible() && button->isEnabled() &&
            button->accessibleName().startsWith(QStringLiteral("Nouveau")))
            return button;
    return nullptr;
}

// The first button a user can click whose caption (or tooltip) is `caption`.
PictureButton* ButtonCaptioned(QWidget& screen, const QString& caption) {
    for (auto* button : screen.findChildren<PictureButton*>())
        if (button->isVisible() && button->isEnabled() && button->accessibleName().startsWith(caption))
            return button;
    return nullptr;
}

QString DateText(const QDate& date) { return date.toString(QStringLiteral("dd/MM/yyyy")); }

// The values of the demo practice the screens are opened on.
struct DemoValues {
    int patient = 0;
    QString card;
    SharedPatient shared;
    int consultation = 0;
    // The last day with consultations, up to today: the day's recap shows rows.
    QDate lastConsultationDay;
};

DemoValues ReadDemoValues(Session& session) {
    DemoValues values;
    Database& db = *session.PracticeDB;
    // The first patient of the demo: its reference file, with consultations, documents,
    // prescriptions and memos.
    values.patient = db.Scalar(QStringLiteral("SELECT MIN(Num) FROM Patients")).toInt();
    QSqlQuery row =
        db.Exec(QStringLiteral("SELECT N_Carte, Nom, Prenom, Sexe, naiss FROM Patients WHERE Num = ?"),
                {values.patient});
    if (row.next()) {
        values.card = row.value(0).toString();
        const QDate birth = QDate::fromString(row.value(4).toString(), Qt::ISODate);
        int age = birth.isValid() ? QDate::currentDate().year() - birth.year() : 0;
        if (birth.isValid() && QDate::currentDate() < birth.addYears(age)) --age;
        values.shared = {row.value(1).toString(), row.value(2).toString(),
                         birth.isValid() ? QString::number(age) : QString(), row.value(3).toInt(), 0};
    }
    values.consultation =
        db.Scalar(QStringLiteral("SELECT MAX(Num) FROM Ordonnances WHERE Num_patient = ?"), {values.patient})
            .toInt();
    values.lastConsultationDay =
        QDate::fromString(db.Scalar(QStringLiteral("SELECT MAX(Date) FROM Ordonnances WHERE Date <= ?"),
                                    {QDate::currentDate().toString(Qt::ISODate)})
                              .toString(),
                          Qt::ISODate);
    return values;
}

// The states of a screen that the everyday tasks go through, reached as the user does: the
// day's recap, a year's statistics and their chart, an account's reconciliation, the chart of
// the measurements.
void ShootTaskStates(QDialog& dialog, const DemoValues& demo, const QString& name, Shooter& shooter) {
    using namespace screens;
    const QDate today = QDate::currentDate();
    auto* panel = dialog.findChild<DayPeriodPanel*>();
    if (name == kRecap && panel && panel->isVisible()) {
        panel->DayBox()->setText(
            DateText(demo.lastConsultationDay.isValid() ? demo.lastConsultationDay : today));
        panel->ConfirmDay();
        Settle();
        shooter.Save(dialog, name + QStringLiteral("_jour"));
    } else if (name == kStatistics && panel && panel->isVisible()) {
        panel->FromBox()->setText(DateText(today.addYears(-1).addDays(1)));
        panel->ToBox()->setText(DateText(today));
        panel->ConfirmPeriod();
        Settle();
        shooter.Save(dialog, name + QStringLiteral("_periode"));
        for (QTabWidget* tabs : dialog.findChildren<QTabWidget*>()) {
            if (tabs->count() < 2 || !tabs->tabText(1).contains(QStringLiteral("Graphe"))) continue;
            tabs->setCurrentIndex(1);
            Settle();
            shooter.Save(dialog, name + QStringLiteral("_graphe"));
            tabs->setCurrentIndex(0);
        }
    } else if (name == kBankReconciliation) {
        if (PictureButton* show = ButtonCaptioned(dialog, QStringLiteral("Afficher"))) {
            Click(show);
            Settle();
            shooter.Save(dialog, name + QStringLiteral("_compte"));
        }
    } else if (name == kMedicalFile) {
        for (QTabWidget* tabs : dialog.findChildren<QTabWidget*>()) {
            for (int i = 0; i < tabs->count(); ++i) {
                if (!tabs->tabText(i).contains(QStringLiteral("Mémo"))) continue;
                tabs->setCurrentIndex(i);
                Settle(150);
                if (PictureButton* chart = ButtonCaptioned(dialog, QStringLiteral("Courbe"))) {
                    Click(chart);
                    Settle();
                    shooter.Save(dialog, name + QStringLiteral("_courbe"));
                    Click(chart);
                }
                tabs->setCurrentIndex(0);
                Settle(100);
            }
        }
    }
}

// The session values the caller of each screen sets before opening it, the program's way.
void PrepareSession(Session& session, const DemoValues& demo, const QString& screen, const QString& variant) {
    using namespace screens;
    session.DialogResult = DialogResultCode::None;
    session.CurrentNum = demo.patient;
    session.PassedText.clear();
    session.PatientContext = false;
    session.SharedTexts = demo.shared;
    if (screen == kMedicalFile && variant.isEmpty()) {
        // Opened on a patient, as the registration and the lists do.
        session.DialogResult = DialogResultCode::OnPatient;
        session.PassedText = demo.card;
    } else if (screen == kConsultationReport || screen == kPrescription || screen == kCertificates ||
               screen == kExaminations) {
        // From a consultation of the medical file: the patient comes with it.
        session.PatientContext = true;
    } else if (screen == kZoom) {
        session.ZoomKind = ZoomEntry::Consultation;
        session.PassedText = QStringLiteral("Consultation");
        session.ZoomRecordNum = demo.consultation;
    } else if (screen == kPasswordPrompt) {
        session.DialogResult = DialogResultCode::PasswordLevel2;
    } else if (screen == kArchive && variant == QStringLiteral("import")) {
        session.DialogResult = DialogResultCode::Granted;
    } else if (screen == kSearchResult) {
        PatientSearch search;
        search.nom = demo.shared.name.left(2);
        session.PassedSearch = search;
    } else if (screen == kJournalSelection) {
        const QDate today = QDate::currentDate();
        session.JournalDates = {QDate(today.year(), 1, 1).toString(QStringLiteral("dd/MM/yyyy")),
                                today.toString(QStringLiteral("dd/MM/yyyy"))};
    }
}

// One screen, shown over the main window as the navigator shows it, saved with its states.
void ShootScreen(ModalNavigator& program, Session& session, const DemoValues& demo, QWidget& window,
                 LoggedMessages& messages, RecordingNavigator& nested, Shooter& shooter, const QString& name,
                 const QString& variant = {}) {
    messages.screen = variant.isEmpty() ? name : name + u'_' + variant;
    PrepareSession(session, demo, name, variant);
    QPointer<QDialog> dialog = program.FactoryOf(name)(session, &window);
    if (!dialog) {
        std::fprintf(stderr, "orvane-shots: %s: not made\n", qPrintable(name));
        return;
    }
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    Settle();
    if (!dialog) return;  // the screen refused to open and closed itself
    const QString base = messages.screen;
    shooter.Save(*dialog, base);

    if (variant.isEmpty()) {
        // Each further tab of the screens whose tabs are their content (the history of the
        // medical file, the analyses of the consultation report).
        const QList<QTabWidget*> tabs = dialog->findChildren<QTabWidget*>();
        const bool tabbed = name == screens::kMedicalFile || name == screens::kConsultationReport;
        for (QTabWidget* tab : tabs) {
            if (!tabbed) break;
            if (!tab->isVisible() || tab->count() < 2) continue;
            for (int i = 1; i < tab->count(); ++i) {
                if (!tab->isTabEnabled(i)) continue;
                tab->setCurrentIndex(i);
                Settle(150);
                shooter.Save(*dialog, base + QStringLiteral("_onglet%1").arg(i + 1));
            }
            tab->setCurrentIndex(0);
            Settle(100);
            break;
        }
        ShootTaskStates(*dialog, demo, name, shooter);
        // The edit panel that "Nouveau" opens over the list; a "Nouveau" that opens another
        // screen instead has that screen's own picture.
        if (PictureButton* button = NewButton(*dialog)) {
            const qsizetype openedBefore = nested.openings.size();
            const int messagesBefore = messages.count;
            Click(button);
            Settle();
            if (dialog && nested.openings.size() == openedBefore && messages.count == messagesBefore)
                shooter.Save(*dialog, base + QStringLiteral("_nouveau"));
        }
    }
    if (dialog) {
        dialog->hide();
        delete dialog.data();
    }
    Settle(50);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvane"));
    const QStringList arguments = app.arguments().mid(1);
    if (arguments == QStringList{QStringLiteral("--list")}) {
        // The screens that get a picture, one per line: the guide must show each of them.
        Session session(QDir::tempPath());
        ModalNavigator program(session);
        RegisterScreens(program);
        std::printf("main_window\n");
        for (const QString& name : program.Screens()) std::printf("%s\n", qPrintable(name));
        return 0;
    }
    if (arguments.size() < 2) {
        std::fprintf(stderr,
                     "usage: orvane-shots APPDIR OUTDIR [SCREEN...]\n"
                     "       orvane-shots --list\n"
                     "APPDIR: an application folder with a practice (VXM_Base.MDB) and, for the bank\n"
                     "screens, BNK_ONE.MDB; OUTDIR receives one PNG file per screen. --list names the\n"
                     "screens that get a picture.\n");
        return 2;
    }
    const QString appDir = QDir(arguments.at(0)).absolutePath();
    const QString outDir = QDir(arguments.at(1)).absolutePath();
    const QStringList only = arguments.mid(2);
    if (!QDir().mkpath(outDir)) {
        std::fprintf(stderr, "orvane-shots: cannot create %s\n", qPrintable(outDir));
        return 1;
    }

    // Qt's own texts (context menus of the boxes) in French, as in the program.
    QTranslator qtFrench;
    if (qtFrench.load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"),
                      QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtFrench);

    QTemporaryDir prints;
    LoggedMessages messages;
    Session session(appDir);
    ModalNavigator program(session);
    RegisterScreens(program);
    // Screens opened from a screen are recorded, never run: each has its own picture.
    RecordingNavigator nested;
    for (const QString& name : program.Screens()) nested.available.insert(name);
    FakeTelephony telephony;
    FakeDisplay display;
    if (QScreen* screen = QGuiApplication::primaryScreen()) display.size = screen->size();
    display.modes = {display.size};
    FakeDocumentOpener opener;
    Platform platform{&telephony, &display, &opener};
    PdfReportOutput reports(prints.path(), RegisterFrenchCollation);
    session.messages = &messages;
    session.reports = &reports;
    session.navigator = &nested;
    session.platform = &platform;
    session.Formats.SetRegionalFormats();

    messages.screen = QStringLiteral("F_5");
    MainWindow window(session);
    if (!window.Start()) {
        std::fprintf(stderr, "orvane-shots: the program does not start on %s\n", qPrintable(appDir));
        return 1;
    }
    if (!session.PracticeDB) return 1;
    const DemoValues demo = ReadDemoValues(session);
    std::fprintf(stderr, "orvane-shots: patient %d (%s %s), consultation %d\n", demo.patient,
                 qPrintable(demo.shared.name), qPrintable(demo.shared.firstName), demo.consultation);

    // The pointer in a corner, away from the screens: a button under it would show its hover
    // frame in the picture.
    if (QScreen* screen = QGuiApplication::primaryScreen()) QCursor::setPos(screen->geometry().bottomRight());

    Shooter shooter(outDir);
    // A window of the size of a small office screen, so that the picture stays readable once
    // scaled to the page.
    window.resize(1024, 720);
    window.show();
    window.activateWindow();
    Settle(500);
    if (only.isEmpty() || only.contains(QStringLiteral("main_window"))) {
        shooter.Save(window, QStringLiteral("main_window"));
        // Each menu of the menu bar, opened.
        for (QAction* action : window.menuBar()->actions()) {
            QMenu* menu = action->menu();
            if (!menu || !action->isVisible()) continue;
            window.menuBar()->setActiveAction(action);
            Settle(200);
            if (menu->isVisible()) shooter.Save(*menu, QStringLiteral("menu_") + menu->objectName());
            menu->hide();
            Settle(100);
        }
        window.menuBar()->setActiveAction(nullptr);
    }

    for (const QString& name : program.Screens()) {
        if (!only.isEmpty() && !only.contains(name)) continue;
        if (name == screens::kBankAccounts || name == screens::kBankMovements ||
            name == screens::kBankReconciliation || name == screens::kJournalSelection) {
            if (!session.BankDB) {
                std::fprintf(stderr, "orvane-shots: %s: no bank database, skipped\n", qPrintable(name));
                continue;
            }
        }
        ShootScreen(program, session, demo, window, messages, nested, shooter, name);
        // The states a task goes through: the medical file as the menu opens it (its search
        // in front), the archive screen opened for an import.
        if (name == screens::kMedicalFile)
            ShootScreen(program, session, demo, window, messages, nested, shooter, name,
                        QStringLiteral("recherche"));
        if (name == screens::kArchive)
            ShootScreen(program, session, demo, window, messages, nested, shooter, name,
                        QStringLiteral("import"));
    }
    std::printf("%d pictures in %s\n", shooter.Saved(), qPrintable(outDir));
    return shooter.Failed() || shooter.Saved() == 0 ? 1 : 0;
}
