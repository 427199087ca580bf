/*
 * Builds the program's main window: menus whose entries open screens through the session's
 * navigator, a row of picture buttons and side buttons that fire those same entries, the practice
 * identity, the date and a clock ticking each second. Start fills the date and clock, records the
 * display size, applies the saved resolution, runs the startup sequence and, when it ends Ready,
 * loads the pictures, the identity and the bank menu and starts the clock. Entries whose screen
 * the navigator lacks are disabled when made, and the picture buttons copy that state. Closing
 * asks for confirmation, closes both databases, writes the shutdown backup and the resolution
 * file, and restores the display mode when it was changed.
 */
#include "shell/ui/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QDate>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTextBrowser>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

#include "common/guarded_action.h"
#include "common/messages.h"
#include "common/ui/navigator.h"
#include "common/ui/picture_button.h"
#include "common/ui/screen_style.h"
#include "common/ui/stock_icons.h"
#include "platform/platform.h"
#include "shell/config_file.h"
#include "shell/menu_checks.h"
#include "shell/practice_files.h"
#include "shell/screen_names.h"
#include "shell/session.h"
#include "shell/startup.h"
#include "shell/ui/about_box.h"
#include "shell/ui/access_lock.h"

// Pictures of the shell, compiled into its static library.
static void InitShellPictures() { Q_INIT_RESOURCE(shell_pictures); }

