/*
 * Drives the catalogue import tool as a separate process against a blank practice database copied
 * into a temporary folder, and checks its report text, its exit code and what it leaves on disk. A
 * dry run must leave the database byte-identical and create no Archives folder. A real run keeps
 * one safety copy equal to the blank database and adds the drugs, and a second run finds them all
 * unchanged. A list in another layout is refused until its columns are named, and bad arguments
 * exit with 1 or 2 without touching the database.
 */
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include "store/database.h"
#include "temp_app_folder.h"
#include "test_registry.h"
#include "tool_run.h"

using namespace orvane;
using namespace orvane::test;

namespace {

Run CatalogueImport(const QStringList& args) {
    return Start(QStringLiteral(ORVANE_TOOLS_DIR "/orvane-catalogue-import"), args);
}

// 23 lines of the public drug database: 19 drugs to add, 4 lines left out.
const QString kSample = QStringLiteral(ORVANE_CATALOGUE_DATA "/bdpm_sample.txt");

// A practice folder holding a blank practice database.
struct Folder {
    // Ends the run when the staged blank practice database cannot be copied, since no test here
    // could work without it.
    Folder() {
        if (!QFile::copy(TempAppFolder::StageDir() + QStringLiteral("/VXM_00.MDB"), database))
            qFatal("no blank database");
    }
    int Drugs() {
        QString error;
        // Opened read-only, so counting never writes to the file the tests compare byte for byte;
        // returns -1 when the file cannot be opened.
        auto db = Database::Open(database, &error, Database::Mode::ReadOnly);
        return db ? db->Scalar(QStringLiteral("SELECT count(*) FROM Medicaments")).toInt() : -1;
    }
    QStringList SafetyCopies() const {
        return QDir(dir.filePath(QStringLiteral("Archives"))).entryList({QStringLiteral("VXM_Base.*.MDB")});
    }
    QTemporaryDir dir;
    // Initialised after dir, following declaration order, so the path is built on the already
    // created temporary folder.
    const QString database = dir.filePath(QStringLiteral("VXM_Base.MDB"));
};

}  // namespace

class OrvaneCatalogueImportTest : public QObject {
    Q_OBJECT

private slots:
    void aDryRunWritesNothingAndARunKeepsASafetyCopy() {
        Folder f;
        const QByteArray blank = ReadAll(f.database);
        const Run dry = CatalogueImport({f.database, kSample, QStringLiteral("--dry-run")});
        QVERIFY2(dry.exitCode == 0, qPrintable(dry.out + dry.err));
        for (const char* said :
             {"Colonnes : dénomination 2, forme 3, statut 7 (« Commercialisée »)",
              "Médicaments à ajouter : 19", "Présentations à créer : 12", "Lignes écartées : 4",
              "  ligne 3 : même dénomination que la ligne 2 (ABASAGLAR 100 unités/ml)",
              "  ligne 6 : non commercialisé (Non commercialisée)", "rien n'a été écrit"})
            QVERIFY2(dry.out.contains(QString::fromUtf8(said)), qPrintable(dry.out));
        // A byte comparison: any write at all, not only added rows, fails the dry run.
        QCOMPARE(ReadAll(f.database), blank);
        QVERIFY(!QDir(f.dir.filePath(QStringLiteral("Archives"))).exists());

        const Run run = CatalogueImport({f.database, kSample});
        QVERIFY2(run.exitCode == 0, qPrintable(run.out + run.err));
        QCOMPARE(f.SafetyCopies().size(), 1);
        const QString safety = f.dir.filePath(QStringLiteral("Archives/") + f.SafetyCopies().first());
        QVERIFY2(run.out.contains(QStringLiteral("Copie de sécurité de la base : ") +
                                  QDir::toNativeSeparators(safety)),
                 qPrintable(run.out));
        QVERIFY2(
            run.out.contains(QStringLiteral("Importation terminée : 19 médicaments ajoutés, 0 mis à jour, 0 "
                                            "inchangés, 12 présentations créées, 4 lignes écartées.")),
            qPrintable(run.out));
        // The safety copy is taken before anything is written, so it equals the blank file byte
        // for byte.
        QCOMPARE(ReadAll(safety), blank);
        QCOMPARE(f.Drugs(), 19);

        const Run again = CatalogueImport({f.database, kSample});
        QCOMPARE(again.exitCode, 0);
        // The same list again gives 0 added, 0 updated and 19 unchanged, and the count stays at
        // 19.
        QVERIFY2(again.out.contains(QStringLiteral("0 médicaments ajoutés, 0 mis à jour, 19 inchangés")),
                 qPrintable(again.out));
        QCOMPARE(f.Drugs(), 19);
    }

