/*
 * Drives the main window against a ShellFixture whose fakes (messages, navigator, display, opener,
 * folder) record what the window says, opens and requests instead of showing it. Each test builds
 * a fixture with a chosen set of files, constructs MainWindow on its session and calls Start
 * before anything else, since Start opens the databases and sets up menus and labels. Assertions
 * then read back the fixture's records, the session fields and the files on disk. Menu entries are
 * reached by object name and fired with trigger, so the handlers run without a visible window.
 */
#include "shell/ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <functional>

#include "shell/config_file.h"
#include "shell/startup.h"
#include "shell_fixture.h"
#include "store/schema.h"
#include "test_registry.h"

using namespace orvane;
using namespace orvane::test;

namespace {

// Looks the action up by object name; a missing name gives null, and the callers dereference it
// unchecked, so a renamed entry crashes the test rather than failing it.
QAction* Entry(MainWindow& w, const char* name) { return w.findChild<QAction*>(QString::fromLatin1(name)); }

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    // With the default files, Start must build everything from scratch and raise no message at
    // all.
    void firstStartCreatesDatabaseFoldersAndPictures() {
        ShellFixture f;
        MainWindow w(f.session);
        QVERIFY(w.Start());
        QVERIFY(f.messages.entries.isEmpty());
        QVERIFY(QFileInfo(f.folder.File("Archives")).isDir());
        QVERIFY(QFileInfo(f.folder.File("Photos/Gauche.BMP")).size() > 0);
        QVERIFY(QFileInfo(f.folder.File("Photos/Droit.BMP")).size() > 0);
        QCOMPARE(QImage(f.folder.File("Photos/Gauche.BMP")).isNull(), false);

        // The working database is a copy of the blank one with the settings row added.
        Database& db = *f.session.PracticeDB;
        // Exactly one settings row: the first nine columns hold a single space and columns 9 and
        // 10 stay null, as the loop and the two checks below require.
        QCOMPARE(db.Scalar("SELECT count(*) FROM Permn").toInt(), 1);
        QSqlQuery q = db.Exec("SELECT * FROM Permn");
        QVERIFY(q.next());
        for (int i = 0; i < 9; ++i) QCOMPARE(q.value(i).toString(), QStringLiteral(" "));
        QVERIFY(q.value(9).isNull());
        QVERIFY(q.value(10).isNull());
        QVERIFY(db.HasRows("SELECT 1 FROM sqlite_master WHERE name = 'Ordonnances'"));

        // No bank database: the bank menu is hidden.
        QVERIFY(!w.findChild<QMenu*>("Bank")->menuAction()->isVisible());
        // The label must match the trimmed identity, and that identity must not be empty, so the
        // comparison cannot pass on two empty strings.
        QVERIFY(!f.session.BankDB);
        QCOMPARE(w.findChild<QLabel*>("Label_Identite1")->text(), f.session.PracticeIdentity(1).trimmed());
        QVERIFY(!f.session.PracticeIdentity(1).trimmed().isEmpty());
        QVERIFY(w.windowTitle().startsWith("----- ORVANE ----- Version 6.32"));
    }

    // Supplying BNK_00.MDB lets Start copy the blank bank to BNK_ONE.MDB and open it, which makes
    // the bank menu visible.
    void blankBankIsCopiedAndMenuShown() {
        ShellFixture f({"system.mdw", "VXM_00.MDB", "VXM.CFG", "BNK_00.MDB"});
        MainWindow w(f.session);
        QVERIFY(w.Start());
        QVERIFY(QFileInfo::exists(f.folder.File("BNK_ONE.MDB")));
        QVERIFY(f.session.BankDB);
        QVERIFY(w.findChild<QMenu*>("Bank")->menuAction()->isVisible());
        // No account yet: "Mouvements" says so in a plain box.
        Entry(w, "mvm_CB")->setEnabled(true);
        // QAction::trigger does nothing on a disabled action, so the entry is enabled first to
        // make sure its handler runs.
        f.navigator.available.clear();
        Entry(w, "mvm_CB")->trigger();
        QCOMPARE(f.messages.Informed(), QStringList{"Aucun compte ouvert"});
        QCOMPARE(f.messages.Last()->icon, Messages::Icon::None);
        QVERIFY(f.navigator.openings.isEmpty());
    }

