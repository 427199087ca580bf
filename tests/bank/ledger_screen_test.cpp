/*
 * Exercises the ledger screen of one bank account against a seeded bank database. The covered
 * paths are the full and period listings, the entry panel's saves and refusals, corrections
 * (including writes from another desk), deletion, switching account, Escape, and printing. The
 * Ledger fixture adds two accounts and six movements, and nums keeps the first account's five in
 * listing order. The journal selection never opens: PlayPeriod or a hand-written outcome must be
 * in place before the dates picture is clicked, and it writes the session fields that the screen
 * then reads. Figures are checked both as the screen shows them and as cents, against sums
 * computed independently in SQL.
 */
#include "bank/ui/ledger_screen.h"

#include <QCheckBox>
#include <QEnterEvent>
#include <QLabel>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>

#include "bank/money.h"
#include "bank_fixture.h"
#include "common/ui/overlay_panel.h"
#include "pdf_text.h"
#include "refused_writes.h"
#include "screen_driving.h"
#include "shell/screen_names.h"
#include "test_registry.h"

using namespace orvane;
using namespace orvane::test;

namespace {

// Grid columns.
enum { kOrdinal, kDate, kLabel, kDebit, kCredit, kObs, kNotified };

// Toolbar pictures.
const QString kNew = QStringLiteral("Image1_0");
const QString kModify = QStringLiteral("Image1_1");
const QString kDelete = QStringLiteral("Image1_2");
const QString kDates = QStringLiteral("Image1_3");
const QString kOtherAccount = QStringLiteral("Image1_4");
const QString kPrint = QStringLiteral("Image1_5");
// The save picture of the entry panel, which sits apart from the toolbar row.
const QString kSave = QStringLiteral("Image3_0");

// Two accounts. The first ("0012345", BNA, Centre) holds awkward amounts, by date then number:
// 0.10 (notified) and 0.20 on 10/01/2024, 1,234,567.89 on 05/02, a withdrawal of 1,500.00
// (notified, "loyer") on 20/02 and 0 on 01/03. The second, in Euros, holds 100.00.
struct Ledger : BankFixture {
    Ledger() {
        // The account number carries a trailing space that Label_Compte does not show.
        first = AddAccount(QStringLiteral("0012345 "), QStringLiteral("BNA"), QStringLiteral("Centre"));
        second = AddAccount(QStringLiteral("9988"), QStringLiteral("CPA"), QStringLiteral("Hydra"),
                            Currency::Euro);
        // Amounts are in cents (10 is 0.10, -150000 a withdrawal of 1,500.00); nums is in the
        // order the ledger lists them.
        nums << AddMovement(first, QDate(2024, 1, 10), 10, 1, QStringLiteral("Dépôt A"))
             << AddMovement(first, QDate(2024, 1, 10), 20, 0, QStringLiteral("Dépôt B"))
             << AddMovement(first, QDate(2024, 2, 5), 123456789, 0, QStringLiteral("Vente"))
             << AddMovement(first, QDate(2024, 2, 20), -150000, 1, QStringLiteral("Chèque"),
                            QStringLiteral("loyer"))
             << AddMovement(first, QDate(2024, 3, 1), 0, 0, QStringLiteral("Zéro"));
        // Kept apart from nums because it belongs to the second account.
        euro = AddMovement(second, QDate(2024, 1, 15), 10000, 0, QStringLiteral("Virement"));
    }
    // The journal selection answers OK on this period.
    void PlayPeriod(const QDate& from, const QDate& to) {
        // The dates are captured by value, so the outcome still holds after the caller's arguments
        // go away; returning 1 with Granted stands for an OK.
        navigator.outcomes[screens::kJournalSelection] = [this, from, to] {
            session.DialogResult = DialogResultCode::Granted;
            session.JournalBounds = {from, to};
            return 1;
        };
    }
    // The balance of the account up to a day, summed here from the stored amounts.
    Cents BalanceUpTo(int account, const QDate& day) {
        // Each stored amount is rounded to cents before summing so float errors cannot add up;
        // COALESCE gives 0 when nothing matches, and the date bound is inclusive, compared as ISO
        // text.
        return Bank()
            .Scalar(QStringLiteral("SELECT COALESCE(SUM(CAST(ROUND(somme * 100) AS INTEGER)), 0) FROM mvmts "
                                   "WHERE N_Compte = ? AND Date <= ?"),
                    {account, day.toString(Qt::ISODate)})
            .toLongLong();
    }
    int first = 0;
    int second = 0;
    QList<int> nums;
    int euro = 0;
};

QString Shown(const QWidget& w, const QString& label) { return Child<QLabel>(w, label)->text(); }
QString Previous(const QWidget& w) { return Shown(w, QStringLiteral("Label_Anterieur")); }
QString Debits(const QWidget& w) { return Shown(w, QStringLiteral("Label_TotalDebit")); }
QString Credits(const QWidget& w) { return Shown(w, QStringLiteral("Label_TotalCredit")); }
QString NewBalance(const QWidget& w) { return Shown(w, QStringLiteral("Label_NouveauSolde")); }
bool EntryShown(const QWidget& w) {
    return Child<OverlayPanel>(w, QStringLiteral("Frame_Saisie"))->isVisible();
}
// -1 when the text does not parse, so a bad label can never equal a real balance.
Cents ShownCents(const QString& text) { return CentsFromShown(text).value_or(-1); }

// The cells of a row after the ordinal, joined by "|".
QString RowCells(const RecordGrid* grid, int row) {
    QStringList cells;
    // kDate to kNotified gives six cells per row.
    for (int column = kDate; column <= kNotified; ++column) cells << grid->CellText(row, column);
    return cells.join(u'|');
}

// Fills the entry panel: the label, the option and its amount, the observations, then the
// date typed as digits (the box is not left before the save, which checks it).
void TypeEntry(LedgerScreen& w, const QString& date, const QString& label, bool deposit,
               const QString& amount, const QString& obs = QString()) {
    Retype(w, QStringLiteral("Text1_1"), label);
    // The option is chosen before the amount because only the chosen option's amount box is
    // enabled.
    QTest::mouseClick(
        Child<QRadioButton>(w, deposit ? QStringLiteral("Option1_0") : QStringLiteral("Option1_1")),
        Qt::LeftButton);
    Retype(w, deposit ? QStringLiteral("Text1_2") : QStringLiteral("Text1_3"), amount);
    Retype(w, QStringLiteral("Text1_4"), obs);
    Retype(w, QStringLiteral("Text1_0"), date);
}

}  // namespace

