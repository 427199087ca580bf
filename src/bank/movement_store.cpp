/*
 * Reads and writes the movements of an account in mvmts, and fills the print working tables Prov
 * and Textes. Amounts cross this boundary only as cents. MovementFrom and Listing round each
 * stored somme with CentsFromStored, and Values stores cents back through StoredFromCents. The SQL
 * sums go through CentsSql, so they add rounded cents rather than raw floats. Listing returns only
 * the numbers and the figures; the rows themselves come from Read. Find records the row stamp that
 * Update hands to CheckRowUnchanged, and each write runs in a Transaction that commits after its
 * statements.
 */
#include "bank/movement_store.h"

#include <QSqlQuery>

#include "store/sql_placeholders.h"
#include "store/store_error.h"

namespace orvane {
namespace {

const QString kMovementColumns = QStringLiteral("Num, N_Compte, Date, libelle, Obs, somme, Notif FROM mvmts");

QDate DateOf(const QVariant& stored) { return QDate::fromString(stored.toString().left(10), Qt::ISODate); }

Movement MovementFrom(const QSqlQuery& q) {
    Movement m;
    m.num = q.value(0).toInt();
    m.account = q.value(1).toInt();
    m.date = DateOf(q.value(2));
    m.label = q.value(3).toString();
    m.obs = q.value(4).toString();
    m.amount = CentsFromStored(q.value(5).toDouble());
    // Any stored value other than 1 reads as not notified; only a null leaves the optional unset.
    if (!q.value(6).isNull()) m.notified = q.value(6).toInt() == 1;
    return m;
}

QVariantList Values(const MovementFields& f) {
    if (!f.date.isValid()) throw StoreError(-1, QStringLiteral("Date incorrecte"));
    // The bound applies on both sides, so a withdrawal has the same limit as a deposit.
    if (f.amount > kMaxCents || f.amount < -kMaxCents)
        throw StoreError(-1, QStringLiteral("Montant incorrect"));
    // The order matches the INSERT columns after N_Compte and the SET of Update. Notif is written
    // as 1 or 0, never null, so a saved movement always counts in Reconcile.
    return {f.date.toString(Qt::ISODate), f.label.trimmed(), f.obs.trimmed(), StoredFromCents(f.amount),
            f.notified ? 1 : 0};
}

// The rows of a listing: the account, and the period's days when there is one.
QString ListingWhere(const std::optional<MovementPeriod>& period) {
    return period ? QStringLiteral("N_Compte = ? AND Date >= ? AND Date <= ?")
                  : QStringLiteral("N_Compte = ?");
}

QVariantList ListingValues(int account, const std::optional<MovementPeriod>& period) {
    QVariantList values{account};
    // The days are bound in the same ISO form that Values writes, filling the second and third
    // placeholders of ListingWhere.
    if (period) values << period->first.toString(Qt::ISODate) << period->last.toString(Qt::ISODate);
    return values;
}

// SUM over no matching rows gives NULL, which is read here as 0.
Cents CentsOf(const QVariant& sum) { return sum.isNull() ? 0 : sum.toLongLong(); }

}  // namespace

LedgerListing MovementStore::Listing(int account, const std::optional<MovementPeriod>& period) {
    LedgerListing listing;
    const QString where = ListingWhere(period);
    const QVariantList values = ListingValues(account, period);

    // One pass over the account's index gives the order and the totals: each amount is
    // rounded to its cents once, and the cents are added as integers.
    QSqlQuery rows = db_.ExecList(
        QStringLiteral("SELECT Num, somme FROM mvmts WHERE %1 ORDER BY Date NULLS FIRST, Num").arg(where),
        values);
    while (rows.next()) {
        listing.nums.append(rows.value(0).toInt());
        const Cents cents = CentsFromStored(rows.value(1).toDouble());
        // Withdrawals are added without their sign: a row of -2500 cents adds 2500 to debits. An
        // amount of 0 counts as a credit.
        if (cents < 0)
            listing.debits -= cents;
        else
            listing.credits += cents;
    }
    // With no rows, both dates stay invalid and previous stays unset.
    if (listing.nums.isEmpty()) return listing;
    const QString dateOf = QStringLiteral("SELECT Date FROM mvmts WHERE Num = ?");
    // The numbers follow the ORDER BY Date NULLS FIRST, so these give the listing's earliest and
    // latest dates; a leading null date gives an invalid firstDate.
    listing.firstDate = DateOf(db_.Scalar(dateOf, {listing.nums.first()}));
    listing.lastDate = DateOf(db_.Scalar(dateOf, {listing.nums.last()}));

    if (period) {
        const QVariant before = db_.Scalar(
            QStringLiteral("SELECT SUM(%1) FROM mvmts WHERE N_Compte = ? AND Date < ?").arg(CentsSql()),
            {account, period->first.toString(Qt::ISODate)});
        // A null sum (no earlier movement) leaves previous unset, and NewBalance then counts it as
        // 0.
        if (!before.isNull()) listing.previous = before.toLongLong();
    }
    return listing;
}

QList<Movement> MovementStore::Read(const QList<int>& nums) {
    QList<Movement> out;
    if (nums.isEmpty()) return out;
    QHash<int, Movement> found;
    // A page of a list at a time: a few hundred numbers, well under SQLite's bound limit.
    constexpr qsizetype kChunk = 500;
    for (qsizetype from = 0; from < nums.size(); from += kChunk) {
        const QList<int> chunk = nums.mid(from, kChunk);
        QVariantList values;
        for (int num : chunk) values.append(num);
        QSqlQuery q = db_.ExecList(QStringLiteral("SELECT %1 WHERE Num IN (%2)")
                                       .arg(kMovementColumns, SqlPlaceholders(chunk.size())),
                                   values);
        while (q.next()) {
            Movement m = MovementFrom(q);
            found.insert(m.num, m);
        }
    }
    // The hash lets the output follow the caller's order rather than the database's; a number
    // listed twice appears twice.
    for (int num : nums) {
        const auto it = found.constFind(num);
        if (it != found.constEnd()) out.append(*it);
    }
    return out;
}

std::optional<Movement> MovementStore::Find(int num, int account) {
    // The stamp is taken first: a save another desk makes between the two reads is then
    // refused rather than saved over.
    const QByteArray stamp = StampOf(db_, QStringLiteral("mvmts"), num);
    // Matching on N_Compte as well means that a number belonging to another account gives nothing.
    QSqlQuery q = db_.Exec(QStringLiteral("SELECT %1 WHERE Num = ? AND N_Compte = ?").arg(kMovementColumns),
                           {num, account});
    if (!q.next()) return std::nullopt;
    Movement m = MovementFrom(q);
    m.stamp = stamp;
    return m;
}

int MovementStore::Add(int account, const MovementFields& fields) {
    QVariantList values{account};
    values << Values(fields);
    Transaction transaction(db_);
    const int num =
        db_.InsertNumbered(QStringLiteral("INSERT INTO mvmts (N_Compte, Date, libelle, Obs, somme, Notif, "
                                          "historise) VALUES (?, ?, ?, ?, ?, ?, 0)"),
                           values);
    transaction.Commit();
    return num;
}

bool MovementStore::Update(int num, int account, const MovementFields& fields, const QByteArray& stamp) {
    QVariantList values = Values(fields);
    values << num << account;
    Transaction transaction(db_);
    CheckRowUnchanged(db_, QStringLiteral("mvmts"), num, stamp);
    const QSqlQuery q =
        db_.ExecList(QStringLiteral("UPDATE mvmts SET Date = ?, libelle = ?, Obs = ?, somme = ?, "
                                    "Notif = ?, historise = 0 WHERE Num = ? AND N_Compte = ?"),
                     values);
    const bool found = q.numRowsAffected() > 0;
    transaction.Commit();
    return found;
}

bool MovementStore::Remove(int num, int account) {
    Transaction transaction(db_);
    const QSqlQuery q =
        db_.Exec(QStringLiteral("DELETE FROM mvmts WHERE Num = ? AND N_Compte = ?"), {num, account});
    const bool found = q.numRowsAffected() > 0;
    transaction.Commit();
    return found;
}

Reconciliation MovementStore::Reconcile(int account) {
    Reconciliation r;
    QSqlQuery last = db_.Exec(
        QStringLiteral(
            "SELECT Date FROM mvmts WHERE N_Compte = ? ORDER BY Date DESC NULLS LAST, Num DESC LIMIT 1"),
        {account});
    // With no movement, anyMovement stays false and every figure stays 0.
    if (!last.next()) return r;
    r.anyMovement = true;
    r.lastDate = DateOf(last.value(0));

    QSqlQuery pending =
        db_.Exec(QStringLiteral(
                     "SELECT Num FROM mvmts WHERE N_Compte = ? AND Notif = 0 ORDER BY Date NULLS FIRST, Num"),
                 {account});
    while (pending.next()) r.pendingNums.append(pending.value(0).toInt());

    // A movement whose Notif is null is neither notified nor pending: it counts nowhere.
    QSqlQuery sums =
        db_.Exec(QStringLiteral("SELECT SUM(CASE WHEN Notif = 1 THEN c END), "
                                "SUM(CASE WHEN Notif = 0 AND c < 0 THEN c END), "
                                "SUM(CASE WHEN Notif = 0 AND c > 0 THEN c END) FROM "
                                "(SELECT Notif, %1 AS c FROM mvmts WHERE N_Compte = ?) AS movement")
                     .arg(CentsSql()),
                 {account});
    if (sums.next()) {
        r.bankBalance = CentsOf(sums.value(0));
        r.pendingWithdrawals = CentsOf(sums.value(1));
        r.pendingDeposits = CentsOf(sums.value(2));
    }
    return r;
}

QHash<int, Cents> MovementStore::Balances() {
    QHash<int, Cents> balances;
    QSqlQuery q =
        db_.Exec(QStringLiteral("SELECT N_Compte, SUM(%1) FROM mvmts GROUP BY N_Compte").arg(CentsSql()));
    while (q.next()) balances.insert(q.value(0).toInt(), CentsOf(q.value(1)));
    return balances;
}

void MovementStore::WritePrintTables(const QList<int>& nums, const QMap<int, QString>& texts) {
    Transaction transaction(db_);
    // Prov is emptied first, so it holds only the numbers of this print.
    db_.Exec(QStringLiteral("DELETE FROM Prov"));
    constexpr qsizetype kChunk = 500;
    for (qsizetype from = 0; from < nums.size(); from += kChunk) {
        const QList<int> chunk = nums.mid(from, kChunk);
        QVariantList values;
        QStringList rows;
        for (int num : chunk) {
            values.append(num);
            rows.append(QStringLiteral("(?)"));
        }
        // Each chunk of up to 500 numbers goes in as one multi-row INSERT, in the order given.
        db_.ExecList(QStringLiteral("INSERT INTO Prov (Num) VALUES %1").arg(rows.join(u',')), values);
    }
    // Textes needs a row before the UPDATE below, which touches only the row with the smallest
    // rowid.
    if (!db_.HasRows(QStringLiteral("SELECT 1 FROM Textes")))
        db_.Exec(QStringLiteral("INSERT INTO Textes (ch1) VALUES (NULL)"));
    QStringList sets;
    QVariantList values;
    for (auto it = texts.constBegin(); it != texts.constEnd(); ++it) {
        // The column name is built from the key, so only 1..10 are accepted; any other key throws
        // before Commit is reached.
        if (it.key() < 1 || it.key() > 10) throw StoreError(-1, QStringLiteral("Colonne de Textes inconnue"));
        sets.append(QStringLiteral("ch%1 = ?").arg(it.key()));
        values.append(it.value());
    }
    // With an empty map, the stored texts are left as they are.
    if (!sets.isEmpty())
        db_.ExecList(QStringLiteral("UPDATE Textes SET %1 WHERE rowid = (SELECT MIN(rowid) FROM Textes)")
                         .arg(sets.join(QStringLiteral(", "))),
                     values);
    transaction.Commit();
}

}  // namespace orvane
