/*
 * Reads the drug catalogue, the categories and the prescription templates, and writes new
 * templates and archived prescriptions, all through the Database it is given. Each write opens a
 * Transaction and takes the next Num from NextNumber. It then builds the column and value lists
 * side by side with AppendLines and inserts one row with Insert, which returns the Num placed
 * first. Reads map query rows onto plain structs, with StoredText for the text columns.
 */
#include "prescriptions/prescription_store.h"

#include <QHash>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>
#include <algorithm>

#include "common/text_helpers.h"
#include "store/sql_placeholders.h"

namespace orvane {
namespace {

// Caps the lines at the ten column groups of the schema. Extra lines are ignored, and nbre
// receives this capped count.
qsizetype LineCount(const QList<PrescriptionLine>& lines) {
    return std::min<qsizetype>(lines.size(), kMaxPrescriptionLines);
}

// Appends the line columns ("M1", "N1", "P1", ...; with `labels`, "Num1" first) and their
// values, trimmed. Column names come from the schema's pattern, never from input.
void AppendLines(QStringList& columns, QVariantList& values, const QList<PrescriptionLine>& lines,
                 bool labels) {
    const qsizetype count = LineCount(lines);
    for (qsizetype i = 0; i < count; ++i) {
        // Columns are numbered from 1, so list index 0 fills M1, N1 and P1.
        const qsizetype n = i + 1;
        const PrescriptionLine& line = lines.at(i);
        if (labels) {
            columns << QStringLiteral("Num%1").arg(n);
            values << QStringLiteral("%1)").arg(n);
        }
        columns << QStringLiteral("M%1").arg(n) << QStringLiteral("N%1").arg(n)
                << QStringLiteral("P%1").arg(n);
        values << line.drug.trimmed() << line.quantity.trimmed() << line.posology.trimmed();
    }
}

// Expects the new Num as the first value and returns it. Both callers put NextNumber's result
// there.
int Insert(Database& db, const QString& table, const QStringList& columns, const QVariantList& values) {
    db.ExecList(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(table, columns.join(QStringLiteral(", ")), SqlPlaceholders(values.size())),
                values);
    return values.first().toInt();
}

}  // namespace

QList<int> PrescriptionStore::CatalogueNums(const CatalogueFilter& filter) {
    QString sql =
        QStringLiteral("SELECT Num FROM Medicaments WHERE ") + FrenchPrefixCondition(QStringLiteral("denom"));
    // The condition and its bound values come as a pair. The category value is appended after
    // them, so the values stay in the order of their placeholders.
    QVariantList values = FrenchPrefixBounds(filter.denomPrefix.trimmed());
    if (filter.category) {
        sql += QStringLiteral(" AND cat = ?");
        values << *filter.category;
    }
    // Num breaks ties between drugs sharing a denomination, so the order does not vary from one
    // read to the next.
    sql += QStringLiteral(" ORDER BY denom, Num");
    QSqlQuery q = db_.ExecList(sql, values);
    QList<int> nums;
    while (q.next()) nums.append(q.value(0).toInt());
    return nums;
}

QList<CatalogueDrug> PrescriptionStore::CatalogueDrugs(const QList<int>& nums) {
    // The list is pre-sized with default drugs (num 0), so a number the query does not return
    // leaves a drug numbered 0 in its slot.
    QList<CatalogueDrug> drugs(nums.size());
    // An empty IN () list would not be a valid query, so nothing is read.
    if (nums.isEmpty()) return drugs;
    QVariantList values;
    values.reserve(nums.size());
    for (int num : nums) values << num;
    QSqlQuery q = db_.ExecList(
        QStringLiteral("SELECT m.Num, c.Denom_abr, m.denom, p.denom, m.posologie FROM Medicaments m "
                       "LEFT JOIN Categories c ON c.Num = m.cat LEFT JOIN Presentation p ON p.Num = m.Presnt "
                       "WHERE m.Num IN (%1)")
            .arg(SqlPlaceholders(values.size())),
        values);
    // Maps each requested number to its slot, because the query returns rows in no set order; this
    // puts them back in the order of `nums`. If a number is requested twice, only its last slot is
    // filled and the earlier slot stays numbered 0.
    QHash<int, qsizetype> position;
    position.reserve(nums.size());
    for (qsizetype i = 0; i < nums.size(); ++i) position.insert(nums.at(i), i);
    while (q.next()) {
        const auto at = position.constFind(q.value(0).toInt());
        if (at != position.cend())
            drugs[*at] = {q.value(0).toInt(), StoredText(q.value(1)), StoredText(q.value(2)),
                          StoredText(q.value(3)), StoredText(q.value(4))};
    }
    return drugs;
}

QList<DrugCategory> PrescriptionStore::Categories() {
    QSqlQuery q =
        db_.Exec(QStringLiteral("SELECT Num, Denom_abr, denom FROM Categories ORDER BY Ordre, Num"));
    QList<DrugCategory> categories;
    while (q.next()) categories.append({q.value(0).toInt(), StoredText(q.value(1)), StoredText(q.value(2))});
    return categories;
}

QList<TemplateSummary> PrescriptionStore::Templates() {
    QSqlQuery q = db_.Exec(QStringLiteral("SELECT Num, denom, Obs FROM Modeles ORDER BY Ordre, Num"));
    QList<TemplateSummary> templates;
    while (q.next()) templates.append({q.value(0).toInt(), StoredText(q.value(1)), StoredText(q.value(2))});
    return templates;
}

std::optional<PrescriptionTemplate> PrescriptionStore::Template(int num) {
    QStringList columns{QStringLiteral("denom"), QStringLiteral("Obs"), QStringLiteral("nbre")};
    for (int i = 1; i <= kMaxPrescriptionLines; ++i)
        columns << QStringLiteral("M%1").arg(i) << QStringLiteral("N%1").arg(i)
                << QStringLiteral("P%1").arg(i);
    // Selects denom, Obs and nbre, then all thirty line columns. Line i (counting from 0)
    // therefore starts at value 3 + 3i.
    QSqlQuery q =
        db_.Exec(QStringLiteral("SELECT %1 FROM Modeles WHERE Num = ?").arg(columns.join(u", ")), {num});
    if (!q.next()) return std::nullopt;
    PrescriptionTemplate t;
    t.num = num;
    t.denom = StoredText(q.value(0));
    t.obs = StoredText(q.value(1));
    // A count outside 0..10 (a damaged row) reads the lines the row can hold.
    const int count = std::clamp(q.value(2).toInt(), 0, kMaxPrescriptionLines);
    for (int i = 0; i < count; ++i) {
        const int at = 3 + 3 * i;
        t.lines.append({StoredText(q.value(at)), StoredText(q.value(at + 1)), StoredText(q.value(at + 2))});
    }
    return t;
}

int PrescriptionStore::SaveTemplate(const QString& denom, const QString& obs,
                                    const QList<PrescriptionLine>& lines) {
    // The Transaction covers both the number lookup and the insert. If an exception leaves the
    // method before Commit, Commit is not called.
    Transaction transaction(db_);
    QStringList columns{QStringLiteral("Num"), QStringLiteral("denom"), QStringLiteral("Obs"),
                        QStringLiteral("Ordre"), QStringLiteral("nbre")};
    // Every new template gets Ordre 1, so Templates lists it after rows with a lower Ordre, and
    // among rows with Ordre 1 by Num.
    QVariantList values{NextNumber(db_, QStringLiteral("Modeles")), denom.trimmed(), obs.trimmed(), 1,
                        static_cast<int>(LineCount(lines))};
    AppendLines(columns, values, lines, true);
    const int num = Insert(db_, QStringLiteral("Modeles"), columns, values);
    transaction.Commit();
    return num;
}

int PrescriptionStore::Archive(const QString& date, int patientNum, const QList<PrescriptionLine>& lines) {
    Transaction transaction(db_);
    QStringList columns{QStringLiteral("Num"), QStringLiteral("Date"), QStringLiteral("Num_patient"),
                        QStringLiteral("nbre")};
    QVariantList values{NextNumber(db_, QStringLiteral("Arch_Ordonce")), DateToStore(date), patientNum,
                        static_cast<int>(LineCount(lines))};
    // No labels are written here, only the M, N and P columns of each line.
    AppendLines(columns, values, lines, false);
    const int num = Insert(db_, QStringLiteral("Arch_Ordonce"), columns, values);
    transaction.Commit();
    return num;
}

}  // namespace orvane