class LedgerScreenTest : public QObject {
    Q_OBJECT

private slots:
    // The first account in full: each movement in its column, the totals and the new balance
    // summed over cents (0.10 + 0.20 and 1,234,567.89 exact), no previous balance; the
    // listed dates are handed to the journal selection.
    void opensOnTheFirstAccountInFull() {
        Ledger f;
        LedgerScreen w(f.session);
        QVERIFY(ShowScreen(w));
        QCOMPARE(w.objectName(), QStringLiteral("Details"));
        QCOMPARE(w.windowTitle(), QStringLiteral(" "));
        QCOMPARE(Shown(w, "Label_Compte"), QStringLiteral("Compte N° : 0012345 / BNA / Centre"));
        const RecordGrid* grid = Grid(w);
        QCOMPARE(grid->RecordNums(), f.nums);
        QStringList rows;
        for (int row = 0; row < grid->RowCount(); ++row) rows << RowCells(grid, row);
        // Cells are compared as displayed: amount cells end with a space and a value below one
        // shows no leading zero (".10").
        QCOMPARE(rows, (QStringList{"10/01/2024|Dépôt A||.10 ||OUI", "10/01/2024|Dépôt B||.20 ||",
                                    "05/02/2024|Vente||1234 567.89 ||",
                                    "20/02/2024|Chèque|1 500.00 ||loyer|OUI", "01/03/2024|Zéro||.00 ||"}));
        // The label cell as shown carries a leading space that CellText does not.
        QCOMPARE(ShownRow(grid, 3).at(kLabel), QStringLiteral(" Chèque"));
        QCOMPARE(Previous(w), QString());
        QCOMPARE(Debits(w), QStringLiteral("1 500.00 "));
        // 0.10 + 0.20 + 1,234,567.89 + 0 = 1,234,568.19 in credits; minus 1,500.00 in debits gives
        // 1,233,068.19.
        QCOMPARE(Credits(w), QStringLiteral("1 234 568.19 "));
        QCOMPARE(NewBalance(w), QStringLiteral("1 233 068.19"));
        // A day far after every movement makes BalanceUpTo the account's whole balance.
        QCOMPARE(ShownCents(NewBalance(w)), f.BalanceUpTo(f.first, QDate(2100, 1, 1)));
        QCOMPARE(grid->CurrentRow(), 0);
        QCOMPARE(f.session.JournalDates.first, QStringLiteral("10/01/2024"));
        QCOMPARE(f.session.JournalDates.last, QStringLiteral("01/03/2024"));
        QVERIFY(!EntryShown(w));
        QVERIFY(f.messages.entries.isEmpty());

        // The pictures carry no caption: the one under the mouse is named beside it.
        auto* label = Child<QLabel>(w, "Label_Nom");
        auto* picture = Child<PictureButton>(w, "Image1_4");
        QVERIFY(!label->isVisible());
        // An enter event at (2,2) inside the picture stands for the mouse arriving over it.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(picture, &enter);
        QVERIFY(label->isVisible());
        QCOMPARE(label->text(), QStringLiteral(" Autre Compte "));
        // The caption label is placed to the left of the picture.
        QVERIFY(label->geometry().right() < picture->geometry().left());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(picture, &leave);
        QVERIFY(!label->isVisible());
        QVERIFY(picture->toolTip().startsWith("Autre Compte"));
        QCOMPARE(Child<PictureButton>(w, "Image1_0")->Caption(), QString());
    }

