/*
 * Checks PrescriptionTemplateStore against rows that TemplatesFixture writes straight into
 * Modeles. It covers the order List gives, how Find bounds the lines it reads by nbre, and that
 * Rename, SetPosologies and Remove report a missing number and leave other rows as they were.
 */
#include "documents/prescription_template_store.h"

#include <QTest>

#include "template_test_support.h"
#include "test_registry.h"

using namespace orvane;
using namespace orvane::test;

class PrescriptionTemplateStoreTest : public QObject {
    Q_OBJECT

private slots:
    // Ordre first; templates sharing an Ordre (every new template is stored with 1) in the
    // order they were made.
    void listsInDisplayOrder() {
        TemplatesFixture f;
        // Grippe (Num 10) is inserted after Angine (Num 20) yet listed before it, so a tie in
        // Ordre falls to Num here, not to insertion order.
        f.Insert(30, "Otite", "Adulte", 2, 1);
        // A null variant of QString type stores NULL in Obs; the listing shows it as the empty
        // text between the brackets.
        f.Insert(20, "Angine", QVariant(QMetaType::fromType<QString>()), 1, 2);
        f.Insert(10, "Grippe", "Enfant", 1, 3);
        PrescriptionTemplateStore store(f.Db());
        QStringList listed;
        for (const auto& t : store.List())
            listed << QStringLiteral("%1 %2 [%3] %4").arg(t.num).arg(t.denom, t.obs).arg(t.ordre);
        QCOMPARE(listed, (QStringList{"10 Grippe [Enfant] 1", "20 Angine [] 1", "30 Otite [Adulte] 2"}));
    }

    // Only lines 1..nbre are read, and never more than the ten line fields.
    void findReadsLinesUpToNbre_data() {
        QTest::addColumn<int>("nbre");
        QTest::addColumn<int>("lines");
        QTest::newRow("three") << 3 << 3;
        QTest::newRow("none") << 0 << 0;
        // nbre 12 is cut to the ten line fields; a negative nbre gives no line rather than an
        // error.
        QTest::newRow("damaged, too many") << 12 << 10;
        QTest::newRow("damaged, negative") << -2 << 0;
    }
    void findReadsLinesUpToNbre() {
        QFETCH(int, nbre);
        QFETCH(int, lines);
        TemplatesFixture f;
        // The fixture fills all ten line fields, the ones after nbre with stale texts, so only the
        // bound on nbre keeps those out of the detail.
        f.Insert(4, "Angine", "Adulte", 1, nbre);
        const auto detail = PrescriptionTemplateStore(f.Db()).Find(4);
        QVERIFY(detail.has_value());
        QCOMPARE(detail->denom, QStringLiteral("Angine"));
        QCOMPARE(detail->lines.size(), lines);
        if (lines > 0) {
            const auto& last = detail->lines.last();
            // Label and number of the last line show where reading stopped; for nbre 12 they are
            // "10)" and "N10".
            QCOMPARE(last.label, QStringLiteral("%1)").arg(lines));
            QCOMPARE(last.number, QStringLiteral("N%1").arg(lines));
            QCOMPARE(detail->lines.first().drug, QStringLiteral("Angine M1"));
            QCOMPARE(detail->lines.first().posology, QStringLiteral("Angine P1"));
        }
    }

    // Writes on a number that is not there report it and change nothing.
    void writesOnAMissingTemplate() {
        TemplatesFixture f;
        f.Insert(1, "Angine", "Adulte", 1, 2);
        // Snapshot of the one existing row, compared after the three refused writes to prove none
        // of them touched it.
        const QVariantMap before = f.Row(1);
        PrescriptionTemplateStore store(f.Db());
        QVERIFY(!store.Find(2).has_value());
        QVERIFY(!store.Rename(2, "X", "Y"));
        QVERIFY(!store.SetPosologies(2, {"a", "b"}));
        QVERIFY(!store.Remove(2));
        QCOMPARE(f.Row(1), before);
        // SetPosologies trims each text before writing it, so " a " is stored as "a".
        QVERIFY(store.SetPosologies(1, {" a ", "b"}));
        QCOMPARE(f.Row(1).value("P1").toString(), QStringLiteral("a"));
    }
};

ORVANE_TEST(PrescriptionTemplateStoreTest)
#include "prescription_template_store_test.moc"
