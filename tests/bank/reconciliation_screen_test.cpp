#include "bank/ui/reconciliation_screen.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>
#include <algorithm>

#include "bank/money.h"
#include "bank/movement_store.h"
#include "bank/ui/account_choice_panel.h"
#include "bank_fixture.h"
#include "common/amount_format.h"
#include "pdf_text.h"
#include "screen_driving.h"
#include "shell/screen_names.h"
#include "test_registry.h"

using namespace orvane;
using namespace orvane::test;

namespace {

// One movement of a case: its day, amount in cents and Notif (1, 0, or -1 for null).
struct Line {
    QDate date;
    Cents amount;
    int notified;
    QString label = QStringLiteral("Mouvement");
    QString obs = QString();
};

}  // namespace

Q_DECLARE_METATYPE(Line)

namespace {

QString DateText(QWidget& w) { return Box(w, "Text_Date")->text(); }
// The four balances as shown: bank, withdrawals and deposits not notified, book.
QStringList Balances(QWidget& w) {
    QStringList shown;
    for (int i = 0; i < 4; ++i) shown << Box(w, QStringLiteral("Text_Solde_%1").arg(i))->text();
    return shown;
}
QStringList Totals(QWidget& w) {
    return {Child<QLabel>(w, "Label_Total_0")->text(), Child<QLabel>(w, "Label_Total_1")->text()};
}
QString AccountLine(QWidget& w) { return Child<QLabel>(w, "Label_Compte")->text(); }
bool PanelShown(QWidget& w) { return Child<AccountChoicePanel>(w, "Frame_Comptes")->isVisible(); }

// The grid's rows as "date|reference|observation|withdrawal|deposit".
QStringList GridRows(QWidget& w) {
    QStringList rows;
    const RecordGrid* grid = Grid(w);
    for (int row = 0; row < grid->RowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < 5; ++column) cells << grid->CellText(row, column);
        rows << cells.join(u'|');
    }
    return rows;
}

// Shows the statement of the account at `row` of the account panel, opening the panel first
// when it is hidden.
void ShowAccountAt(QWidget& w, int row) {
    if (!PanelShown(w)) QVERIFY(ClickPicture(w, "Image1_0"));
    QVERIFY(PanelShown(w));
    ClickRow(Child<RecordGrid>(w, "Grid_Comptes"), row, 0);
    QVERIFY(ClickPicture(w, "Image_Compte_0"));
}

// The pieces of a text, each found after the one before.
void CheckInOrder(const QString& text, const QStringList& pieces) {
    qsizetype at = 0;
    for (const QString& piece : pieces) {
        const qsizetype found = text.indexOf(piece, at);
        QVERIFY2(found >= 0, qPrintable(piece + "\n" + text));
        at = found + piece.size();
    }
}

// A printed PDF's text, with the ligatures the renderer draws ("ﬀ", "ﬁ") as their letters.
QString PrintedText(const QString& pdf) { return PdfText(pdf).normalized(QString::NormalizationForm_KC); }

QString TextesColumn(BankFixture& f, int column) {
    return f.Bank().Scalar(QStringLiteral("SELECT ch%1 FROM Textes LIMIT 1").arg(column)).toString();
}

QList<int> ProvNums(BankFixture& f) {
    QList<int> nums;
    QSqlQuery q = f.Bank().Exec(QStringLiteral("SELECT Num FROM Prov ORDER BY rowid"));
    while (q.next()) nums << q.value(0).toInt();
    return nums;
}

}  // namespace

