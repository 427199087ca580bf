/*
 * Reads and writes the Comptes table through the Database wrapper. AccountFrom turns a row
 * selected with kColumns into an Account, and Values turns AccountFields into the bound values
 * that Add and Update share, in their statements' column order. Each write runs in its own
 * Transaction and commits only after its statement. Find takes the row stamp before it reads, so
 * that Update can hand that stamp to CheckRowUnchanged. Remove runs the HasMovements check inside
 * the same transaction as the delete.
 */
#include "bank/account_store.h"

#include <QSqlQuery>

#include "store/store_error.h"

namespace orvane {
namespace {

// List and Find both use these columns, so the indexes 0..7 in AccountFrom follow this order;
// changing one means changing the other.
const QString kColumns =
    QStringLiteral("Num, numero, etab, agence, d_ouverture, cle_1, cle_2, devise FROM Comptes");

Account AccountFrom(const QSqlQuery& q) {
    Account a;
    a.num = q.value(0).toInt();
    a.numero = q.value(1).toString();
    a.etab = q.value(2).toString();
    a.agence = q.value(3).toString();
    // Only the first ten characters are parsed, so a stored value with a time after the day still
    // gives the day; an unreadable value leaves the date invalid.
    a.opened = QDate::fromString(q.value(4).toString().left(10), Qt::ISODate);
    // A null key stays an empty optional, which is distinct from a stored empty text.
    if (!q.value(5).isNull()) a.key1 = q.value(5).toString();
    if (!q.value(6).isNull()) a.key2 = q.value(6).toString();
    a.devise = q.value(7).toInt();
    return a;
}

QVariantList Values(const AccountFields& f) {
    // The date is checked before any transaction is opened, so an invalid date throws with nothing
    // written.
    if (!f.opened.isValid()) throw StoreError(-1, QStringLiteral("Date incorrecte"));
    // These values match the placeholders of both the INSERT and the UPDATE, in order; an empty
    // key becomes SQL NULL, and Update appends Num after them for its WHERE.
    return {f.numero.trimmed(),
            f.etab.trimmed(),
            f.agence.trimmed(),
            f.opened.toString(Qt::ISODate),
            f.key1.isEmpty() ? QVariant() : QVariant(f.key1),
            f.key2.isEmpty() ? QVariant() : QVariant(f.key2),
            static_cast<int>(f.currency)};
}

}  // namespace

QList<Account> AccountStore::List() {
    QList<Account> list;
    // Accounts not yet placed (Ordre null) come first, in the order they were opened.
    QSqlQuery q = db_.Exec(QStringLiteral("SELECT %1 ORDER BY Ordre, Num").arg(kColumns));
    while (q.next()) list.append(AccountFrom(q));
    return list;
}

std::optional<Account> AccountStore::Find(int num) {
    // The stamp is taken first: a save another desk makes between the two reads is then
    // refused rather than saved over.
    const QByteArray stamp = StampOf(db_, QStringLiteral("Comptes"), num);
    QSqlQuery q = db_.Exec(QStringLiteral("SELECT %1 WHERE Num = ?").arg(kColumns), {num});
    if (!q.next()) return std::nullopt;
    Account account = AccountFrom(q);
    account.stamp = stamp;
    return account;
}

bool AccountStore::Any() { return db_.HasRows(QStringLiteral("SELECT 1 FROM Comptes LIMIT 1")); }

int AccountStore::Add(const AccountFields& fields) {
    const QVariantList values = Values(fields);
    Transaction transaction(db_);
    const int num =
        db_.InsertNumbered(QStringLiteral("INSERT INTO Comptes (numero, etab, agence, d_ouverture, cle_1, "
                                          "cle_2, devise) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                           values);
    transaction.Commit();
    return num;
}

bool AccountStore::Update(int num, const AccountFields& fields, const QByteArray& stamp) {
    QVariantList values = Values(fields);
    values.append(num);
    Transaction transaction(db_);
    // The stamp comparison runs inside the same transaction as the UPDATE, and before it.
    CheckRowUnchanged(db_, QStringLiteral("Comptes"), num, stamp);
    const QSqlQuery q = db_.ExecList(QStringLiteral("UPDATE Comptes SET numero = ?, etab = ?, agence = ?, "
                                                    "d_ouverture = ?, cle_1 = ?, cle_2 = ?, devise = ? "
                                                    "WHERE Num = ?"),
                                     values);
    // A Num that has no row affects nothing, so the result is false rather than an error.
    const bool found = q.numRowsAffected() > 0;
    transaction.Commit();
    return found;
}

bool AccountStore::HasMovements(int num) {
    return db_.HasRows(QStringLiteral("SELECT 1 FROM mvmts WHERE N_Compte = ? LIMIT 1"), {num});
}

AccountRemoval AccountStore::Remove(int num) {
    // The check and the deletion in one write transaction: no movement can be added to the
    // account between them.
    Transaction transaction(db_);
    // Returning here skips Commit, but nothing has been written by this point.
    if (HasMovements(num)) return AccountRemoval::HasMovements;
    const QSqlQuery q = db_.Exec(QStringLiteral("DELETE FROM Comptes WHERE Num = ?"), {num});
    const bool found = q.numRowsAffected() > 0;
    transaction.Commit();
    return found ? AccountRemoval::Removed : AccountRemoval::NotFound;
}

void AccountStore::WriteOrder(const QList<int>& nums) {
    Transaction transaction(db_);
    // Index i becomes the Ordre of nums[i]: for nums {7, 3}, account 7 gets Ordre 0 and account 3
    // gets 1. Accounts not in the list keep their Ordre.
    for (int i = 0; i < nums.size(); ++i)
        db_.Exec(QStringLiteral("UPDATE Comptes SET Ordre = ? WHERE Num = ?"), {i, nums[i]});
    transaction.Commit();
}

}  // namespace orvane
