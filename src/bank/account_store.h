#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "store/database.h"

namespace orvane {

// Currency of an account (`devise`).
enum class Currency { Dinar = 0, Euro = 1 };

// One bank account (table Comptes of the bank database).
struct Account {
    int num = 0;
    QString numero;
    QString etab;
    QString agence;
    QDate opened;                 // d_ouverture; invalid when the row holds none
    std::optional<QString> key1;  // cle_1, null when not stored
    std::optional<QString> key2;
    int devise = 0;  // 1 Euro, anything else Dinar
    // The row as read by Find (RowStamp): another desk's save since then refuses a correction.
    QByteArray stamp;
    bool IsEuro() const { return devise == 1; }
};

// What the account panel hands over. Texts are stored trimmed, the keys as typed; the
// opening date must be a valid day.
struct AccountFields {
    QString numero;
    QString etab;
    QString agence;
    QDate opened;
    QString key1;
    QString key2;
    Currency currency = Currency::Dinar;
};

enum class AccountRemoval { Removed, NotFound, HasMovements };

// The accounts, in the users' order (Ordre, then number for rows not yet placed).
class AccountStore {
public:
    explicit AccountStore(Database& db) : db_(db) {}

    QList<Account> List();
    std::optional<Account> Find(int num);
    bool Any();
    // Adds an account (Ordre left unset until the order is saved); returns its Num. Throws
    // StoreError for an invalid opening date, so that none is stored empty.
    int Add(const AccountFields& fields);
    // False when no account has that number. On a server, throws StoreError (Reason::Changed)
    // when the row no longer has `stamp` (Account::stamp, from Find): another desk saved it.
    bool Update(int num, const AccountFields& fields, const QByteArray& stamp = {});
    bool HasMovements(int num);
    // Refuses an account with movements; the check and the deletion are one transaction.
    AccountRemoval Remove(int num);
    // Ordre = 0..n-1 following `nums`, in one transaction.
    void WriteOrder(const QList<int>& nums);

private:
    Database& db_;
};

}  // namespace orvane