namespace orvane {
namespace {

// The version as the caption and the about box give it.
const QString kVersion = QStringLiteral("Version 6.32");
const QString kRevision = QStringLiteral("(Révisée au 06/06/2022)");
const QString kCaption = QStringLiteral("----- ORVANE ----- %1  %2").arg(kVersion, kRevision);

// Second precision, so Tick sees a new text about once a second.
QString NowText() { return QTime::currentTime().toString(QStringLiteral("HH:mm:ss")); }

// The display sizes the "Résolution d'écran" entries switch to.
constexpr QSize kSmall(1024, 768);
// ChooseResolution picks by index: entry 1, "Petite résolution", sets 1024x768, and entry 2,
// "Grande résolution", sets 800x600.
constexpr QSize kLarge(800, 600);

// A picture of the main window's own.
QIcon ShellPicture(const char* name) {
    // A name such as "medicaments" gives ":/shell/pictures/medicaments.svg", inside the resource
    // InitShellPictures registers.
    return QIcon(QStringLiteral(":/shell/pictures/%1.svg").arg(QString::fromLatin1(name)));
}

// A label with its text centred; its font and colour come from the style sheet, by name.
QLabel* CentredLabel(const QString& objectName, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// The keys of the menu entries, by entry name: one place for the menus and the list in the
// guide (docs/shortcuts.md). Ctrl+letter for the daily entries, the first letter of the
// caption where it is free; Ctrl+Shift+letter for the rarer ones; function keys for the
// templates and the operations on the whole database. None of them is a key the screens or
// the text boxes use (Ctrl+A/C/V/X/Z/Y, Ctrl+P/S/E/L of the print preview, F2, Insert,
// Delete, Enter, Escape), and F1 is the guide's.
struct MenuKey {
    const char* entry;
    QKeyCombination key;
};
// Matched by object name in BuildMenus; an entry name that no action carries gets no key and no
// error.
constexpr MenuKey kMenuKeys[] = {
    {"mnu_inentif", Qt::CTRL | Qt::Key_I},              // Fichiers > Identification
    {"mnu_Diag", Qt::CTRL | Qt::SHIFT | Qt::Key_D},     // Paramétrages > Diagnostic
    {"mnu_Cambres", Qt::CTRL | Qt::Key_M},              // Paramétrages > Médicaments
    {"mnu_Cat", Qt::CTRL | Qt::SHIFT | Qt::Key_G},      // Paramétrages > Catégories
    {"mnu_Present", Qt::CTRL | Qt::SHIFT | Qt::Key_P},  // Paramétrages > Présentation
    {"Mnu_Annu", Qt::CTRL | Qt::Key_T},                 // Annuaire téléphonique
    {"New_C", Qt::CTRL | Qt::SHIFT | Qt::Key_B},        // Comptes Bancaires > Nouveau Compte
    {"mvm_CB", Qt::CTRL | Qt::Key_B},                   // Comptes Bancaires > Mouvements
    {"Rappoch", Qt::CTRL | Qt::SHIFT | Qt::Key_E},      // Comptes Bancaires > Etat de Rapprochement
    {"mnu_verr", Qt::CTRL | Qt::SHIFT | Qt::Key_V},     // Verrouillage
    {"Arch_1", QKeyCombination(Qt::Key_F9)},            // Archiver la base
    {"Arch_2", Qt::SHIFT | Qt::Key_F9},                 // Importer la base
    {"mnu_mecano", QKeyCombination(Qt::Key_F12)},       // Réparer la base
    {"NP", Qt::CTRL | Qt::Key_N},                       // Patients > Nouveaux
    {"NListe", Qt::CTRL | Qt::SHIFT | Qt::Key_L},       // Patients > Liste
    {"NConsult", Qt::CTRL | Qt::SHIFT | Qt::Key_C},     // Patients > Consultations
    {"mnu_rdv", Qt::CTRL | Qt::Key_R},                  // Patients > Rendez-vous
    {"mnu_agents", Qt::CTRL | Qt::Key_O},               // Editions > Ordonnances
    {"mnu_Cert", Qt::CTRL | Qt::SHIFT | Qt::Key_T},     // Editions > Certificats médicaux
    {"mnu_D", Qt::CTRL | Qt::SHIFT | Qt::Key_A},        // Editions > Analyses et examens
    {"Mod_Ord", QKeyCombination(Qt::Key_F6)},           // Modèles > Ordonnances
    {"Mod_Cert", QKeyCombination(Qt::Key_F7)},          // Modèles > Certificats médicaux
    {"mnu_analyse", QKeyCombination(Qt::Key_F8)},       // Modèles > Analyses et examens
    {"mnu_recap", Qt::CTRL | Qt::SHIFT | Qt::Key_R},    // Editions > Récap. des consultations
    {"mnu_stat", Qt::CTRL | Qt::SHIFT | Qt::Key_S},     // Editions > Statistiques
    {"mnu_guide", QKeyCombination(Qt::Key_F1)},         // ? > Guide PDF
};

QImage RenderSvg(const QString& resource, QSize size) {
    // Filled white first: Format_RGB32 has no transparency and the image starts with undefined
    // pixels, which the drawing would leave showing wherever the picture is transparent.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QSvgRenderer renderer(resource);
    QPainter painter(&image);
    // Renders the whole picture stretched to the full image size.
    renderer.render(&painter);
    return image;
}

}  // namespace

MainWindow::MainWindow(Session& session, QWidget* parent) : QMainWindow(parent), session_(session) {
    // Registers the resource before BuildMenus and BuildContent load pictures from it.
    InitShellPictures();
    setObjectName(QStringLiteral("F_5"));
    setWindowTitle(kCaption);
    BuildMenus();
    BuildContent();
    ApplyStyleSheet(this);
    // The clock is made here but only started by Start, once startup has ended Ready.
    clock_ = new QTimer(this);
    clock_->setInterval(1000);
    connect(clock_, &QTimer::timeout, this, &MainWindow::Tick);
}

MainWindow::~MainWindow() = default;

// An empty screen means the entry is never disabled here (Quitter, the resolution and help
// entries); the window is the connection's context, so the action stops calling it once the window
// is gone.
QAction* MainWindow::AddEntry(QMenu* menu, const QString& name, const QString& caption, const QString& screen,
                              std::function<void()> action) {
    QAction* entry = menu->addAction(caption);
    entry->setObjectName(name);
    // An entry whose screen is not part of the program yet stays disabled.
    if (!screen.isEmpty() && !session_.navigator->Has(screen)) entry->setEnabled(false);
    connect(entry, &QAction::triggered, this, std::move(action));
    return entry;
}

void MainWindow::BuildMenus() {
    QMenuBar* bar = menuBar();
    BuildFilesMenu(bar);
    BuildPatientsMenu(bar);
    BuildEditionsMenu(bar);
    BuildResolutionMenu(bar);
    BuildHelpMenu(bar);
    // The key is shown beside the caption in the menu; the caption itself stays as it is.
    for (const MenuKey& key : kMenuKeys)
        if (QAction* entry = findChild<QAction*>(QString::fromLatin1(key.entry)))
            entry->setShortcut(QKeySequence(key.key));
}

void MainWindow::BuildFilesMenu(QMenuBar* bar) {
    using namespace screens;
    QMenu* files = bar->addMenu(QStringLiteral("Fichiers"));
    files->setObjectName(QStringLiteral("mn1"));
    AddEntry(files, QStringLiteral("mnu_inentif"), QStringLiteral("Identification"), kIdentification, [this] {
        session_.DialogResult = DialogResultCode::None;
        OpenScreen(screens::kIdentification);
    });
    QMenu* settings = files->addMenu(QStringLiteral("Paramétrages"));
    settings->setObjectName(QStringLiteral("mnu_prams"));
    AddEntry(settings, QStringLiteral("mnu_Diag"), QStringLiteral("Diagnostic"), kDiagnoses,
             [this] { OpenScreen(screens::kDiagnoses); });
    settings->addSeparator();
    // Checked in two steps: without categories, OpenChecked with Categories and no screen only
    // shows that check's message; with categories, the presentations check decides whether the
    // drug list opens. A failing database read stops it with no further step.
    AddEntry(settings, QStringLiteral("mnu_Cambres"), QStringLiteral("Médicaments"), kDrugList, [this] {
        bool categories = false;
        if (!GuardedAction(*session_.messages, [&] {
                categories = MenuCheckPasses(*session_.PracticeDB, MenuCheck::Categories);
            }))
            return;
        if (!categories) {
            OpenChecked(MenuCheck::Categories, {});
            return;
        }
        OpenChecked(MenuCheck::Presentations, screens::kDrugList);
    });
    AddEntry(settings, QStringLiteral("mnu_Cat"), QStringLiteral("Catégories"), kCategories,
             [this] { OpenScreen(screens::kCategories); });
    AddEntry(settings, QStringLiteral("mnu_Present"), QStringLiteral("Présentation"), kPresentations,
             [this] { OpenScreen(screens::kPresentations); });
    files->addSeparator();
    AddEntry(files, QStringLiteral("Mnu_Annu"), QStringLiteral("Annuaire téléphonique"), kDirectory,
             [this] { OpenScreen(screens::kDirectory); });
    bankMenu_ = files->addMenu(QStringLiteral("Comptes Bancaires"));
    bankMenu_->setObjectName(QStringLiteral("Bank"));
    // Only checks that the bank database is open; Mouvements and Rapprochement also need a bank
    // account, through OpenChecked on the bank database.
    AddEntry(bankMenu_, QStringLiteral("New_C"), QStringLiteral("Nouveau Compte"), kBankAccounts, [this] {
        if (BankDatabaseUsable()) OpenScreen(screens::kBankAccounts);
    });
    AddEntry(bankMenu_, QStringLiteral("mvm_CB"), QStringLiteral("Mouvements"), kBankMovements,
             [this] { OpenChecked(MenuCheck::BankAccounts, screens::kBankMovements, true); });
    AddEntry(bankMenu_, QStringLiteral("Rappoch"), QStringLiteral("Etat de Rapprochement"),
             kBankReconciliation,
             [this] { OpenChecked(MenuCheck::BankAccounts, screens::kBankReconciliation, true); });
    // Runs the lock directly rather than through the navigator; kPasswordChange only decides
    // whether the entry is enabled.
    AddEntry(files, QStringLiteral("mnu_verr"), QStringLiteral("&Verrouillage"), kPasswordChange,
             [this] { RunAccessLock(session_, this); });
    AddEntry(files, QStringLiteral("Arch_1"), QStringLiteral("Archiver la base"), kArchive, [this] {
        // ArchiveScreen reads DialogResult when it opens: None puts it in archive mode.
        session_.DialogResult = DialogResultCode::None;
        OpenScreen(screens::kArchive);
    });
    // The enabled state follows only the warning screen; when the archive screen is missing,
    // OpenScreen below just does nothing.
    AddEntry(files, QStringLiteral("Arch_2"), QStringLiteral("Importer la base"), kImportWarning, [this] {
        session_.DialogResult = DialogResultCode::None;
        OpenScreen(screens::kImportWarning);
        // The archive screen opens only after Continuer, and since DialogResult is still Granted
        // it opens in import mode.
        if (session_.DialogResult == DialogResultCode::Granted) OpenScreen(screens::kArchive);
    });
    AddEntry(files, QStringLiteral("mnu_mecano"), QStringLiteral("Réparer la base"), kRepair,
             [this] { OpenScreen(screens::kRepair); });
    files->addSeparator();
    QAction* quit =
        AddEntry(files, QStringLiteral("mn5"), QStringLiteral("&Quitter"), {}, [this] { close(); });
    quit->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
}

void MainWindow::BuildPatientsMenu(QMenuBar* bar) {
    using namespace screens;
    QMenu* patients = bar->addMenu(QStringLiteral("Patients"));
    patients->setObjectName(QStringLiteral("M_P"));
    AddEntry(patients, QStringLiteral("NP"), QStringLiteral("Nouveaux"), kNewPatient,
             [this] { OpenScreen(screens::kNewPatient); });
    AddEntry(patients, QStringLiteral("NListe"), QStringLiteral("Liste"), kPatientList,
             [this] { OpenChecked(MenuCheck::CurrentPatients, screens::kPatientList); });
    AddEntry(patients, QStringLiteral("NConsult"), QStringLiteral("Consultations"), kMedicalFile, [this] {
        // Cleared before the check, so they are cleared even when the check fails and no screen
        // opens.
        session_.DialogResult = DialogResultCode::None;
        session_.PassedText.clear();
        OpenChecked(MenuCheck::AnyPatient, screens::kMedicalFile);
    });
    AddEntry(patients, QStringLiteral("mnu_rdv"), QStringLiteral("Rendez-vous"), kAppointments,
             [this] { OpenScreen(screens::kAppointments); });
}

void MainWindow::BuildEditionsMenu(QMenuBar* bar) {
    using namespace screens;
    QMenu* editions = bar->addMenu(QStringLiteral("&Editions"));
    editions->setObjectName(QStringLiteral("m_Edit"));
    AddEntry(editions, QStringLiteral("mnu_agents"), QStringLiteral("Ordonnances"), kPrescription, [this] {
        // Each Editions entry clears PatientContext before its screen opens.
        session_.PatientContext = false;
        OpenChecked(MenuCheck::Drugs, screens::kPrescription);
    });
    AddEntry(editions, QStringLiteral("mnu_Cert"), QStringLiteral("Certificats médicaux"), kCertificates,
             [this] {
                 session_.PatientContext = false;
                 OpenScreen(screens::kCertificates);
             });
    AddEntry(editions, QStringLiteral("mnu_D"), QStringLiteral("Analyses et examens"), kExaminations, [this] {
        session_.PatientContext = false;
        OpenScreen(screens::kExaminations);
    });
    editions->addSeparator();
    QMenu* templates = editions->addMenu(QStringLiteral("Modèles"));
    templates->setObjectName(QStringLiteral("mnu_id"));
    AddEntry(templates, QStringLiteral("Mod_Ord"), QStringLiteral("Ordonnances"), kPrescriptionTemplates,
             [this] { OpenChecked(MenuCheck::PrescriptionTemplates, screens::kPrescriptionTemplates); });
    AddEntry(templates, QStringLiteral("Mod_Cert"), QStringLiteral("Certificats médicaux"),
             kCertificateTemplates,
             [this] { OpenChecked(MenuCheck::CertificateTemplates, screens::kCertificateTemplates); });
    AddEntry(templates, QStringLiteral("mnu_analyse"), QStringLiteral("Analyses et examens"),
             kExaminationTemplates,
             [this] { OpenChecked(MenuCheck::ExaminationTemplates, screens::kExaminationTemplates); });
    AddEntry(editions, QStringLiteral("mnu_recap"), QStringLiteral("Récap. des consultations"), kRecap,
             [this] { OpenScreen(screens::kRecap); });
    AddEntry(editions, QStringLiteral("mnu_stat"), QStringLiteral("Statistiques"), kStatistics,
             [this] { OpenScreen(screens::kStatistics); });
}

void MainWindow::BuildResolutionMenu(QMenuBar* bar) {
    QMenu* resolution = bar->addMenu(QStringLiteral("Résolution d'écran"));
    resolution->setObjectName(QStringLiteral("r_ecan"));
    const QString names[] = {QStringLiteral("R0"), QStringLiteral("R1"), QStringLiteral("R2")};
    const QString captions[] = {QStringLiteral("Résolution d'origine"), QStringLiteral("Petite résolution"),
                                QStringLiteral("Grande résolution")};
    for (int i = 0; i < 3; ++i) {
        // The index is captured by value: entry i calls ChooseResolution(i).
        QAction* entry = AddEntry(resolution, names[i], captions[i], {}, [this, i] { ChooseResolution(i); });
        // The three entries are checkable but share no exclusive group; ChooseResolution sets each
        // check itself. Only R0 starts checked, matching the flags Start sets.
        entry->setCheckable(true);
        entry->setChecked(i == 0);
        resolutionActions_[static_cast<size_t>(i)] = entry;
    }
}

void MainWindow::BuildHelpMenu(QMenuBar* bar) {
    QMenu* help = bar->addMenu(QStringLiteral("?"));
    help->setObjectName(QStringLiteral("mn7"));
    AddEntry(help, QStringLiteral("mnu_Aide"), QStringLiteral("Présentation succinte"), {},
             [this] { ShowPresentation(); });
    AddEntry(help, QStringLiteral("mnu_guide"), QStringLiteral("Guide PDF"), {}, [this] { OpenGuide(); });
    AddEntry(help, QStringLiteral("mnu_auteur"), QStringLiteral("A Propos"), {}, [this] { ShowAbout(); });
}

void MainWindow::BuildContent() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("Fond"));
    auto* grid = new QGridLayout(central);
    grid->setContentsMargins(16, 12, 16, 12);
    // Row 0 holds the picture buttons across all three columns; row 1 the left picture, the
    // identity in the stretching middle column and the side column; row 2 the logo and guide
    // button.
    grid->addLayout(BuildPictureButtons(central), 0, 0, 1, 3);