class ReconciliationScreenTest : public QObject {
    Q_OBJECT

private slots:
    // The statement of an account: the balances from the notified movements and from those
    // not yet notified, the latter listed by date with their totals; a null Notif counts
    // nowhere. The figures agree with one another as shown, and with the ledger's balance.
    void showsTheStatement_data() {
        QTest::addColumn<QList<Line>>("lines");
        QTest::addColumn<QStringList>("balances");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("totals");
        QTest::addColumn<QString>("lastDate");
        const QDate d(2024, 3, 10);
        QTest::newRow("notified and pending")
            << QList<Line>{{d, 100000, 1},
                           {d.addDays(2), 30000, 0, "Versement", "Chèque 12"},
                           {d.addDays(1), -20000, 0, "Loyer"}}
            << QStringList{"1 000.00 ", "-200.00 ", "300.00 ", "1 100.00 "}
            << QStringList{"11/03/2024|Loyer||200.00 |", "12/03/2024|Versement|Chèque 12||300.00 "}
            << QStringList{"200.00 ", "300.00 "} << "12/03/2024";
        QTest::newRow("all notified") << QList<Line>{{d, 50000, 1}, {d.addDays(5), -12050, 1}}
                                      << QStringList{"379.50 ", "0.00 ", "0.00 ", "379.50 "} << QStringList{}
                                      << QStringList{"0.00 ", "0.00 "} << "15/03/2024";
        QTest::newRow("zero pending is a deposit")
            << QList<Line>{{d, 10000, 1}, {d, 0, 0, "Rien"}}
            << QStringList{"100.00 ", "0.00 ", "0.00 ", "100.00 "} << QStringList{"10/03/2024|Rien|||.00 "}
            << QStringList{"0.00 ", "0.00 "} << "10/03/2024";
        QTest::newRow("null Notif counts nowhere")
            << QList<Line>{{d, 10000, 1},
                           {d.addDays(1), -5000, -1, "Ancien"},
                           {d.addDays(2), 3000, 0, "Recette"}}
            << QStringList{"100.00 ", "0.00 ", "30.00 ", "130.00 "}
            << QStringList{"12/03/2024|Recette|||30.00 "} << QStringList{"0.00 ", "30.00 "} << "12/03/2024";
        QTest::newRow("awkward amounts")
            << QList<Line>{{d, 10, 1},
                           {d, 20, 1},
                           {d.addDays(1), 123456789, 0, "Gros"},
                           {d.addDays(3), -10, 0, "Petit"}}
            << QStringList{"0.30 ", "-0.10 ", "1 234 567.89 ", "1 234 568.09 "}
            << QStringList{"11/03/2024|Gros|||1234 567.89 ", "13/03/2024|Petit||.10 |"}
            << QStringList{"0.10 ", "1 234 567.89 "} << "13/03/2024";
        QTest::newRow("only withdrawals")
            << QList<Line>{{d, -99999, 1}, {d.addMonths(1), -100001, 0, "Matériel"}}
            << QStringList{"-999.99 ", "-1 000.01 ", "0.00 ", "-2 000.00 "}
            << QStringList{"10/04/2024|Matériel||1 000.01 |"} << QStringList{"1 000.01 ", "0.00 "}
            << "10/04/2024";
    }
    void showsTheStatement() {
        QFETCH(QList<Line>, lines);
        BankFixture f;
        const int account = f.AddAccount(" 0012 ", "CPA", "Kouba");
        const int other = f.AddAccount("0099");
        f.AddMovement(other, QDate(2025, 1, 1), 777700, 0);
        for (const Line& line : lines)
            f.AddMovement(account, line.date, line.amount, line.notified, line.label, line.obs);

        ReconciliationScreen screen(f.session);
        QCOMPARE(screen.objectName(), screens::kBankReconciliation);
        QCOMPARE(screen.windowTitle(), QStringLiteral(" "));
        QVERIFY(ShowScreen(screen));
        // At opening the account panel is in front on the first account, nothing shown yet.
        QVERIFY(PanelShown(screen));
        QCOMPARE(Child<AccountChoicePanel>(screen, "Frame_Comptes")->Chosen(), account);
        QVERIFY(!Child<QWidget>(screen, "Frame_Soldes")->isEnabled());
        QCOMPARE(DateText(screen), QStringLiteral("/"));

        QVERIFY(ClickPicture(screen, "Image_Compte_0"));
        QVERIFY2(f.messages.entries.isEmpty(), qPrintable(f.messages.Informed().join('\n')));
        QVERIFY(!PanelShown(screen));
        QVERIFY(Child<QWidget>(screen, "Frame_Soldes")->isEnabled());
        QCOMPARE(screen.DisplayedAccount(), account);
        QCOMPARE(AccountLine(screen), QStringLiteral("Compte N° : 0012 / CPA / Kouba"));
        QTEST(Balances(screen), "balances");
        QTEST(GridRows(screen), "rows");
        QTEST(Totals(screen), "totals");
        QTEST(DateText(screen), "lastDate");
        QCOMPARE(Grid(screen)->isEnabled(), Grid(screen)->RowCount() > 0);
        if (Grid(screen)->RowCount() > 0) {
            QCOMPARE(Grid(screen)->CurrentRow(), 0);
            // Text columns are shown after a blank.
            QCOMPARE(ShownRow(Grid(screen), 0).at(1), u' ' + Grid(screen)->CellText(0, 1));
            ClickRow(Grid(screen), Grid(screen)->RowCount() - 1);
            QCOMPARE(Grid(screen)->CurrentRow(), Grid(screen)->RowCount() - 1);
        }

        // Book balance = bank balance + pending withdrawals + pending deposits, as shown; the
        // pending totals are the non-notified figures; without null Notif, the book balance is
        // the account's balance in the ledger and the summary.
        QList<Cents> shown;
        for (const QString& text : Balances(screen) + Totals(screen)) {
            const auto cents = CentsFromShown(text);
            QVERIFY2(cents, qPrintable(text));
            shown << *cents;
        }
        QCOMPARE(shown[3], shown[0] + shown[1] + shown[2]);
        QCOMPARE(shown[4], -shown[1]);
        QCOMPARE(shown[5], shown[2]);
        if (std::none_of(lines.cbegin(), lines.cend(), [](const Line& l) { return l.notified < 0; })) {
            QCOMPARE(shown[3], MovementStore(f.Bank()).Listing(account).NewBalance());
            QCOMPARE(shown[3], MovementStore(f.Bank()).Balances().value(account));
        }
    }

