/*
 * Lists, adds, corrects and deletes a patient's rows of the Memos table. GivenColumns turns a
 * MemoEntry into the column names and values to write, leaving out blank boxes and a date
 * DateToStore cannot store. Add inserts only those columns and Update changes only those. List
 * keeps each row's RowStamp, which Update passes to CheckRowUnchanged. Num comes from NextNumber
 * over the whole table.
 */
#include "medfile/memo_store.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariantList>

#include "common/text_helpers.h"
#include "store/sql_placeholders.h"

namespace orvane {
namespace {

// The five measurement columns, in the order of the patient's captions.
const std::array<QString, 5> kValueColumns = {QStringLiteral("Mesure1"), QStringLiteral("Mesure2"),
                                              QStringLiteral("Mesure3"), QStringLiteral("Mesure4"),
                                              QStringLiteral("Mesure5")};

// The columns an entry gives and their values: the date when it is a full, valid date, and
// every measurement that is not blank (stored trimmed).
void GivenColumns(const MemoEntry& entry, QStringList* columns, QVariantList* values) {
    // A null result omits Date: Add leaves it null and Update keeps the stored date.
    const QVariant date = DateToStore(entry.date);
    if (!date.isNull()) {
        columns->append(QStringLiteral("Date"));
        values->append(date);
    }
    for (size_t i = 0; i < kValueColumns.size(); ++i) {
        const QString value = entry.values[i].trimmed();
        // A blank box is never written, so Update cannot empty a stored measurement.
        if (value.isEmpty()) continue;
        columns->append(kValueColumns[i]);
        values->append(value);
    }
}

}  // namespace

QList<Memo> MemoStore::List(int patientNum) {
    QList<Memo> list;
    // Every column, for each row's stamp; the memo's own are found by name.
    QSqlQuery q =
        db_.Exec(QStringLiteral("SELECT * FROM Memos WHERE Num_patient = ? ORDER BY Date NULLS FIRST, Num"),
                 {patientNum});
    const QSqlRecord columns = q.record();
    // Positions are found once from the result's record, and every row is read through them.
    const int numAt = columns.indexOf(QStringLiteral("Num"));
    const int dateAt = columns.indexOf(QStringLiteral("Date"));
    std::array<int, 5> valueAt{};
    for (size_t i = 0; i < kValueColumns.size(); ++i) valueAt[i] = columns.indexOf(kValueColumns[i]);
    while (q.next()) {
        Memo memo;
        memo.num = q.value(numAt).toInt();
        memo.date = DateFromStore(q.value(dateAt));
        for (size_t i = 0; i < valueAt.size(); ++i) memo.values[i] = StoredText(q.value(valueAt[i]));
        memo.stamp = RowStamp(q.record());
        list.append(memo);
    }
    return list;
}

int MemoStore::Add(int patientNum, const MemoEntry& entry) {
    QStringList columns;
    QVariantList values;
    GivenColumns(entry, &columns, &values);

    Transaction transaction(db_);
    const int num = NextNumber(db_, QStringLiteral("Memos"));
    // Num_patient and Num follow the given columns, with their values in the same order. An entry
    // with every box blank still inserts a row holding just these two.
    columns << QStringLiteral("Num_patient") << QStringLiteral("Num");
    values << patientNum << num;
    // Column names come from the fixed list above; only the values are the user's.
    db_.ExecList(QStringLiteral("INSERT INTO Memos (%1) VALUES (%2)")
                     .arg(columns.join(QStringLiteral(", ")), SqlPlaceholders(columns.size())),
                 values);
    transaction.Commit();
    return num;
}

bool MemoStore::Update(int num, const MemoEntry& entry, const QByteArray& stamp) {
    QStringList columns;
    QVariantList values;
    GivenColumns(entry, &columns, &values);

    Transaction transaction(db_);
    CheckRowUnchanged(db_, QStringLiteral("Memos"), num, stamp);
    // The stamp check runs before this existence test. A missing memo returns false without
    // committing.
    if (!db_.HasRows(QStringLiteral("SELECT 1 FROM Memos WHERE Num = ?"), {num})) return false;
    // With every box blank nothing is written, yet an existing memo still gives true.
    if (!columns.isEmpty()) {
        QStringList sets;
        for (const QString& column : columns) sets.append(column + QStringLiteral(" = ?"));
        // num goes last, for the WHERE placeholder.
        values.append(num);
        db_.ExecList(QStringLiteral("UPDATE Memos SET %1 WHERE Num = ?").arg(sets.join(QStringLiteral(", "))),
                     values);
    }
    transaction.Commit();
    return true;
}

bool MemoStore::Delete(int patientNum, int num) {
    Transaction transaction(db_);
    // Num_patient is in the condition, so another patient's memo of that Num is left alone and
    // gives false.
    const QSqlQuery q =
        db_.Exec(QStringLiteral("DELETE FROM Memos WHERE Num = ? AND Num_patient = ?"), {num, patientNum});
    const bool found = q.numRowsAffected() > 0;
    transaction.Commit();
    return found;
}

}  // namespace orvane
