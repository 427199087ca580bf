#include "documents/document_template_store.h"

#include <QTest>

#include "document_template_test_support.h"
#include "test_registry.h"

using namespace orvane;
using namespace orvane::test;

namespace {

void AddKinds() {
    QTest::addColumn<DocumentKind>("kind");
    QTest::newRow("certificates") << DocumentKind::Certificate;
    QTest::newRow("requests") << DocumentKind::Examination;
}

}  // namespace

class DocumentTemplateStoreTest : public QObject {
    Q_OBJECT

private slots:
    // Requests sharing an Ordre list by Num; a null observation reads empty.
    void listsInDisplayOrder() {
        DocumentTemplatesFixture f(DocumentKind::Examination);
        f.Add(30, "Radio", "Thorax", 2);
        f.Add(20, "Bilan", QVariant(QMetaType::fromType<QString>()), 1);
        f.Add(10, "Glycémie", "A jeun", 1);
        QStringList listed;
        for (const auto& t : DocumentTemplateStore(f.Db(), f.kind).List())
            listed << QStringLiteral("%1 %2 [%3]").arg(t.key).arg(t.name, t.obs);
        QCOMPARE(listed, (QStringList{"10 Glycémie [A jeun]", "20 Bilan []", "30 Radio [Thorax]"}));
    }

    // Ten lines go out trimmed; empty and missing ones as empty texts, never null.
    void writesTheTenLines_data() { AddKinds(); }
    void writesTheTenLines() {
        QFETCH(DocumentKind, kind);
        DocumentTemplatesFixture f(kind);
        f.Add(1, "Aptitude", "Obs", 1, 10);
        f.Add(2, "Repos");
        const QVariantMap other = f.Row(2);
        QVERIFY(DocumentTemplateStore(f.Db(), kind).WriteLines(1, {"  un  ", "", "   ", "quatre d'abord"}));
        const QVariantMap row = f.Row(1);
        QCOMPARE(row.value(f.LineField(1)).toString(), QStringLiteral("un"));
        QCOMPARE(row.value(f.LineField(4)).toString(), QStringLiteral("quatre d'abord"));
        for (int i : {2, 3, 5, 10}) {
            const QVariant stored = row.value(f.LineField(i));
            QVERIFY2(!stored.isNull() && stored.toString().isEmpty(), qPrintable(f.LineField(i)));
        }
        // SQLite keeps whatever type a value comes with; a server column is text whatever is
        // written into it, and has no typeof().
        if (!f.Db().OnServer())
            QCOMPARE(f.Db()
                         .Scalar(QStringLiteral("SELECT typeof(%1) FROM %2 WHERE %3 = 1")
                                     .arg(f.LineField(7), f.Table(), f.Key()))
                         .toString(),
                     QStringLiteral("text"));
        QCOMPARE(f.Row(2), other);
    }

    // Ordre runs 1..n in the order given, whatever keys the templates hold: a certificate
    // template's Ordre is its key, so a renumbering must never meet a key still in use.
    void writesTheOrder_data() {
        QTest::addColumn<DocumentKind>("kind");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QStringList>("stored");
        for (const auto& [name, kind] : {std::pair{"certificates", DocumentKind::Certificate},
                                         std::pair{"requests", DocumentKind::Examination}}) {
            QTest::addRow("%s, reversed", name)
                << kind << QList<int>{5, 4, 3, 2, 1} << QStringList{"E:1", "D:2", "C:3", "B:4", "A:5"};
            QTest::addRow("%s, rotated", name)
                << kind << QList<int>{2, 3, 4, 5, 1} << QStringList{"B:1", "C:2", "D:3", "E:4", "A:5"};
            // A key gone meanwhile is passed over; templates not named follow in stored order.
            QTest::addRow("%s, gone and unnamed", name)
                << kind << QList<int>{4, 99, 2} << QStringList{"D:1", "B:2", "A:3", "C:4", "E:5"};
        }
    }
    void writesTheOrder() {
        QFETCH(DocumentKind, kind);
        QFETCH(QList<int>, keys);
        QFETCH(QStringList, stored);
        DocumentTemplatesFixture f(kind);
        const QStringList names{"A", "B", "C", "D", "E"};
        for (int i = 0; i < names.size(); ++i) f.Add(i + 1, names[i], "Obs", i + 1);
        const auto before = f.ByName();
        DocumentTemplateStore(f.Db(), kind).WriteOrder(keys);
        QCOMPARE(f.Stored(), stored);
        // Every template keeps its name and lines (a certificate template's key is its Ordre).
        QCOMPARE(f.ByName(), before);
    }

    // Certificate keys below zero are no obstacle to the renumbering.
    void writesTheOrderOverNegativeKeys() {
        DocumentTemplatesFixture f(DocumentKind::Certificate);
        f.Add(-3, "A");
        f.Add(-1, "B");
        f.Add(2, "C");
        DocumentTemplateStore(f.Db(), f.kind).WriteOrder({2, -3, -1});
        QCOMPARE(f.Stored(), (QStringList{"C:1", "A:2", "B:3"}));
        QCOMPARE(f.Row(1).value("L1").toString(), QStringLiteral("C 1"));
    }

    void writesNothingOnAMissingTemplate_data() { AddKinds(); }
    void writesNothingOnAMissingTemplate() {
        QFETCH(DocumentKind, kind);
        DocumentTemplatesFixture f(kind);
        f.Add(1, "Aptitude");
        const QVariantMap before = f.Row(1);
        DocumentTemplateStore store(f.Db(), kind);
        QVERIFY(!store.Lines(7).has_value());
        QVERIFY(!store.Rename(7, "X", "Y"));
        QVERIFY(!store.WriteLines(7, {"x"}));
        QVERIFY(!store.Remove(7));
        QCOMPARE(f.Row(1), before);
        QCOMPARE(store.Lines(1)->mid(0, 4), (QStringList{"Aptitude 1", "Aptitude 2", "Aptitude 3", ""}));
    }
};

ORVANE_TEST(DocumentTemplateStoreTest)
#include "document_template_store_test.moc"
