/*
 * Reads one history entry by its Num for the zoom screen: a consultation from Ordonnances, an
 * analyses document from Exams, or an archived prescription from Arch_Ordonce. Consultation and
 * Document share Entry and differ only in the table they name, while Prescription reads three
 * columns for each of its ten lines. Each returns none when no row has that Num, and Field turns
 * null columns into none.
 */
#include "medfile/zoom_store.h"

#include <QSqlQuery>
#include <QStringList>

namespace orvane {
namespace {

// A null column gives none rather than an empty text, so an empty stored text and a missing one
// stay apart.
std::optional<QString> Field(const QSqlQuery& q, int column) {
    const QVariant value = q.value(column);
    if (value.isNull()) return std::nullopt;
    return value.toString();
}

// "L1, L2, ..., L10" and the like: names from the schema's own patterns.
QString NumberedColumns(const QStringList& prefixes) {
    // Numbers run in the outer loop and prefixes in the inner one, so {"M","N","P"} gives "M1, N1,
    // P1, M2, ...", the order Prescription's column arithmetic relies on.
    QStringList columns;
    for (int i = 1; i <= 10; ++i)
        for (const QString& prefix : prefixes) columns << QStringLiteral("%1%2").arg(prefix).arg(i);
    return columns.join(QStringLiteral(", "));
}

}  // namespace

std::optional<ZoomedEntry> ZoomStore::Entry(const QString& table, int num) {
    // `table` is Ordonnances or Exams, chosen by the methods below.
    QSqlQuery q = db_.Exec(QStringLiteral("SELECT Date, Commentaire, %1 FROM %2 WHERE Num = ?")
                               .arg(NumberedColumns({QStringLiteral("L")}), table),
                           {num});
    // Only the first matching row is read.
    if (!q.next()) return std::nullopt;
    ZoomedEntry entry;
    entry.date = DateFromStore(q.value(0));
    entry.comment = Field(q, 1);
    // Column 2 + k holds L(k+1): L1 at 2, L10 at 11.
    for (int k = 0; k < 10; ++k) entry.lines[static_cast<size_t>(k)] = Field(q, 2 + k);
    return entry;
}

std::optional<ZoomedEntry> ZoomStore::Consultation(int num) {
    return Entry(QStringLiteral("Ordonnances"), num);
}

std::optional<ZoomedEntry> ZoomStore::Document(int num) { return Entry(QStringLiteral("Exams"), num); }

std::optional<ArchivedPrescription> ZoomStore::Prescription(int num) {
    QSqlQuery q =
        db_.Exec(QStringLiteral("SELECT Date, nbre, %1 FROM Arch_Ordonce WHERE Num = ?")
                     .arg(NumberedColumns({QStringLiteral("M"), QStringLiteral("N"), QStringLiteral("P")})),
                 {num});
    if (!q.next()) return std::nullopt;
    ArchivedPrescription p;
    p.date = DateFromStore(q.value(0));
    p.nbre = q.value(1).toInt();
    for (int k = 0; k < 10; ++k) {
        ArchivedLine& line = p.lines[static_cast<size_t>(k)];
        // Line k's fields sit at 2 + 3k, 3 + 3k and 4 + 3k; for the tenth line (k = 9), M10, N10
        // and P10 are columns 29, 30 and 31.
        line.drug = Field(q, 2 + 3 * k);
        line.quantity = Field(q, 3 + 3 * k);
        line.posology = Field(q, 4 + 3 * k);
    }
    return p;
}

}  // namespace orvane
