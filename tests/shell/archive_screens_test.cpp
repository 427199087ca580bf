/*
 * Drives the archive, import-warning and repair dialogs against a started practice folder,
 * checking their texts and what each action does to the files on disk. The Practice fixture writes
 * marker rows into the Presentation table so that any file's contents can be told apart. It opens
 * the archive screen with its folder chooser and program end replaced by lambdas that only record
 * their calls. Each confirmation is answered from `messages.answers`, so a test fills that queue
 * before the click that asks. FailingSteps, passed to screens that take a FileSteps, makes one
 * named step report an error while the other steps run for real, so the tests can check that a
 * failure leaves the archive and live file byte-identical.
 */
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "screen_driving.h"
#include "shell/practice_files.h"
#include "shell/ui/archive_screen.h"
#include "shell/ui/import_warning_screen.h"
#include "shell/ui/repair_screen.h"
#include "shell_fixture.h"
#include "store/database.h"
#include "test_registry.h"

using namespace orvane;
using namespace orvane::test;

namespace {

// The exact text colour expected on the warning labels; tests compare the palette's WindowText to
// it.
const QColor kRed(0xc0, 0x00, 0x00);

// File steps that fail at the step named in `failing` ("copy", "rename", "remove", "vacuum",
// "reopen"), as a full disk or a vanished folder would, and do the real work otherwise.
struct FailingSteps : FileSteps {
    // Name of the one step to fail. Any other value, including the default empty string, lets
    // every step run for real.
    QString failing;

    // Returns true only when `step` matches `failing`, and then fills `error` if a place was
    // given. Each override then returns false without calling the base step.
    bool Fail(const char* step, QString* error) {
        if (failing != QLatin1String(step)) return false;
        if (error) *error = QStringLiteral("disque plein");
        return true;
    }
    // The `&&` short-circuits, so a failing copy never reaches FileSteps::Copy and nothing is
    // written to `to`.
    bool Copy(const QString& from, const QString& to, QString* error) override {
        return !Fail("copy", error) && FileSteps::Copy(from, to, error);
    }
    bool Rename(const QString& from, const QString& to, QString* error) override {
        return !Fail("rename", error) && FileSteps::Rename(from, to, error);
    }
    bool Remove(const QString& path, QString* error) override {
        return !Fail("remove", error) && FileSteps::Remove(path, error);
    }
    bool Vacuum(Database& db, const QString& to, QString* error) override {
        return !Fail("vacuum", error) && FileSteps::Vacuum(db, to, error);
    }
    // Failing here leaves the session without its database after the file work. The import and
    // repair tests expect the program to end with code 1 in that case.
    bool Reopen(Session& session, QString* error) override {
        return !Fail("reopen", error) && FileSteps::Reopen(session, error);
    }
};

// A started practice with its "Archives" folder, rows told apart by a drug presentation
// written for the test, and the archive screen opened in either mode.
struct Practice : PracticeFixture {
    // The default folder of the archive screen, which shows it with native separators.
    QString Archives() const { return folder.File(QStringLiteral("Archives")); }
    QString ArchiveFile(const QString& name) const { return QDir(Archives()).filePath(name); }

    // Each mark is a Presentation row whose denom is the mark, so LiveHas and FileHas can tell
    // which state of the data a file holds.
    void AddMark(const QString& mark) {
        Db().Exec(QStringLiteral("INSERT INTO Presentation (denom, Ordre) VALUES (?, 99)"), {mark});
    }
    void RemoveMark(const QString& mark) {
        Db().Exec(QStringLiteral("DELETE FROM Presentation WHERE denom = ?"), {mark});
    }
    // Read through the session's connection, as every screen reads.
    bool LiveHas(const QString& mark) {
        // Gives false when the session has no open database, so a lost connection reads as "mark
        // absent" and does not fail on a null database.
        return session.PracticeDB &&
               Db().HasRows(QStringLiteral("SELECT 1 FROM Presentation WHERE denom = ?"), {mark});
    }
    static bool FileHas(const QString& path, const QString& mark) {
        QString error;
        // Opened read-only so that the check cannot change an archive whose bytes other checks
        // compare. A file that fails to open counts as not holding the mark.
        auto db = Database::Open(path, &error, Database::Mode::ReadOnly);
        return db && db->HasRows(QStringLiteral("SELECT 1 FROM Presentation WHERE denom = ?"), {mark});
    }
    // The live file as it is now, written as an archive (no write is under way, so the file
    // is whole).
    void ArchiveLiveAs(const QString& name) {
        // QFile::copy refuses to overwrite an existing file, hence the remove first.
        QFile::remove(ArchiveFile(name));
        if (!QFile::copy(session.PracticeDBPath, ArchiveFile(name))) qFatal("cannot copy the practice file");
    }
    // Raw bytes of the live file, for byte-for-byte comparisons before and after an action.
    QByteArray LiveBytes() const { return ReadAll(session.PracticeDBPath); }

