/*
 * Checks that MemoStore's Update and Delete report whether they touched a row. An update naming a
 * missing memo leaves the fixture's change count as it was. An impossible date such as 31/02/2024
 * keeps the stored ISO date while the update still reports success. Delete needs the owning
 * patient as well as the memo number.
 */
#include "medfile/memo_store.h"

#include <QTest>

#include "shell_fixture.h"
#include "test_registry.h"

using namespace orvane;
using namespace orvane::test;

class MemoStoreTest : public QObject {
    Q_OBJECT

private slots:
    void UpdateOfAGoneMemoWritesNothing() {
        PracticeFixture p;
        MemoStore store(p.Db());
        store.Add(7, {"05/03/2024", {"72"}});
        const int before = p.Changes();
        QVERIFY(!store.Update(99, {"06/03/2024", {"80"}}));
        QCOMPARE(p.Changes(), before);
    }

    void ImpossibleDateNeverReplacesTheStoredOne() {
        PracticeFixture p;
        MemoStore store(p.Db());
        const int num = store.Add(7, {"05/03/2024", {"72"}});
        QVERIFY(store.Update(num, {"31/02/2024", {}}));
        QCOMPARE(p.Db().Scalar("SELECT Date FROM Memos WHERE Num = ?", {num}).toString(),
                 QStringLiteral("2024-03-05"));
    }

    void DeleteTakesOnlyThatPatientsMemo() {
        PracticeFixture p;
        MemoStore store(p.Db());
        const int num = store.Add(7, {"05/03/2024", {"72"}});
        QVERIFY(!store.Delete(9, num));
        QCOMPARE(store.List(7).size(), 1);
        QVERIFY(store.Delete(7, num));
        QVERIFY(store.List(7).isEmpty());
    }
};

ORVANE_TEST(MemoStoreTest)
#include "memo_store_test.moc"
