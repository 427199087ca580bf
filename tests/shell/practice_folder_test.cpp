#include "shell/practice_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "folder_snapshot.h"
#include "shell/session.h"
#include "shell/ui/about_box.h"
#include "temp_app_folder.h"
#include "test_registry.h"

using namespace orvane;
using namespace orvane::test;

// Where the practice lives: beside a program run from a folder the user can write, in the
// user's data folder for an installed program, seeded from the installed blank files.
class PracticeFolderTest : public QObject {
    Q_OBJECT

    // An installation folder as the package lays it out: the program, its extension, the guide,
    // the blank databases, the configuration, the workgroup file and two templates.
    static void Install(const QString& dir, bool marked) {
        for (const char* name : {"orvane", "orvane_french.so", "Guide_Orvane.pdf", "VXM_00.MDB", "BNK_00.MDB",
                                 "VXM.CFG", "system.mdw", "Ordonnce.RPT", "pyramide.rpt"})
            QVERIFY(WriteAll(QDir(dir).filePath(QLatin1String(name)), QByteArray("installed ") + name));
        if (marked) QVERIFY(WriteAll(QDir(dir).filePath(QLatin1String(kInstalledMarker)), ""));
    }

private slots:
    // Run from a copied folder: everything stays there and no data folder is made.
    void aWritableFolderKeepsThePracticeBesideTheProgram() {
        QTemporaryDir program, home;
        Install(program.path(), false);
        const QString data = home.filePath("Orvane");
        const PracticeFolder folder = ChoosePracticeFolder(program.path(), data);
        QCOMPARE(folder.path, program.path());
        QVERIFY(folder.beside);
        QVERIFY(folder.seeded.isEmpty());
        QVERIFY(!QFileInfo::exists(data));
    }

    // Installed: the data folder is made and given the blank files, never the program, its
    // extension or the guide; the copies can be written by the user.
    void anInstalledProgramSeedsTheUsersDataFolder() {
        QTemporaryDir program, home;
        Install(program.path(), true);
        const QString data = home.filePath("share/Orvane");
        const PracticeFolder folder = ChoosePracticeFolder(program.path(), data);
        QCOMPARE(folder.path, data);
        QVERIFY(!folder.beside);
        QVERIFY(folder.error.isEmpty());
        const QStringList expected{"BNK_00.MDB", "Ordonnce.RPT", "VXM.CFG",
                                   "VXM_00.MDB", "pyramide.rpt", "system.mdw"};
        QStringList seeded = folder.seeded;
        seeded.sort();
        QCOMPARE(seeded, expected);
        QStringList present = QDir(data).entryList(QDir::Files | QDir::Hidden);
        present.sort();
        QCOMPARE(present, expected);
        QCOMPARE(ReadAll(QDir(data).filePath("VXM.CFG")), QByteArray("installed VXM.CFG"));
        QVERIFY(QFileInfo(QDir(data).filePath("VXM_00.MDB")).permissions() & QFile::WriteOwner);
    }

    // A later start (or an update of the package) never replaces what the practice has: its
    // configuration and an adapted template stay; a template new to the installation arrives.
    void aLaterStartKeepsThePracticesFiles() {
        QTemporaryDir program, home;
        Install(program.path(), true);
        const QString data = home.filePath("Orvane");
        QVERIFY(!ChoosePracticeFolder(program.path(), data).path.isEmpty());
        QVERIFY(WriteAll(QDir(data).filePath("VXM.CFG"), "the practice's identity"));
        QVERIFY(WriteAll(QDir(data).filePath("Ordonnce.RPT"), "adapted by the technician"));
        QVERIFY(WriteAll(QDir(data).filePath("VXM_Base.MDB"), "the practice"));
        QVERIFY(WriteAll(program.filePath("Annu_P.RPT"), "new in this version"));

        const PracticeFolder again = ChoosePracticeFolder(program.path(), data);
        QCOMPARE(again.path, data);
        QCOMPARE(again.seeded, QStringList{"Annu_P.RPT"});
        QCOMPARE(ReadAll(QDir(data).filePath("VXM.CFG")), QByteArray("the practice's identity"));
        QCOMPARE(ReadAll(QDir(data).filePath("Ordonnce.RPT")), QByteArray("adapted by the technician"));
        QCOMPARE(ReadAll(QDir(data).filePath("VXM_Base.MDB")), QByteArray("the practice"));
    }

    // The about box says which folder holds the practice, and the program's when they differ.
    void theAboutBoxSaysWhichFolderIsInUse() {
        QTemporaryDir program, home;
        Session installed(home.path());
        installed.ProgramDir = program.path();
        const QString text = AboutText(installed, QStringLiteral("6.32"));
        QVERIFY2(text.contains("Dossier du cabinet</td><td>" + home.path()), qPrintable(text));
        QVERIFY2(text.contains("Dossier du programme</td><td>" + program.path()), qPrintable(text));

        Session beside(program.path());
        beside.ProgramDir = program.path();
        const QString besideText = AboutText(beside, QStringLiteral("6.32"));
        QVERIFY(besideText.contains("Dossier du cabinet</td><td>" + program.path()));
        QVERIFY(!besideText.contains("Dossier du programme"));
    }

    // A data folder that cannot be made: a clear message and no folder, nothing half-seeded.
    void aDataFolderThatCannotBeMadeIsSaid() {
        QTemporaryDir program, home;
        Install(program.path(), true);
        QVERIFY(WriteAll(home.filePath("Orvane"), "a file where the folder should be"));
        const PracticeFolder folder = ChoosePracticeFolder(program.path(), home.filePath("Orvane/cabinet"));
        QVERIFY(folder.path.isEmpty());
        QVERIFY2(folder.error.contains("ne peut pas être créé"), qPrintable(folder.error));
    }
};

ORVANE_TEST(PracticeFolderTest)

#include "practice_folder_test.moc"