    // A file of 2048 'z' bytes is not a database, so opening the bank fails, yet Start still
    // succeeds.
    void damagedBankDatabaseIsReported() {
        ShellFixture f;
        QVERIFY(WriteAll(f.folder.File("BNK_ONE.MDB"), QByteArray(2048, 'z')));
        MainWindow w(f.session);
        QVERIFY(w.Start());
        // The start-up message ends with a newline, while the per-entry messages below are checked
        // only by prefix.
        QCOMPARE(f.messages.Informed(), QStringList{"La base de données (BNK_ONE.MDB) semble endommagée\n"});
        QVERIFY(!f.session.BankDB);
        // Every bank entry refuses with the reason; none opens a screen on nothing.
        QVERIFY(w.findChild<QMenu*>("Bank")->menuAction()->isVisible());
        // Unlike the case with no bank file, the bank menu stays visible, and each of the three
        // entries must give one error message and open nothing.
        for (const char* entry : {"New_C", "mvm_CB", "Rappoch"}) {
            f.messages.Clear();
            Entry(w, entry)->setEnabled(true);
            Entry(w, entry)->trigger();
            QCOMPARE(f.messages.Informed().size(), 1);
            QVERIFY(f.messages.Informed().first().startsWith(
                "La base de données (BNK_ONE.MDB) semble endommagée"));
            QCOMPARE(f.messages.Last()->icon, Messages::Icon::Error);
        }
        QVERIFY(f.navigator.openings.isEmpty());
    }

    // Each row lists the files that are present, and the expected single message names the file
    // reported as missing.
    void missingRequiredFile_data() {
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("message");
        QTest::newRow("workgroup") << QStringList{"VXM_00.MDB", "VXM.CFG"} << "Fichier SYSTEM.MDW absent";
        QTest::newRow("blank database")
            << QStringList{"system.mdw", "VXM.CFG"} << "Fichier VXM_00.MDB absent";
        QTest::newRow("configuration") << QStringList{"system.mdw", "VXM_00.MDB"} << "Fichier VXM.CFG absent";
        // Only VXM_00.MDB is present, so both SYSTEM.MDW and VXM.CFG are missing, yet only one
        // message appears, and it names VXM.CFG.
        QTest::newRow("the last one named") << QStringList{"VXM_00.MDB"} << "Fichier VXM.CFG absent";
    }
    void missingRequiredFile() {
        QFETCH(QStringList, present);
        QFETCH(QString, message);
        ShellFixture f(present);
        MainWindow w(f.session);
        QVERIFY(!w.Start());
        QCOMPARE(f.messages.Informed(), QStringList{message});
        QCOMPARE(f.messages.Last()->icon, Messages::Icon::Error);
        QCOMPARE(f.messages.Last()->title, QStringLiteral("Orvane"));
        // A failed start must not create the working database.
        QVERIFY(!QFileInfo::exists(f.folder.File("VXM_Base.MDB")));
    }

    // The practice database is filled with 8192 bytes of 'q'; Start must fail with one message
    // naming the file.
    void unreadablePracticeDatabaseEndsWithoutTouchingIt() {
        ShellFixture f;
        const QByteArray garbage(8192, 'q');
        QVERIFY(WriteAll(f.folder.File("VXM_Base.MDB"), garbage));
        MainWindow w(f.session);
        QVERIFY(!w.Start());
        QCOMPARE(f.messages.Informed().size(), 1);
        QVERIFY(f.messages.Informed().first().contains("VXM_Base.MDB"));
        // The bytes must be unchanged, so no repair or overwrite is attempted on a file that
        // cannot be read.
        QCOMPARE(ReadAll(f.folder.File("VXM_Base.MDB")), garbage);
    }

    void levelOnePasswordAtStart_data() {
        QTest::addColumn<bool>("set");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("started");
        QTest::addColumn<int>("prompts");
        // The names of these rows show that answer 1 counts as granted and 8 as refused; with no
        // level 1 password the answer is never read.
        QTest::newRow("none set: no prompt") << false << 8 << true << 0;
        QTest::newRow("granted") << true << 1 << true << 1;
        QTest::newRow("refused") << true << 8 << false << 1;
    }
    void levelOnePasswordAtStart() {
        QFETCH(bool, set);
        QFETCH(int, answer);
        QFETCH(bool, started);
        QFETCH(int, prompts);
        ShellFixture f;
        if (set)
            QVERIFY(WriteConfigRecord(f.session.ConfigPath, kPasswordRecordLevel1, EncodePassword("SECRET")));
        int levelAsked = 0;
        // The fake prompt first records the level the window put in DialogResult before opening
        // it, then overwrites DialogResult with the row's answer, which the window reads back
        // after the screen returns.
        f.navigator.outcomes["Form_v2"] = [&] {
            levelAsked = static_cast<int>(f.session.DialogResult);
            f.session.DialogResult = static_cast<DialogResultCode>(answer);
            return 0;
        };
        MainWindow w(f.session);
        QCOMPARE(w.Start(), started);
        QCOMPARE(f.navigator.openings.size(), prompts);
        // The level is checked only when a prompt was actually opened.
        if (prompts) QCOMPARE(levelAsked, 1);
    }