    leftPicture_ = new QLabel(central);
    leftPicture_->setObjectName(QStringLiteral("Picture_Gauche"));
    leftPicture_->setFixedSize(240, 320);
    leftPicture_->setScaledContents(true);
    leftPicture_->setCursor(Qt::PointingHandCursor);
    // Lets eventFilter see clicks on the picture, which open the about box.
    leftPicture_->installEventFilter(this);
    grid->addWidget(leftPicture_, 1, 0, Qt::AlignCenter);

    auto* centre = new QVBoxLayout;
    centre->addStretch();
    identity1_ = CentredLabel(QStringLiteral("Label_Identite1"), central);
    identity2_ = CentredLabel(QStringLiteral("Label_Identite2"), central);
    centre->addWidget(identity1_);
    centre->addWidget(identity2_);
    centre->addStretch();
    grid->addLayout(centre, 1, 1);
    grid->addLayout(BuildSideColumn(central), 1, 2);
    grid->addLayout(BuildBottomRow(central), 2, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
    setCentralWidget(central);
}

QHBoxLayout* MainWindow::BuildPictureButtons(QWidget* central) {
    // The eight picture buttons along the top.
    struct Button {
        const char* caption;
        QIcon picture;
        std::function<void()> action;
    };
    // Looks the entry up at click time and fires it only when enabled, so a button runs exactly
    // what the menu entry does, checks included.
    auto trigger = [this](const char* name) {
        return [this, name] {
            if (QAction* a = findChild<QAction*>(QString::fromLatin1(name)); a && a->isEnabled())
                a->trigger();
        };
    };
    const Button buttons[] = {
        {"Analyse", StockIcon(QStringLiteral("analyse")), trigger("mnu_D")},
        {"Médicaments", ShellPicture("medicaments"), trigger("mnu_Cambres")},
        {"Ordonnance", StockIcon(QStringLiteral("ordonnance")), trigger("mnu_agents")},
        {"Certificat", StockIcon(QStringLiteral("certificat")), trigger("mnu_Cert")},
        {"Quitter", ShellPicture("quitter"), [this] { close(); }},
        {"Liste", ShellPicture("liste"), trigger("NListe")},
        {"Consultation", ShellPicture("consultation"), trigger("NConsult")},
        {"Nouveau", ShellPicture("nouveau"), trigger("NP")},
    };
    // Parallel to buttons: the entry whose enabled state each button copies, none for Quitter,
    // which stays enabled. The copy is made once, so BuildMenus must run first, as the constructor
    // does.
    const char* entryOf[] = {"mnu_D", "mnu_Cambres", "mnu_agents", "mnu_Cert",
                             nullptr, "NListe",      "NConsult",   "NP"};
    auto* top = new QHBoxLayout;
    top->addStretch();
    for (int i = 0; i < 8; ++i) {
        auto* button = new PictureButton(buttons[i].picture, QString::fromUtf8(buttons[i].caption), central,
                                         QSize(56, 56));
        button->setObjectName(QStringLiteral("Image1_%1").arg(i));
        if (entryOf[i]) {
            if (QAction* a = findChild<QAction*>(QString::fromLatin1(entryOf[i])))
                button->setEnabled(a->isEnabled());
        }
        connect(button, &PictureButton::clicked, this, buttons[i].action);
        top->addWidget(button);
    }
    top->addStretch();
    return top;
}

QVBoxLayout* MainWindow::BuildSideColumn(QWidget* central) {
    auto* side = new QVBoxLayout;
    rightPicture_ = new QLabel(central);
    rightPicture_->setObjectName(QStringLiteral("Picture_Droit"));
    rightPicture_->setFixedSize(200, 150);
    rightPicture_->setScaledContents(true);
    side->addWidget(rightPicture_, 0, Qt::AlignHCenter);
    auto sideButton = [&](const QString& name, const QString& caption, const QString& entry,
                          const QString& screen) -> QPushButton* {
        auto* b = new QPushButton(caption, central);
        b->setObjectName(name);
        b->setMinimumHeight(34);
        // Enabled by the screen alone, not by the entry's state; a button with an empty screen is
        // always enabled.
        b->setEnabled(screen.isEmpty() || session_.navigator->Has(screen));
        connect(b, &QPushButton::clicked, this, [this, entry, screen] {
            // With an entry name the click fires that menu entry, checks included; without one it
            // opens the screen directly.
            if (!entry.isEmpty()) {
                if (QAction* a = findChild<QAction*>(entry)) a->trigger();
            } else {
                OpenScreen(screen);
            }
        });
        side->addWidget(b);
        return b;
    };
    sideButton(QStringLiteral("Command_Annuaire"), QStringLiteral("Annuaire té&léphonique"),
               QStringLiteral("Mnu_Annu"), screens::kDirectory);
    sideButton(QStringLiteral("Command_RDV"), QStringLiteral("Rendez-vous"), QStringLiteral("mnu_rdv"),
               screens::kAppointments);
    sideButton(QStringLiteral("Command_Stat"), QStringLiteral("Statistiques"), QStringLiteral("mnu_stat"),
               screens::kStatistics);
    // The presentation of the maker's other programs is no screen of this program: its button
    // stays hidden rather than offered disabled.
    sideButton(QStringLiteral("Command_Autres"), QStringLiteral("Autres programmes"), {},
               screens::kOtherPrograms)
        ->setVisible(false);
    side->addSpacing(16);
    dateLabel_ = CentredLabel(QStringLiteral("Label_Date"), central);
    clockLabel_ = CentredLabel(QStringLiteral("Label_Heure"), central);
    side->addWidget(dateLabel_);
    side->addWidget(clockLabel_);
    side->addStretch();
    return side;
}

QHBoxLayout* MainWindow::BuildBottomRow(QWidget* central) {
    auto* bottom = new QHBoxLayout;
    auto* logo = new QLabel(central);
    logo->setObjectName(QStringLiteral("Logo"));
    logo->setPixmap(QPixmap(QStringLiteral(":/shell/pictures/logo.svg"))
                        .scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    logo->setCursor(Qt::PointingHandCursor);
    logo->installEventFilter(this);
    bottom->addWidget(logo);
    auto* guide = new QPushButton(QStringLiteral("Guide PDF"), central);
    guide->setObjectName(QStringLiteral("Command_Guide"));
    connect(guide, &QPushButton::clicked, this, &MainWindow::OpenGuide);
    bottom->addWidget(guide);
    bottom->addStretch();
    return bottom;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // The logo is matched by object name; only widgets that installed this filter reach here, the
    // left picture and the logo.
    if (event->type() == QEvent::MouseButtonRelease &&
        (watched == leftPicture_ || watched->objectName() == QStringLiteral("Logo"))) {
        ShowAbout();
        // Returning true uses up the release, so the widget itself never sees it.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// Returns true only when startup ended Ready.
bool MainWindow::Start() {
    StartupHooks hooks;
    hooks.passwordPrompt = [this] { session_.navigator->Open(screens::kPasswordPrompt, this); };

    // Date, clock and screen size are taken before the database, as the window shows them.
    const QDate today = QDate::currentDate();
    // Qt numbers days 1 for Monday to 7 for Sunday; %7+1 moves Sunday to 1: Sunday gives 7%7+1 =
    // 1, Wednesday gives 3%7+1 = 4.
    const int sundayFirst = today.dayOfWeek() % 7 + 1;
    dateLabel_->setText(session_.DayNames[static_cast<size_t>(sundayFirst)] + QStringLiteral("  ") +
                        today.toString(QStringLiteral("dd/MM/yyyy")));
    Tick();
    session_.StartScreenSize = session_.platform->display->ScreenSize();
    // The original resolution is marked current and nothing is flagged as changed, so no mode is
    // restored later unless a choice changes it.
    flags_ = {1, 0, 0};
    changed_ = false;

    // With a required file missing, startup runs without the saved resolution or the picture
    // writer, and none of the later setup (pictures, identity, bank menu, clock) happens, even
    // when it returns true.
    if (!MissingRequiredFile(session_.AppDir()).isEmpty())
        return RunStartup(session_, hooks) == StartupOutcome::Ready;
    // Flags are in R0, R1, R2 order, as ConfirmShutdown writes them. With both R1 and R2 set to 1,
    // R2 is applied last and wins, since ChooseResolution clears the other flags.
    const std::vector<int> saved = ReadResolutionFile(session_.AppFile(QStringLiteral("R_Ecran.TXT")));
    if (saved.size() >= 2 && saved[1] == 1) ChooseResolution(1);
    if (saved.size() >= 3 && saved[2] == 1) ChooseResolution(2);

    const StartupOutcome outcome =
        RunStartup(session_, hooks, [this](const QString& photosDir) { WritePictures(photosDir); });
    if (outcome != StartupOutcome::Ready) {
        // A resolution set from the saved file is undone before giving up, so the display returns
        // to its start size.
        if (changed_)
            session_.platform->display->SetMode(session_.StartScreenSize.width(),
                                                session_.StartScreenSize.height());
        return false;
    }
    LoadPictures();
    identity1_->setText(session_.PracticeIdentity(1).trimmed());
    identity2_->setText(session_.PracticeIdentity(2).trimmed());
    const bool bank = BankDatabasePresent(session_);
    // The bank menu is shown only when the bank database file is there.
    bankMenu_->menuAction()->setVisible(bank);
    // A hidden menu keeps its entries' keys: without a bank database they do nothing.
    if (!bank)
        for (QAction* entry : bankMenu_->actions()) entry->setEnabled(false);
    clock_->start();
    return true;
}

void MainWindow::Tick() {
    const QString now = NowText();
    // The label is touched only when the text differs; the session's copy is refreshed on every
    // tick.
    if (clockLabel_->text() != now) clockLabel_->setText(now);
    session_.ClockText = now;
}

void MainWindow::ChooseResolution(int index) {
    // An index outside 0..2 is ignored. Choosing the current entry changes nothing but puts its
    // check back, since Qt unchecks a checkable action clicked a second time.
    if (index < 0 || index > 2 || flags_[static_cast<size_t>(index)] == 1) {
        if (index >= 0 && index <= 2) resolutionActions_[static_cast<size_t>(index)]->setChecked(true);
        return;
    }
    // Index 0 goes back to the size Start recorded. From R1, choosing R0 sets StartScreenSize,
    // flags {1,0,0} and changed_ false.
    const QSize size = index == 0 ? session_.StartScreenSize : (index == 1 ? kSmall : kLarge);
    session_.platform->display->SetMode(size.width(), size.height());
    changed_ = index != 0;
    flags_ = {0, 0, 0};
    flags_[static_cast<size_t>(index)] = 1;
    for (int i = 0; i < 3; ++i)
        resolutionActions_[static_cast<size_t>(i)]->setChecked(flags_[static_cast<size_t>(i)] == 1);
}

void MainWindow::OpenScreen(const QString& screen) {
    // A screen the navigator lacks is ignored without a message.
    if (!session_.navigator->Has(screen)) return;
    session_.navigator->Open(screen, this);
}

bool MainWindow::BankDatabaseUsable() {
    // The file is there (the menu shows) but could not be opened at start: no bank screen
    // opens on nothing.
    if (session_.BankDB) return true;
    session_.messages->Inform(QStringLiteral("La base de données (BNK_ONE.MDB) semble endommagée\n"
                                             "Les comptes bancaires ne peuvent pas être ouverts."),
                              Messages::Icon::Error, kTitleAttention);
    return false;
}

void MainWindow::OpenChecked(MenuCheck check, const QString& screen, bool onBank) {
    const MenuCheckText texts = MenuCheckTexts(check);
    if (onBank && !BankDatabaseUsable()) return;
    // Null when that database is not open; then no check runs, passes stays false and the check's
    // message is shown.
    Database* db = onBank ? session_.BankDB.get() : session_.PracticeDB.get();
    // A database that fails the check (a server gone or busy) is said, not thrown past the menu.
    bool passes = false;
    // When the check itself fails, GuardedAction has already reported it and nothing more is
    // shown.
    if (db && !GuardedAction(*session_.messages, [&] { passes = MenuCheckPasses(*db, check); })) return;
    if (!passes) {
        // plainBox picks a plain box under the program title; otherwise an error box under the
        // attention title.
        if (texts.plainBox)
            session_.messages->Inform(texts.message, Messages::Icon::None, kTitleOrvane);
        else
            session_.messages->Inform(texts.message, Messages::Icon::Error, kTitleAttention);
        return;
    }
    // An empty screen makes this a check only.
    if (!screen.isEmpty()) OpenScreen(screen);
}

void MainWindow::OpenGuide() {
    const QString path = session_.ProgramFile(QStringLiteral("Guide_Orvane.pdf"));
    if (!QFileInfo(path).isFile()) {
        session_.messages->Inform(QStringLiteral("Fichier Guide_Orvane.pdf absent! ! !"),
                                  Messages::Icon::Error, kTitleAttention);
        return;
    }
    QString error;
    // The opener fills error when it fails, and the message shows it.
    if (!session_.platform->opener->Open(path, &error))
        session_.messages->Inform(QStringLiteral("Erreur N° 1\n%1").arg(error), Messages::Icon::Warning,
                                  kTitleOrvane);
}

void MainWindow::ShowAbout() {
    // The about box gets the version and revision joined by one space.
    AboutBox box(session_, kVersion + u' ' + kRevision, this);
    box.exec();
}

void MainWindow::ShowPresentation() {
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("Presentation"));
    dialog.setWindowTitle(QStringLiteral("Présentation succinte"));
    dialog.resize(620, 520);
    auto* layout = new QVBoxLayout(&dialog);
    auto* text = new QTextBrowser(&dialog);
    text->setHtml(QStringLiteral(
        "<h2>Orvane &mdash; Gestion de Cabinet Médical</h2>"
        "<p>Orvane tient le cabinet d'un médecin : le médecin et sa secrétaire y travaillent chacun à leur "
        "tour.</p>"
        "<ul>"
        "<li><b>Patients</b> : enregistrement avec un numéro de carte, liste, recherche par nom ou date de "
        "naissance.</li>"
        "<li><b>Consultations</b> : le dossier médical du patient, ses observations, l'historique des "
        "consultations, "
        "des analyses et des ordonnances, et le compte rendu de chaque consultation avec ses honoraires.</li>"
        "<li><b>Editions</b> : ordonnances à partir du fichier des médicaments et des modèles, certificats "
        "médicaux, "
        "demandes d'analyses et d'examens, imprimés avec l'entête du cabinet (en français et, au choix, en "
        "arabe).</li>"
        "<li><b>Rendez-vous</b>, <b>récapitulatif</b> des consultations et <b>statistiques</b> avec "
        "graphique.</li>"
        "<li><b>Comptes bancaires</b> du cabinet, <b>annuaire téléphonique</b>, archivage de la base et "
        "verrouillage par mot de passe.</li>"
        "</ul>"
        "<p>Commencez par <i>Fichiers &gt; Identification</i> pour saisir l'entête de vos documents et vos "
        "honoraires, puis <i>Patients &gt; Nouveaux</i>.</p>"
        "<p>La base est copiée dans le dossier Archives à chaque fin de travail.</p>"));
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Fermer"));
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.exec();
}

void MainWindow::WritePictures(const QString& photosDir) {
    // The sizes are the fixed sizes of the left (240x320) and right (200x150) pictures; the names
    // Gauche.BMP and Droit.BMP are those LoadPictures looks for under Photos.
    RenderSvg(QStringLiteral(":/shell/pictures/gauche.svg"), QSize(240, 320))
        .save(photosDir + QStringLiteral("/Gauche.BMP"), "BMP");
    RenderSvg(QStringLiteral(":/shell/pictures/droit.svg"), QSize(200, 150))
        .save(photosDir + QStringLiteral("/Droit.BMP"), "BMP");
}

void MainWindow::LoadPictures() {
    const QString left = session_.AppFile(QStringLiteral("Photos/Gauche.BMP"));
    const QString right = session_.AppFile(QStringLiteral("Photos/Droit.BMP"));
    // A missing file leaves its label empty.
    if (QFileInfo::exists(left)) leftPicture_->setPixmap(QPixmap(left));
    if (QFileInfo::exists(right)) rightPicture_->setPixmap(QPixmap(right));
}

bool MainWindow::ConfirmShutdown() {
    if (!session_.messages->Ask(QStringLiteral("Veuiller Confirmer Fin de Travail !!"), kTitleOrvane))
        return false;
    // The clock is stopped and both databases closed before the backup copy is written.
    clock_->stop();
    session_.ClosePracticeDatabase();
    session_.CloseBankDatabase();
    QString error;
    // A failed backup only warns: shutdown goes on and still returns true.
    if (!WriteShutdownBackup(session_, &error))
        session_.messages->Inform(
            QStringLiteral("La copie de sauvegarde Archives/VXM_Base.MDB n'a pas pu être écrite.\n"
                           "La copie précédente est conservée.\n%1")
                .arg(error),
            Messages::Icon::Warning, kTitleOrvane);
    // Saved as they stand, so the next Start restores the resolution chosen here.
    WriteResolutionFile(session_.AppFile(QStringLiteral("R_Ecran.TXT")), flags_[0], flags_[1], flags_[2]);
    // The display is restored only when this run changed it.
    if (changed_)
        session_.platform->display->SetMode(session_.StartScreenSize.width(),
                                            session_.StartScreenSize.height());
    // Marks the shutdown as done, so the close event that follows closes without asking again.
    shutDown_ = true;
    return true;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // When the user declines, the event is ignored and the window stays open.
    if (shutDown_ || ConfirmShutdown()) {
        event->accept();
    } else {
        event->ignore();
    }
}

}  // namespace orvane
