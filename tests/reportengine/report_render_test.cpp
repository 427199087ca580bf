/*
 * Tests RenderReport and RenderReportToPdf against a six-patient database made in initTestCase,
 * with each test writing numbered templates (t1.RPT, t2.RPT, ...) into a shared temporary folder.
 * A template has [page], [data name] SQL sections (one marked main), optional [footer] and a
 * [body] using {{#name}} sections. The tests check HTML escaping and empty values, the selection
 * formula and sort fields that narrow only the main dataset, refusals naming file and line, a
 * missing database or collation, page headings and numbering on long lists, and images limited to
 * the template's folder.
 */
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "pdf_text.h"
#include "reportengine/report_renderer.h"
#include "store/database.h"
#include "store/french_collation.h"
#include "test_registry.h"

using namespace orvane;
using namespace orvane::test;

namespace {

const char* const kPage = "[page]\nsize = A5\nmargins = 10\n\n";

}  // namespace

class ReportRenderTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString db_;
    // Counts templates written, so each test gets a new file name in the shared folder.
    int templates_ = 0;

    // A failed or short write stops the run, so no test renders a partial template.
    QString WriteTemplate(const QByteArray& text, const QString& folder = {}) {
        const QString path = QDir(folder.isEmpty() ? dir_.path() : folder)
                                 .filePath(QStringLiteral("t%1.RPT").arg(++templates_));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            qFatal("cannot write template");
        return path;
    }

    ReportRequest Request(const QString& templatePath, const QString& formula = {},
                          const QStringList& sort = {}) {
        ReportRequest request;
        request.databasePath = db_;
        request.templatePath = templatePath;
        request.selectionFormula = formula;
        request.sortFields = sort;
        return request;
    }

    // Reopens the database to count rows after renders, to show that no template changed it.
    int PatientCount() {
        QString error;
        auto db = Database::Open(db_, &error);
        return db->Scalar(QStringLiteral("SELECT count(*) FROM Patients")).toInt();
    }

    // The names the body listed, in order.
    QStringList Names(const RenderedReport& report) {
        QStringList names;
        const QString html = report.Html();
        qsizetype at = 0;
        while ((at = html.indexOf(QLatin1Char('['), at)) >= 0) {
            const qsizetype end = html.indexOf(QLatin1Char(']'), at);
            names << html.mid(at + 1, end - at - 1);
            at = end;
        }
        return names;
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        db_ = dir_.filePath(QStringLiteral("data.MDB"));
        QString error;
        auto db = Database::Create(db_, &error);
        QVERIFY2(db, qPrintable(error));
        db->Exec(
            QStringLiteral("CREATE TABLE Patients (Num INTEGER PRIMARY KEY, nom TEXT COLLATE FRENCH, "
                           "prenom TEXT, Flag_H INTEGER, naiss TEXT, ville TEXT)"));
        db->Exec(QStringLiteral("CREATE TABLE Other (nom TEXT)"));
        // Num is assigned 1 to 6 in insert order; Émile has a null first name and Zoé an empty
        // one.
        const QList<QVariantList> rows{
            {QStringLiteral("Dupont"), QStringLiteral("Jean"), 0, QStringLiteral("1980-03-01")},
            {QStringLiteral("Émile"), QVariant(), 0, QStringLiteral("1975-12-30")},
            {QStringLiteral("Zoé"), QStringLiteral(""), 1, QStringLiteral("1990-01-15")},
            {QStringLiteral("O'Brien"), QStringLiteral("Kate"), 0, QStringLiteral("2001-07-04")},
            {QStringLiteral("<b>A & B</b>"), QStringLiteral("x"), 1, QStringLiteral("1960-05-05")},
            {QStringLiteral("fabre"), QStringLiteral("Luc"), 0, QStringLiteral("1985-09-09")},
        };
        for (const QVariantList& row : rows)
            db->ExecList(
                QStringLiteral("INSERT INTO Patients (nom, prenom, Flag_H, naiss) VALUES (?, ?, ?, ?)"), row);
    }

    void escapesValuesAndTreatsEmptyAsFalse() {
        const QString path =
            WriteTemplate(QByteArray(kPage) +
                          "[data p main]\nSELECT nom, prenom FROM Patients WHERE Num IN (2, 3, 4, 5)\n"
                          "[body]\n{{#p}}<p>{{_n}}. [{{nom}}] {{#prenom}}P={{prenom}}{{/prenom}}"
                          "{{^prenom}}sans prénom{{/prenom}}</p>\n{{/p}}");
        ReportError error;
        auto report = RenderReport(Request(path), RegisterFrenchCollation, &error);
        QVERIFY2(report, qPrintable(error.Text()));
        // In the HTML the markup name is escaped, and the PDF text below shows it literally.
        QVERIFY(report->Html().contains(QStringLiteral("[&lt;b&gt;A &amp; B&lt;/b&gt;] P=x")));
        // Null and empty values both count as absent.
        QCOMPARE(report->Html().count(QStringLiteral("sans prénom")), 2);
        const QString pdf = dir_.filePath(QStringLiteral("escape.pdf"));
        QString message;
        QVERIFY(report->WritePdf(pdf, &message));
        const QString text = PdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("4. [<b>A & B</b>] P=x")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("3. [O'Brien] P=Kate")));
        QVERIFY(text.contains(QStringLiteral("1. [Émile] sans prénom")));
        QVERIFY(PdfPageSize(pdf).contains(QStringLiteral("(A5)")));
    }

    void formulaAndSortNarrowAndOrderTheMainDataset_data() {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QStringList>("sort");
        QTest::addColumn<QStringList>("names");
        // Without formula or sort, rows come in the query's own Num order; Names reads them from
        // the HTML, so apostrophes and markup appear escaped.
        QTest::newRow("as written")
            << "" << QStringList{}
            << QStringList{"Dupont", "Émile", "Zoé", "O&apos;Brien", "&lt;b&gt;A &amp; B&lt;/b&gt;", "fabre"};
        // Among the Flag_H 0 rows, the FRENCH collation sorts É with E and ignores case, giving
        // Dupont, Émile, fabre, O'Brien.
        QTest::newRow("french order") << "{Patients.Flag_H} = 0" << QStringList{"+ {Patients.nom} "}
                                      << QStringList{"Dupont", "Émile", "fabre", "O&apos;Brien"};
        // Braced table and column names match whatever their case, as {patients.NOM} shows.
        QTest::newRow("two conditions, descending")
            << "{Patients.Flag_H} = 1 and {patients.NOM} = 'Zoé'" << QStringList{"- {Patients.naiss}"}
            << QStringList{"Zoé"};
        // Flag_H ascending, then birth date descending: O'Brien 2001, fabre 1985, Dupont 1980,
        // Émile 1975, then Zoé 1990 and the markup name 1960.
        QTest::newRow("two sort fields")
            << "" << QStringList{"+ {Patients.Flag_H}", "- {Patients.naiss}"}
            << QStringList{"O&apos;Brien", "fabre", "Dupont", "Émile", "Zoé", "&lt;b&gt;A &amp; B&lt;/b&gt;"};
        // A double-quoted value may hold an apostrophe.
        QTest::newRow("quote in the value")
            << "{Patients.nom} = \"O'Brien\"" << QStringList{} << QStringList{"O&apos;Brien"};
        // The whole quoted text, with its doubled quote, is one literal value; no patient has that
        // name, so nothing is listed.
        QTest::newRow("text that looks like sql")
            << "{Patients.nom} = 'x'' OR 1=1 --'" << QStringList{} << QStringList{};
    }

    void formulaAndSortNarrowAndOrderTheMainDataset() {
        QFETCH(QString, formula);
        QFETCH(QStringList, sort);
        QFETCH(QStringList, names);
        const QString path =
            WriteTemplate(QByteArray(kPage) +
                          "[data head]\nSELECT count(*) AS n FROM Patients\n"
                          "[data p main]\n-- every patient\nSELECT Num, nom, Patients.naiss, Flag_H "
                          "FROM Patients ORDER BY Num;\n"
                          "[body]\n{{#head}}{{n}}{{/head}}{{#p}}[{{nom}}]{{/p}}");
        ReportError error;
        auto report = RenderReport(Request(path, formula, sort), RegisterFrenchCollation, &error);
        QVERIFY2(report, qPrintable(error.Text()));
        QCOMPARE(Names(*report), names);
        // Only the main dataset is narrowed.
        QVERIFY(report->Html().startsWith(QStringLiteral("6")));
    }

    void refusalsNameTheirCause_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("message");
        // The [data] section starts on line 5, its SELECT on line 6.
        QTest::newRow("sql error") << QByteArray("SELECT nom,\n   bogus\nFROM Patients\n") << "" << 7
                                   << "jeu de données « p » : no such column: bogus";
        QTest::newRow("unknown table")
            << QByteArray("SELECT * FROM Nowhere\n") << "" << 6 << "no such table: Nowhere";
        // Every statement that is not a pure read is refused, whatever its kind.
        QTest::newRow("delete") << QByteArray("DELETE FROM Patients\n") << "" << 6 << "seule une lecture";
        QTest::newRow("update") << QByteArray("UPDATE Patients SET nom = 'x'\n") << "" << 6
                                << "seule une lecture";
        QTest::newRow("insert") << QByteArray("INSERT INTO Other VALUES ('x')\n") << "" << 6
                                << "seule une lecture";
        QTest::newRow("drop") << QByteArray("DROP TABLE Other\n") << "" << 6 << "seule une lecture";
        QTest::newRow("pragma") << QByteArray("PRAGMA user_version = 7\n") << "" << 6 << "seule une lecture";
        QTest::newRow("attach") << QByteArray("ATTACH 'other.db' AS o\n") << "" << 6 << "seule une lecture";
        QTest::newRow("pragma function")
            << QByteArray("SELECT * FROM pragma_table_info('Patients')\n") << "" << 6 << "seule une lecture";
        QTest::newRow("two statements") << QByteArray("SELECT nom FROM Patients; DELETE FROM Patients\n")
                                        << "" << 6 << "une seule instruction SELECT";
        QTest::newRow("formula on a missing column")
            << QByteArray("SELECT nom FROM Patients\n") << "{Patients.ville} = 'Oran'" << 0
            << "le champ {Patients.ville} de la formule n'est pas une colonne";
        QTest::newRow("formula on another table") << QByteArray("SELECT nom FROM Patients\n")
                                                  << "{Other.nom} = 'x'" << 0 << "n'est pas une colonne";
        QTest::newRow("bad formula") << QByteArray("SELECT nom FROM Patients\n") << "{Patients.nom} like 'x'"
                                     << 0 << "Formule de sélection refusée";
    }

    void refusalsNameTheirCause() {
        QFETCH(QByteArray, data);
        QFETCH(QString, formula);
        QFETCH(int, line);
        QFETCH(QString, message);
        const QString path =
            WriteTemplate(QByteArray(kPage) + "[data p main]\n" + data + "[body]\n{{#p}}{{nom}}{{/p}}\n");
        ReportError error;
        QVERIFY(!RenderReport(Request(path, formula), RegisterFrenchCollation, &error));
        QVERIFY2(error.message.contains(message), qPrintable(error.Text()));
        QCOMPARE(error.line, line);
        QCOMPARE(error.file, path);
        // A template never writes: every row is still there.
        QCOMPARE(PatientCount(), 6);
    }

    void missingDatabaseAndCollationAreReported() {
        const QString path = WriteTemplate(QByteArray(kPage) +
                                           "[data p main]\nSELECT nom FROM Patients ORDER BY nom\n[body]\n");
        ReportError error;
        ReportRequest request = Request(path);
        request.databasePath = dir_.filePath(QStringLiteral("none.MDB"));
        QVERIFY(!RenderReport(request, RegisterFrenchCollation, &error));
        QVERIFY(error.message.startsWith(QStringLiteral("base de données introuvable")));
        QVERIFY(!QFile::exists(request.databasePath));  // never created
        // Without the connection setup the declared collation is unknown to SQLite.
        QVERIFY(!RenderReport(Request(path), {}, &error));
        QVERIFY2(error.message.contains(QStringLiteral("no such collation sequence: FRENCH")),
                 qPrintable(error.Text()));
    }

    // Three hundred rows on A4 fill at least three pages; each page must repeat the thead headings
    // and a footer numbered from _page and _pages.
    void longListRepeatsHeadingsAndNumbersPages() {
        QTemporaryDir dir;
        const QString db = dir.filePath(QStringLiteral("list.MDB"));
        {
            QString error;
            auto list = Database::Create(db, &error);
            list->Exec(QStringLiteral("CREATE TABLE Items (n INTEGER, label TEXT)"));
            Transaction t(*list);
            // The inserts run in one transaction, committed at the end.
            for (int i = 1; i <= 300; ++i)
                list->Exec(QStringLiteral("INSERT INTO Items VALUES (?, ?)"),
                           {i, QStringLiteral("Article %1").arg(i, 3, 10, QLatin1Char('0'))});
            t.Commit();
        }
        const QString path = WriteTemplate(
            "[page]\nsize = A4\nmargins = 15\n[data items main]\nSELECT n, label FROM Items ORDER BY n\n"
            "[footer]\n<p align=\"center\">Page {{_page}} / {{_pages}}</p>\n"
            "[body]\n<table width=\"100%\" border=\"1\" cellspacing=\"0\">\n"
            "<thead><tr><th>Numero</th><th>Designation</th></tr></thead>\n"
            "{{#items}}<tr><td>{{n}}</td><td>{{label}}</td></tr>\n{{/items}}</table>\n");
        ReportRequest request = Request(path);
        request.databasePath = db;
        const QString pdf = dir.filePath(QStringLiteral("list.pdf"));
        ReportError error;
        QVERIFY2(RenderReportToPdf(request, pdf, {}, &error), qPrintable(error.Text()));
        const int pages = PdfPageCount(pdf);
        QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
        int listed = 0;
        for (int page = 1; page <= pages; ++page) {
            const QString text = PdfText(pdf, page);
            QVERIFY2(text.contains(QStringLiteral("Numero")) && text.contains(QStringLiteral("Designation")),
                     qPrintable(QStringLiteral("no headings on page %1").arg(page)));
            QVERIFY2(text.contains(QStringLiteral("Page %1 / %2").arg(page).arg(pages)),
                     qPrintable(text.right(200)));
            // Summing "Article " over all pages and getting 300 shows that no row was dropped or
            // repeated.
            listed += static_cast<int>(text.count(QStringLiteral("Article ")));
        }
        QCOMPARE(listed, 300);  // every row once, none lost at a page break
        QVERIFY(PdfPageSize(pdf).contains(QStringLiteral("(A4)")));
    }

    void imagesComeOnlyFromTheTemplateFolder_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("images");
        QTest::newRow("beside the template") << "logo.png" << 1;
        QTest::newRow("in a subfolder") << "pictures/logo.png" << 1;
        QTest::newRow("outside by ..") << "../outside.png" << 0;
        QTest::newRow("absolute path") << "OUTSIDE" << 0;
        // Only relative paths inside the template's folder load; a path leaving it with .., an
        // absolute path and a network address give no image.
        QTest::newRow("network") << "http://example.com/logo.png" << 0;
    }

    void imagesComeOnlyFromTheTemplateFolder() {
        QFETCH(QString, source);
        QFETCH(int, images);
        QTemporaryDir root;
        const QString folder = root.filePath(QStringLiteral("app"));
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/pictures")));
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(folder + QStringLiteral("/logo.png")));
        QVERIFY(image.save(folder + QStringLiteral("/pictures/logo.png")));
        QVERIFY(image.save(root.filePath(QStringLiteral("outside.png"))));
        // The OUTSIDE row becomes the absolute path of outside.png, which lies beside the app
        // folder, not inside it.
        if (source == QLatin1String("OUTSIDE")) source = root.filePath(QStringLiteral("outside.png"));
        const QString path =
            WriteTemplate(QByteArray(kPage) + "[data p main]\nSELECT 1 AS one\n[body]\n<p>Logo: <img src=\"" +
                              source.toUtf8() + "\" width=\"40\" height=\"20\"/></p>\n",
                          folder);
        const QString pdf = root.filePath(QStringLiteral("img.pdf"));
        ReportError error;
        QVERIFY2(RenderReportToPdf(Request(path), pdf, {}, &error), qPrintable(error.Text()));
        QProcess list;
        // pdfimages -list prints one row per image embedded in the PDF.
        list.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
        QVERIFY(list.waitForFinished());
        // Rows of the list: page, num, type, width, height, ...; the logo is 40 pixels wide.
        int logos = 0;
        for (const QString& line : QString::fromUtf8(list.readAllStandardOutput()).split(QLatin1Char('\n'))) {
            const QStringList columns = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // The size check skips short lines; the header and separator rows never have "image"
            // in the third column.
            if (columns.size() > 4 && columns.at(2) == QLatin1String("image") &&
                columns.at(3) == QLatin1String("40"))
                ++logos;
        }
        QCOMPARE(logos, images);
    }
};

ORVANE_TEST(ReportRenderTest)
#include "report_render_test.moc"