    // The file holds one flag per line; in these rows a 1 on the second line requests 1024x768 and
    // a 1 on the third requests 800x600.
    void resolutionFileReplayedAtStart_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QList<QSize>>("requested");
        QTest::newRow("small") << QByteArray("0\n1\n0\n") << QList<QSize>{QSize(1024, 768)};
        QTest::newRow("large") << QByteArray("0\n0\n1\n") << QList<QSize>{QSize(800, 600)};
        // A single line, or a 1 on the first line, requests no change.
        QTest::newRow("single line") << QByteArray("1\n") << QList<QSize>{};
        QTest::newRow("origin") << QByteArray("1\n0\n0\n") << QList<QSize>{};
    }
    void resolutionFileReplayedAtStart() {
        QFETCH(QByteArray, file);
        QFETCH(QList<QSize>, requested);
        ShellFixture f;
        f.display.size = QSize(1920, 1080);
        QVERIFY(WriteAll(f.folder.File("R_Ecran.TXT"), file));
        MainWindow w(f.session);
        QVERIFY(w.Start());
        QCOMPARE(f.display.requested, requested);
        // The start size is taken from the display before any replayed request, so it stays
        // 1920x1080 in every row.
        QCOMPARE(f.session.StartScreenSize, QSize(1920, 1080));
    }

    void resolutionEntries() {
        ShellFixture f;
        f.display.size = QSize(1920, 1080);
        MainWindow w(f.session);
        QVERIFY(w.Start());
        // R0 keeps the current size: with nothing changed, no request is made.
        Entry(w, "R0")->trigger();  // already in force: nothing
        QVERIFY(f.display.requested.isEmpty());
        // The second trigger of R2 requests nothing, so the list holds only one 800x600 entry.
        Entry(w, "R2")->trigger();
        Entry(w, "R2")->trigger();  // again: nothing
        QCOMPARE(f.display.requested, QList<QSize>{QSize(800, 600)});
        QVERIFY(Entry(w, "R2")->isChecked() && !Entry(w, "R0")->isChecked());

        // Shutdown writes the flags and puts back the start resolution.
        f.messages.answers = {true};
        QVERIFY(w.ConfirmShutdown());
        QCOMPARE(f.display.requested.last(), QSize(1920, 1080));
        // Because R2 was chosen, the file is rewritten with the third flag set, so the next start
        // replays 800x600.
        QCOMPARE(ReadResolutionFile(f.folder.File("R_Ecran.TXT")), (std::vector<int>{0, 0, 1}));
    }

    // A false answer must leave the database open and must not write an archive copy.
    void shutdownAnsweredNoKeepsEverythingOpen() {
        ShellFixture f;
        MainWindow w(f.session);
        QVERIFY(w.Start());
        f.messages.answers = {false};
        QVERIFY(!w.ConfirmShutdown());
        QCOMPARE(f.messages.Asked(), QStringList{"Veuiller Confirmer Fin de Travail !!"});
        QVERIFY(f.session.PracticeDB);
        QVERIFY(!QFileInfo::exists(f.folder.File("Archives/VXM_Base.MDB")));
    }

    // The existing backup is made owner-read-only, and the insert makes the live file differ from
    // "old backup"; the copy must still be replaced, with no message.
    void shutdownBackupReplacesReadOnlyCopy() {
        ShellFixture f;
        MainWindow w(f.session);
        QVERIFY(w.Start());
        QDir().mkpath(f.folder.File("Archives"));
        const QString backup = f.folder.File("Archives/VXM_Base.MDB");
        QVERIFY(WriteAll(backup, "old backup"));
        QFile::setPermissions(backup, QFileDevice::ReadOwner);
        f.session.PracticeDB->Exec("INSERT INTO Patients (Nom) VALUES ('BACKED UP')");
        f.messages.answers = {true};
        QVERIFY(w.ConfirmShutdown());
        QVERIFY(!f.session.PracticeDB);
        // This comparison runs after shutdown, when PracticeDB is already null and the live file
        // is closed.
        QCOMPARE(ReadAll(backup), ReadAll(f.folder.File("VXM_Base.MDB")));
        QCOMPARE(f.messages.Informed(), QStringList{});
    }

    // A directory named backup + ".tmp" blocks the temporary copy; the old backup must survive
    // byte for byte, and exactly one message must name its path.
    void failedBackupKeepsPreviousCopyAndSaysSo() {
        ShellFixture f;
        MainWindow w(f.session);
        QVERIFY(w.Start());
        const QString backup = f.folder.File("Archives/VXM_Base.MDB");
        QVERIFY(WriteAll(backup, "previous backup"));
        // A folder where the temporary copy would go makes the copy fail.
        QDir().mkpath(backup + ".tmp/blocked");
        f.messages.answers = {true};
        QVERIFY(w.ConfirmShutdown());
        QCOMPARE(ReadAll(backup), QByteArray("previous backup"));
        QCOMPARE(f.messages.Informed().size(), 1);
        QVERIFY(f.messages.Informed().first().contains("Archives/VXM_Base.MDB"));
    }

    // The rows give the refusal shown while the checked table is empty, a statement that fills it,
    // and the screen opened afterwards.
    void checkedMenuEntries_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("fill");  // a statement that gives the check a row
        QTest::addColumn<QString>("screen");
        QTest::newRow("patient list") << "NListe"
                                      << "Aucun patient enregistré"
                                      << "INSERT INTO Patients (Nom, Flag_H) VALUES ('A', 0)"
                                      << "j_Client";
        QTest::newRow("consultations") << "NConsult"
                                       << "Initialisation des patients inexistante"
                                       << "INSERT INTO Patients (Nom, Flag_H) VALUES ('A', 1)"
                                       << "M_Patient";
        QTest::newRow("prescriptions") << "mnu_agents"
                                       << "Initialisation des médicaments requise"
                                       << "INSERT INTO Medicaments (Num, denom) VALUES (1, 'X')"
                                       << "F_Ordonn";
        QTest::newRow("prescription templates") << "Mod_Ord"
                                                << "Aucun modèle enregistré"
                                                << "INSERT INTO Modeles (Num, denom) VALUES (1, 'X')"
                                                << "F_ModOrd";
        QTest::newRow("certificate templates") << "Mod_Cert"
                                               << "Aucun modèle enregistré"
                                               << "INSERT INTO Modele_C (Ordre, Titre) VALUES (1, 'X')"
                                               << "F_ModCert";
        // The last row has no screen: Presentation is emptied for every row, so this entry is only
        // ever refused, and the test returns before the second trigger.
        QTest::newRow("drugs without presentations") << "mnu_Cambres"
                                                     << "Initialisation des présentations requise"
                                                     << "SELECT 1"
                                                     << "";
    }
    void checkedMenuEntries() {
        QFETCH(QString, entry);
        QFETCH(QString, message);
        QFETCH(QString, fill);
        QFETCH(QString, screen);
        ShellFixture f;
        MainWindow w(f.session);
        QVERIFY(w.Start());
        // Presentation is emptied here for every row, so the drugs entry always meets an empty
        // table.
        f.session.PracticeDB->Exec("DELETE FROM Presentation");
        QAction* action = w.findChild<QAction*>(entry);
        QVERIFY(action && action->isEnabled());
        action->trigger();
        QCOMPARE(f.messages.Informed(), QStringList{message});
        QCOMPARE(f.messages.Last()->title, QStringLiteral("ATTENTION"));
        QVERIFY(f.navigator.openings.isEmpty());
        if (screen.isEmpty()) return;
        f.session.PracticeDB->Exec(fill);
        // PatientContext is set before the second trigger so that the prescriptions row can check
        // that opening F_Ordonn clears it.
        f.session.PatientContext = true;
        action->trigger();
        QCOMPARE(f.navigator.Screens(), QStringList{screen});
        if (entry == "mnu_agents") QVERIFY(!f.session.PatientContext);
    }

    // Limiting available to three screens disables the entries whose screens are missing;
    // "Quitter" stays enabled whatever is available.
    void entriesOfScreensNotBuiltAreDisabled() {
        ShellFixture f;
        f.navigator.available = {"Identif", "Form_v2", "New_MPS"};
        MainWindow w(f.session);
        QVERIFY(w.Start());
        QVERIFY(Entry(w, "mnu_inentif")->isEnabled());
        QVERIFY(Entry(w, "mnu_verr")->isEnabled());
        QVERIFY(!Entry(w, "NP")->isEnabled());
        QVERIFY(!w.findChild<QWidget*>("Image1_7")->isEnabled());
        QVERIFY(w.findChild<QWidget*>("Image1_4")->isEnabled());  // "Quitter"
    }

    // The rows give the screens opened in order: without a level 2 password the lock screen opens
    // at once; with one, Form_v2 comes first and New_MPS follows only when it is granted.
    void lockAsksLevelTwoFirst_data() {
        QTest::addColumn<bool>("levelTwoSet");
        QTest::addColumn<int>("promptAnswer");
        QTest::addColumn<QStringList>("screens");
        QTest::newRow("no level 2") << false << 0 << QStringList{"New_MPS"};
        QTest::newRow("level 2 granted") << true << 1 << QStringList{"Form_v2", "New_MPS"};
        QTest::newRow("level 2 refused") << true << 8 << QStringList{"Form_v2"};
    }
    void lockAsksLevelTwoFirst() {
        QFETCH(bool, levelTwoSet);
        QFETCH(int, promptAnswer);
        QFETCH(QStringList, screens);
        ShellFixture f;
        if (levelTwoSet)
            QVERIFY(WriteConfigRecord(f.session.ConfigPath, kPasswordRecordLevel2, EncodePassword("CHEF")));
        MainWindow w(f.session);
        QVERIFY(w.Start());
        int level = 0;
        f.navigator.outcomes["Form_v2"] = [&] {
            level = static_cast<int>(f.session.DialogResult);
            f.session.DialogResult = static_cast<DialogResultCode>(promptAnswer);
            return 0;
        };
        Entry(w, "mnu_verr")->trigger();
        QCOMPARE(f.navigator.Screens(), screens);
        // The fake prompt records the level the window asked for, which must be 2 when a password
        // is set.
        if (levelTwoSet) QCOMPARE(level, 2);
    }

    // Without the PDF, the entry gives a plain message; once the PDF is copied and the opener is
    // set to fail, the opener receives the full path and the window reports "Erreur N° ".
    void guide() {
        ShellFixture f;
        MainWindow w(f.session);
        QVERIFY(w.Start());
        Entry(w, "mnu_guide")->trigger();
        QCOMPARE(f.messages.Informed(), QStringList{"Fichier Guide_Orvane.pdf absent! ! !"});
        QVERIFY(f.folder.Copy("Guide_Orvane.pdf"));
        f.opener.result = false;
        Entry(w, "mnu_guide")->trigger();
        QCOMPARE(f.opener.opened, QStringList{f.folder.File("Guide_Orvane.pdf")});
        QVERIFY(f.messages.Informed().last().startsWith("Erreur N° "));
    }

    // "A Propos" (and the left picture) shows the version, the folder, each database with the
    // schema version of its file beside the program's, and the licences of the libraries.
    void aboutBox_data() {
        QTest::addColumn<bool>("bank");
        QTest::newRow("with the bank database") << true;
        QTest::newRow("without it") << false;
    }
    void aboutBox() {
        QFETCH(bool, bank);
        QStringList files{"system.mdw", "VXM_00.MDB", "VXM.CFG"};
        if (bank) files << "BNK_00.MDB";
        ShellFixture f(files);
        MainWindow w(f.session);
        QVERIFY(w.Start());
        // An older file on the disk shows its own version beside the program's.
        f.session.PracticeDB->Exec(QStringLiteral("PRAGMA user_version = 1"));
        // The zero-delay timer fires inside the modal dialog's event loop. It reads the text only
        // when the box is named About and its text can be selected, then rejects the box so that
        // open() returns. If no such box appears, the result stays empty.
        auto shownBy = [&](const std::function<void()>& open) {
            QString shown;
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (!box || box->objectName() != "About") return;
                auto* text = box->findChild<QTextBrowser*>("Text_About");
                if (text && text->textInteractionFlags().testFlag(Qt::TextSelectableByMouse))
                    shown = text->toPlainText();
                box->reject();
            });
            open();
            return shown;
        };
        const QString shown = shownBy([&] { Entry(w, "mnu_auteur")->trigger(); });
        // The practice file now reports version 1 beside the program's version, while a freshly
        // copied bank shows the same number twice, because both placeholders take the same
        // argument.
        QVERIFY(shown.contains("Version 6.32"));
        QVERIFY(shown.contains(QDir::toNativeSeparators(f.folder.Path())));
        QVERIFY(shown.contains(
            QDir::toNativeSeparators(f.session.PracticeDBPath) + "\n" +
            QStringLiteral("schéma version 1 (programme : %1)").arg(SchemaVersion(DatabaseKind::Practice))));
        const QString bankLine =
            QDir::toNativeSeparators(f.session.BankDBPath) + "\n" +
            (bank
                 ? QStringLiteral("schéma version %1 (programme : %1)").arg(SchemaVersion(DatabaseKind::Bank))
                 : QStringLiteral("absente"));
        QVERIFY2(shown.contains(bankLine), qPrintable(shown));
        for (const char* licence : {"Qt 6", "LGPL v3", "Qt Charts", "GPL v3", "SQLite", "domaine public",
                                    "libsodium", "ISC", "Mustache", "Boost Software License 1.0"})
            QVERIFY2(shown.contains(QString::fromUtf8(licence)), licence);
        // Opening the box must not produce any message.
        QVERIFY(f.messages.entries.isEmpty());

        // Clicking the left picture must show exactly the same text as the menu entry.
        QCOMPARE(shownBy([&] { QTest::mouseClick(w.findChild<QLabel*>("Picture_Gauche"), Qt::LeftButton); }),
                 shown);
    }

    // The side button of the maker's other programs, a screen this program has not, is hidden;
    // the others stay, disabled only while their screen is missing.
    void sideButtons() {
        // With only Annu_P available, the directory button is enabled and the appointments button
        // is disabled but still visible.
        ShellFixture f;
        f.navigator.available = {"Annu_P"};
        MainWindow w(f.session);
        QVERIFY(w.Start());
        // Command_Autres is the only button that is hidden; the four buttons in the loop must stay
        // shown.
        QVERIFY(w.findChild<QWidget*>("Command_Autres")->isHidden());
        for (const char* name : {"Command_Annuaire", "Command_RDV", "Command_Stat", "Command_Guide"})
            QVERIFY2(!w.findChild<QWidget*>(name)->isHidden(), name);
        QVERIFY(!w.findChild<QWidget*>("Command_RDV")->isEnabled());
        auto* directory = w.findChild<QPushButton*>("Command_Annuaire");
        QVERIFY(directory->isEnabled());
        directory->click();
        QCOMPARE(f.navigator.Screens(), QStringList{"Annu_P"});
    }

    // dayOfWeek runs from 1 for Monday to 7 for Sunday, hence the -1; the label puts two spaces
    // before the dd/MM/yyyy date.
    void dateLabelAndClock() {
        ShellFixture f;
        MainWindow w(f.session);
        QVERIFY(w.Start());
        const QDate today = QDate::currentDate();
        const QString days[] = {"Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi", "Dimanche"};
        QCOMPARE(w.findChild<QLabel*>("Label_Date")->text(),
                 days[today.dayOfWeek() - 1] + "  " + today.toString("dd/MM/yyyy"));
        // Only the clock's length and the colon at index 2 are checked, not its time.
        QCOMPARE(f.session.ClockText.size(), 8);
        QCOMPARE(f.session.ClockText.at(2), QChar(':'));
    }

    // Each row has 32 digits and gives 8 characters, so each group of four digits yields one
    // character.
    void enginePassword_data() {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("password");
        QTest::newRow("installed") << "71583164917251302156813841086100"
                                   << "ORVANE62";
        // 131 / 2 = 65.5 rounds to 66 ("B"), 133 / 2 = 66.5 rounds to 66 too.
        QTest::newRow("halves to even") << "01310133013101330131013301310133"
                                        << "BBBBBBBB";
    }
    // The conversion is a free function, so this test needs no fixture or window.
    void enginePassword() {
        QFETCH(QString, digits);
        QFETCH(QString, password);
        QCOMPARE(EnginePasswordFromDigits(digits), password);
    }
};

ORVANE_TEST(MainWindowTest)
#include "main_window_test.moc"