    // "Afficher" on another account computes its statement; on the account shown it computes
    // nothing again. An account without movements says so and shows no figure. Cancelling
    // the panel takes the choice back to the account shown. Escape leaves the panel first,
    // then the screen.
    void choosesTheAccount() {
        BankFixture f;
        const int first = f.AddAccount("111", "BNA", "Centre");
        const int empty = f.AddAccount("222", "BEA", "Hydra");
        f.AddMovement(first, QDate(2024, 1, 5), 50000, 1);
        f.AddMovement(first, QDate(2024, 1, 6), -1000, 0);

        ReconciliationScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        ShowAccountAt(screen, 0);
        QCOMPARE(Balances(screen), (QStringList{"500.00 ", "-10.00 ", "0.00 ", "490.00 "}));

        // A movement added meanwhile is not seen while the same account is confirmed.
        f.AddMovement(first, QDate(2024, 1, 7), 2500, 0);
        ShowAccountAt(screen, 0);
        QVERIFY(!PanelShown(screen));
        QCOMPARE(Balances(screen), (QStringList{"500.00 ", "-10.00 ", "0.00 ", "490.00 "}));
        QCOMPARE(Grid(screen)->RowCount(), 1);

        ShowAccountAt(screen, 1);
        QCOMPARE(f.messages.Informed(), QStringList{"Aucune opération effectuée sur ce compte"});
        QCOMPARE(f.messages.Last()->title, kTitleAttention);
        QCOMPARE(f.messages.Last()->icon, Messages::Icon::Error);
        QVERIFY(!PanelShown(screen));
        QCOMPARE(screen.DisplayedAccount(), empty);
        QCOMPARE(AccountLine(screen), QStringLiteral("Compte N° : 222 / BEA / Hydra"));
        QCOMPARE(DateText(screen), QStringLiteral("/"));
        QCOMPARE(Balances(screen), (QStringList{"", "", "", ""}));
        QCOMPARE(Totals(screen), (QStringList{"", ""}));
        QCOMPARE(Grid(screen)->RowCount(), 0);
        ShowAccountAt(screen, 1);
        QCOMPARE(f.messages.Informed().size(), 1);

        // Back to the first account by a double click: computed again, with the movement added
        // since.
        QVERIFY(ClickPicture(screen, "Image1_0"));
        DoubleClickRow(Child<RecordGrid>(screen, "Grid_Comptes"), 0, 0);
        QVERIFY(!PanelShown(screen));
        QCOMPARE(screen.DisplayedAccount(), first);
        QCOMPARE(Balances(screen), (QStringList{"500.00 ", "-10.00 ", "25.00 ", "515.00 "}));
        QCOMPARE(Grid(screen)->RowCount(), 2);

        QVERIFY(ClickPicture(screen, "Image1_0"));
        ClickRow(Child<RecordGrid>(screen, "Grid_Comptes"), 1, 0);
        QTest::keyClick(&screen, Qt::Key_Escape);
        QVERIFY(!PanelShown(screen));
        QVERIFY(screen.isVisible());
        QCOMPARE(Child<AccountChoicePanel>(screen, "Frame_Comptes")->Chosen(), first);
        QCOMPARE(screen.DisplayedAccount(), first);
        QTest::keyClick(&screen, Qt::Key_Escape);
        QVERIFY(!screen.isVisible());
        QCOMPARE(f.messages.Informed().size(), 1);
    }