    // A period lists its movements under the balance of those before it; the new balance is
    // the account's balance at the period's end, so the full listing is the previous balance
    // plus the period.
    void listsAPeriodWithThePreviousBalance_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QList<int>>("rows");  // indices into the fixture's movements
        QTest::addColumn<QString>("previous");
        QTest::addColumn<QString>("debits");
        QTest::addColumn<QString>("credits");
        QTest::addColumn<QString>("balance");
        // February lists Vente and Chèque: previous .30 (0.10 + 0.20), so .30 + 1,234,567.89 -
        // 1,500.00 = 1,233,068.19.
        QTest::newRow("february") << QDate(2024, 2, 1) << QDate(2024, 2, 29) << QList<int>{2, 3} << ".30"
                                  << "1 500.00 "
                                  << "1 234 567.89 "
                                  << "1 233 068.19";
        // Only 10/01: nothing comes before it, so the previous balance and the debits are empty
        // and the balance is the .30 credited.
        QTest::newRow("one day, nothing before") << QDate(2024, 1, 10) << QDate(2024, 1, 10)
                                                 << QList<int>{0, 1} << QString() << QString() << ".30 "
                                                 << ".30";
        // From 20/02: previous is .30 + 1,234,567.89 = 1,234,568.19, and after the 1,500.00 debit
        // the balance is again 1,233,068.19.
        QTest::newRow("to the last movement")
            << QDate(2024, 2, 20) << QDate(2024, 3, 1) << QList<int>{3, 4} << "1234 568.19"
            << "1 500.00 " << QString() << "1 233 068.19";
    }
    void listsAPeriodWithThePreviousBalance() {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QList<int>, rows);
        Ledger f;
        // The snapshot records the session dates at the moment the selection is opened, before the
        // outcome writes anything.
        f.navigator.snapshot = [&f] {
            return QStringList{f.session.JournalDates.first, f.session.JournalDates.last};
        };
        f.PlayPeriod(from, to);
        LedgerScreen w(f.session);
        QVERIFY(ShowScreen(w));
        QVERIFY(ClickPicture(w, kDates));
        QCOMPARE(f.navigator.Screens(), QStringList{screens::kJournalSelection});
        // The selection proposes the dates of the listing shown.
        QCOMPARE(f.navigator.openings.first().snapshot, (QStringList{"10/01/2024", "01/03/2024"}));
        QList<int> expected;
        for (int index : rows) expected << f.nums[index];
        QCOMPARE(Grid(w)->RecordNums(), expected);
        QTEST(Previous(w), "previous");
        QTEST(Debits(w), "debits");
        QTEST(Credits(w), "credits");
        QTEST(NewBalance(w), "balance");
        const Cents balance = ShownCents(NewBalance(w));
        QCOMPARE(balance, f.BalanceUpTo(f.first, to));
        // Previous plus credits minus debits must equal the new balance shown, as well as the
        // balance summed in SQL.
        QCOMPARE(balance, ShownCents(Previous(w)) + ShownCents(Credits(w)) - ShownCents(Debits(w)));
        QCOMPARE(f.session.JournalDates.first, Grid(w)->CellText(0, kDate));
        QCOMPARE(f.session.JournalDates.last, Grid(w)->CellText(Grid(w)->RowCount() - 1, kDate));
        QVERIFY(f.messages.entries.isEmpty());
    }

    // A period without movement, and a cancelled selection, leave the ledger as it was.
    void aPeriodWithoutMovementKeepsTheLedger() {
        Ledger f;
        LedgerScreen w(f.session);
        QVERIFY(ShowScreen(w));
        // No movement of the first account falls on or after 02/03/2024.
        f.PlayPeriod(QDate(2024, 3, 2), QDate(2030, 1, 1));
        QVERIFY(ClickPicture(w, kDates));
        QCOMPARE(f.messages.Informed(), QStringList{"Aucune opération selon ces critères"});
        QCOMPARE(f.messages.Last()->title, kTitleAttention);
        QCOMPARE(f.messages.Last()->icon, Messages::Icon::Error);
        // A refused selection returns 0 while still writing February bounds, which the ledger must
        // ignore.
        f.navigator.outcomes[screens::kJournalSelection] = [&f] {
            f.session.DialogResult = DialogResultCode::Refused;
            f.session.JournalBounds = {QDate(2024, 2, 1), QDate(2024, 2, 29)};
            return 0;
        };
        QVERIFY(ClickPicture(w, kDates));
        // The cancelled selection adds no message to the one already shown.
        QCOMPARE(f.messages.entries.size(), 1);
        QCOMPARE(Grid(w)->RecordNums(), f.nums);
        QVERIFY(!w.Period());
        QCOMPARE(NewBalance(w), QStringLiteral("1 233 068.19"));
    }

    // What the entry panel stores, or refuses with the panel and its boxes kept and nothing
    // written. Amounts are read into cents: a comma is a point, two decimals at most, no sign.
    void savesOrRefusesAnEntry_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("deposit");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("refusal");  // empty: saved
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<int>("column");
        // The comma is read as a decimal point, so "0,10" is 10 cents.
        QTest::newRow("deposit, comma")
            << "15042024"
            << "Versement" << true << "0,10" << QString() << qint64(10) << int(kCredit);
        QTest::newRow("large deposit")
            << "15042024"
            << "Vente" << true << "1234567.89" << QString() << qint64(123456789) << int(kCredit);
        QTest::newRow("withdrawal") << "15042024"
                                    << "Chèque" << false << "1500" << QString() << qint64(-150000)
                                    << int(kDebit);
        // A withdrawal of 0 is stored as 0 and listed under Crédit, like the fixture's "Zéro"
        // movement.
        QTest::newRow("withdrawal of 0") << "15042024"
                                         << "Frais" << false << "0" << QString() << qint64(0) << int(kCredit);
        // Three decimals are refused even though 10.005 would round.
        QTest::newRow("third decimal") << "15042024"
                                       << "Vente" << true << "10.005"
                                       << "Montant incorrect" << qint64(0) << 0;
        QTest::newRow("sign") << "15042024"
                              << "Vente" << false << "-5"
                              << "Montant incorrect" << qint64(0) << 0;
        QTest::newRow("no amount") << "15042024"
                                   << "Vente" << true << QString() << "Saisie incomplète" << qint64(0) << 0;
        QTest::newRow("no label") << "15042024" << QString() << true << "12"
                                  << "Saisie incomplète" << qint64(0) << 0;
        // 2023 is not a leap year, so there is no 31/02 and no 29/02 either.
        QTest::newRow("no such day") << "31022023"
                                     << "Vente" << true << "12"
                                     << "Date incorrecte" << qint64(0) << 0;
    }
    void savesOrRefusesAnEntry() {
        QFETCH(QString, date);
        QFETCH(QString, label);
        QFETCH(bool, deposit);
        QFETCH(QString, amount);
        QFETCH(QString, refusal);
        Ledger f;
        LedgerScreen w(f.session);
        QVERIFY(ShowScreen(w));
        QVERIFY(ClickPicture(w, kNew));
        QVERIFY(EntryShown(w));
        QCOMPARE(Child<QLabel>(w, "Label_Saisie")->text(), QStringLiteral("NOUVEAU MOUVEMENT"));
        QCOMPARE(Box(w, "Text1_0")->text(), QDate::currentDate().toString("dd/MM/yyyy"));
        TypeEntry(w, date, label, deposit, amount, "obs");
        // Only the chosen option's box can be typed in.
        QCOMPARE(Box(w, "Text1_2")->isEnabled(), deposit);
        QCOMPARE(Box(w, "Text1_3")->isEnabled(), !deposit);
        // Database changes are counted before the save, so a refusal can be shown to have written
        // nothing.
        const int changes = f.BankChanges();
        QVERIFY(ClickPicture(w, kSave));
        if (!refusal.isEmpty()) {
            QCOMPARE(f.messages.Informed(), QStringList{refusal});
            QCOMPARE(f.messages.Last()->title, kTitleAttention);
            QCOMPARE(f.messages.Last()->icon, Messages::Icon::Error);
            QCOMPARE(f.BankChanges(), changes);
            QVERIFY(EntryShown(w));
            QCOMPARE(Box(w, deposit ? "Text1_2" : "Text1_3")->text(), amount);
            QCOMPARE(Box(w, "Text1_1")->text(), label);
            return;
        }
        QVERIFY2(f.messages.Informed().isEmpty(), qPrintable(f.messages.Informed().join('\n')));
        QVERIFY(!EntryShown(w));
        QFETCH(qint64, cents);
        // The new movement has the highest Num.
        const int num = f.Bank().Scalar("SELECT MAX(Num) FROM mvmts").toInt();
        QCOMPARE(CentsFromStored(f.StoredAmount(num).toDouble()), cents);
        QCOMPARE(f.Bank().Scalar("SELECT N_Compte FROM mvmts WHERE Num = ?", {num}).toInt(), f.first);
        QCOMPARE(f.Bank().Scalar("SELECT Date FROM mvmts WHERE Num = ?", {num}).toString(),
                 QStringLiteral("2024-04-15"));
        // Listed again by date: the new movement is last and selected, the figures follow.
        const RecordGrid* grid = Grid(w);
        QCOMPARE(grid->RecordNums().last(), num);
        QCOMPARE(grid->CurrentRow(), grid->RowCount() - 1);
        QFETCH(int, column);
        // The cell shows the magnitude: -150000 appears as 1,500.00 under Débit.
        QCOMPARE(ShownCents(grid->CellText(grid->RowCount() - 1, column)), cents < 0 ? -cents : cents);
        QCOMPARE(ShownCents(NewBalance(w)), f.BalanceUpTo(f.first, QDate(2100, 1, 1)));
        // 123306819 cents is the first account's balance before the save, 1,233,068.19.
        QCOMPARE(ShownCents(NewBalance(w)), Cents(123306819) + cents);
    }

    // 0.10 then 0.20 typed into an account without movements (which opens on a new
    // movement dated today) give 0.30 exactly.
    void anEmptyAccountOpensOnANewMovement() {
        Ledger f;
        // Removes the movements of both accounts, so the first account opens empty on the entry
        // panel.
        f.Bank().Exec("DELETE FROM mvmts");
        LedgerScreen w(f.session);
        QVERIFY(ShowScreen(w));
        QVERIFY(EntryShown(w));
        QVERIFY(!Grid(w)->isEnabled());
        QCOMPARE(Box(w, "Text1_0")->text(), QDate::currentDate().toString("dd/MM/yyyy"));
        TypeEntry(w, "01052024", "Premier", true, "0.10");
        QVERIFY(ClickPicture(w, kSave));
        QVERIFY(ClickPicture(w, kNew));
        // One decimal, "0.2", is read as 20 cents.
        TypeEntry(w, "02052024", "Second", true, "0.2");
        QTest::keyClick(Box(w, "Text1_4"), Qt::Key_Return);  // Enter in the last box saves
        QVERIFY(!EntryShown(w));
        QVERIFY(Grid(w)->isEnabled());
        QCOMPARE(Grid(w)->RowCount(), 2);
        QCOMPARE(Credits(w), QStringLiteral(".30 "));
        QCOMPARE(NewBalance(w), QStringLiteral(".30"));
        // The stored amounts sum to exactly 30 cents, not a float near it.
        QCOMPARE(f.Bank().Scalar("SELECT SUM(CAST(ROUND(somme * 100) AS INTEGER)) FROM mvmts").toLongLong(),
                 30);
        QVERIFY(f.messages.Informed().isEmpty());
    }

    // After a save in a period listing, the period is read again: a movement dated outside it
    // is not listed and the figures stay those of the period; one inside is listed in its
    // place and selected.
    void aSaveReadsThePeriodAgain() {
        Ledger f;
        f.PlayPeriod(QDate(2024, 2, 1), QDate(2024, 2, 29));
        LedgerScreen w(f.session);
        QVERIFY(ShowScreen(w));
        QVERIFY(ClickPicture(w, kDates));
        QVERIFY(ClickPicture(w, kNew));
        // A June date falls outside the February period, so the listing and figures must not
        // change.
        TypeEntry(w, "01062024", "Plus tard", true, "50");
        QVERIFY(ClickPicture(w, kSave));
        QCOMPARE(Grid(w)->RecordNums(), (QList<int>{f.nums[2], f.nums[3]}));
        QCOMPARE(NewBalance(w), QStringLiteral("1 233 068.19"));
        QVERIFY(ClickPicture(w, kNew));
        // A withdrawal of 0.05 on 10/02 lists between Vente (05/02) and Chèque (20/02), at row 1.
        TypeEntry(w, "10022024", "Dedans", false, "0,05");
        QVERIFY(ClickPicture(w, kSave));
        const int inside = f.Bank().Scalar("SELECT MAX(Num) FROM mvmts").toInt();
        QCOMPARE(Grid(w)->RecordNums(), (QList<int>{f.nums[2], inside, f.nums[3]}));
        QCOMPARE(Grid(w)->CurrentRow(), 1);
        QCOMPARE(Debits(w), QStringLiteral("1 500.05 "));
        // 1,233,068.19 - 0.05 = 1,233,068.14, and debits grow to 1,500.05.
        QCOMPARE(NewBalance(w), QStringLiteral("1 233 068.14"));
        QCOMPARE(Previous(w), QStringLiteral(".30"));
        QVERIFY(w.Period());
        QVERIFY(f.messages.Informed().isEmpty());
    }

    // A movement loaded for correction shows its amount from its cents under its option, and
    // saved unchanged keeps the stored amount; 0 comes back as a withdrawal of 0.
    void aCorrectionSavedUnchangedKeepsTheAmount_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("deposit");
        QTest::addColumn<QString>("box");
        QTest::newRow("0.10") << 0 << true << "0.10";
        QTest::newRow("1,234,567.89") << 2 << true << "1234567.89";
        QTest::newRow("withdrawal") << 3 << false << "1500";
        QTest::newRow("zero") << 4 << false << "0";
    }
    void aCorrectionSavedUnchangedKeepsTheAmount() {
        QFETCH(int, row);
        QFETCH(bool, deposit);
        Ledger f;
        LedgerScreen w(f.session);
        QVERIFY(ShowScreen(w));
        const int num = f.nums[row];
        // The stored value is kept to prove that an unchanged save writes back the same amount.
        const QVariant before = f.StoredAmount(num);
        QSqlQuery q = f.Bank().Exec("SELECT Date, libelle, Obs, Notif FROM mvmts WHERE Num = ?", {num});
        QVERIFY(q.next());
        const QStringList fields{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                 q.value(3).toString()};
        DoubleClickRow(Grid(w), row);
        QVERIFY(EntryShown(w));
        QCOMPARE(Child<QLabel>(w, "Label_Saisie")->text(), QStringLiteral("MODIFICATION"));
        QCOMPARE(Child<QRadioButton>(w, "Option1_0")->isChecked(), deposit);
        QFETCH(QString, box);
        QCOMPARE(Box(w, deposit ? "Text1_2" : "Text1_3")->text(), box);
        QCOMPARE(Box(w, deposit ? "Text1_3" : "Text1_2")->text(), QString());
        QCOMPARE(Box(w, deposit ? "Text1_3" : "Text1_2")->isEnabled(), false);
        // Only rows 0 and 3 are notified in the fixture.
        QCOMPARE(Child<QCheckBox>(w, "Check1")->isChecked(), row == 0 || row == 3);
        QCOMPARE(FocusName(), QStringLiteral("Text1_1"));
        QVERIFY(ClickPicture(w, kSave));
        QVERIFY(f.messages.Informed().isEmpty());
        QCOMPARE(f.StoredAmount(num), before);
        q = f.Bank().Exec("SELECT Date, libelle, Obs, Notif FROM mvmts WHERE Num = ?", {num});
        QVERIFY(q.next());
        QCOMPARE((QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                              q.value(3).toString()}),
                 fields);
        QCOMPARE(NewBalance(w), QStringLiteral("1 233 068.19"));
        // The corrected row stays selected after the save.
        QCOMPARE(Grid(w)->CurrentRow(), row);
    }

    // A correction that turns a deposit into a withdrawal moves the amount to "Débit".
    void aCorrectionChangesTheSign() {
        Ledger f;
        LedgerScreen w(f.session);
        QVERIFY(ShowScreen(w));
        // Row 1 is "Dépôt B", a deposit of 0.20.
        ClickRow(Grid(w), 1);
        QVERIFY(ClickPicture(w, kModify));
        QTest::mouseClick(Child<QRadioButton>(w, "Option1_1"), Qt::LeftButton);
        QCOMPARE(Box(w, "Text1_2")->text(), QString());
        Retype(w, "Text1_3", "0,20");
        Child<QCheckBox>(w, "Check1")->setChecked(true);
        QVERIFY(ClickPicture(w, kSave));
        // The same 0.20 is now stored as a withdrawal, -20 cents.
        QCOMPARE(CentsFromStored(f.StoredAmount(f.nums[1]).toDouble()), Cents(-20));
        QCOMPARE(f.Bank().Scalar("SELECT Notif FROM mvmts WHERE Num = ?", {f.nums[1]}).toInt(), 1);
        QCOMPARE(RowCells(Grid(w), 1), QStringLiteral("10/01/2024|Dépôt B|.20 |||OUI"));
        QCOMPARE(Debits(w), QStringLiteral("1 500.20 "));
        // 0.20 leaves the credits and 0.20 joins the debits: 1,233,068.19 - 0.40 = 1,233,067.79.
        QCOMPARE(NewBalance(w), QStringLiteral("1 233 067.79"));
    }

    // Two desks on one server: a movement loaded for correction before the other desk saved
    // it is refused, one the other desk deleted is not found (as on one PC), and the ledger,
    // figures included, shows the other desk's write.
    void correctionRefusedWhenAnotherDeskWroteTheMovement_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("storedLabel");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("secondLabel");
        QTest::addColumn<QString>("newBalance");
        // The other desk renames the movement, our save is refused, and the refreshed list still
        // shows all five rows with the other desk's label.
        QTest::newRow("saved") << "UPDATE mvmts SET libelle = 'Remise' WHERE Num = ?"
                               << "Ce dossier a été modifié sur un autre poste"
                               << "Remise" << 5 << "Remise"
                               << "1 233 068.19";
        // The other desk deletes 0.20, leaving four rows with Vente second and the balance at
        // 1,233,068.19 - 0.20 = 1,233,067.99.
        QTest::newRow("deleted") << "DELETE FROM mvmts WHERE Num = ?"
                                 << "Enregistrement introuvable"
                                 << "" << 4 << "Vente"
                                 << "1 233 067.99";
    }
    void correctionRefusedWhenAnotherDeskWroteTheMovement() {
        if (!TestOnServer()) QSKIP("only a server has another desk: one program holds a practice file");
        QFETCH(QString, sql);
        Ledger f;
        LedgerScreen w(f.session);
        QVERIFY(ShowScreen(w));
        const int num = f.nums[1];
        DoubleClickRow(Grid(w), 1);
        QVERIFY(EntryShown(w));
        // The test requires the other desk's statement to return an empty string before the
        // correction is saved.
        QCOMPARE(RunOnAnotherDesk(f.folder.Path(), sql, {num}, DatabaseKind::Bank), QString());
        Retype(w, "Text1_1", "Autre");
        QVERIFY(ClickPicture(w, kSave));
        QFETCH(QString, message);
        QCOMPARE(f.messages.Informed(), QStringList{message});
        QTEST(f.Bank().Scalar("SELECT libelle FROM mvmts WHERE Num = ?", {num}).toString(), "storedLabel");
        QVERIFY(!EntryShown(w));
        QTEST(Grid(w)->RowCount(), "rows");
        QTEST(Grid(w)->CellText(1, kLabel), "secondLabel");
        QTEST(NewBalance(w), "newBalance");
    }

    // A failed write keeps the panel and what was typed.
    void aFailedSaveKeepsWhatWasTyped() {
        Ledger f;
        // RefuseWrites is applied to INSERT on mvmts before the screen opens, so the save below
        // must report an error.
        RefuseWrites(f.Bank(), "refus", "INSERT", "mvmts", "refus");
        LedgerScreen w(f.session);
        QVERIFY(ShowScreen(w));
        QVERIFY(ClickPicture(w, kNew));
        TypeEntry(w, "15042024", "Vente", true, "12.50", "obs");
        QVERIFY(ClickPicture(w, kSave));
        QCOMPARE(f.messages.Informed().size(), 1);
        QVERIFY(f.messages.Informed().first().startsWith("Erreur N° "));
        QVERIFY(EntryShown(w));
        QCOMPARE(Box(w, "Text1_0")->text(), QStringLiteral("15/04/2024"));
        QCOMPARE(Box(w, "Text1_1")->text(), QStringLiteral("Vente"));
        QCOMPARE(Box(w, "Text1_2")->text(), QStringLiteral("12.50"));
        QCOMPARE(Box(w, "Text1_4")->text(), QStringLiteral("obs"));
        // The five movements of the first account and the one in Euros: the failed insert added
        // nothing.
        QCOMPARE(f.BankCount("mvmts"), 6);
    }

    // "Supprimer" asks with the line number, deletes the movement of that number in the
    // account shown and lists the account again; "Non" keeps it.
    void deletesAfterConfirmation() {
        Ledger f;
        LedgerScreen w(f.session);
        QVERIFY(ShowScreen(w));
        ClickRow(Grid(w), 2);
        // Each answer is used by one confirmation; false answers "Non".
        f.messages.answers = {false};
        QVERIFY(ClickPicture(w, kDelete));
        QCOMPARE(f.BankCount("mvmts"), 6);
        f.messages.answers = {true};
        QVERIFY(ClickPicture(w, kDelete));
        QCOMPARE(f.messages.Asked(),
                 (QStringList{"Confirmer supression de ligne N°  3", "Confirmer supression de ligne N°  3"}));
        QCOMPARE(f.messages.Last()->title, kTitleConfirmation);
        QCOMPARE(f.messages.Last()->icon, Messages::Icon::Question);
        QCOMPARE(f.Bank().Scalar("SELECT count(*) FROM mvmts WHERE Num = ?", {f.nums[2]}).toInt(), 0);
        QCOMPARE(f.BankCount("mvmts"), 5);
        QCOMPARE(Grid(w)->RecordNums(), (QList<int>{f.nums[0], f.nums[1], f.nums[3], f.nums[4]}));
        // After a deletion the selection goes back to the first row.
        QCOMPARE(Grid(w)->CurrentRow(), 0);
        QCOMPARE(Credits(w), QStringLiteral(".30 "));
        // Without Vente only .30 in credits and 1,500.00 in debits remain: .30 - 1,500.00 =
        // -1,499.70.
        QCOMPARE(NewBalance(w), QStringLiteral("-1 499.70"));
    }

    // A movement moved to another account behind the screen is not deleted from there.
    void deletesOnlyFromTheAccountShown() {
        Ledger f;
        LedgerScreen w(f.session);
        QVERIFY(ShowScreen(w));
        // The movement under the selection is moved to the second account behind the screen's
        // back.
        f.Bank().Exec("UPDATE mvmts SET N_Compte = ? WHERE Num = ?", {f.second, f.nums[0]});
        f.messages.answers = {true};
        QVERIFY(ClickPicture(w, kDelete));
        QCOMPARE(f.messages.Informed(), QStringList{"Enregistrement introuvable"});
        QCOMPARE(f.BankCount("mvmts"), 6);
        // Listed again: the movement has left this account.
        QCOMPARE(Grid(w)->RecordNums(), f.nums.mid(1));
    }

    // Deleting every movement leaves an empty, disabled ledger; "Nouveau" still works.
    void deletingTheLastMovementEmptiesTheLedger() {
        Ledger f;
        LedgerScreen w(f.session);
        QVERIFY(ShowScreen(w));
        // Each pass deletes the row that is selected after the previous deletion; five passes
        // empty the first account.
        for (int i = 0; i < f.nums.size(); ++i) {
            f.messages.answers = {true};
            QVERIFY(ClickPicture(w, kDelete));
        }
        QCOMPARE(Grid(w)->RowCount(), 0);
        QVERIFY(!Grid(w)->isEnabled());
        QVERIFY(!EntryShown(w));
        QCOMPARE(NewBalance(w), QString());
        QCOMPARE(Debits(w), QString());
        QCOMPARE(Credits(w), QString());
        // Only the second account's movement is left.
        QCOMPARE(f.BankCount("mvmts"), 1);  // the other account's
        QVERIFY(ClickPicture(w, kNew));
        TypeEntry(w, "15042024", "Reprise", true, "7");
        QVERIFY(ClickPicture(w, kSave));
        QCOMPARE(Grid(w)->RowCount(), 1);
        QVERIFY(Grid(w)->isEnabled());
        QCOMPARE(NewBalance(w), QStringLiteral("7.00"));
    }

    // "Autre Compte" lists the account confirmed; after a cancel the account chosen goes back
    // to the one shown, where the next movement is written.
    void switchesToAnotherAccount() {
        Ledger f;
        LedgerScreen w(f.session);
        QVERIFY(ShowScreen(w));
        auto* panel = Child<OverlayPanel>(w, "Frame_Comptes");
        QVERIFY(ClickPicture(w, kOtherAccount));
        QVERIFY(panel->isVisible());
        QVERIFY(!Child<QWidget>(w, "Frame_Boutons")->isVisible());
        // A row is chosen, then Image_Compte_1 cancels the choice, so the ledger stays on the
        // first account.
        ClickRow(Grid(w, "Grid_Comptes"), 1, 0);
        QVERIFY(ClickPicture(w, "Image_Compte_1"));
        QVERIFY(!panel->isVisible());
        QCOMPARE(w.DisplayedAccount(), f.first);
        QVERIFY(ClickPicture(w, kNew));
        TypeEntry(w, "15042024", "Ici", true, "1");
        QVERIFY(ClickPicture(w, kSave));
        const int added = f.Bank().Scalar("SELECT MAX(Num) FROM mvmts").toInt();
        QCOMPARE(f.Bank().Scalar("SELECT N_Compte FROM mvmts WHERE Num = ?", {added}).toInt(), f.first);

        QVERIFY(ClickPicture(w, kOtherAccount));
        // A double-click on the row confirms the account at once.
        DoubleClickRow(Grid(w, "Grid_Comptes"), 1, 0);
        QVERIFY(!panel->isVisible());
        QCOMPARE(w.DisplayedAccount(), f.second);
        QCOMPARE(Shown(w, "Label_Compte"), QStringLiteral("Compte N° : 9988 / CPA / Hydra"));
        QCOMPARE(Grid(w)->RecordNums(), QList<int>{f.euro});
        QCOMPARE(NewBalance(w), QStringLiteral("100.00"));
        QVERIFY(f.messages.entries.isEmpty());
    }

    // Escape leaves the panel shown first, then the screen.
    void escapeClosesThePanelFirst() {
        Ledger f;
        LedgerScreen w(f.session);
        QVERIFY(ShowScreen(w));
        QVERIFY(ClickPicture(w, kNew));
        Retype(w, "Text1_1", "rien");
        // Escape in a box of the entry panel closes only the panel.
        QTest::keyClick(Box(w, "Text1_1"), Qt::Key_Escape);
        QVERIFY(!EntryShown(w));
        QVERIFY(w.isVisible());
        QVERIFY(Child<QWidget>(w, "Frame_Boutons")->isVisible());
        QTest::keyClick(Grid(w), Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        QCOMPARE(f.BankCount("mvmts"), 6);
    }

    // The print writes the listed movements into Prov in order and the header into Textes,
    // with the first and last dates listed (not the period's bounds); the template prints the
    // lines and its totals over the same cents.
    void printsTheListing() {
        Ledger f;
        // From 11/01 the two movements of 10/01 drop out, leaving three.
        f.PlayPeriod(QDate(2024, 1, 11), QDate(2024, 12, 31));
        LedgerScreen w(f.session);
        QVERIFY(ShowScreen(w));
        QVERIFY(ClickPicture(w, kDates));
        QVERIFY(ClickPicture(w, kPrint));
        QVERIFY2(f.messages.entries.isEmpty(), qPrintable(f.messages.Informed().join('\n')));
        QCOMPARE(f.reports.Files().size(), 1);

        QList<int> prov;
        QSqlQuery q = f.Bank().Exec("SELECT Num FROM Prov ORDER BY rowid");
        while (q.next()) prov << q.value(0).toInt();
        // Prov, read in insertion order, holds the listed movements in listing order.
        QCOMPARE(prov, (QList<int>{f.nums[2], f.nums[3], f.nums[4]}));
        q = f.Bank().Exec("SELECT ch1, ch2, ch3, ch4, ch5, ch6, ch7 FROM Textes LIMIT 1");
        QVERIFY(q.next());
        QStringList header;
        for (int i = 0; i < 7; ++i) header << q.value(i).toString();
        QCOMPARE(header, (QStringList{
                             f.session.PracticeIdentity(1).trimmed(), f.session.PracticeIdentity(2).trimmed(),
                             f.session.PracticeIdentity(3).trimmed(), "Compte N° : 0012345 / BNA / Centre",
                             "Effectués entre le 05/02/2024 et le 01/03/2024", "Solde Antérieur --->  .30",
                             "1 233 068.19"}));
        QCOMPARE(f.session.JournalDates.first, QStringLiteral("05/02/2024"));

        // Ligatures ("ﬀ") read back as their letters.
        const QString text = PdfText(f.reports.Files().last()).normalized(QString::NormalizationForm_KC);
        const QStringList inOrder{f.session.PracticeIdentity(1).trimmed(),
                                  "Compte N° : 0012345 / BNA / Centre",
                                  "Effectués entre le 05/02/2024 et le 01/03/2024",
                                  "Solde Antérieur --->",
                                  ".30",
                                  "05/02/2024",
                                  "Vente",
                                  "1234 567.89",
                                  "20/02/2024",
                                  "Chèque",
                                  "1 500.00",
                                  "loyer",
                                  "OUI",
                                  "01/03/2024",
                                  "Zéro",
                                  ".00",
                                  "Totaux",
                                  "1 500.00",
                                  "1 234 567.89",
                                  "Nouveau Solde",
                                  "1 233 068.19"};
        // Each search starts after the previous piece, so the pieces must appear in this order.
        qsizetype at = 0;
        for (const QString& piece : inOrder) {
            const qsizetype found = text.indexOf(piece, at);
            QVERIFY2(found >= 0, qPrintable(piece + "\n" + text));
            at = found + piece.size();
        }
        // A movement before the period must not be printed.
        QVERIFY(!text.contains("Dépôt A"));
    }

    // Nothing to print, or no template: a message and nothing written.
    void printRefusals() {
        Ledger f;
        // With no movement the screen opens on the entry panel; the Escape below closes it,
        // leaving an empty list to print.
        f.Bank().Exec("DELETE FROM mvmts WHERE N_Compte = ?", {f.first});
        LedgerScreen w(f.session);
        QVERIFY(ShowScreen(w));
        QTest::keyClick(Box(w, "Text1_1"), Qt::Key_Escape);
        const int changes = f.BankChanges();
        QVERIFY(ClickPicture(w, kPrint));
        QCOMPARE(f.messages.Informed(), QStringList{"Liste vide"});
        QCOMPARE(f.messages.Last()->title, QStringLiteral("Attention"));
        QCOMPARE(f.messages.Last()->icon, Messages::Icon::Error);

        // With the template removed, the second account has a movement to print, so the refusal
        // can only come from the missing file.
        QVERIFY(QFile::remove(f.folder.File("RLV_BANK.RPT")));
        f.messages.Clear();
        QVERIFY(ClickPicture(w, kOtherAccount));
        DoubleClickRow(Grid(w, "Grid_Comptes"), 1, 0);
        QVERIFY(ClickPicture(w, kPrint));
        QCOMPARE(f.messages.Informed(), QStringList{"Fichier 'RLV_BANK.RPT' absent"});
        QCOMPARE(f.messages.Last()->title, QStringLiteral("BNK"));
        QCOMPARE(f.messages.Last()->icon, Messages::Icon::Error);
        // Neither refusal wrote anything to the database or produced a report.
        QCOMPARE(f.BankChanges(), changes);
        QVERIFY(f.reports.Files().isEmpty());
    }
};

ORVANE_TEST(LedgerScreenTest)
#include "ledger_screen_test.moc"
