/*
 * Checks the bank's money helpers and its two stores in two test classes. BankMoneyTest calls the
 * pure functions directly: reading typed amounts into cents, showing cents through the amount
 * patterns and reading them back, parsing a rate and converting at it, and the round trip through
 * the stored form. BankStoreTest builds a fresh BankFixture in each slot, writes accounts and
 * movements straight into the tables, then checks what MovementStore and AccountStore report:
 * listings, period balances, reconciliation, writes scoped to an account, refused rows, account
 * order, print tables and schema migration. No state is shared between slots.
 */
#include <QTest>

#include "bank/account_store.h"
#include "bank/money.h"
#include "bank/movement_store.h"
#include "bank_fixture.h"
#include "common/amount_format.h"
#include "store/schema.h"
#include "store/store_error.h"
#include "test_registry.h"

using namespace orvane;
using namespace orvane::test;

class BankMoneyTest : public QObject {
    Q_OBJECT

private slots:
    // Accepted forms are digits with a point or a comma and at most two decimals, optionally
    // grouped by spaces. Thirteen integer digits pass, fourteen do not, and any sign is refused.
    // For example "1 234 567.89" reads as 123456789 cents and ".5" as 50.
    void readsTypedAmounts_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("cents");
        QTest::newRow("whole") << "1500" << true << qint64(150000);
        QTest::newRow("one decimal") << "0.1" << true << qint64(10);
        QTest::newRow("comma") << "0,20" << true << qint64(20);
        QTest::newRow("point first") << ".5" << true << qint64(50);
        QTest::newRow("groups") << "1 234 567.89" << true << qint64(123456789);
        QTest::newRow("zero") << "0" << true << qint64(0);
        QTest::newRow("13 digits") << "9999999999999.99" << true << qint64(999999999999999);
        QTest::newRow("third decimal") << "10.005" << false << qint64(0);
        QTest::newRow("two points") << "1.2.3" << false << qint64(0);
        QTest::newRow("point and comma") << "1,2.3" << false << qint64(0);
        QTest::newRow("sign") << "-5" << false << qint64(0);
        QTest::newRow("plus") << "+5" << false << qint64(0);
        QTest::newRow("letter") << "12a" << false << qint64(0);
        QTest::newRow("empty") << "" << false << qint64(0);
        QTest::newRow("point only") << "." << false << qint64(0);
        QTest::newRow("14 digits") << "12345678901234" << false << qint64(0);
    }
    // For an invalid row the cents column is only a placeholder 0, so it is compared only when the
    // text is valid.
    void readsTypedAmounts() {
        QFETCH(QString, typed);
        QFETCH(bool, valid);
        QFETCH(qint64, cents);
        const auto read = ParseTypedCents(typed);
        QCOMPARE(read.has_value(), valid);
        if (valid) QCOMPARE(*read, cents);
    }

    // Cents are shown through the patterns without a floating-point detour, and read back.
    void formatsCents_data() {
        // kBankAmount shows zero as ".00" and groups only the last three integer digits: 123456789
        // becomes "1234 567.89". kBankAmountWide groups every three digits. kBankAmountOrZero
        // shows a leading "0".
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("shown");
        QTest::newRow("small") << qint64(30) << kBankAmount << ".30";
        QTest::newRow("zero") << qint64(0) << kBankAmount << ".00";
        QTest::newRow("zero shown") << qint64(0) << kBankAmountOrZero << "0.00";
        QTest::newRow("groups") << qint64(123456789) << kBankAmountWide << "1 234 567.89";
        QTest::newRow("beyond the pattern") << qint64(123456789) << kBankAmount << "1234 567.89";
        QTest::newRow("negative") << qint64(-20000) << kBankAmountOrZero << "-200.00";
        QTest::newRow("13 digits") << qint64(999999999999999) << kBankAmountWide << "9999999 999 999.99";
    }
    void formatsCents() {
        QFETCH(qint64, cents);
        QFETCH(QString, pattern);
        QFETCH(QString, shown);
        // The shown text, with its spaces and minus sign, must read back through CentsFromShown to
        // the same cents.
        QCOMPARE(FormatCents(cents, pattern), shown);
        QCOMPARE(CentsFromShown(shown), std::optional<Cents>(cents));
        // The text a box is given back for a correction reads back to the same cents.
        const QString typed = TypedCentsText(cents < 0 ? -cents : cents);
        // Only the absolute value goes through TypedCentsText, because ParseTypedCents refuses a
        // sign (see the "sign" row).
        QCOMPARE(ParseTypedCents(typed), std::optional<Cents>(cents < 0 ? -cents : cents));
    }

    // Rates are held in millionths, so "96,5" becomes 96,500,000, and a second comma or an empty
    // text gives no value. 10000 cents (100.00) at 96 become 960000 (9,600.00).
    void convertsAtARate() {
        QCOMPARE(ParseRateMillionths(u"96"), std::optional<qint64>(96'000'000));
        QCOMPARE(ParseRateMillionths(u"96,5"), std::optional<qint64>(96'500'000));
        QVERIFY(!ParseRateMillionths(u"9,6,5"));
        QVERIFY(!ParseRateMillionths(u""));
        QCOMPARE(ConvertCents(10000, 96'000'000), Cents(960000));
        // 0.01 x 0.5 = 0.005: half a cent, rounded away from zero either way.
        QCOMPARE(ConvertCents(1, 500'000), Cents(1));
        QCOMPARE(ConvertCents(-1, 500'000), Cents(-1));
        // 1,234,567.89 × 137.25 = 169,444,442.9025. The quarter-cent is below a half, so the
        // result rounds to 16944444290 cents.
        QCOMPARE(ConvertCents(123456789, 137'250'000), Cents(16944444290));
    }

    // Amounts stored by the program come back as the same cents, including those a binary
    // fraction cannot hold.
    void storedAmountsKeepTheirCents() {
        // 0.10 and 0.20 have no exact binary fraction, and 999999999999999 is the largest amount a
        // box accepts. Each value must survive the stored form unchanged.
        for (Cents c : {Cents(10), Cents(20), Cents(-1), Cents(123456789), Cents(999999999999999)})
            QCOMPARE(CentsFromStored(StoredFromCents(c)), c);
    }
};

class BankStoreTest : public QObject {
    Q_OBJECT

private slots:
    // Sums are exact to the cent where adding the stored numbers is not: 0.10 + 0.20.
    void listingTotalsAreExact() {
        // The movement on the other account must stay out of the listing. The zero movement is
        // counted in nums (4 of them) but adds to neither total. Debits are reported positive
        // (123456789) and credits are 30. Without a period there is no previous balance.
        BankFixture f;
        const int account = f.AddAccount(QStringLiteral("001"));
        const int other = f.AddAccount(QStringLiteral("002"));
        f.AddMovement(account, QDate(2024, 1, 5), 10);
        f.AddMovement(account, QDate(2024, 1, 6), 20);
        f.AddMovement(account, QDate(2024, 1, 4), -123456789);
        f.AddMovement(account, QDate(2024, 1, 4), 0);
        f.AddMovement(other, QDate(2024, 1, 4), 999);
        const LedgerListing listing = MovementStore(f.Bank()).Listing(account);
        QCOMPARE(listing.nums.size(), 4);
        QCOMPARE(listing.debits, Cents(123456789));
        QCOMPARE(listing.credits, Cents(30));
        QVERIFY(!listing.previous);
        QCOMPARE(listing.NewBalance(), Cents(30 - 123456789));
        QCOMPARE(listing.firstDate, QDate(2024, 1, 4));
        QCOMPARE(listing.lastDate, QDate(2024, 1, 6));
        // By date, then number.
        const QList<Movement> rows = MovementStore(f.Bank()).Read(listing.nums);
        QCOMPARE(rows[0].amount, Cents(-123456789));
        QCOMPARE(rows[1].amount, Cents(0));
        QCOMPARE(rows[3].amount, Cents(20));
    }

    // Previous balance + the period = the full listing up to the period's last day.
    void periodListingCarriesThePreviousBalance() {
        BankFixture f;
        const int account = f.AddAccount(QStringLiteral("001"));
        f.AddMovement(account, QDate(2023, 12, 31), 10);
        f.AddMovement(account, QDate(2024, 1, 1), 20);
        f.AddMovement(account, QDate(2024, 1, 31), -5);
        f.AddMovement(account, QDate(2024, 2, 1), 1000);
        MovementStore store(f.Bank());
        // Only 20 and -5 fall inside January. The 10 from Dec 31 becomes the previous balance and
        // Feb 1 is left out, so the new balance is 10 + 20 - 5 = 25.
        const LedgerListing period =
            store.Listing(account, MovementPeriod{QDate(2024, 1, 1), QDate(2024, 1, 31)});
        QCOMPARE(period.nums.size(), 2);
        QCOMPARE(period.previous, std::optional<Cents>(10));
        QCOMPARE(period.NewBalance(), Cents(25));
        // A period starting in 2000 has nothing before it, so there is no previous balance, yet it
        // reaches the same 25. A period with no movements lists nothing.
        const LedgerListing upToEnd =
            store.Listing(account, MovementPeriod{QDate(2000, 1, 1), QDate(2024, 1, 31)});
        QCOMPARE(upToEnd.NewBalance(), period.NewBalance());
        QVERIFY(!upToEnd.previous);
        QVERIFY(
            store.Listing(account, MovementPeriod{QDate(2025, 1, 1), QDate(2025, 12, 31)}).nums.isEmpty());
    }

    // Book balance = bank balance + what the bank has not seen; a null Notif counts nowhere,
    // and every figure agrees with the ledger and the summary.
    void reconciliationAgreesWithTheLedger() {
        BankFixture f;
        const int account = f.AddAccount(QStringLiteral("001"));
        // Notif 1 counts toward the bank balance (100000). Notif 0 is pending and is split by sign
        // into deposits (30000) and withdrawals (-20000); the zero movement also counts as
        // pending, giving 3 pending nums. With -1 the Notif is null.
        f.AddMovement(account, QDate(2024, 1, 1), 100000, 1);
        f.AddMovement(account, QDate(2024, 1, 3), 30000, 0);
        f.AddMovement(account, QDate(2024, 1, 2), -20000, 0);
        f.AddMovement(account, QDate(2024, 1, 4), 0, 0);
        const int unknown = f.AddMovement(account, QDate(2024, 1, 9), 777, -1);
        MovementStore store(f.Bank());
        const Reconciliation r = store.Reconcile(account);
        QVERIFY(r.anyMovement);
        QCOMPARE(r.lastDate, QDate(2024, 1, 9));
        QCOMPARE(r.bankBalance, Cents(100000));
        QCOMPARE(r.pendingWithdrawals, Cents(-20000));
        QCOMPARE(r.pendingDeposits, Cents(30000));
        // 100000 + 30000 - 20000 = 110000. The null-Notif 777 is outside this figure but still
        // sets lastDate to 2024-01-09.
        QCOMPARE(r.BookBalance(), Cents(110000));
        QCOMPARE(r.pendingNums.size(), 3);
        QVERIFY(!r.pendingNums.contains(unknown));
        QVERIFY(!store.Find(unknown, account)->notified.has_value());
        // The ledger and the summary count every movement, the one of unknown state too.
        QCOMPARE(store.Listing(account).NewBalance(), Cents(110777));
        QCOMPARE(store.Balances().value(account), Cents(110777));
        // A freshly added account without movements reports anyMovement false.
        QVERIFY(!store.Reconcile(f.AddAccount(QStringLiteral("002"))).anyMovement);
    }

    // A movement is changed or deleted only through its own account.
    void writesGoThroughTheAccount() {
        BankFixture f;
        const int account = f.AddAccount(QStringLiteral("001"));
        const int other = f.AddAccount(QStringLiteral("002"));
        const int num = f.AddMovement(account, QDate(2024, 1, 1), 10);
        MovementStore store(f.Bank());
        // Update, Remove and Find given the wrong account all fail. The raw stored somme is still
        // 0.10, so nothing was written.
        QVERIFY(!store.Update(num, other, {QDate(2024, 1, 1), QStringLiteral("x"), {}, 99, false}));
        QVERIFY(!store.Remove(num, other));
        QVERIFY(!store.Find(num, other));
        QCOMPARE(f.StoredAmount(num).toDouble(), 0.10);
        // The update trims the label and obs, and stores a negative amount and a true Notif, as
        // the Find below shows.
        QVERIFY(store.Update(
            num, account, {QDate(2024, 1, 2), QStringLiteral(" Loyer "), QStringLiteral(" x "), -2, true}));
        const Movement m = *store.Find(num, account);
        QCOMPARE(m.label, QStringLiteral("Loyer"));
        QCOMPARE(m.obs, QStringLiteral("x"));
        QCOMPARE(m.amount, Cents(-2));
        QCOMPARE(m.notified, std::optional<bool>(true));
        QVERIFY(store.Remove(num, account));
        QCOMPARE(f.BankCount("mvmts"), 0);
    }

    // No movement is stored without its day or beyond what a box takes.
    void refusesWhatCannotBeStored() {
        BankFixture f;
        const int account = f.AddAccount(QStringLiteral("001"));
        MovementStore store(f.Bank());
        // An invalid date, an amount one cent over kMaxCents, and an account without an opening
        // date each throw StoreError.
        QVERIFY_THROWS_EXCEPTION(StoreError,
                                 store.Add(account, {QDate(), QStringLiteral("x"), {}, 10, false}));
        QVERIFY_THROWS_EXCEPTION(
            StoreError,
            store.Add(account, {QDate(2024, 1, 1), QStringLiteral("x"), {}, kMaxCents + 1, false}));
        QVERIFY_THROWS_EXCEPTION(StoreError, AccountStore(f.Bank()).Add({QStringLiteral("9"),
                                                                         QStringLiteral("B"),
                                                                         QStringLiteral("A"),
                                                                         QDate(),
                                                                         {},
                                                                         {},
                                                                         Currency::Euro}));
        // The counts show that no refused add left a row: only the account added at the start of
        // the slot remains.
        QCOMPARE(f.BankCount("mvmts"), 0);
        QCOMPARE(f.BankCount("Comptes"), 1);
    }

    void accountsKeepTheirOrderAndTheirMovements() {
        BankFixture f;
        AccountStore accounts(f.Bank());
        // Add trims numero, etab and agence. A given key is kept as typed and an empty key is
        // stored null.
        const int a = accounts.Add({QStringLiteral(" 001 "),
                                    QStringLiteral(" BNA "),
                                    QStringLiteral(" Centre "),
                                    QDate(2020, 1, 2),
                                    QStringLiteral("12"),
                                    {},
                                    Currency::Euro});
        const int b = f.AddAccount(QStringLiteral("002"));
        const int c = f.AddAccount(QStringLiteral("003"));
        const Account stored = *accounts.Find(a);
        QCOMPARE(stored.numero, QStringLiteral("001"));
        QCOMPARE(stored.etab, QStringLiteral("BNA"));
        QCOMPARE(stored.key1, std::optional<QString>(QStringLiteral("12")));
        QVERIFY(!stored.key2);
        QVERIFY(stored.IsEuro());
        // WriteOrder numbers the accounts by their position in the given list, so c gets Ordre 0,
        // and List returns them in that order.
        accounts.WriteOrder({c, a, b});
        QList<int> order;
        for (const Account& account : accounts.List()) order << account.num;
        QCOMPARE(order, (QList<int>{c, a, b}));
        QCOMPARE(f.Bank().Scalar(QStringLiteral("SELECT Ordre FROM Comptes WHERE Num = ?"), {c}).toInt(), 0);

        f.AddMovement(b, QDate(2024, 1, 1), 10);
        // b has a movement and is kept. c is removed once, then reported as not found, leaving a
        // and b.
        QCOMPARE(accounts.Remove(b), AccountRemoval::HasMovements);
        QCOMPARE(accounts.Remove(c), AccountRemoval::Removed);
        QCOMPARE(accounts.Remove(c), AccountRemoval::NotFound);
        QCOMPARE(f.BankCount("Comptes"), 2);
    }

    // The print's working tables: the numbers in order, the texts in their columns, the
    // columns not given left as they were.
    void writesThePrintTables() {
        // ch5 and ch4 are preset, so the check can show that a column given a text (ch4) is
        // overwritten while one not given (ch5) keeps its value. The map keys are column numbers.
        BankFixture f;
        f.Bank().Exec(QStringLiteral("UPDATE Textes SET ch5 = 'kept', ch4 = 'old'"));
        MovementStore(f.Bank()).WritePrintTables(
            {7, 3, 5}, {{1, QStringLiteral("Cabinet")}, {4, QStringLiteral("new")}});
        // Prov rows come back in insertion order (rowid), matching the order of the nums passed.
        QSqlQuery q = f.Bank().Exec(QStringLiteral("SELECT Num FROM Prov ORDER BY rowid"));
        QList<int> nums;
        while (q.next()) nums << q.value(0).toInt();
        QCOMPARE(nums, (QList<int>{7, 3, 5}));
        QSqlQuery t = f.Bank().Exec(QStringLiteral("SELECT ch1, ch4, ch5 FROM Textes"));
        // Textes must hold exactly one row after the write.
        QVERIFY(t.next());
        QCOMPARE(t.value(0).toString(), QStringLiteral("Cabinet"));
        QCOMPARE(t.value(1).toString(), QStringLiteral("new"));
        QCOMPARE(t.value(2).toString(), QStringLiteral("kept"));
        QVERIFY(!t.next());
    }

    // A bank database of the first version gains the ledger's indexes and keeps its rows.
    void migratesAFirstVersionBankDatabase() {
        // A first-version bank database is a BNK_ONE.MDB file: a server's bank schema is made
        // at the current version, and the file's PRAGMA and sqlite_master have no server form.
        if (TestOnServer()) QSKIP("first-version bank databases exist only as files");
        // Recreates the first-version state: the current indexes are dropped, the old mvmts_compte
        // index is added and user_version is set to 1. Migration must then reach the current
        // version, create mvmts_ledger, drop mvmts_compte and keep the 10-cent movement.
        BankFixture f;
        const int account = f.AddAccount(QStringLiteral("001"));
        f.AddMovement(account, QDate(2024, 1, 1), 10);
        Database& db = f.Bank();
        db.Exec(QStringLiteral("DROP INDEX mvmts_ledger"));
        db.Exec(QStringLiteral("DROP INDEX mvmts_notif"));
        db.Exec(QStringLiteral("CREATE INDEX mvmts_compte ON mvmts (N_Compte, Date)"));
        db.Exec(QStringLiteral("PRAGMA user_version = 1"));
        QString error;
        QVERIFY2(MigrateSchema(db, DatabaseKind::Bank, &error), qPrintable(error));
        QCOMPARE(db.Scalar(QStringLiteral("PRAGMA user_version")).toInt(), SchemaVersion(DatabaseKind::Bank));
        QVERIFY(db.HasRows(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'mvmts_ledger'")));
        QVERIFY(!db.HasRows(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'mvmts_compte'")));
        QCOMPARE(MovementStore(db).Balances().value(account), Cents(10));
    }
};

// Both classes are registered with the runner. The moc include is needed because these Q_OBJECT
// classes are declared in a .cpp file.
ORVANE_TEST(BankMoneyTest)
ORVANE_TEST(BankStoreTest)
#include "bank_store_test.moc"
