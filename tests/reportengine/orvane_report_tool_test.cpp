/*
 * Runs the orvane-report command-line tool as a separate process against a database and a template
 * built once in initTestCase. Every test then checks the exit code, the text on standard error and
 * whether a PDF was written. One case filters rows with --formula and orders them with --sort; the
 * table-driven cases expect exit code 1 for refusals from the engine, 2 for usage errors, and no
 * PDF in either case.
 */
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "pdf_text.h"
#include "store/database.h"
#include "test_registry.h"

using namespace orvane;
using namespace orvane::test;

class OrvaneReportToolTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    struct Run {
        int exitCode;
        QString errors;
    };

    // Waits up to 60 seconds; a timeout or a crash yields exit code -1, so the exit-code
    // comparison fails.
    Run Tool(const QStringList& args) {
        QProcess process;
        // ORVANE_TOOLS_DIR is a compile-time string giving the folder of the built tools.
        process.start(QStringLiteral(ORVANE_TOOLS_DIR "/orvane-report"), args);
        if (!process.waitForFinished(60000)) return {-1, QStringLiteral("did not finish")};
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardError())};
    }

private slots:
    void initTestCase() {
        QString error;
        auto db = Database::Create(dir_.filePath(QStringLiteral("d.MDB")), &error);
        QVERIFY(db);
        db->Exec(QStringLiteral("CREATE TABLE Patients (nom TEXT COLLATE FRENCH, Flag_H INTEGER)"));
        // Two rows have Flag_H 0, so the formula keeps Lefèvre and Benali, and sorting by name
        // puts Benali first.
        db->Exec(QStringLiteral("INSERT INTO Patients VALUES ('Lefèvre', 0), ('Arnaud', 1), ('Benali', 0)"));
        QFile tmpl(dir_.filePath(QStringLiteral("L.RPT")));
        QVERIFY(tmpl.open(QIODevice::WriteOnly));
        // A minimal template: one main dataset p, with a paragraph per row in the body.
        tmpl.write(
            "[page]\nsize = A4\n[data p main]\nSELECT nom, Flag_H FROM "
            "Patients\n[body]\n{{#p}}<p>{{nom}}</p>{{/p}}\n");
    }

    void rendersWithFormulaAndSort() {
        const QString out = dir_.filePath(QStringLiteral("out.pdf"));
        const Run run = Tool({dir_.filePath(QStringLiteral("d.MDB")), dir_.filePath(QStringLiteral("L.RPT")),
                              out, QStringLiteral("--formula"), QStringLiteral("{Patients.Flag_H} = 0"),
                              QStringLiteral("--sort"), QStringLiteral("+ {Patients.nom} ")});
        QCOMPARE(run.exitCode, 0);
        const QStringList lines = PdfText(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Only the first two lines of text are compared.
        QCOMPARE(lines.mid(0, 2), (QStringList{QStringLiteral("Benali"), QStringLiteral("Lefèvre")}));
    }

    void failsWithTheEnginesMessage_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("bad formula") << QStringList{"d.MDB", "L.RPT", "x.pdf", "--formula",
                                                    "{Patients.nom} <> 1"}
                                     << 1 << "Modèle « L.RPT » : Formule de sélection refusée";
        QTest::newRow("bad sort") << QStringList{"d.MDB", "L.RPT", "x.pdf", "--sort", "nom"} << 1
                                  << "Champ de tri refusé";
        QTest::newRow("not a template") << QStringList{"d.MDB", "d.MDB", "x.pdf"} << 1
                                        << "Modèle « d.MDB » : ce fichier n'est pas un modèle de rapport";
        QTest::newRow("no database") << QStringList{"none.MDB", "L.RPT", "x.pdf"} << 1
                                     << "base de données introuvable";
        // Usage errors exit with 2; every other row in this table exits with 1.
        QTest::newRow("missing output") << QStringList{"d.MDB", "L.RPT"} << 2 << "Usage : orvane-report";
        QTest::newRow("unknown option")
            << QStringList{"d.MDB", "L.RPT", "x.pdf", "--where", "1"} << 2 << "option inconnue";
    }

    void failsWithTheEnginesMessage() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        // Arguments with a dot that are not formulas become paths in the temporary folder;
        // "{Patients.nom} <> 1" starts with a brace and stays as given, while "nom" and "1" have
        // no dot.
        for (QString& arg : args)
            if (arg.contains(QLatin1Char('.')) && !arg.startsWith(QLatin1Char('{'))) arg = dir_.filePath(arg);
        const Run run = Tool(args);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.errors.contains(message), qPrintable(run.errors));
        // No failing run leaves an output file behind.
        QVERIFY(!QFile::exists(dir_.filePath(QStringLiteral("x.pdf"))));
    }
};

ORVANE_TEST(OrvaneReportToolTest)
#include "orvane_report_tool_test.moc"
