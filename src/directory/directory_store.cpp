/*
 * Reads and writes directory entries in the Annu_Per table through the Database wrapper, and fills
 * the Prov and Textes working tables for a print. The reads share one column list and one row
 * reader, so the SELECT order and ReadEntry's indices must change together. Each write runs in its
 * own Transaction whose Commit is reached only after its statements have run. Update compares the
 * stored row with the stamp that Find took before overwriting it.
 */
#include "directory/directory_store.h"

#include <QSqlQuery>

namespace orvane {
namespace {

// Column order of the reads below.
const QString kColumns = QStringLiteral("Num, Type, denom, tel1, tel2, tel3, Qual, ville");

// Indices follow kColumns: changing that list means changing these reads in step.
DirectoryEntry ReadEntry(const QSqlQuery& q) {
    DirectoryEntry e;
    e.num = q.value(0).toInt();
    e.type = q.value(1).toInt();
    e.denom = q.value(2).toString();
    e.tel1 = q.value(3).toString();
    e.tel2 = q.value(4).toString();
    e.tel3 = q.value(5).toString();
    e.qual = q.value(6).toString();
    e.ville = q.value(7).toString();
    return e;
}

// The values of an insert or an update: Type, denom, the three numbers, their compact forms,
// Qual, ville.
QVariantList Values(const DirectoryFields& fields) {
    // Each number is trimmed once, so the stored text and its compact form come from the same
    // value.
    const QString tel1 = fields.tel1.trimmed();
    const QString tel2 = fields.tel2.trimmed();
    const QString tel3 = fields.tel3.trimmed();
    // The order must match the placeholders of both the INSERT and the UPDATE; Update appends the
    // record number last, for its WHERE.
    return {fields.type,
            fields.denom.trimmed(),
            tel1,
            tel2,
            tel3,
            CompactPhoneNumber(tel1),
            CompactPhoneNumber(tel2),
            CompactPhoneNumber(tel3),
            fields.qual.trimmed(),
            fields.ville.trimmed()};
}

}  // namespace

QString CompactPhoneNumber(const QString& number) {
    QString compact = number.trimmed();
    // Numbers of three characters or fewer are kept as trimmed: "1 2" stays "1 2", while "01.23
    // 45" loses the point and the blank and gives "012345".
    if (compact.size() > 3) {
        // From the last-but-one character down to the second: removing one moves only the
        // characters already passed.
        for (qsizetype i = compact.size() - 2; i >= 1; --i)
            if (compact[i] == u'.' || compact[i] == u' ') compact.remove(i, 1);
    }
    return compact;
}

QList<DirectoryEntry> DirectoryStore::List(int category) {
    QList<DirectoryEntry> list;
    // The category is bound as a parameter; a category no entry has gives an empty list.
    QSqlQuery q = db_.Exec(QStringLiteral("SELECT %1 FROM Annu_Per WHERE Type = ? "
                                          "ORDER BY denom COLLATE FRENCH, Num")
                               .arg(kColumns),
                           {category});
    while (q.next()) list.append(ReadEntry(q));
    return list;
}

std::optional<DirectoryEntry> DirectoryStore::Find(int num) {
    QSqlQuery q = db_.Exec(QStringLiteral("SELECT %1 FROM Annu_Per WHERE Num = ?").arg(kColumns), {num});
    // A number that is not in the table gives no entry rather than an empty one.
    if (!q.next()) return std::nullopt;
    DirectoryEntry entry = ReadEntry(q);
    // The stamp goes with the entry, so that Update can tell whether the row was saved elsewhere
    // after this read.
    entry.stamp = StampOf(db_, QStringLiteral("Annu_Per"), num);
    return entry;
}

int DirectoryStore::Add(const DirectoryFields& fields) {
    Transaction transaction(db_);
    // InsertNumbered gives back the number the table gave the new row; the ten values fill the ten
    // listed columns.
    const int num = db_.InsertNumbered(QStringLiteral("INSERT INTO Annu_Per (Type, denom, tel1, tel2, tel3, "
                                                      "tel1_bis, tel2_bis, tel3_bis, Qual, ville) "
                                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                       Values(fields));
    transaction.Commit();
    return num;
}

bool DirectoryStore::Update(int num, const DirectoryFields& fields, const QByteArray& stamp) {
    QVariantList values = Values(fields);
    values.append(num);
    Transaction transaction(db_);
    // The row is compared with the stamp taken by Find before it is overwritten, inside the same
    // transaction as the write.
    CheckRowUnchanged(db_, QStringLiteral("Annu_Per"), num, stamp);
    const QSqlQuery q = db_.ExecList(QStringLiteral("UPDATE Annu_Per SET Type = ?, denom = ?, tel1 = ?, "
                                                    "tel2 = ?, tel3 = ?, tel1_bis = ?, tel2_bis = ?, "
                                                    "tel3_bis = ?, Qual = ?, ville = ? WHERE Num = ?"),
                                     values);
    // No affected row means the number no longer exists; the transaction is still committed and
    // the caller reports the missing entry.
    const bool found = q.numRowsAffected() > 0;
    transaction.Commit();
    return found;
}

bool DirectoryStore::Remove(int num) {
    Transaction transaction(db_);
    const QSqlQuery q = db_.Exec(QStringLiteral("DELETE FROM Annu_Per WHERE Num = ?"), {num});
    const bool found = q.numRowsAffected() > 0;
    transaction.Commit();
    return found;
}

void DirectoryStore::FillPrintList(const QList<int>& nums, const IdentityTexts& identity,
                                   const QString& title) {
    Transaction transaction(db_);
    SaveHeaderTexts(db_, identity);
    // Only the row with the lowest rowid gets the title in ch4; the other rows of Textes are left
    // as they are.
    db_.Exec(QStringLiteral("UPDATE Textes SET ch4 = ? WHERE rowid = (SELECT MIN(rowid) FROM Textes)"),
             {title});
    // Prov is emptied first so that the print lists only these entries, one row per number in the
    // order given.
    db_.Exec(QStringLiteral("DELETE FROM Prov"));
    // Prov keeps the order of its rows: the template reads them by rowid.
    for (const int num : nums) db_.Exec(QStringLiteral("INSERT INTO Prov (Num) VALUES (?)"), {num});
    transaction.Commit();
}

}  // namespace orvane
