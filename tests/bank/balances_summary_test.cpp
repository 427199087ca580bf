#include <QLabel>
#include <QTest>

#include "bank/money.h"
#include "bank/ui/ledger_screen.h"
#include "bank_fixture.h"
#include "common/ui/overlay_panel.h"
#include "screen_driving.h"
#include "test_registry.h"

using namespace orvane;
using namespace orvane::test;

namespace {

// Summary list columns.
enum { kAgency, kDinars, kEuros };

const QString kRecap = QStringLiteral("Image1_6");
const QString kOtherAccount = QStringLiteral("Image1_4");

// Five accounts in this order: Centre (Dinars: 0.10, 0.20, 1,234,567.89, -1,500.00 and 0,
// balance 1,233,068.19), Hydra (Euros: 100.00), Oran (Dinars, no movement), Blida (Dinars:
// -250.50) and Paris (Euros: 0.10 + 0.20). Totals: 1,232,817.69 DA and 100.30 Euros.
struct Summary : BankFixture {
    Summary() {
        const int centre = AddAccount("111", "BNA", "Centre");
        const int hydra = AddAccount("222", "CPA", "Hydra", Currency::Euro);
        AddAccount("333", "BEA", "Oran");
        const int blida = AddAccount("444", "BDL", "Blida");
        const int paris = AddAccount("555", "SG", "Paris", Currency::Euro);
        for (Cents amount : {Cents(10), Cents(20), Cents(123456789), Cents(-150000), Cents(0)})
            AddMovement(centre, QDate(2024, 1, 10), amount);
        AddMovement(hydra, QDate(2024, 1, 11), 10000);
        AddMovement(blida, QDate(2024, 1, 12), -25050);
        AddMovement(paris, QDate(2024, 1, 13), 10);
        AddMovement(paris, QDate(2024, 1, 14), 20);
    }
};

QString Shown(const QWidget& w, const QString& label) { return Child<QLabel>(w, label)->text(); }
OverlayPanel* Panel(const QWidget& w) { return Child<OverlayPanel>(w, QStringLiteral("Frame_Recap")); }

// The rows of the summary as "agency|DA|Euro".
QStringList Rows(const QWidget& w) {
    const RecordGrid* grid = Grid(w, QStringLiteral("Grid_Soldes"));
    QStringList rows;
    for (int row = 0; row < grid->RowCount(); ++row)
        rows << QStringList{grid->CellText(row, kAgency), grid->CellText(row, kDinars),
                            grid->CellText(row, kEuros)}
                    .join(u'|');
    return rows;
}

// The four totals: DA, Euro, converted, grand total.
QStringList Totals(const QWidget& w) {
    return {Shown(w, "Label_TotalDA"), Shown(w, "Label_TotalEuro"), Shown(w, "Label_Converti"),
            Shown(w, "Label_TotalGeneral")};
}

}  // namespace

class BalancesSummaryTest : public QObject {
    Q_OBJECT

private slots:
    // Each account's balance in its currency's column, from cents (an account without
    // movement empty and counting 0, a negative balance lowering its total); the Euro total
    // converted at 96 and the grand total. Each balance is the one the ledger shows as the
    // account's new balance.
    void showsEachBalanceAsTheLedgerDoes() {
        Summary f;
        LedgerScreen w(f.session);
        QVERIFY(ShowScreen(w));
        QVERIFY(ClickPicture(w, kRecap));
        QVERIFY(Panel(w)->isVisible());
        QVERIFY(!Child<QWidget>(w, "Frame_Boutons")->isVisible());
        QVERIFY(!Grid(w)->isEnabled());
        QCOMPARE(Box(w, "Text_Taux")->text(), QStringLiteral("96"));
        QCOMPARE(Rows(w), (QStringList{"Centre|1233 068.19 |", "Hydra||100.00 ", "Oran||", "Blida|-250.50 |",
                                       "Paris||.30 "}));
        QCOMPARE(Totals(w), (QStringList{"1232 817.69", "100.30", "9 628.80", "1242 446.49"}));
        QVERIFY(f.messages.entries.isEmpty());

        const RecordGrid* summary = Grid(w, QStringLiteral("Grid_Soldes"));
        QList<Cents> balances;
        for (int row = 0; row < summary->RowCount(); ++row)
            balances << CentsFromShown(summary->CellText(row, kDinars) + summary->CellText(row, kEuros))
                            .value_or(-1);
        QTest::keyClick(Box(w, "Text_Taux"), Qt::Key_Escape);
        QVERIFY(!Panel(w)->isVisible());

        // The ledger of each account, in the same order.
        for (int row = 0; row < summary->RowCount(); ++row) {
            if (row > 0) {
                QVERIFY(ClickPicture(w, kOtherAccount));
                DoubleClickRow(Grid(w, "Grid_Comptes"), row, 0);
            }
            // The account without movement opens on a new one: leave it.
            if (Child<OverlayPanel>(w, "Frame_Saisie")->isVisible())
                QTest::keyClick(Box(w, "Text1_1"), Qt::Key_Escape);
            QCOMPARE(CentsFromShown(Shown(w, "Label_NouveauSolde")).value_or(-1), balances[row]);
        }
    }

