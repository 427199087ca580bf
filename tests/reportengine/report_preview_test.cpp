/*
 * Tests ReportPreviewDialog on a three-page report rendered from a generated template. One test
 * checks the title, the page label and moving between pages through the dialog's named actions.
 * The other drives PrintPages against a good writer, a writer that refuses new pages and a writer
 * that cannot start, checking the result and the error text for each.
 */
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPdfWriter>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QTest>

#include "reportengine/ui/report_preview_dialog.h"
#include "store/database.h"
#include "test_registry.h"

using namespace orvane;

namespace {

// A printer that stops taking pages after the first, as a spooler that fails midway.
class FailingPrinter : public QPdfWriter {
public:
    using QPdfWriter::QPdfWriter;
    // Refusing every new page means any range longer than one page fails, while a single page
    // still prints.
    bool newPage() override { return false; }
};

// Returns null if any step of the setup fails, so the test's QVERIFY stops there; the database has
// no tables because the query needs none.
std::unique_ptr<RenderedReport> ThreePages(const QTemporaryDir& dir) {
    QString error;
    auto db = Database::Create(dir.filePath(QStringLiteral("d.MDB")), &error);
    if (!db) return nullptr;
    QFile tmpl(dir.filePath(QStringLiteral("Pages.RPT")));
    if (!tmpl.open(QIODevice::WriteOnly)) return nullptr;
    // A recursive query yields the rows 1, 2 and 3, each in a paragraph that forces a page break,
    // on A6 pages.
    tmpl.write(
        "[page]\nsize = A6\n[data n main]\nWITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM "
        "k WHERE i < 3) SELECT i FROM k\n[body]\n"
        "{{#n}}<p style=\"page-break-after: always\">Page of {{i}}</p>{{/n}}\n");
    tmpl.close();
    ReportRequest request;
    request.databasePath = db->Path();
    request.templatePath = tmpl.fileName();
    ReportError reportError;
    // No collation setup is passed, since no column declares one.
    return RenderReport(request, {}, &reportError);
}

}  // namespace

class ReportPreviewTest : public QObject {
    Q_OBJECT

private slots:
    void showsThePagesAndMovesBetweenThem() {
        QTemporaryDir dir;
        auto report = ThreePages(dir);
        QVERIFY(report);
        QCOMPARE(report->PageCount(), 3);

        ReportPreviewDialog dialog(std::move(report));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The title ends with the template file name.
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Aperçu avant impression - Pages.RPT"));
        auto* label = dialog.findChild<QLabel*>(QStringLiteral("PageLabel"));
        QVERIFY(label);
        QCOMPARE(dialog.Preview()->pageCount(), 3);
        QCOMPARE(label->text(), QStringLiteral("Page 1 / 3"));
        // NextAction moves the label from page 1 to page 2.
        dialog.findChild<QAction*>(QStringLiteral("NextAction"))->trigger();
        QCOMPARE(label->text(), QStringLiteral("Page 2 / 3"));
        dialog.findChild<QAction*>(QStringLiteral("CloseAction"))->trigger();
        QVERIFY(!dialog.isVisible());
    }

    // A printer that fails midway is reported as a failure, never as a print done.
    void printFailingMidwayIsReported() {
        QTemporaryDir dir;
        auto report = ThreePages(dir);
        QVERIFY(report);
        ReportPreviewDialog dialog(std::move(report));
        QString error;
        QPdfWriter good(dir.filePath(QStringLiteral("good.pdf")));
        // The range 1 to 0 covers more than one page here, which is why FailingPrinter fails on it
        // below.
        QVERIFY(dialog.PrintPages(good, 1, 0, &error));
        QVERIFY(error.isEmpty());

        FailingPrinter failing(dir.filePath(QStringLiteral("failing.pdf")));
        QVERIFY(!dialog.PrintPages(failing, 1, 0, &error));
        QVERIFY(error.startsWith(QStringLiteral("L'impression a échoué")));
        // One page alone needs no new page: it prints.
        error.clear();
        FailingPrinter onePage(dir.filePath(QStringLiteral("one.pdf")));
        // The range 2 to 2 is a single page, so no new page is asked for.
        QVERIFY(dialog.PrintPages(onePage, 2, 2, &error));

        // The target folder does not exist, so the writer cannot start, and this gives a different
        // message from a failure midway.
        QPdfWriter nowhere(dir.filePath(QStringLiteral("missing/folder/x.pdf")));
        QVERIFY(!dialog.PrintPages(nowhere, 1, 0, &error));
        QCOMPARE(error, QStringLiteral("L'impression n'a pas pu commencer."));
    }
};

ORVANE_TEST(ReportPreviewTest)
#include "report_preview_test.moc"