    // The screen's mode is passed through session.DialogResult, so it is set before the screen is
    // built: kArchiveMode (None) or kImportMode (Granted). A non-null `steps` replaces the default
    // file steps.
    std::unique_ptr<ArchiveScreen> OpenArchive(DialogResultCode mode, FileSteps* steps = nullptr) {
        session.DialogResult = mode;
        auto screen = steps ? OpenScreen<ArchiveScreen>(session, *steps) : OpenScreen<ArchiveScreen>(session);
        // Records the folder the dialog would start in and returns `chosenFolder`. An empty
        // `chosenFolder` acts as a cancelled dialog.
        screen->SetFolderChooser([this](QWidget*, const QString& current) {
            chooserStarts << current;
            return chosenFolder;
        });
        // Records the exit code instead of ending the test process, so a test can check whether
        // the program would end and with which code.
        screen->SetProgramEnd([this](int code) { endCodes << code; });
        return screen;
    }

    // Folder the next chooser call returns; tests set it before clicking Bouton_Dossier.
    QString chosenFolder;
    // Start folder of each chooser call, in order.
    QStringList chooserStarts;
    // Codes given to the program-end hook, in order; empty means the program goes on.
    QList<int> endCodes;
};

const DialogResultCode kArchiveMode = DialogResultCode::None;
const DialogResultCode kImportMode = DialogResultCode::Granted;

QListWidget* List(const QWidget& screen) {
    return Child<QListWidget>(screen, QStringLiteral("Liste_Archives"));
}
QStringList Listed(const QWidget& screen) {
    QStringList texts;
    for (int i = 0; i < List(screen)->count(); ++i) texts << List(screen)->item(i)->text();
    return texts;
}
// isVisibleTo(&screen) reflects whether the screen itself hides the picture, apart from whether
// the screen is shown.
bool DeleteShown(const QWidget& screen) {
    return Child<PictureButton>(screen, QStringLiteral("Supprimer"))->isVisibleTo(&screen);
}
void Click(const QWidget& screen, const QString& button) {
    QTest::mouseClick(Child<QPushButton>(screen, button), Qt::LeftButton);
}
// The read-only date box, which exists only in archive mode.
QString Today(const QWidget& screen) { return Box(screen, QStringLiteral("Text_Date"))->text(); }
// "dd/mm/yyyy" -> "yyyymmdd.VXM"
QString ArchiveName(const QString& date) {
    // For example, "20/02/2024" gives mid(6,4) = "2024", mid(3,2) = "02" and left(2) = "20", so
    // the result is "20240220.VXM".
    return date.mid(6, 4) + date.mid(3, 2) + date.left(2) + QStringLiteral(".VXM");
}
// Matches only an Inform entry whose text, icon and title are all equal to the ones given. On a
// mismatch it prints the last message so the test output shows what was said.
bool LastIs(const ScriptedMessages& m, const QString& text, Messages::Icon icon, const QString& title) {
    const ScriptedMessages::Entry* last = m.Last();
    if (!last || last->kind != ScriptedMessages::Entry::Kind::Inform) return false;
    if (last->text == text && last->icon == icon && last->title == title) return true;
    qWarning("last message: %s [%s]", qPrintable(last->text), qPrintable(last->title));
    return false;
}
// The last message is a failure shown as the service words it (naming `cause`), with its
// icon and title, never one of the success texts.
bool LastIsFailure(const ScriptedMessages& m, const QString& cause,
                   Messages::Icon icon = Messages::Icon::Error, const QString& title = kTitleAttention) {
    const ScriptedMessages::Entry* last = m.Last();
    if (!last || last->kind != ScriptedMessages::Entry::Kind::Inform) return false;
    // Matching "succ" excludes both "succès" and "succés", and "terminé" excludes "Archivage
    // terminé", so a success message that merely names the file cannot pass as a failure.
    if (last->text.contains(cause) && last->icon == icon && last->title == title &&
        !last->text.contains(QStringLiteral("succ")) && !last->text.contains(QStringLiteral("terminé")))
        return true;
    qWarning("last message: %s [%s]", qPrintable(last->text), qPrintable(last->title));
    return false;
}

}  // namespace

