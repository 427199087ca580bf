/*
 * Tests DocumentStore for both document kinds on a PracticeFixture database. Rows are seeded with
 * raw SQL, and the store's results are checked against what SQL reads back. The tests cover how
 * AddTemplate picks the new key and Ordre and what it stores for blank lines, how Templates lists
 * them, and how TemplateLines reads a template's ten lines by key. They also show that each kind
 * reads only its own table.
 */
#include "documents/document_store.h"

#include <QSqlQuery>
#include <QTest>

#include "shell_fixture.h"
#include "test_registry.h"

using namespace orvane;
using namespace orvane::test;

class DocumentStoreTest : public QObject {
    Q_OBJECT

private slots:
    // Keys follow the highest one stored, not the number of rows; a request's position is
    // the number of templates already there.
    void newTemplateTakesTheNextKey_data() {
        // Certificates keyed 2 and 7 give key 8, and Ordre 8 too, since a certificate's Ordre is
        // its key. Requests numbered 2 and 5 give key 6 and Ordre 2, the number of requests
        // already stored.
        QTest::addColumn<DocumentKind>("kind");
        QTest::addColumn<QString>("existing");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("ordre");
        QTest::newRow("certificate after 2 and 7")
            << DocumentKind::Certificate << "INSERT INTO Modele_C (Ordre, Titre) VALUES (7, 'b'), (2, 'a')"
            << 8 << 8;
        QTest::newRow("request after 5 and 2")
            << DocumentKind::Examination
            << "INSERT INTO Modele_D (Num, denom, Ordre) VALUES (5, 'b', 1), (2, 'a', 0)" << 6 << 2;
    }
    void newTemplateTakesTheNextKey() {
        QFETCH(DocumentKind, kind);
        QFETCH(QString, existing);
        QFETCH(int, key);
        QFETCH(int, ordre);
        PracticeFixture p;
        p.Db().Exec(existing);
        DocumentStore store(p.Db(), kind);
        QCOMPARE(store.AddTemplate(
                     QStringLiteral("  Nouveau "), QStringLiteral(" Obs "),
                     {QStringLiteral(" un "), QString(), QStringLiteral("   "), QStringLiteral("quatre")}),
                 key);
        const bool certificate = kind == DocumentKind::Certificate;
        // The certificate query selects NULL where a request has Obs, since Modele_C holds no
        // observation.
        QSqlQuery q =
            p.Db().Exec(certificate ? QStringLiteral("SELECT Titre, NULL, Ordre, L1, L2, L3, L4, L5 "
                                                     "FROM Modele_C WHERE Ordre = ?")
                                    : QStringLiteral("SELECT denom, Obs, Ordre, C1, C2, C3, C4, C5 "
                                                     "FROM Modele_D WHERE Num = ?"),
                        {key});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("Nouveau"));
        if (!certificate) QCOMPARE(q.value(1).toString(), QStringLiteral("Obs"));
        QCOMPARE(q.value(2).toInt(), ordre);
        QCOMPARE(q.value(3).toString(), QStringLiteral("un"));
        QVERIFY(q.value(4).isNull());
        QVERIFY(q.value(5).isNull());
        QCOMPARE(q.value(6).toString(), QStringLiteral("quatre"));
        QVERIFY(q.value(7).isNull());
        // Listed with the others, in their order.
        QCOMPARE(store.Templates().size(), 3);
        QCOMPARE(store.Templates().last().key, key);
    }

    void templateLinesByKey() {
        PracticeFixture p;
        p.Db().Exec(
            "INSERT INTO Modele_C (Ordre, Titre, L1, L3) VALUES (4, 'Sport', 'Apte', '  garde ses blancs ')");
        DocumentStore store(p.Db(), DocumentKind::Certificate);
        const std::optional<QStringList> lines = store.TemplateLines(4);
        QVERIFY(lines);
        // Lines are read back untrimmed, with missing ones as empty strings, always ten of them.
        QCOMPARE(*lines, (QStringList{"Apte", "", "  garde ses blancs ", "", "", "", "", "", "", ""}));
        // An unknown key gives no value at all.
        QVERIFY(!store.TemplateLines(5));
        // A certificate template has no observation, even when a request template has one.
        p.Db().Exec("INSERT INTO Modele_D (Num, denom, Obs, Ordre) VALUES (4, 'Bilan', 'Adulte', 0)");
        QCOMPARE(store.Templates().size(), 1);
        QCOMPARE(store.Templates().first().name, QStringLiteral("Sport"));
        QVERIFY(store.Templates().first().observation.isEmpty());
        // The request store finds no request numbered 5.
        QVERIFY(!DocumentStore(p.Db(), DocumentKind::Examination).TemplateLines(5));
    }
};

// The class declares Q_OBJECT inside a .cpp file, so the moc include that follows supplies its
// meta-object code.
ORVANE_TEST(DocumentStoreTest)
#include "document_store_test.moc"
