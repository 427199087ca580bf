/*
 * Maintains the prescription templates in Modeles, keyed by Num. List gives them in display order,
 * and Find reads one template's lines and its row stamp. Rename, SetPosologies, Remove and
 * WriteOrder each write in their own transaction. Rename and SetPosologies take the stamp Find
 * returned: when one is given, the row is checked before writing and the stamp is refreshed after.
 */
#include "documents/prescription_template_store.h"

#include <QSqlQuery>
#include <algorithm>

#include "common/text_helpers.h"

namespace orvane {

QList<PrescriptionTemplateStore::Entry> PrescriptionTemplateStore::List() {
    QList<Entry> list;
    // Sorted by Ordre and then Num, so templates sharing an Ordre follow their Num. The fourth
    // column carries Ordre into each Entry.
    QSqlQuery q = db_.Exec(QStringLiteral("SELECT Num, denom, Obs, Ordre FROM Modeles ORDER BY Ordre, Num"));
    while (q.next())
        list.append({q.value(0).toInt(), StoredText(q.value(1)), StoredText(q.value(2)), q.value(3).toInt()});
    return list;
}

std::optional<PrescriptionTemplateStore::Detail> PrescriptionTemplateStore::Find(int num) {
    // The whole row is read so that its stamp covers every column.
    QSqlQuery q = db_.Exec(QStringLiteral("SELECT * FROM Modeles WHERE Num = ?"), {num});
    if (!q.next()) return std::nullopt;
    Detail detail;
    detail.num = num;
    detail.denom = StoredText(q.value(QStringLiteral("denom")));
    detail.obs = StoredText(q.value(QStringLiteral("Obs")));
    // A damaged count must not send the screens past the ten line fields.
    const int count = std::clamp(q.value(QStringLiteral("nbre")).toInt(), 0, kMaxLines);
    for (int i = 1; i <= count; ++i) {
        const QString n = QString::number(i);
        detail.lines.append(
            {StoredText(q.value(QStringLiteral("Num") + n)), StoredText(q.value(QStringLiteral("M") + n)),
             StoredText(q.value(QStringLiteral("N") + n)), StoredText(q.value(QStringLiteral("P") + n))});
    }
    detail.stamp = RowStamp(q.record());
    return detail;
}

bool PrescriptionTemplateStore::Rename(int num, const QString& denom, const QString& obs, QByteArray* stamp) {
    Transaction transaction(db_);
    // The stamp is checked before the update and refreshed after it, both inside the transaction.
    // The caller's next save therefore compares against the row this save left.
    if (stamp) CheckRowUnchanged(db_, QStringLiteral("Modeles"), num, *stamp);
    const QSqlQuery q = db_.Exec(QStringLiteral("UPDATE Modeles SET denom = ?, Obs = ? WHERE Num = ?"),
                                 {denom.trimmed(), obs.trimmed(), num});
    const bool found = q.numRowsAffected() > 0;
    if (stamp) *stamp = StampOf(db_, QStringLiteral("Modeles"), num);
    transaction.Commit();
    return found;
}

bool PrescriptionTemplateStore::SetPosologies(int num, const QStringList& posologies, QByteArray* stamp) {
    // Posologies beyond kMaxLines are ignored.
    const int count = std::min(static_cast<int>(posologies.size()), kMaxLines);
    // With no posologies nothing is written and the stamp is neither checked nor refreshed. The
    // result still tells whether a template with that Num exists.
    if (count == 0) return db_.HasRows(QStringLiteral("SELECT 1 FROM Modeles WHERE Num = ?"), {num});
    // The column names come from the line numbers only; the texts are bound.
    QStringList assignments;
    QVariantList values;
    for (int i = 1; i <= count; ++i) {
        // Only P1..Pcount are set: with three posologies, P4 onward keep their stored text.
        assignments.append(QStringLiteral("P%1 = ?").arg(i));
        values.append(posologies.at(i - 1).trimmed());
    }
    // Num is bound last, for the placeholder in the WHERE clause.
    values.append(num);
    Transaction transaction(db_);
    if (stamp) CheckRowUnchanged(db_, QStringLiteral("Modeles"), num, *stamp);
    const QSqlQuery q = db_.ExecList(
        QStringLiteral("UPDATE Modeles SET %1 WHERE Num = ?").arg(assignments.join(QStringLiteral(", "))),
        values);
    const bool found = q.numRowsAffected() > 0;
    if (stamp) *stamp = StampOf(db_, QStringLiteral("Modeles"), num);
    transaction.Commit();
    return found;
}

bool PrescriptionTemplateStore::Remove(int num) {
    Transaction transaction(db_);
    const QSqlQuery q = db_.Exec(QStringLiteral("DELETE FROM Modeles WHERE Num = ?"), {num});
    // numRowsAffected is 0 when no template had that Num.
    const bool found = q.numRowsAffected() > 0;
    transaction.Commit();
    return found;
}

void PrescriptionTemplateStore::WriteOrder(const QList<int>& nums) {
    Transaction transaction(db_);
    // Listed Nums take Ordre 1..n in list order; unlisted templates keep their Ordre. Ordre is not
    // the key here, so each row can take its position directly.
    for (int i = 0; i < nums.size(); ++i)
        db_.Exec(QStringLiteral("UPDATE Modeles SET Ordre = ? WHERE Num = ?"), {i + 1, nums.at(i)});
    transaction.Commit();
}

}  // namespace orvane
