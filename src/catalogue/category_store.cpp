#include "catalogue/category_store.h"

#include <QSqlQuery>

namespace orvane {

QList<Category> CategoryStore::List() {
    QList<Category> list;
    QSqlQuery q =
        db_.Exec(QStringLiteral("SELECT Num, Denom_abr, denom, Ordre FROM Categories ORDER BY Ordre, Num"));
    while (q.next())
        list.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt()});
    return list;
}

std::optional<Category> CategoryStore::Find(int num) {
    // The fingerprint first: a save between the two reads refuses the correction.
    const QByteArray stamp = StampOf(db_, QStringLiteral("Categories"), num);
    QSqlQuery q =
        db_.Exec(QStringLiteral("SELECT Num, Denom_abr, denom, Ordre FROM Categories WHERE Num = ?"), {num});
    if (!q.next()) return std::nullopt;
    return Category{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt(),
                    stamp};
}

int CategoryStore::NextOrdre() {
    // Above every stored place, so that a new category is listed last even when the
    // places are not 1..n (deletions leave gaps until the order is written again).
    const QVariant last = db_.Scalar(QStringLiteral("SELECT max(Ordre) FROM Categories"));
    return last.isNull() ? 1 : last.toInt() + 1;
}

int CategoryStore::Add(const QString& abbreviation, const QString& denom) {
    Transaction transaction(db_);
    const int ordre = NextOrdre();
    const int num = NextNumber(db_, QStringLiteral("Categories"));
    db_.Exec(QStringLiteral("INSERT INTO Categories (Num, Denom_abr, denom, Ordre) VALUES (?, ?, ?, ?)"),
             {num, abbreviation, denom, ordre});
    transaction.Commit();
    return num;
}

bool CategoryStore::Update(int num, const QString& abbreviation, const QString& denom,
                           const QByteArray& stamp) {
    Transaction transaction(db_);
    CheckRowUnchanged(db_, QStringLiteral("Categories"), num, stamp);
    const QSqlQuery q =
        db_.Exec(QStringLiteral("UPDATE Categories SET Denom_abr = ?, denom = ? WHERE Num = ?"),
                 {abbreviation, denom, num});
    const bool found = q.numRowsAffected() > 0;
    transaction.Commit();
    return found;
}

bool CategoryStore::InUse(int num) {
    return db_.HasRows(QStringLiteral("SELECT 1 FROM Medicaments WHERE cat = ? LIMIT 1"), {num});
}

RemoveOutcome CategoryStore::Remove(int num) {
    Transaction transaction(db_);
    // Checked again inside the write: a drug filed in the meantime keeps its category.
    if (InUse(num)) return RemoveOutcome::InUse;
    const QSqlQuery q = db_.Exec(QStringLiteral("DELETE FROM Categories WHERE Num = ?"), {num});
    const bool found = q.numRowsAffected() > 0;
    transaction.Commit();
    return found ? RemoveOutcome::Removed : RemoveOutcome::NotFound;
}

void CategoryStore::WriteOrder(const QList<int>& nums) {
    Transaction transaction(db_);
    for (int i = 0; i < nums.size(); ++i)
        db_.Exec(QStringLiteral("UPDATE Categories SET Ordre = ? WHERE Num = ?"), {i + 1, nums.at(i)});
    transaction.Commit();
}

}  // namespace orvane
