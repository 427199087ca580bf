#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QTest>

#include "reportengine/ui/report_preview_dialog.h"
#include "store/database.h"
#include "test_registry.h"

using namespace orvane;

class ReportPreviewTest : public QObject {
    Q_OBJECT

private slots:
    void showsThePagesAndMovesBetweenThem() {
        QTemporaryDir dir;
        QString error;
        auto db = Database::Create(dir.filePath(QStringLiteral("d.MDB")), &error);
        QVERIFY(db);
        QFile tmpl(dir.filePath(QStringLiteral("Pages.RPT")));
        QVERIFY(tmpl.open(QIODevice::WriteOnly));
        tmpl.write(
            "[page]\nsize = A6\n[data n main]\nWITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM "
            "k "
            "WHERE i < 3) SELECT i FROM k\n[body]\n"
            "{{#n}}<p style=\"page-break-after: always\">Page of {{i}}</p>{{/n}}\n");
        tmpl.close();
        ReportRequest request;
        request.databasePath = db->Path();
        request.templatePath = tmpl.fileName();
        ReportError reportError;
        auto report = RenderReport(request, {}, &reportError);
        QVERIFY2(report, qPrintable(reportError.Text()));
        QCOMPARE(report->PageCount(), 3);

        ReportPreviewDialog dialog(std::move(report));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Aperçu avant impression - Pages.RPT"));
        auto* label = dialog.findChild<QLabel*>(QStringLiteral("PageLabel"));
        QVERIFY(label);
        QCOMPARE(dialog.Preview()->pageCount(), 3);
        QCOMPARE(label->text(), QStringLiteral("Page 1 / 3"));
        dialog.findChild<QAction*>(QStringLiteral("NextAction"))->trigger();
        QCOMPARE(label->text(), QStringLiteral("Page 2 / 3"));
        dialog.findChild<QAction*>(QStringLiteral("CloseAction"))->trigger();
        QVERIFY(!dialog.isVisible());
    }
};

ORVANE_TEST(ReportPreviewTest)
#include "report_preview_test.moc"
