#pragma once

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

#include "bank/money.h"
#include "store/database.h"

namespace orvane {

// One movement of an account (table mvmts of the bank database). `amount` is signed: below
// 0 a withdrawal ("Retrait", shown as debit), 0 or above a deposit ("Versement", credit).
struct Movement {
    int num = 0;
    int account = 0;
    QDate date;  // invalid when the row holds none
    QString label;
    QString obs;
    Cents amount = 0;
    std::optional<bool> notified;  // null in some old rows: neither notified nor pending
    // The row as read by Find (RowStamp), for a correction; empty from Read.
    QByteArray stamp;
};

// What the entry panel hands over. The date must be a valid day; label and observations
// are stored trimmed; historise is always written false.
struct MovementFields {
    QDate date;
    QString label;
    QString obs;
    Cents amount = 0;
    bool notified = false;
};

// A period of the journal, both days included.
struct MovementPeriod {
    QDate first;
    QDate last;
};

// What the ledger lists: the movements' numbers by date then number, and the figures under
// them, all from the same rows.
struct LedgerListing {
    QList<int> nums;
    // Period listing: the sum of the account's movements before the period; nothing when
    // none came before (the box stays empty) and for the full listing.
    std::optional<Cents> previous;
    Cents debits = 0;  // withdrawals, without sign
    Cents credits = 0;
    QDate firstDate;  // of the first and the last row
    QDate lastDate;
    Cents NewBalance() const { return previous.value_or(0) + credits - debits; }
};

// The reconciliation statement of an account.
struct Reconciliation {
    bool anyMovement = false;
    QDate lastDate;                // the latest movement's date
    QList<int> pendingNums;        // movements not notified (Notif = 0), by date then number
    Cents bankBalance = 0;         // notified movements (Notif = 1)
    Cents pendingWithdrawals = 0;  // not notified, below 0 (a negative number)
    Cents pendingDeposits = 0;     // not notified, above 0
    Cents BookBalance() const { return bankBalance + pendingWithdrawals + pendingDeposits; }
};

class MovementStore {
public:
    explicit MovementStore(Database& db) : db_(db) {}

    // All movements of the account, or those of the period with the balance before it.
    LedgerListing Listing(int account, const std::optional<MovementPeriod>& period = std::nullopt);
    // The movements given, in the order given; numbers not found are left out.
    QList<Movement> Read(const QList<int>& nums);
    // The movement, when it belongs to the account, with its stamp.
    std::optional<Movement> Find(int num, int account);

    // Each write is one transaction. Add returns the new movement's Num; Update and Remove
    // return false when the account has no movement of that number. An invalid date or an
    // amount beyond kMaxCents throws StoreError and writes nothing. On a server, Update throws
    // StoreError (Reason::Changed) when the row no longer has `stamp` (Movement::stamp, from
    // Find): another desk saved it since.
    int Add(int account, const MovementFields& fields);
    bool Update(int num, int account, const MovementFields& fields, const QByteArray& stamp = {});
    bool Remove(int num, int account);

    Reconciliation Reconcile(int account);
    // The balance of each account that has movements (sum of all its movements).
    QHash<int, Cents> Balances();

    // The working tables of a bank print, in one transaction: Prov receives the numbers in
    // order, and the first row of Textes (added when the table is empty) the texts given by
    // column number (1 for ch1 .. 10 for ch10); the other columns are left as they are.
    void WritePrintTables(const QList<int>& nums, const QMap<int, QString>& texts);

private:
    Database& db_;
};

}  // namespace orvane
