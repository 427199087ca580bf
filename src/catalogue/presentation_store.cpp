#include "catalogue/presentation_store.h"

#include <QSqlQuery>

namespace orvane {

QList<Presentation> PresentationStore::List() {
    QList<Presentation> list;
    QSqlQuery q = db_.Exec(QStringLiteral("SELECT Num, denom, Ordre FROM Presentation ORDER BY Ordre, Num"));
    while (q.next()) list.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt()});
    return list;
}

std::optional<Presentation> PresentationStore::Find(int num) {
    // The fingerprint first: a save between the two reads refuses the correction.
    const QByteArray stamp = StampOf(db_, QStringLiteral("Presentation"), num);
    QSqlQuery q = db_.Exec(QStringLiteral("SELECT Num, denom, Ordre FROM Presentation WHERE Num = ?"), {num});
    if (!q.next()) return std::nullopt;
    return Presentation{q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt(), stamp};
}

int PresentationStore::NextOrdre() {
    // Above every stored place, so that a new presentation is listed last even when the
    // places are not 1..n (deletions leave gaps until the order is written again).
    const QVariant last = db_.Scalar(QStringLiteral("SELECT max(Ordre) FROM Presentation"));
    return last.isNull() ? 1 : last.toInt() + 1;
}

int PresentationStore::Add(const QString& denom) {
    Transaction transaction(db_);
    const int ordre = NextOrdre();
    const int num = NextNumber(db_, QStringLiteral("Presentation"));
    db_.Exec(QStringLiteral("INSERT INTO Presentation (Num, denom, Ordre) VALUES (?, ?, ?)"),
             {num, denom, ordre});
    transaction.Commit();
    return num;
}

bool PresentationStore::Update(int num, const QString& denom, const QByteArray& stamp) {
    Transaction transaction(db_);
    CheckRowUnchanged(db_, QStringLiteral("Presentation"), num, stamp);
    const QSqlQuery q =
        db_.Exec(QStringLiteral("UPDATE Presentation SET denom = ? WHERE Num = ?"), {denom, num});
    const bool found = q.numRowsAffected() > 0;
    transaction.Commit();
    return found;
}

bool PresentationStore::InUse(int num) {
    return db_.HasRows(QStringLiteral("SELECT 1 FROM Medicaments WHERE Presnt = ? LIMIT 1"), {num});
}

RemoveOutcome PresentationStore::Remove(int num) {
    Transaction transaction(db_);
    // Checked again inside the write: a drug saved in the meantime keeps its presentation.
    if (InUse(num)) return RemoveOutcome::InUse;
    const QSqlQuery q = db_.Exec(QStringLiteral("DELETE FROM Presentation WHERE Num = ?"), {num});
    const bool found = q.numRowsAffected() > 0;
    transaction.Commit();
    return found ? RemoveOutcome::Removed : RemoveOutcome::NotFound;
}

void PresentationStore::WriteOrder(const QList<int>& nums) {
    Transaction transaction(db_);
    for (int i = 0; i < nums.size(); ++i)
        db_.Exec(QStringLiteral("UPDATE Presentation SET Ordre = ? WHERE Num = ?"), {i + 1, nums.at(i)});
    transaction.Commit();
}

}  // namespace orvane