// Each slot opens its own Practice, so every test starts from a fresh practice folder and an empty
// Archives folder. The _data slots feed rows to the slot of the same name, and the screens are
// driven by clicks, key presses and scripted answers.
class ArchiveScreensTest : public QObject {
    Q_OBJECT

private slots:
    void modesShowTheirCaptionsAndControls_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("action");
        // The mode is stored as an int so it fits a QTest column. The captions are compared
        // exactly, spaces included.
        QTest::newRow("archive") << int(kArchiveMode) << "  Archiver la base de données "
                                 << "Archiver";
        QTest::newRow("import") << int(kImportMode) << "  Importer une base de données"
                                << "Importer";
    }
    void modesShowTheirCaptionsAndControls() {
        QFETCH(int, mode);
        QFETCH(QString, caption);
        QFETCH(QString, action);
        Practice p;
        auto screen = p.OpenArchive(DialogResultCode(mode));
        QCOMPARE(screen->objectName(), QStringLiteral("F_Arch2"));
        QCOMPARE(screen->windowTitle(), caption);
        QCOMPARE(Child<QLabel>(*screen, "Titre")->text(), QStringLiteral("Données  'Orvane'"));
        QCOMPARE(Child<QPushButton>(*screen, action)->text(), action);
        QCOMPARE(Box(*screen, "Dossier")->text(), QDir::toNativeSeparators(p.Archives()));
        // Any mode other than archive is treated as import, and only archive mode has the date
        // box.
        const bool import = DialogResultCode(mode) != kArchiveMode;
        QCOMPARE(screen->findChild<QLineEdit*>("Text_Date") != nullptr, !import);
        if (import) {
            auto* attention = Child<QLabel>(*screen, "Label_Attention");
            auto* warning = Child<QLabel>(*screen, "Label_Avertissement");
            QCOMPARE(attention->text(), QStringLiteral("Attention"));
            QCOMPARE(
                warning->text(),
                QStringLiteral("Les données que  vous allez importer vont écraser les données actuelles"));
            QCOMPARE(attention->palette().color(QPalette::WindowText), kRed);
            QCOMPARE(warning->palette().color(QPalette::WindowText), kRed);
            QCOMPARE(Child<QLabel>(*screen, "Label_Liste")->text(), QStringLiteral("Archivage du"));
        } else {
            QCOMPARE(Child<QLabel>(*screen, "Label_Date")->text(),
                     QStringLiteral(" Archiver les données du"));
            QLineEdit* date = Box(*screen, "Text_Date");
            QVERIFY(date->isReadOnly());
            // The date is today's, in dd/MM/yyyy, which is the form ArchiveName expects.
            QCOMPARE(date->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        }
    }

    void listShowsTheArchivesOfTheChosenFolder() {
        Practice p;
        // Written out of date order, among a text file, a date-named .MDB and a dated .MDB name,
        // so the check proves that only date-named .VXM files are listed, sorted oldest first.
        for (const char* name : {"20240220.VXM", "20231231.VXM", "20240105.VXM", "notes.txt", "20240301.MDB",
                                 "VXM_Base.20240301-101500.MDB"})
            QVERIFY(WriteAll(p.ArchiveFile(name), "x"));
        auto screen = p.OpenArchive(kArchiveMode);
        QCOMPARE(Listed(*screen), (QStringList{"31/12/2023", "05/01/2024", "20/02/2024"}));
        // The newest archive, in the last row, is current and selected when the screen opens.
        QCOMPARE(List(*screen)->currentRow(), 2);
        QVERIFY(List(*screen)->currentItem()->isSelected());
        QVERIFY(DeleteShown(*screen));

        // Another folder: its archives only; an empty one hides the delete picture.
        QTemporaryDir other;
        QVERIFY(WriteAll(QDir(other.path()).filePath("20200101.VXM"), "x"));
        p.chosenFolder = other.path();
        Click(*screen, "Bouton_Dossier");
        // The chooser starts in the folder shown before the click.
        QCOMPARE(p.chooserStarts, QStringList{p.Archives()});
        QCOMPARE(Box(*screen, "Dossier")->text(), QDir::toNativeSeparators(other.path()));
        QCOMPARE(Listed(*screen), QStringList{"01/01/2020"});
        QTemporaryDir empty;
        p.chosenFolder = empty.path();
        Click(*screen, "Bouton_Dossier");
        QVERIFY(Listed(*screen).isEmpty());
        QVERIFY(!DeleteShown(*screen));

        // A cancelled folder dialog keeps the folder.
        p.chosenFolder.clear();
        Click(*screen, "Bouton_Dossier");
        // Folder() gives the path as chosen, without native separators.
        QCOMPARE(screen->Folder(), empty.path());
    }

    void archivesTodayAfterConfirmation() {
        Practice p;
        p.AddMark("AVANT");
        auto screen = p.OpenArchive(kArchiveMode);
        const QString date = Today(*screen);
        const QString target = p.ArchiveFile(ArchiveName(date));

        // A single "no" to the confirmation must leave no archive file.
        p.messages.answers = {false};
        Click(*screen, "Archiver");
        QCOMPARE(p.messages.Asked(),
                 QStringList{QStringLiteral("Confirmer archivage à la date du %1\n").arg(date)});
        QCOMPARE(p.messages.entries.last().title, QStringLiteral("Orvane"));
        QVERIFY(!QFile::exists(target));

        p.messages.Clear();
        p.messages.answers = {true};
        Click(*screen, "Archiver");
        QVERIFY(LastIs(p.messages, "Archivage terminé", Messages::Icon::Information, "Orvane"));
        QVERIFY(CheckPracticeFile(target).ok);
        // The archive holds the data as it was when the archive was taken.
        QVERIFY(Practice::FileHas(target, "AVANT"));
        // The practice goes on with its database.
        p.AddMark("APRES");
        QVERIFY(p.LiveHas("APRES"));
        // The list is read again only when a folder is chosen.
        QVERIFY(Listed(*screen).isEmpty());
        p.chosenFolder = p.Archives();
        Click(*screen, "Bouton_Dossier");
        QCOMPARE(Listed(*screen), QStringList{date});
        QCOMPARE(p.messages.unexpectedQuestions, 0);
    }

    void secondArchiveOfTheDayAsksBeforeReplacing() {
        Practice p;
        p.AddMark("PREMIER");
        auto screen = p.OpenArchive(kArchiveMode);
        const QString date = Today(*screen);
        const QString target = p.ArchiveFile(ArchiveName(date));
        p.messages.answers = {true};
        Click(*screen, "Archiver");
        const QByteArray first = ReadAll(target);
        QVERIFY(!first.isEmpty());
        p.AddMark("SECOND");

        p.messages.Clear();
        // The first answer confirms the archive and the second refuses to replace today's existing
        // file, so value(1) is the replacement question.
        p.messages.answers = {true, false};
        Click(*screen, "Archiver");
        QCOMPARE(
            p.messages.Asked().value(1),
            QStringLiteral("Un archivage à la date du %1 existe déjà\nConfirmer son remplacement").arg(date));
        QCOMPARE(p.messages.entries.value(1).title, QStringLiteral("Ecrasement"));
        // Refusing the replacement shows no message and leaves the first archive byte for byte.
        QCOMPARE(p.messages.Informed(), QStringList());
        QCOMPARE(ReadAll(target), first);

        p.messages.Clear();
        p.messages.answers = {true, true};
        Click(*screen, "Archiver");
        QVERIFY(LastIs(p.messages, "Archivage terminé", Messages::Icon::Information, "Orvane"));
        // With both answers yes, the file is replaced by one holding the mark added after the
        // first archive.
        QVERIFY(Practice::FileHas(target, "SECOND"));
    }

    void importWarningTexts() {
        Practice p;
        ImportWarningScreen warning(p.session);
        QVERIFY(ShowScreen(warning));
        QCOMPARE(warning.objectName(), QStringLiteral("F_ecrase"));
        // The window title is blank once spaces are trimmed.
        QCOMPARE(warning.windowTitle().trimmed(), QString());
        auto* title = Child<QLabel>(warning, "Label_Titre");
        auto* french = Child<QLabel>(warning, "Label_Texte");
        auto* arabic = Child<QLabel>(warning, "Label_Arabe");
        QCOMPARE(title->text(), QStringLiteral("ATTENTION"));
        QCOMPARE(french->text(),
                 QStringLiteral("Les données que vous allez importer vont écraser et remplacer "
                                "définitivement  les données actuelles."));
        QCOMPARE(arabic->text(), QStringLiteral("الـمـعـطيات الجـديـدة سـوف تـعـوض و تـلـغـي نـهائـيا "
                                                "المعـطـيـات الـمـوجـودة حـالـيـا"));
        QCOMPARE(arabic->layoutDirection(), Qt::RightToLeft);
        for (QLabel* label : {title, french, arabic})
            QCOMPARE(label->palette().color(QPalette::WindowText), kRed);
    }

    // Whatever DialogResult held before, only "Continuer" gives back 1.
    void importWarningGivesItsCode_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("result");
        // `code` is session.DialogResult after closing and `result` is QDialog's result. Return
        // does not act as Continuer, so Enter keeps the data.
        QTest::newRow("Continuer") << "Continuer" << 1 << int(QDialog::Accepted);
        QTest::newRow("Annuler") << "Annuler" << 0 << int(QDialog::Rejected);
        QTest::newRow("Escape") << "Escape" << 0 << int(QDialog::Rejected);
        QTest::newRow("Enter keeps the data") << "Enter" << 0 << int(QDialog::Rejected);
    }
    void importWarningGivesItsCode() {
        QFETCH(QString, how);
        QFETCH(int, code);
        QFETCH(int, result);
        Practice p;
        p.session.DialogResult = DialogResultCode::Granted;
        ImportWarningScreen warning(p.session);
        // Building the warning already resets DialogResult to 0, so an earlier Granted cannot pass
        // as consent.
        QCOMPARE(int(p.session.DialogResult), 0);
        QVERIFY(ShowScreen(warning));
        if (how == "Escape")
            QTest::keyClick(&warning, Qt::Key_Escape);
        else if (how == "Enter")
            QTest::keyClick(&warning, Qt::Key_Return);
        else
            QTest::mouseClick(Child<QPushButton>(warning, how), Qt::LeftButton);
        QCOMPARE(int(p.session.DialogResult), code);
        QCOMPARE(warning.result(), result);
        // Every way out closes the dialog.
        QVERIFY(!warning.isVisible());
    }

    void importReplacesTheLiveDatabase() {
        Practice p;
        p.AddMark("ARCHIVE");
        // The archive holds ARCHIVE but not DU JOUR, and the live file the other way round, so one
        // marker check tells which data is live.
        p.ArchiveLiveAs("20240105.VXM");
        p.RemoveMark("ARCHIVE");
        p.AddMark("DU JOUR");
        auto screen = p.OpenArchive(kImportMode);
        QCOMPARE(Listed(*screen), QStringList{"05/01/2024"});

        // "Non" keeps today's data, byte for byte.
        const QByteArray live = p.LiveBytes();
        p.messages.answers = {false};
        Click(*screen, "Importer");
        QCOMPARE(p.messages.Asked(), QStringList{"Confirmer importation archivage du 05/01/2024\n"});
        QCOMPARE(p.messages.entries.last().title, QStringLiteral("Orvane"));
        // After "no", the live file is byte-identical.
        QCOMPARE(p.LiveBytes(), live);
        QVERIFY(p.LiveHas("DU JOUR"));

        p.messages.Clear();
        p.messages.answers = {true};
        Click(*screen, "Importer");
        QVERIFY(
            LastIs(p.messages, "Importation terminée avec succés", Messages::Icon::Information, "Orvane"));
        // Reads through the session's connection show the imported data at once, without the
        // program ending.
        QVERIFY(p.LiveHas("ARCHIVE"));
        QVERIFY(!p.LiveHas("DU JOUR"));
        QVERIFY(p.endCodes.isEmpty());
        // The copy kept of the replaced data is no archive of the list.
        p.chosenFolder = p.Archives();
        Click(*screen, "Bouton_Dossier");
        // The listing shows only the one archive, so whatever copy is kept of the replaced data is
        // not named like an archive in this folder.
        QCOMPARE(Listed(*screen), QStringList{"05/01/2024"});
    }

    // A file that is no practice archive is refused, the live data untouched.
    void importRefusesWhatIsNoPracticeArchive_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("not a database") << "text";
        QTest::newRow("empty file") << "empty";
        QTest::newRow("bank database") << "bank";
        QTest::newRow("newer program") << "newer";
    }
    void importRefusesWhatIsNoPracticeArchive() {
        QFETCH(QString, kind);
        Practice p;
        p.AddMark("DU JOUR");
        const QString source = p.ArchiveFile("20240105.VXM");
        if (kind == "text") {
            // A large text file, so a check on size alone would not reject it.
            QVERIFY(WriteAll(source, QByteArray("Ceci n'est pas une base de données.\n").repeated(200)));
        } else if (kind == "empty") {
            QVERIFY(WriteAll(source, {}));
        } else if (kind == "bank") {
            // A database of another kind, copied from the fixture folder and renamed to a valid
            // archive name.
            QVERIFY(p.folder.Copy("BNK_00.MDB"));
            QVERIFY(QFile::rename(p.folder.File("BNK_00.MDB"), source));
        } else {
            // A real practice copy whose user_version is raised far above the current one,
            // standing for a file written by a newer program.
            p.ArchiveLiveAs("20240105.VXM");
            QString error;
            auto db = Database::Open(source, &error);
            QVERIFY2(db, qPrintable(error));
            db->Exec(QStringLiteral("PRAGMA user_version = 9999"));
        }
        const QByteArray live = p.LiveBytes();
        auto screen = p.OpenArchive(kImportMode);
        p.messages.answers = {true};
        Click(*screen, "Importer");
        // The failure message names the refused file.
        QVERIFY(LastIsFailure(p.messages, "20240105.VXM"));
        QCOMPARE(p.LiveBytes(), live);
        QVERIFY(p.LiveHas("DU JOUR"));
        QVERIFY(p.endCodes.isEmpty());
        // The screen stays open after a refused import.
        QVERIFY(screen->isVisible());
    }

    void importNeedsAnArchiveThatIsThere() {
        Practice p;
        auto screen = p.OpenArchive(kImportMode);
        // With nothing listed, the import is refused with an error before any question is asked.
        Click(*screen, "Importer");
        QVERIFY(LastIs(p.messages, "Selection omise", Messages::Icon::Error, "ATTENTION"));

        // The archive went away after the list was read.
        p.ArchiveLiveAs("20240105.VXM");
        p.chosenFolder = p.Archives();
        Click(*screen, "Bouton_Dossier");
        // The file is removed after the list was read, so the list still shows its date.
        QVERIFY(QFile::remove(p.ArchiveFile("20240105.VXM")));
        Click(*screen, "Importer");
        QVERIFY(LastIs(
            p.messages,
            QStringLiteral("Fichier %1 absent").arg(QDir::toNativeSeparators(p.ArchiveFile("20240105.VXM"))),
            Messages::Icon::Information, "ATTENTION"));
        // Neither case asks for confirmation: the selection and file checks come before the
        // question.
        QVERIFY(p.messages.Asked().isEmpty());
    }

    void deletesTheSelectedArchive() {
        Practice p;
        QVERIFY(WriteAll(p.ArchiveFile("20240105.VXM"), "x"));
        QVERIFY(WriteAll(p.ArchiveFile("20240220.VXM"), "x"));
        auto screen = p.OpenArchive(kImportMode);

        p.messages.answers = {false};
        // The picture deletes the current item, which is the newest archive selected when the
        // screen opened.
        QVERIFY(ClickPicture(*screen, "Supprimer"));
        QCOMPARE(p.messages.Asked(), QStringList{"Confirmer suppression  archivage du 20/02/2024\n"});
        QVERIFY(QFile::exists(p.ArchiveFile("20240220.VXM")));

        p.messages.Clear();
        p.messages.answers = {true};
        QVERIFY(ClickPicture(*screen, "Supprimer"));
        QVERIFY(LastIs(p.messages, "Archivage du : 20/02/2024 supprimé avec succès",
                       Messages::Icon::Information, "Orvane"));
        QVERIFY(!QFile::exists(p.ArchiveFile("20240220.VXM")));
        // Unlike archiving, a deletion reads the list again.
        QCOMPARE(Listed(*screen), QStringList{"05/01/2024"});

        // The Delete key of the list does the same; the last one gone, the picture goes too.
        p.messages.answers = {true};
        List(*screen)->setFocus();
        // The Delete key goes to the list, which now has only the one remaining archive selected.
        QTest::keyClick(List(*screen), Qt::Key_Delete);
        QVERIFY(!QFile::exists(p.ArchiveFile("20240105.VXM")));
        QVERIFY(Listed(*screen).isEmpty());
        QVERIFY(!DeleteShown(*screen));
    }

    // A step that fails shows the service's message and leaves every file as it was.
    void failingStepKeepsTheFiles_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("step");
        QTest::newRow("archive, copy") << "archive"
                                       << "copy";
        QTest::newRow("archive, rename") << "archive"
                                         << "rename";
        QTest::newRow("import, copy") << "import"
                                      << "copy";
        QTest::newRow("import, rename") << "import"
                                        << "rename";
        QTest::newRow("delete, remove") << "delete"
                                        << "remove";
    }
    void failingStepKeepsTheFiles() {
        QFETCH(QString, operation);
        QFETCH(QString, step);
        Practice p;
        p.AddMark("ANCIEN");
        const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        // For archiving, the archive is named for today, so the run meets an existing file and
        // asks to replace it; the other operations use a fixed past archive.
        const QString archive = p.ArchiveFile(operation == "archive" ? ArchiveName(today) : "20240105.VXM");
        // The archive holds ANCIEN only, while the live file also gets DU JOUR, so the two files
        // differ.
        p.ArchiveLiveAs(QFileInfo(archive).fileName());
        p.AddMark("DU JOUR");
        const QByteArray archiveBytes = ReadAll(archive);
        const QByteArray live = p.LiveBytes();

        FailingSteps steps;
        steps.failing = step;
        auto screen = p.OpenArchive(operation == "archive" ? kArchiveMode : kImportMode, &steps);
        if (operation == "archive") {
            // Yes to the confirmation and yes to the replacement, so the run reaches the failing
            // step.
            p.messages.answers = {true, true};
            Click(*screen, "Archiver");
        } else if (operation == "import") {
            p.messages.answers = {true};
            Click(*screen, "Importer");
        } else {
            p.messages.answers = {true};
            QVERIFY(ClickPicture(*screen, "Supprimer"));
        }
        QVERIFY(LastIsFailure(p.messages, "disque plein"));
        // After the failure both files are byte-identical to before.
        QCOMPARE(ReadAll(archive), archiveBytes);
        QCOMPARE(p.LiveBytes(), live);
        QVERIFY(p.LiveHas("DU JOUR"));
        QVERIFY(p.endCodes.isEmpty());
        // A failed delete keeps the archive in the list.
        if (operation == "delete") QCOMPARE(Listed(*screen), QStringList{"05/01/2024"});
    }

    // The practice database that cannot be opened again ends the program once the user is
    // told, with the file on disk whole.
    void databaseLostEndsTheProgram() {
        Practice p;
        p.AddMark("ARCHIVE");
        p.ArchiveLiveAs("20240105.VXM");
        FailingSteps steps;
        steps.failing = "reopen";
        // Reopen fails only after the import has done its copy and rename, so the replaced file is
        // on disk but the session has no database.
        auto screen = p.OpenArchive(kImportMode, &steps);
        p.messages.answers = {true};
        Click(*screen, "Importer");
        QVERIFY(LastIsFailure(p.messages, "disque plein"));
        // The screen closes and the program-end hook gets 1, while the live file still passes
        // CheckPracticeFile.
        QVERIFY(!screen->isVisible());
        QCOMPARE(p.endCodes, QList<int>{1});
        QVERIFY(CheckPracticeFile(p.session.PracticeDBPath).ok);
    }

    void repairButtonNeedsThePracticeFile() {
        {
            // A folder never started, so no practice file exists.
            ShellFixture bare;  // not started: no VXM_Base.MDB
            RepairScreen screen(bare.session);
            QVERIFY(ShowScreen(screen));
            QCOMPARE(screen.objectName(), QStringLiteral("Mecano"));
            QCOMPARE(screen.windowTitle(), QStringLiteral("Réparation de la base"));
            // Without the practice file, the repair button is hidden.
            QVERIFY(!Child<QPushButton>(screen, "Bouton_Reparer")->isVisible());
        }
        Practice p;
        RepairScreen screen(p.session);
        QVERIFY(ShowScreen(screen));
        auto* button = Child<QPushButton>(screen, "Bouton_Reparer");
        QVERIFY(button->isVisible());
        QCOMPARE(button->text(), QStringLiteral("Répare la base"));
    }

    void repairRebuildsTheDatabaseAndCloses() {
        Practice p;
        p.AddMark("GARDE");
        // A leftover from an interrupted repair, which a successful repair must not leave behind.
        QVERIFY(WriteAll(p.folder.File("prov.mdb"), "reste d'une réparation interrompue"));
        RepairScreen screen(p.session);
        screen.SetProgramEnd([&](int code) { p.endCodes << code; });
        QVERIFY(ShowScreen(screen));
        Click(screen, "Bouton_Reparer");
        QVERIFY(
            LastIs(p.messages, "Base de données réparée avec succès", Messages::Icon::Warning, "MERIDAL"));
        // Success accepts and closes the dialog.
        QCOMPARE(screen.result(), int(QDialog::Accepted));
        QVERIFY(!screen.isVisible());
        QVERIFY(p.LiveHas("GARDE"));
        // The session's database is usable again after the repair.
        p.AddMark("ENSUITE");
        QVERIFY(p.LiveHas("ENSUITE"));
        QVERIFY(CheckPracticeFile(p.session.PracticeDBPath).ok);
        QVERIFY(!QFile::exists(p.folder.File("prov.mdb")));
        QVERIFY(p.endCodes.isEmpty());
    }

    void repairFailureShowsTheServiceMessage_data() {
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("fatal");
        // Failed compaction or rename leaves the screen open and the file unchanged. Losing the
        // database ends the program with 1.
        QTest::newRow("compaction fails") << "vacuum" << false;
        QTest::newRow("rename fails") << "rename" << false;
        QTest::newRow("database lost") << "reopen" << true;
    }
    void repairFailureShowsTheServiceMessage() {
        QFETCH(QString, step);
        QFETCH(bool, fatal);
        Practice p;
        p.AddMark("GARDE");
        const QByteArray live = p.LiveBytes();
        FailingSteps steps;
        steps.failing = step;
        RepairScreen screen(p.session, steps);
        screen.SetProgramEnd([&](int code) { p.endCodes << code; });
        QVERIFY(ShowScreen(screen));
        Click(screen, "Bouton_Reparer");
        QVERIFY(LastIsFailure(p.messages, "disque plein", Messages::Icon::Warning, "MERIDAL"));
        QCOMPARE(p.endCodes, fatal ? QList<int>{1} : QList<int>{});
        QCOMPARE(screen.isVisible(), !fatal);
        // In every case the practice file on disk still passes CheckPracticeFile.
        QVERIFY(CheckPracticeFile(p.session.PracticeDBPath).ok);
        if (!fatal) {
            QCOMPARE(p.LiveBytes(), live);
            QVERIFY(p.LiveHas("GARDE"));
        }
    }
};

ORVANE_TEST(ArchiveScreensTest)
#include "archive_screens_test.moc"
