/*
 * Keeps the initial-diagnosis list in table Diagno: listing it in display order, adding, renaming
 * and removing entries, and rewriting their Ordre. Every write runs inside a Transaction that is
 * committed once its statements have run. Find and Rename work as a pair: the stamp Find takes is
 * handed back to Rename, which checks it before updating.
 */
#include "patients/diagnosis_store.h"

#include <QSqlQuery>

namespace orvane {

QList<Diagnosis> DiagnosisStore::List() {
    QList<Diagnosis> list;
    QSqlQuery q = db_.Exec(QStringLiteral("SELECT Num, denom, Ordre FROM Diagno ORDER BY Ordre, Num"));
    while (q.next()) list.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt()});
    return list;
}

int DiagnosisStore::NextOrdre() {
    // The last row in display order gives the next place, as the list shows it.
    const QVariant last =
        db_.Scalar(QStringLiteral("SELECT Ordre FROM Diagno ORDER BY Ordre DESC, Num DESC LIMIT 1"));
    return last.isNull() ? 1 : last.toInt() + 1;
}

int DiagnosisStore::Add(const QString& denom, int ordre) {
    Transaction transaction(db_);
    // The number is taken inside the same transaction as the insert that uses it.
    const int num = NextNumber(db_, QStringLiteral("Diagno"));
    db_.Exec(QStringLiteral("INSERT INTO Diagno (Num, denom, Ordre) VALUES (?, ?, ?)"), {num, denom, ordre});
    transaction.Commit();
    return num;
}

std::optional<Diagnosis> DiagnosisStore::Find(int num) {
    // The stamp is taken first: a save another desk makes between the two reads is then
    // refused rather than saved over.
    const QByteArray stamp = StampOf(db_, QStringLiteral("Diagno"), num);
    QSqlQuery q = db_.Exec(QStringLiteral("SELECT Num, denom, Ordre FROM Diagno WHERE Num = ?"), {num});
    if (!q.next()) return std::nullopt;
    return Diagnosis{q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt(), stamp};
}

bool DiagnosisStore::Rename(int num, const QString& denom, const QByteArray& stamp) {
    Transaction transaction(db_);
    // The check runs inside the transaction and before the update.
    CheckRowUnchanged(db_, QStringLiteral("Diagno"), num, stamp);
    const QSqlQuery q = db_.Exec(QStringLiteral("UPDATE Diagno SET denom = ? WHERE Num = ?"), {denom, num});
    // No affected row means no entry had that Num; the transaction is still committed.
    const bool found = q.numRowsAffected() > 0;
    transaction.Commit();
    return found;
}

bool DiagnosisStore::Remove(int num) {
    Transaction transaction(db_);
    const QSqlQuery q = db_.Exec(QStringLiteral("DELETE FROM Diagno WHERE Num = ?"), {num});
    const bool found = q.numRowsAffected() > 0;
    transaction.Commit();
    return found;
}

void DiagnosisStore::WriteOrder(const QList<int>& nums) {
    Transaction transaction(db_);
    // Positions become Ordre from 1: nums {7, 3, 9} gives Num 7 Ordre 1, Num 3 Ordre 2, Num 9
    // Ordre 3. Entries left out of the list keep their old Ordre.
    for (int i = 0; i < nums.size(); ++i)
        db_.Exec(QStringLiteral("UPDATE Diagno SET Ordre = ? WHERE Num = ?"), {i + 1, nums.at(i)});
    transaction.Commit();
}

}  // namespace orvane