    // The print writes the movements listed, in the grid's order, into Prov, and the header
    // with this screen's own account line (never the one another print left), the date and
    // the four balances as shown; the template prints them with the column totals.
    void printsTheStatement() {
        BankFixture f;
        const int account = f.AddAccount("0012", "CPA", "Kouba");
        const int other = f.AddAccount("0099", "BNA", "Centre");
        f.AddMovement(account, QDate(2024, 3, 10), 100000, 1);
        const int late = f.AddMovement(account, QDate(2024, 3, 15), 123456789, 0, "Virement", "Réf. 77");
        const int early = f.AddMovement(account, QDate(2024, 3, 12), -20000, 0, "Loyer");
        const int zero = f.AddMovement(account, QDate(2024, 3, 12), 0, 0, "Rien");
        f.AddMovement(other, QDate(2024, 3, 11), -5000, 0, "Autre compte");
        // What a ledger print of the other account leaves in the header.
        MovementStore(f.Bank()).WritePrintTables(
            {1, 2, 3},
            {{4, "Compte N° : 0099 / BNA / Centre"}, {5, "Effectués entre le 01/01/2024 et le 31/12/2024"}});

        ReconciliationScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        ShowAccountAt(screen, 0);
        QVERIFY(ClickPicture(screen, "Image1_1"));
        QVERIFY2(f.messages.entries.isEmpty(), qPrintable(f.messages.Informed().join('\n')));
        QCOMPARE(f.reports.Files().size(), 1);

        QCOMPARE(ProvNums(f), (QList<int>{early, zero, late}));
        QCOMPARE(TextesColumn(f, 1), f.session.PracticeIdentity(1).trimmed());
        QCOMPARE(TextesColumn(f, 2), f.session.PracticeIdentity(3).trimmed());
        QCOMPARE(TextesColumn(f, 3), f.session.PracticeIdentity(4).trimmed());
        QCOMPARE(TextesColumn(f, 4), QStringLiteral("Compte N° : 0012 / CPA / Kouba"));
        QCOMPARE(TextesColumn(f, 6), QStringLiteral("15/03/2024"));
        QStringList balances;
        for (int column = 7; column <= 10; ++column) balances << TextesColumn(f, column);
        QCOMPARE(balances, (QStringList{"1 000.00", "-200.00", "1 234 567.89", "1 235 367.89"}));

        const QString text = PrintedText(f.reports.Files().last());
        CheckInOrder(text, {f.session.PracticeIdentity(1).trimmed(),
                            "ETAT DE RAPPROCHEMENT",
                            "Compte N° : 0012 / CPA / Kouba",
                            "Dernière opération effectuée le 15/03/2024",
                            "Mon solde à la banque",
                            "1 000.00",
                            "-200.00",
                            "1 234 567.89",
                            "Solde dans ma comptabilité",
                            "1 235 367.89",
                            "12/03/2024",
                            "Loyer",
                            "200.00",
                            "12/03/2024",
                            "Rien",
                            ".00",
                            "15/03/2024",
                            "Virement",
                            "Réf. 77",
                            "1234 567.89",
                            "Totaux (3 opérations)",
                            "200.00",
                            "1 234 567.89"});
        QVERIFY(!text.contains("0099"));
        QVERIFY(!text.contains("Autre compte"));
    }

    // Cancelling the panel at opening leaves the statement empty; "Imprimer" still prints the
    // header, with no account line left from an earlier print and no movement.
    void printsTheHeaderWithoutAccount() {
        BankFixture f;
        const int account = f.AddAccount("0012");
        f.AddMovement(account, QDate(2024, 3, 10), -4000, 0);
        MovementStore(f.Bank()).WritePrintTables({1}, {{4, "Compte N° : 0099 / BNA / Centre"}, {7, "12.00"}});

        ReconciliationScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        QVERIFY(ClickPicture(screen, "Image_Compte_1"));
        QVERIFY(!PanelShown(screen));
        QCOMPARE(screen.DisplayedAccount(), 0);
        QCOMPARE(DateText(screen), QStringLiteral("/"));
        QCOMPARE(Balances(screen), (QStringList{"", "", "", ""}));
        QCOMPARE(Grid(screen)->RowCount(), 0);

        QVERIFY(ClickPicture(screen, "Image1_1"));
        QVERIFY2(f.messages.entries.isEmpty(), qPrintable(f.messages.Informed().join('\n')));
        QCOMPARE(f.reports.Files().size(), 1);
        QCOMPARE(f.BankCount("Prov"), 0);
        QCOMPARE(TextesColumn(f, 4), QString());
        QCOMPARE(TextesColumn(f, 6), QStringLiteral("/"));
        QCOMPARE(TextesColumn(f, 7), QString());
        const QString text = PrintedText(f.reports.Files().last());
        CheckInOrder(text,
                     {f.session.PracticeIdentity(1).trimmed(), "ETAT DE RAPPROCHEMENT",
                      "Dernière opération effectuée le /", "Mon solde à la banque", "Totaux (0 opérations)"});
        QVERIFY(!text.contains("0099"));
        QVERIFY(!text.contains("40.00"));
    }

