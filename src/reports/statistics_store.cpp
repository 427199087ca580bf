/*
 * Counts the consultations of a period by diagnosis, sex and age class, and fills the working
 * tables that the printed statistics read. Compute runs one grouped query whose ten bound values
 * come from the age bounds and the dates. It folds the query's rows into per-diagnosis groups,
 * then walks Diagno in its order to build the rows, their derived total columns and the column
 * totals. FillPrintTable and FillPrintChart each write in one transaction and call EnsureHeaderRow
 * first, so the first Textes row exists before it is updated.
 */
#include "reports/statistics_store.h"

#include <QMap>
#include <QSqlQuery>

namespace orvane {

// A text that is not a whole number, blank included, gives 0: " 15 " gives 15 and "1a" gives 0.
int BoundFromText(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

bool BoundsIncreasing(const AgeBounds& bounds) {
    for (size_t k = 1; k < bounds.size(); ++k)
        if (bounds[k] <= bounds[k - 1]) return false;
    return true;
}

// With bounds {15, 30, 45, 65}: class 1 gives 0, class 3 gives 30 + 1 = 31 and class 5 gives 66.
int ClassLowerBound(const AgeBounds& bounds, int ageClass) {
    return ageClass <= 1 ? 0 : bounds.at(static_cast<size_t>(ageClass - 2)) + 1;
}

QString ClassHeading(const AgeBounds& bounds, int ageClass) {
    const QString lower = QString::number(ClassLowerBound(bounds, ageClass));
    if (ageClass >= kAgeClasses) return lower + QStringLiteral(" ans et plus");
    return lower + u'-' + QString::number(bounds.at(static_cast<size_t>(ageClass - 1))) +
           QStringLiteral(" ans");
}

Statistics StatisticsStore::Compute(const QDate& first, const QDate& last, const AgeBounds& bounds) {
    Statistics stats;

    // One pass over the period, grouped by diagnosis, sex and class. Class 1 has no lower
    // bound, so a negative age counts there, and an age between two classes (a fraction)
    // counts in none; a consultation without an age or a sex gets no class.
    const QString sql = QStringLiteral(
        "SELECT num_diagno, "
        "CASE WHEN Sexe = 0 THEN 0 WHEN Sexe > 0 THEN 1 END AS s, "
        "CASE WHEN age <= ? THEN 1 "
        "WHEN age >= ? AND age <= ? THEN 2 "
        "WHEN age >= ? AND age <= ? THEN 3 "
        "WHEN age >= ? AND age <= ? THEN 4 "
        "WHEN age >= ? THEN 5 END AS c, "
        "COUNT(*), SUM(Honoraires), COUNT(Honoraires) "
        "FROM Ordonnances WHERE Date >= ? AND Date <= ? "
        "GROUP BY num_diagno, s, c");
    // These are the ten values in placeholder order: the upper bound of class 1, the lower and
    // upper bounds of classes 2 to 4, the lower bound of class 5, then the two ISO dates. With
    // {15, 30, 45, 65} the bounds are 15, 16, 30, 31, 45, 46, 65, 66.
    QVariantList values;
    values << bounds[0];
    for (int k = 2; k <= 4; ++k)
        values << ClassLowerBound(bounds, k) << bounds.at(static_cast<size_t>(k - 1));
    values << ClassLowerBound(bounds, 5) << first.toString(Qt::ISODate) << last.toString(Qt::ISODate);

    // Per diagnosis number as stored: the consultations and their counts.
    struct Group {
        qint64 consultations = 0;
        StatCounts counts{};
    };
    // The key is a double, so a diagnosis number stored as 3 or as 3.0 finds the same group.
    // Diagno's Num is looked up the same way.
    QMap<double, Group> byDiagnosis;
    qint64 feeRows = 0;
    QSqlQuery q = db_.ExecList(sql, values);
    while (q.next()) {
        const qint64 n = q.value(3).toLongLong();
        stats.consultations += n;
        stats.fees += q.value(4).toDouble();
        // COUNT(Honoraires) counts only non-null fees. A summed fee of 0 could not tell "no fees"
        // from "fees that add to zero".
        feeRows += q.value(5).toLongLong();
        // A consultation without a diagnosis number matches no diagnosis.
        if (q.value(0).isNull()) continue;
        Group& group = byDiagnosis[q.value(0).toDouble()];
        group.consultations += n;
        if (q.value(1).isNull() || q.value(2).isNull()) continue;
        const int sex = q.value(1).toInt();
        const int ageClass = q.value(2).toInt();
        // The column is 3 × (class − 1) + sex, where sex 0 is M and sex 1 is F. A female in class
        // 3 lands in column 3 × 2 + 1 = 7.
        group.counts[static_cast<size_t>(3 * (ageClass - 1) + sex)] += n;
    }
    stats.hasFees = feeRows > 0;
    if (stats.consultations == 0) return stats;

    // A diagnosis number with no Diagno record gives no row, but its consultations stay in the
    // period count and fees.
    QSqlQuery d = db_.Exec(QStringLiteral("SELECT Num, denom FROM Diagno ORDER BY Ordre, Num"));
    while (d.next()) {
        const auto found = byDiagnosis.constFind(d.value(0).toDouble());
        if (found == byDiagnosis.constEnd() || found->consultations == 0) continue;
        StatRow row;
        row.diagnosisNum = d.value(0).toInt();
        row.denom = d.value(1).toString();
        row.counts = found->counts;
        // Column m + 2 is the class's M + F; columns 15 and 16 sum M and F over the five classes,
        // and 17 adds those two. For example, class 1 with 2 M and 3 F gives column 2 = 5.
        for (int k = 0; k < kAgeClasses; ++k) {
            const size_t m = static_cast<size_t>(3 * k);
            row.counts[m + 2] = row.counts[m] + row.counts[m + 1];
            row.counts[15] += row.counts[m];
            row.counts[16] += row.counts[m + 1];
        }
        row.counts[17] = row.counts[15] + row.counts[16];
        // The derived columns are added into the totals as well.
        for (size_t c = 0; c < row.counts.size(); ++c) stats.totals[c] += row.counts[c];
        stats.rows.append(row);
    }
    return stats;
}

void StatisticsStore::EnsureHeaderRow() {
    if (!db_.HasRows(QStringLiteral("SELECT 1 FROM Textes")))
        db_.Exec(QStringLiteral("INSERT INTO Textes (ch1) VALUES (NULL)"));
}

void StatisticsStore::FillPrintTable(const QList<StatPrintLine>& lines, const QString& title,
                                     const QString& caption, const QStringList& headings) {
    Transaction transaction(db_);
    db_.Exec(QStringLiteral("DELETE FROM Prov"));
    // Builds "diag, C1, ..., C18" and nineteen marks: the diagnosis text, then its kStatColumns
    // numbers.
    QString columns = QStringLiteral("diag");
    QString marks = QStringLiteral("?");
    for (int c = 1; c <= kStatColumns; ++c) {
        columns += QStringLiteral(", C%1").arg(c);
        marks += QStringLiteral(", ?");
    }
    const QString insert = QStringLiteral("INSERT INTO Prov (%1) VALUES (%2)").arg(columns, marks);
    for (const StatPrintLine& line : lines) {
        QVariantList values{line.diag};
        for (double v : line.values) values << v;
        db_.ExecList(insert, values);
    }
    EnsureHeaderRow();
    QVariantList header{title, caption.trimmed()};
    // value() gives an empty text for a missing heading, so fewer than five headings still fill
    // ch6 to ch10.
    for (int k = 0; k < kAgeClasses; ++k) header << headings.value(k).trimmed();
    db_.ExecList(QStringLiteral("UPDATE Textes SET ch4 = ?, ch5 = ?, ch6 = ?, ch7 = ?, ch8 = ?, ch9 = ?, "
                                "ch10 = ? WHERE rowid = (SELECT MIN(rowid) FROM Textes)"),
                 header);
    transaction.Commit();
}

void StatisticsStore::FillPrintChart(const QString& title, const QString& caption,
                                     const QString& chartCaption) {
    Transaction transaction(db_);
    // Only the header row changes here; Prov keeps whatever it already held.
    EnsureHeaderRow();
    db_.Exec(QStringLiteral("UPDATE Textes SET ch4 = ?, ch5 = ?, ch6 = ? "
                            "WHERE rowid = (SELECT MIN(rowid) FROM Textes)"),
             {title, caption.trimmed(), chartCaption.trimmed()});
    transaction.Commit();
}

}  // namespace orvane
