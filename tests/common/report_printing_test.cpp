/*
 * Tests PrintThroughTemplate. From a PrintContext (folder, database, messages, output) and a
 * PrintJob (template name, fill, selection, sort, absent message), it checks that the template
 * exists, runs the fill on the practice database, and passes a ReportRequest to the output. Each
 * failure is shown as an error message. The fixture stages a temporary folder with the blank
 * practice, a PDF output, and scripted messages that record what would be shown. The tests then
 * read the messages, the Prov rows, the requests and the PDF text.
 */
#include "common/report_printing.h"

#include <QFile>
#include <QTest>

#include "common/scripted_messages.h"
#include "pdf_text.h"
#include "reportengine/pdf_report_output.h"
#include "store/french_collation.h"
#include "temp_app_folder.h"
#include "test_registry.h"

using namespace orvane;
using namespace orvane::test;

namespace {

// Lists the Prov rows, so that the print shows what the fill wrote.
const char* const kProvList =
    "[page]\nsize = A4\n[data prov main]\nSELECT Num, Patient FROM Prov ORDER BY Num\n"
    "[body]\n{{#prov}}<p>row {{Num}} {{Patient}}</p>{{/prov}}\n";

// An output that refuses, as the engine does for a bad template.
class RefusingOutput : public ReportOutput {
public:
    // Always fails with the same cause, so the test sees how the caller words an engine refusal;
    // calls counts how often it was asked.
    bool Print(const ReportRequest&, ReportError* error) override {
        ++calls;
        *error = ReportError{QStringLiteral("/app/L_RDV.RPT"), 4, QStringLiteral("section [body] absente")};
        return false;
    }
    int calls = 0;
};

}  // namespace

class ReportPrintingTest : public QObject {
    Q_OBJECT

    struct Fixture {
        TempAppFolder folder{{QStringLiteral("VXM_00.MDB")}};
        std::unique_ptr<Database> db;
        ScriptedMessages messages;
        PdfReportOutput output{folder.Path(), RegisterFrenchCollation};

        // The constructor writes the P_List.RPT template beside the database, and qFatal stops the
        // run if it cannot.
        Fixture() {
            QString error;
            db = Database::Open(folder.File(QStringLiteral("VXM_00.MDB")), &error);
            QFile file(folder.File(QStringLiteral("P_List.RPT")));
            if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write the template");
            file.write(kProvList);
        }
        PrintContext Context(ReportOutput* out = nullptr) {
            // The PDF output is used unless the test passes another output.
            return PrintContext{folder.Path(), db.get(), {}, &messages, out ? out : &output};
        }
        int ProvRows() { return db->Scalar(QStringLiteral("SELECT count(*) FROM Prov")).toInt(); }
    };

    static PrintJob Job(const QString& templateName) {
        PrintJob job;
        job.templateName = templateName;
        // The fill empties Prov and writes rows 7 and 9, so the print shows exactly what it
        // committed.
        job.fill = [](Database& db) {
            db.Exec(QStringLiteral("DELETE FROM Prov"));
            db.Exec(QStringLiteral("INSERT INTO Prov (Num, Patient) VALUES (7, 'Benali'), (9, 'Lefèvre')"));
        };
        return job;
    }

private slots:
    void missingTemplateShowsTheCallersMessageAndWritesNothing_data() {
        QTest::addColumn<QString>("absent");
        QTest::addColumn<QString>("shown");
        // An empty absentMessage gives the usual text naming the missing template, while a given
        // one is shown as it is.
        QTest::newRow("usual") << ""
                               << "Fichier 'SCM_List.RPT' absent";
        QTest::newRow("own") << "Le modèle de la liste est absent"
                             << "Le modèle de la liste est absent";
    }

    void missingTemplateShowsTheCallersMessageAndWritesNothing() {
        QFETCH(QString, absent);
        QFETCH(QString, shown);
        Fixture f;
        PrintJob job = Job(QStringLiteral("SCM_List.RPT"));
        job.absentMessage = absent;
        QVERIFY(!PrintThroughTemplate(f.Context(), job));
        QCOMPARE(f.messages.Informed().size(), 1);
        QCOMPARE(f.messages.Last()->text, shown);
        QCOMPARE(f.messages.Last()->icon, Messages::Icon::Error);
        QCOMPARE(f.messages.Last()->title, QStringLiteral("Orvane"));
        // Prov is still empty and no request was made, so nothing ran past the template check.
        QCOMPARE(f.ProvRows(), 0);
        QVERIFY(f.output.Requests().isEmpty());
    }

    void printsWhatTheFillCommitted() {
        Fixture f;
        PrintJob job = Job(QStringLiteral("P_List.RPT"));
        // The formula keeps only row 9. The sort field, spaces included, must reach the request
        // unchanged.
        job.selectionFormula = QStringLiteral("{Prov.Num} = 9");
        job.sortFields = {QStringLiteral("+ {Prov.Patient} ")};
        QVERIFY(PrintThroughTemplate(f.Context(), job));
        QVERIFY(f.messages.Informed().isEmpty());
        const ReportRequest& request = f.output.Requests().at(0);
        QCOMPARE(request.databasePath, f.folder.File(QStringLiteral("VXM_00.MDB")));
        QCOMPARE(request.templatePath, f.folder.File(QStringLiteral("P_List.RPT")));
        QCOMPARE(request.destination, 0);
        QCOMPARE(request.selectionFormula, job.selectionFormula);
        QCOMPARE(request.sortFields, job.sortFields);
        // The engine reads the file on its own connection: it sees the rows only once committed.
        const QString text = PdfText(f.output.Files().at(0));
        QVERIFY2(text.contains(QStringLiteral("row 9 Lefèvre")), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("row 7")));
    }

    void failedFillIsReportedAndRolledBack() {
        Fixture f;
        // One row exists before the print, so the rollback of the fill's DELETE can be seen.
        f.db->Exec(QStringLiteral("INSERT INTO Prov (Num) VALUES (1)"));
        PrintJob job = Job(QStringLiteral("P_List.RPT"));
        job.fill = [](Database& db) {
            db.Exec(QStringLiteral("DELETE FROM Prov"));
            // The insert names a column Prov lacks, which fails the fill after its DELETE.
            db.Exec(QStringLiteral("INSERT INTO Prov (NoSuchColumn) VALUES (1)"));
        };
        QVERIFY(!PrintThroughTemplate(f.Context(), job));
        QVERIFY(f.messages.Last()->text.startsWith(QStringLiteral("Erreur N° ")));
        QCOMPARE(f.ProvRows(), 1);  // the emptied table is back
        QVERIFY(f.output.Requests().isEmpty());
    }

    void engineRefusalIsShownWithItsCause() {
        Fixture f;
        RefusingOutput refusing;
        QVERIFY(!PrintThroughTemplate(f.Context(&refusing), Job(QStringLiteral("P_List.RPT"))));
        QCOMPARE(refusing.calls, 1);
        // The message names the template file without its folder, then the line number and the
        // cause the engine gave.
        QCOMPARE(
            f.messages.Last()->text,
            QStringLiteral("Impression impossible.\nModèle « L_RDV.RPT », ligne 4 : section [body] absente"));
        QCOMPARE(f.messages.Last()->icon, Messages::Icon::Error);
    }
};

ORVANE_TEST(ReportPrintingTest)
#include "report_printing_test.moc"