    // The template is found whatever the case of its name; without it nothing is written
    // and the user is told.
    void findsTheTemplate_data() {
        QTest::addColumn<QString>("fileName");  // empty: no template
        QTest::newRow("other case") << "rapproch.rpt";
        QTest::newRow("missing") << QString();
    }
    void findsTheTemplate() {
        QFETCH(QString, fileName);
        BankFixture f;
        const int account = f.AddAccount("0012");
        f.AddMovement(account, QDate(2024, 3, 10), 4000, 0);
        const QDir dir(f.folder.Path());
        if (fileName.isEmpty())
            QVERIFY(QFile::remove(dir.filePath("Rapproch.RPT")));
        else
            QVERIFY(QFile::rename(dir.filePath("Rapproch.RPT"), dir.filePath(fileName)));

        ReconciliationScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        ShowAccountAt(screen, 0);
        const int changes = f.BankChanges();
        QVERIFY(ClickPicture(screen, "Image1_1"));
        if (fileName.isEmpty()) {
            QCOMPARE(f.messages.Informed(), QStringList{"Fichier 'Rapproch.RPT' absent"});
            QCOMPARE(f.messages.Last()->title, QStringLiteral("BNK"));
            QCOMPARE(f.messages.Last()->icon, Messages::Icon::Error);
            QCOMPARE(f.BankChanges(), changes);
            QVERIFY(f.reports.Files().isEmpty());
        } else {
            QVERIFY2(f.messages.entries.isEmpty(), qPrintable(f.messages.Informed().join('\n')));
            QCOMPARE(f.reports.Files().size(), 1);
            QVERIFY(PrintedText(f.reports.Files().last()).contains("40.00"));
        }
    }

    // A long list of movements not yet notified is read a page at a time; its totals cover
    // every movement, not only the rows read, and the print lists them all.
    void listsManyPendingMovements() {
        BankFixture f;
        const int account = f.AddAccount("0012");
        Cents withdrawals = 0, deposits = 0;
        {
            Transaction transaction(f.Bank());
            for (int i = 0; i < 1500; ++i) {
                const Cents amount = (i % 3 == 0 ? -1 : 1) * (1001 + 37 * i);
                (amount < 0 ? withdrawals : deposits) += amount;
                f.AddMovement(account, QDate(2020, 1, 1).addDays(i), amount, i % 5 == 0 ? 1 : 0);
            }
            transaction.Commit();
        }
        Cents pendingWithdrawals = 0, pendingDeposits = 0;
        for (int i = 0; i < 1500; ++i) {
            if (i % 5 == 0) continue;
            const Cents amount = (i % 3 == 0 ? -1 : 1) * (1001 + 37 * i);
            (amount < 0 ? pendingWithdrawals : pendingDeposits) += amount;
        }

        ReconciliationScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        ShowAccountAt(screen, 0);
        RecordGrid* grid = Grid(screen);
        QCOMPARE(grid->RowCount(), 1200);
        QVERIFY(grid->Model()->PagesFetched() < 6);
        QCOMPARE(Totals(screen), (QStringList{FormatCents(-pendingWithdrawals, kBankAmountOrZero) + u' ',
                                              FormatCents(pendingDeposits, kBankAmountOrZero) + u' '}));
        QCOMPARE(CentsFromShown(Balances(screen).at(3)), std::optional<Cents>(withdrawals + deposits));
        // The last line, read on demand: day 1499 after the first, a deposit.
        QCOMPARE(grid->CellText(1199, 0), QDate(2020, 1, 1).addDays(1499).toString("dd/MM/yyyy"));
        QCOMPARE(grid->CellText(1199, 4), FormatCents(1001 + 37 * 1499, kBankAmount) + u' ');

        QVERIFY(ClickPicture(screen, "Image1_1"));
        QCOMPARE(f.BankCount("Prov"), 1200);
        QVERIFY2(!f.reports.Files().isEmpty(), qPrintable(f.messages.Informed().join(u'\n')));
        QVERIFY(PrintedText(f.reports.Files().last()).contains("Totaux (1200 opérations)"));
    }
};

ORVANE_TEST(ReconciliationScreenTest)
#include "reconciliation_screen_test.moc"
