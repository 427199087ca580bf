#include "documents/document_template_store.h"

#include <QSet>
#include <QSqlQuery>
#include <algorithm>

#include "common/text_helpers.h"

namespace orvane {

// Table and column names below come from the kind only; every value is bound.

QString DocumentTemplateStore::Table() const {
    return kind_ == DocumentKind::Certificate ? QStringLiteral("Modele_C") : QStringLiteral("Modele_D");
}

QString DocumentTemplateStore::KeyColumn() const {
    return kind_ == DocumentKind::Certificate ? QStringLiteral("Ordre") : QStringLiteral("Num");
}

QString DocumentTemplateStore::NameColumn() const {
    return kind_ == DocumentKind::Certificate ? QStringLiteral("Titre") : QStringLiteral("denom");
}

QString DocumentTemplateStore::LineColumn(int line) const {
    return (kind_ == DocumentKind::Certificate ? QStringLiteral("L%1") : QStringLiteral("C%1")).arg(line);
}

QList<DocumentTemplateStore::Entry> DocumentTemplateStore::List() {
    const bool certificate = kind_ == DocumentKind::Certificate;
    QSqlQuery q =
        db_.Exec(certificate ? QStringLiteral("SELECT Ordre, Titre, NULL FROM Modele_C ORDER BY Ordre")
                             : QStringLiteral("SELECT Num, denom, Obs FROM Modele_D ORDER BY Ordre, Num"));
    QList<Entry> list;
    while (q.next()) list.append({q.value(0).toInt(), StoredText(q.value(1)), StoredText(q.value(2))});
    return list;
}

std::optional<QStringList> DocumentTemplateStore::Lines(int key, QByteArray* stamp) {
    // The whole row, so that its fingerprint is the one a save compares.
    QSqlQuery q = db_.Exec(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(Table(), KeyColumn()), {key});
    if (!q.next()) return std::nullopt;
    // Shown as stored: a line is never cut or changed on its way to the screen.
    QStringList lines;
    for (int i = 1; i <= kLines; ++i) lines.append(q.value(LineColumn(i)).toString());
    if (stamp) *stamp = RowStamp(q.record());
    return lines;
}

bool DocumentTemplateStore::Rename(int key, const QString& name, const QString& obs, QByteArray* stamp) {
    Transaction transaction(db_);
    if (stamp) CheckRowUnchanged(db_, Table(), KeyColumn(), key, *stamp);
    const QSqlQuery q =
        kind_ == DocumentKind::Certificate
            ? db_.Exec(QStringLiteral("UPDATE Modele_C SET Titre = ? WHERE Ordre = ?"), {name.trimmed(), key})
            : db_.Exec(QStringLiteral("UPDATE Modele_D SET denom = ?, Obs = ? WHERE Num = ?"),
                       {name.trimmed(), obs.trimmed(), key});
    const bool found = q.numRowsAffected() > 0;
    if (stamp) *stamp = StampOf(db_, Table(), KeyColumn(), key);
    transaction.Commit();
    return found;
}

bool DocumentTemplateStore::WriteLines(int key, const QStringList& lines, QByteArray* stamp) {
    QStringList assignments;
    QVariantList values;
    for (int i = 1; i <= kLines; ++i) {
        assignments.append(LineColumn(i) + QStringLiteral(" = ?"));
        // An empty line is stored as an empty text, never as null.
        values.append(i <= lines.size() ? lines.at(i - 1).trimmed() : QStringLiteral(""));
    }
    values.append(key);
    Transaction transaction(db_);
    if (stamp) CheckRowUnchanged(db_, Table(), KeyColumn(), key, *stamp);
    const QSqlQuery q = db_.ExecList(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                         .arg(Table(), assignments.join(QStringLiteral(", ")), KeyColumn()),
                                     values);
    const bool found = q.numRowsAffected() > 0;
    if (stamp) *stamp = StampOf(db_, Table(), KeyColumn(), key);
    transaction.Commit();
    return found;
}

bool DocumentTemplateStore::Remove(int key) {
    Transaction transaction(db_);
    const QSqlQuery q =
        db_.Exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(Table(), KeyColumn()), {key});
    const bool found = q.numRowsAffected() > 0;
    transaction.Commit();
    return found;
}

void DocumentTemplateStore::WriteOrder(const QList<int>& keys) {
    Transaction transaction(db_);
    QList<int> stored;
    QSqlQuery q = db_.Exec(kind_ == DocumentKind::Certificate
                               ? QStringLiteral("SELECT Ordre FROM Modele_C ORDER BY Ordre")
                               : QStringLiteral("SELECT Num FROM Modele_D ORDER BY Ordre, Num"));
    while (q.next()) stored.append(q.value(0).toInt());
    const QSet<int> exists(stored.begin(), stored.end());
    QList<int> order;
    QSet<int> placed;
    for (int key : keys)
        if (exists.contains(key) && !placed.contains(key)) {
            order.append(key);
            placed.insert(key);
        }
    for (int key : stored)
        if (!placed.contains(key)) order.append(key);

    if (kind_ == DocumentKind::Examination) {
        for (int i = 0; i < order.size(); ++i)
            db_.Exec(QStringLiteral("UPDATE Modele_D SET Ordre = ? WHERE Num = ?"), {i + 1, order.at(i)});
        transaction.Commit();
        return;
    }
    // Ordre is the certificate templates' key: each template first leaves for a place below
    // every key (so that no step meets a key not yet moved), then takes its position. Each is
    // thus found by the key it had before the renumbering began.
    const qint64 below =
        std::min<qint64>(0, stored.isEmpty() ? 0 : *std::min_element(stored.begin(), stored.end()));
    for (int i = 0; i < order.size(); ++i)
        db_.Exec(QStringLiteral("UPDATE Modele_C SET Ordre = ? WHERE Ordre = ?"),
                 {below - 1 - i, order.at(i)});
    for (int i = 0; i < order.size(); ++i)
        db_.Exec(QStringLiteral("UPDATE Modele_C SET Ordre = ? WHERE Ordre = ?"), {i + 1, below - 1 - i});
    transaction.Commit();
}

}  // namespace orvane