    void anotherLayoutNeedsItsColumns() {
        Folder f;
        const QString list = f.dir.filePath(QStringLiteral("liste.csv"));
        QVERIFY(WriteAll(list, "Amoxicilline Sandoz 500 mg;g\xc3\xa9lule;oui\nAncien produit;sirop;non\n"));
        const Run refused = CatalogueImport({f.database, list});
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(refused.out.contains(QStringLiteral("n'est pas reconnue (3 champs par ligne)")),
                 qPrintable(refused.out));
        QCOMPARE(f.Drugs(), 0);

        // Columns are counted from 1; with --marketed Oui only the first line, marked as marketed,
        // is taken, so 1 drug is added.
        const Run mapped = CatalogueImport(
            {f.database, list, "--denomination", "1", "--form", "2", "--status", "3", "--marketed", "Oui"});
        QVERIFY2(mapped.exitCode == 0, qPrintable(mapped.out + mapped.err));
        QVERIFY2(mapped.out.contains(QStringLiteral("1 médicaments ajoutés")), qPrintable(mapped.out));
        QCOMPARE(f.Drugs(), 1);
    }

    // Exit code 1 marks an input the tool refuses and 2 a wrong command line; 'practice' and
    // 'bank' are placeholders for real paths.
    void refusals_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("said");
        QTest::newRow("not a practice database")
            << QStringList{"bank", kSample} << 1 << "Importation refusée";
        QTest::newRow("missing list") << QStringList{"practice", "absent.txt"} << 1 << "ne peut pas être lu";
        QTest::newRow("one file") << QStringList{"practice"} << 2 << "BASE et FICHIER attendus";
        QTest::newRow("status without its value")
            << QStringList{"practice", kSample, "--denomination", "2", "--status", "7"} << 2
            << "--status demande --marketed";
        QTest::newRow("column past the fields")
            << QStringList{"practice", kSample, "--denomination", "13"} << 2 << "colonne 13 absente";
        QTest::newRow("unknown option")
            << QStringList{"practice", kSample, "--force"} << 2 << "option inconnue";
    }
    void refusals() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, said);
        Folder f;
        const QString bank = f.dir.filePath(QStringLiteral("BNK_ONE.MDB"));
        QVERIFY(QFile::copy(TempAppFolder::StageDir() + QStringLiteral("/BNK_00.MDB"), bank));
        // Anchored patterns replace only whole arguments, so no other argument is altered.
        args.replaceInStrings(QRegularExpression("^practice$"), f.database);
        args.replaceInStrings(QRegularExpression("^bank$"), bank);
        // Snapshot taken before the run: each refusal must leave the database unchanged and make
        // no safety copy.
        const QByteArray before = ReadAll(f.database);
        const Run run = CatalogueImport(args);
        QVERIFY2(run.exitCode == exitCode, qPrintable(run.out + run.err));
        QVERIFY2((run.out + run.err).contains(said), qPrintable(run.out + run.err));
        QCOMPARE(ReadAll(f.database), before);
        QCOMPARE(f.SafetyCopies(), QStringList{});
    }
};

ORVANE_TEST(OrvaneCatalogueImportTest)
#include "orvane_catalogue_import_test.moc"
