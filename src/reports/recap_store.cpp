#include "reports/recap_store.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

#include "store/sql_placeholders.h"
#include "store/store_error.h"

namespace orvane {

RecapListing RecapStore::List(const QDate& first, const QDate& last) {
    RecapListing listing;
    // Dates are ISO texts: a row between two equal bounds carries exactly that day, so for a
    // day "by date, then number" is "by number". The recap index holds every column read here
    // in this order: a year of a large practice is read without a sort or a table visit. The
    // patients are joined page by page (Rows), for the lines shown.
    QSqlQuery q = db_.Exec(QStringLiteral("SELECT Num, Num_patient, Honoraires FROM Ordonnances "
                                          "WHERE Date >= ? AND Date <= ? ORDER BY Date NULLS FIRST, Num"),
                           {first.toString(Qt::ISODate), last.toString(Qt::ISODate)});
    while (q.next()) {
        listing.nums.append(q.value(0).toInt());
        listing.patientNums.append(q.value(1).toInt());
        const QVariant fee = q.value(2);
        if (!fee.isNull()) listing.total += fee.toDouble();
    }
    return listing;
}

std::optional<QString> RecapStore::CardOf(int patientNum) {
    QSqlQuery q = db_.Exec(QStringLiteral("SELECT N_Carte FROM Patients WHERE Num = ?"), {patientNum});
    if (!q.next()) return std::nullopt;
    return q.value(0).toString();
}

QList<RecapRow> RecapStore::Rows(const QList<int>& nums) {
    QList<RecapRow> rows(nums.size());
    QHash<int, qsizetype> position;
    for (qsizetype i = 0; i < nums.size(); ++i) position.insert(nums[i], i);
    // A whole year may be asked for (its recap saved).
    for (const QVariantList& values : BoundNumbersInParts(nums)) {
        QSqlQuery q =
            db_.ExecList(QStringLiteral("SELECT o.Num, p.Num IS NOT NULL, p.Nom, p.Prenom, p.Sexe, o.age, "
                                        "d.denom, o.Date, o.HH, o.MN, o.Honoraires FROM Ordonnances o "
                                        "LEFT JOIN Patients p ON p.Num = o.Num_patient "
                                        "LEFT JOIN Diagno d ON d.Num = o.num_diagno "
                                        "WHERE o.Num IN (%1)")
                             .arg(SqlPlaceholders(values.size())),
                         values);
        while (q.next()) {
            const auto it = position.constFind(q.value(0).toInt());
            if (it == position.constEnd()) continue;
            RecapRow& row = rows[it.value()];
            row.num = q.value(0).toInt();
            row.patientFound = q.value(1).toBool();
            row.name = q.value(2).toString();
            row.firstName = q.value(3).toString();
            row.sex = q.value(4);
            row.age = q.value(5);
            row.diagnosis = q.value(6).toString().trimmed();
            row.date = DateFromStore(q.value(7));
            row.hour = q.value(8);
            row.minute = q.value(9);
            row.fee = q.value(10);
        }
    }
    return rows;
}

void RecapStore::FillPrintList(const QList<RecapPrintLine>& lines, const QString& caption,
                               const QString& total) {
    Transaction transaction(db_);
    db_.Exec(QStringLiteral("DELETE FROM Prov"));
    QSqlQuery insert(db_.Sql());
    insert.prepare(QStringLiteral(
        "INSERT INTO Prov (Num, C1, diag, Date, rang, Page, Obs) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    for (const RecapPrintLine& line : lines) {
        insert.bindValue(0, line.patientNum);
        insert.bindValue(1, line.age);
        insert.bindValue(2, line.diagnosis.trimmed());
        insert.bindValue(3, line.date.trimmed());
        insert.bindValue(4, line.hour);
        insert.bindValue(5, line.minute);
        insert.bindValue(6, line.fee.trimmed());
        if (!insert.exec()) throw StoreError(-1, insert.lastError().text());
    }
    if (!db_.HasRows(QStringLiteral("SELECT 1 FROM Textes")))
        db_.Exec(QStringLiteral("INSERT INTO Textes (ch1) VALUES (NULL)"));
    db_.Exec(
        QStringLiteral("UPDATE Textes SET ch4 = ?, ch5 = ? WHERE rowid = (SELECT MIN(rowid) FROM Textes)"),
        {caption.trimmed(), total.trimmed()});
    transaction.Commit();
}

}  // namespace orvane
