/*
 * Reads and writes the drug catalogue (table Medicaments) and reads the categories and
 * presentations its rows refer to, each method running its SQL through the shared Database. Every
 * write runs in a Transaction whose Commit is its last step, and Update first checks the row
 * against the stamp Find took. WriteOrder and FillPrintList prepare one statement through
 * RepeatedStatement and run it once per row. Comments are stored trimmed, with "*" for none, and
 * read back empty. PlaceListed only computes an order; WriteOrder is what stores it.
 */
#include "catalogue/drug_store.h"

#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

#include "store/sql_placeholders.h"
#include "store/store_error.h"

namespace orvane {
namespace {

// Trimmed, with "*" for an empty or blank comment: "  note " is stored as "note" and "   " as "*",
// which CommentFromStore reads back as empty.
QString CommentToStore(const QString& comment) {
    const QString trimmed = comment.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("*") : trimmed;
}

// A NULL column gives an empty QString, so callers never test for NULL themselves.
QString Text(const QSqlQuery& q, int column) {
    return q.value(column).isNull() ? QString() : q.value(column).toString();
}

// The comment as the edit panel shows it: "*" is how an empty one is stored.
QString CommentFromStore(const QSqlQuery& q, int column) {
    const QString comment = Text(q, column);
    // Only an exact "*" counts as empty; CommentToStore trims what it writes, so it never stores a
    // padded one.
    return comment == QStringLiteral("*") ? QString() : comment;
}

// One statement prepared once and run for many rows, as the order and the print list write
// thousands of rows in a row.
class RepeatedStatement {
public:
    // Prepared once on the database's connection; a refused prepare throws here, so Run never
    // executes an unprepared statement.
    RepeatedStatement(Database& db, const QString& sql) : query_(db.Sql()) {
        if (!query_.prepare(sql)) Fail();
    }
    void Run(const QVariantList& values) {
        // Values bind by position and must follow the order of the ? marks: WriteOrder passes
        // {Ordre, Num}, FillPrintList {Num, rang}.
        for (int i = 0; i < values.size(); ++i) query_.bindValue(i, values.at(i));
        if (!query_.exec()) Fail();
    }

private:
    // Throws StoreError with the driver's native code when it reads as an integer, else -1, and
    // the database's own message, or Qt's general text when the driver gave none.
    [[noreturn]] void Fail() {
        const QSqlError error = query_.lastError();
        bool ok = false;
        const int code = error.nativeErrorCode().toInt(&ok);
        throw StoreError(ok ? code : -1,
                         error.databaseText().isEmpty() ? error.text() : error.databaseText());
    }
    QSqlQuery query_;
};

}  // namespace

QList<CatalogueEntry> DrugStore::Categories() {
    QList<CatalogueEntry> list;
    QSqlQuery q =
        db_.Exec(QStringLiteral("SELECT Num, Denom_abr, denom FROM Categories ORDER BY Ordre, Num"));
    while (q.next()) list.append({q.value(0).toInt(), Text(q, 1), Text(q, 2)});
    return list;
}

QList<CatalogueEntry> DrugStore::Presentations() {
    QList<CatalogueEntry> list;
    QSqlQuery q = db_.Exec(QStringLiteral("SELECT Num, denom FROM Presentation ORDER BY Ordre, Num"));
    while (q.next()) list.append({q.value(0).toInt(), QString(), Text(q, 1)});
    return list;
}

// COALESCE turns the NULL that MAX gives on an empty table into 0.
int DrugStore::HighestNum() {
    return db_.Scalar(QStringLiteral("SELECT COALESCE(MAX(Num), 0) FROM Medicaments")).toInt();
}

QList<int> DrugStore::ManualOrder() {
    QList<int> nums;
    QSqlQuery q = db_.Exec(QStringLiteral("SELECT Num FROM Medicaments ORDER BY Ordre, Num"));
    while (q.next()) nums.append(q.value(0).toInt());
    return nums;
}

QList<int> DrugStore::Nums(const DrugFilter& filter) {
    QString sql =
        QStringLiteral("SELECT Num FROM Medicaments WHERE ") + FrenchPrefixCondition(QStringLiteral("denom"));
    // The prefix bounds come first because the prefix condition opens the WHERE clause; the
    // category and presentation values follow in the same order as their conditions.
    QVariantList values = FrenchPrefixBounds(filter.denomination.trimmed());
    if (filter.category) {
        sql += QStringLiteral(" AND cat = ?");
        values.append(*filter.category);
    }
    if (filter.presentation) {
        sql += QStringLiteral(" AND Presnt = ?");
        values.append(*filter.presentation);
    }
    // Num breaks ties, so equal denominations or equal places always come out in the same order.
    sql +=
        filter.alphabetical ? QStringLiteral(" ORDER BY denom, Num") : QStringLiteral(" ORDER BY Ordre, Num");
    QSqlQuery q = db_.ExecList(sql, values);
    QList<int> nums;
    while (q.next()) nums.append(q.value(0).toInt());
    return nums;
}

QList<DrugLine> DrugStore::Lines(const QList<int>& nums) {
    // One default line per requested number: a number the query does not return stays in its place
    // as a line numbered 0.
    QList<DrugLine> lines(nums.size());
    if (nums.isEmpty()) return lines;
    QVariantList values;
    values.reserve(nums.size());
    for (int num : nums) values.append(num);
    QSqlQuery q = db_.ExecList(
        QStringLiteral("SELECT m.Num, c.Denom_abr, m.denom, p.denom, m.posologie FROM Medicaments m "
                       "LEFT JOIN Categories c ON c.Num = m.cat LEFT JOIN Presentation p ON p.Num = m.Presnt "
                       "WHERE m.Num IN (%1)")
            .arg(SqlPlaceholders(values.size())),
        values);
    // The IN query returns rows in no set order; this map from number to index puts each row back
    // where the caller asked for it. A number listed twice fills only its last place.
    QHash<int, qsizetype> position;
    position.reserve(nums.size());
    for (qsizetype i = 0; i < nums.size(); ++i) position.insert(nums.at(i), i);
    while (q.next()) {
        const auto at = position.constFind(q.value(0).toInt());
        if (at != position.cend())
            lines[*at] = {q.value(0).toInt(), Text(q, 1), Text(q, 2), Text(q, 3), Text(q, 4)};
    }
    return lines;
}

std::optional<Drug> DrugStore::Find(int num) {
    // The fingerprint is taken first: a save landing between the two reads then refuses the
    // correction rather than letting it overwrite what the panel never showed.
    const QByteArray stamp = StampOf(db_, QStringLiteral("Medicaments"), num);
    QSqlQuery q = db_.Exec(
        QStringLiteral(
            "SELECT Num, denom, posologie, cat, Presnt, Comment, Ordre FROM Medicaments WHERE Num = ?"),
        {num});
    if (!q.next()) return std::nullopt;
    return Drug{
        q.value(0).toInt(),     Text(q, 1),         Text(q, 2), q.value(3).toInt(), q.value(4).toInt(),
        CommentFromStore(q, 5), q.value(6).toInt(), stamp};
}

int DrugStore::Add(const Drug& drug, int num) {
    Transaction transaction(db_);
    // The screen's own count keeps a freed top number from being given again while it is
    // open; a number already taken is never overwritten.
    const int given = std::max(num, NextNumber(db_, QStringLiteral("Medicaments")));
    // The number stored is the larger of the two: when NextNumber gives 11, a requested 8 is
    // stored as 11 and a requested 14 as 14.
    db_.Exec(QStringLiteral("INSERT INTO Medicaments (Num, denom, posologie, cat, Presnt, Comment, Ordre) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {given, drug.denom.trimmed(), drug.posologie.trimmed(), drug.cat, drug.presnt,
              CommentToStore(drug.comment), drug.ordre});
    transaction.Commit();
    return given;
}

bool DrugStore::Update(const Drug& drug, const QByteArray& stamp) {
    Transaction transaction(db_);
    // The stamp is checked inside the transaction, before the write, so a refusal leaves the row
    // as it was.
    CheckRowUnchanged(db_, QStringLiteral("Medicaments"), drug.num, stamp);
    const QSqlQuery q =
        db_.Exec(QStringLiteral("UPDATE Medicaments SET denom = ?, posologie = ?, cat = ?, Presnt = ?, "
                                "Comment = ?, Ordre = ? WHERE Num = ?"),
                 {drug.denom.trimmed(), drug.posologie.trimmed(), drug.cat, drug.presnt,
                  CommentToStore(drug.comment), drug.ordre, drug.num});
    // Read before Commit: 0 rows means no drug had that number, and the empty transaction is still
    // committed.
    const bool found = q.numRowsAffected() > 0;
    transaction.Commit();
    return found;
}

bool DrugStore::Remove(int num) {
    Transaction transaction(db_);
    // No reference to the drug is checked; the result is false only when no row had that number.
    const QSqlQuery q = db_.Exec(QStringLiteral("DELETE FROM Medicaments WHERE Num = ?"), {num});
    const bool found = q.numRowsAffected() > 0;
    transaction.Commit();
    return found;
}

void DrugStore::WriteOrder(const QList<int>& nums) {
    Transaction transaction(db_);
    {
        // The statement lives in this block, so its query has ended before Commit runs.
        RepeatedStatement update(db_, QStringLiteral("UPDATE Medicaments SET Ordre = ? WHERE Num = ?"));
        for (int i = 0; i < nums.size(); ++i) update.Run({i + 1, nums.at(i)});
    }
    transaction.Commit();
}

void DrugStore::FillPrintList(const QList<int>& nums) {
    Transaction transaction(db_);
    // Prov is emptied inside the same transaction, so it ends up holding exactly these numbers,
    // with rang 1..n.
    db_.Exec(QStringLiteral("DELETE FROM Prov"));
    {
        RepeatedStatement insert(db_, QStringLiteral("INSERT INTO Prov (Num, rang) VALUES (?, ?)"));
        for (int i = 0; i < nums.size(); ++i) insert.Run({nums.at(i), i + 1});
    }
    transaction.Commit();
}

// Example: with catalogue [1,2,3,4,5] and listed [4,2,9], the places of 2 and 4 receive 4 and then
// 2, and 9, which the catalogue lacks, goes last, giving [1,4,3,2,5,9].
QList<int> PlaceListed(const QList<int>& catalogue, const QList<int>& listed) {
    const QSet<int> isListed(listed.begin(), listed.end());
    QList<int> order;
    order.reserve(catalogue.size() + listed.size());
    qsizetype next = 0;
    // next walks the listed numbers in order, taking one for each catalogue place that a listed
    // number held.
    for (int num : catalogue) order.append(isListed.contains(num) ? listed.at(next++) : num);
    while (next < listed.size()) order.append(listed.at(next++));
    return order;
}

}  // namespace orvane