    // The rate (a comma is a decimal point) and the money in hand typed; Enter in either box
    // or the compute picture computes; an unreadable one is refused and leaves the totals it
    // feeds empty.
    void computesWithTheRateAndTheMoneyInHand_data() {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("cash");
        QTest::addColumn<QString>("how");  // "enter" in the cash box, or "picture"
        QTest::addColumn<QString>("converted");
        QTest::addColumn<QString>("grand");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("rate with a comma") << "96,5" << QString() << "enter"
                                           << "9 678.95"
                                           << "1242 496.64" << QString();
        QTest::newRow("money in hand") << "96"
                                       << "250,50"
                                       << "picture"
                                       << "9 628.80"
                                       << "1242 696.99" << QString();
        QTest::newRow("no rate") << QString() << "10"
                                 << "enter" << QString() << "1232 827.69" << QString();
        QTest::newRow("unreadable rate")
            << "9a6" << QString() << "picture" << QString() << QString() << "Montant incorrect";
        QTest::newRow("unreadable cash") << "96"
                                         << "1.2.3"
                                         << "enter"
                                         << "9 628.80" << QString() << "Montant incorrect";
    }
    void computesWithTheRateAndTheMoneyInHand() {
        QFETCH(QString, rate);
        QFETCH(QString, cash);
        QFETCH(QString, how);
        Summary f;
        LedgerScreen w(f.session);
        QVERIFY(ShowScreen(w));
        QVERIFY(ClickPicture(w, kRecap));
        Retype(w, "Text_Taux", rate);
        // A new rate empties what it fed until computed again.
        QCOMPARE(Shown(w, "Label_Converti"), QString());
        QCOMPARE(Shown(w, "Label_TotalGeneral"), QString());
        QCOMPARE(Shown(w, "Label_TotalDA"), QStringLiteral("1232 817.69"));
        Retype(w, "Text_Especes", cash);
        if (how == "enter")
            QTest::keyClick(Box(w, "Text_Especes"), Qt::Key_Return);
        else
            QVERIFY(ClickPicture(w, "Image_Recap_0"));
        QTEST(Shown(w, "Label_Converti"), "converted");
        QTEST(Shown(w, "Label_TotalGeneral"), "grand");
        QFETCH(QString, refusal);
        QCOMPARE(f.messages.Informed(), refusal.isEmpty() ? QStringList() : QStringList{refusal});
        if (!refusal.isEmpty()) {
            QCOMPARE(f.messages.Last()->title, kTitleAttention);
            QCOMPARE(f.messages.Last()->icon, Messages::Icon::Error);
        }
        // The money in hand typed again empties only the grand total.
        const QString converted = Shown(w, "Label_Converti");
        Retype(w, "Text_Especes", "1");
        QCOMPARE(Shown(w, "Label_Converti"), converted);
        QCOMPARE(Shown(w, "Label_TotalGeneral"), QString());
    }

    // With Dinar accounts only, the Euro and converted totals are empty and the grand total
    // is the Dinar total plus the money in hand.
    void dinarAccountsOnly() {
        Summary f;
        f.Bank().Exec("DELETE FROM Comptes WHERE devise = 1");
        f.Bank().Exec("DELETE FROM mvmts WHERE N_Compte NOT IN (SELECT Num FROM Comptes)");
        LedgerScreen w(f.session);
        QVERIFY(ShowScreen(w));
        QVERIFY(ClickPicture(w, kRecap));
        QCOMPARE(Rows(w), (QStringList{"Centre|1233 068.19 |", "Oran||", "Blida|-250.50 |"}));
        Retype(w, "Text_Especes", "0.31");
        QTest::keyClick(Box(w, "Text_Especes"), Qt::Key_Return);
        QCOMPARE(Totals(w), (QStringList{"1232 817.69", QString(), QString(), "1232 818.00"}));
    }

    // Closing the panel gives the ledger back and writes nothing; the rate typed stays for the
    // next opening, the balances are read again.
    void closingGivesTheLedgerBack() {
        Summary f;
        LedgerScreen w(f.session);
        QVERIFY(ShowScreen(w));
        const int changes = f.BankChanges();
        QVERIFY(ClickPicture(w, kRecap));
        Retype(w, "Text_Taux", "100");
        QVERIFY(ClickPicture(w, "Image_Recap_1"));
        QVERIFY(!Panel(w)->isVisible());
        QVERIFY(Child<QWidget>(w, "Frame_Boutons")->isVisible());
        QVERIFY(Grid(w)->isEnabled());
        QCOMPARE(f.BankChanges(), changes);

        f.AddMovement(f.Bank().Scalar("SELECT Num FROM Comptes WHERE agence = 'Hydra'").toInt(),
                      QDate(2024, 2, 1), 1);
        QVERIFY(ClickPicture(w, kRecap));
        QCOMPARE(Box(w, "Text_Taux")->text(), QStringLiteral("100"));
        QCOMPARE(Totals(w), (QStringList{"1232 817.69", "100.31", "10 031.00", "1242 848.69"}));
    }
};

ORVANE_TEST(BalancesSummaryTest)
#include "balances_summary_test.moc"
