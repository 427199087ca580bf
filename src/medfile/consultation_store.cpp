/*
 * Turns the typed texts of a consultation or of a patient's document into one new row of
 * Ordonnances or Exams. Each save opens a transaction, takes the next Num of its table from
 * NextNumber, builds the values in the same order as the column list of its INSERT, commits, and
 * returns that Num.
 */
#include "medfile/consultation_store.h"

#include <QStringList>
#include <QVariantList>

#include "common/text_helpers.h"
#include "store/sql_placeholders.h"

namespace orvane {
namespace {

// "L1, L2, ..., L10".
QString LineColumns() {
    QStringList names;
    // Yields the ten names L1..L10 in order, matching the order AppendLines adds the lines in.
    for (int k = 1; k <= 10; ++k) names << QStringLiteral("L%1").arg(k);
    return names.join(QStringLiteral(", "));
}

// Month and year as the recap and the statistics select them: characters 4-5 and the last
// four characters of the typed date.
int MonthOf(const QString& date) { return static_cast<int>(NumericValue(QStringView(date).mid(3, 2))); }
// For a ten-character "dd/mm/yyyy" text, MonthOf reads the two characters at index 3 and YearOf
// the last four.
int YearOf(const QString& date) { return static_cast<int>(NumericValue(QStringView(date).right(4))); }

void AppendLines(QVariantList& values, const std::array<QString, 10>& lines) {
    // Appends the ten lines trimmed, in array order, so lines[0] lands in L1.
    for (const QString& line : lines) values << line.trimmed();
}

}  // namespace

QString ConsultationStore::StoredComment(const QString& comment) {
    const QString trimmed = comment.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("Néant") : trimmed;
}

int ConsultationStore::SaveConsultation(const ConsultationEntry& entry) {
    const QString date = entry.date.trimmed();
    const QString clock = entry.clock.trimmed();
    // Num is read and the row inserted inside one transaction, and Commit comes only after the
    // insert.
    Transaction transaction(db_);
    const int num = NextNumber(db_, QStringLiteral("Ordonnances"));
    // Values follow the column list: ten leading values, L1..L10, then Commentaire and Honoraires,
    // 22 in all, and SqlPlaceholders(values.size()) gives one "?" each. A clock "09:45:00" gives
    // HH "09" and MN "45". No diagnosisNum gives an empty QVariant.
    QVariantList values{num,
                        entry.patientNum,
                        DateToStore(date),
                        MonthOf(date),
                        YearOf(date),
                        clock.left(2),
                        clock.mid(3, 2),
                        NumericValue(entry.age),
                        entry.sexCode,
                        entry.diagnosisNum ? QVariant(*entry.diagnosisNum) : QVariant()};
    AppendLines(values, entry.lines);
    values << StoredComment(entry.comment) << NumericValue(entry.fee);
    db_.ExecList(QStringLiteral("INSERT INTO Ordonnances (Num, Num_patient, Date, MM, AA, HH, MN, age, Sexe, "
                                "num_diagno, %1, Commentaire, Honoraires) VALUES (%2)")
                     .arg(LineColumns(), SqlPlaceholders(values.size())),
                 values);
    transaction.Commit();
    return num;
}

int ConsultationStore::SaveDocument(const DocumentEntry& entry) {
    const QString date = entry.date.trimmed();
    Transaction transaction(db_);
    const int num = NextNumber(db_, QStringLiteral("Exams"));
    // Six leading values, ten lines and the comment: 17 placeholders, with no clock, sex or fee.
    QVariantList values{num,           entry.patientNum, DateToStore(date),
                        MonthOf(date), YearOf(date),     NumericValue(entry.age)};
    AppendLines(values, entry.lines);
    values << StoredComment(entry.comment);
    db_.ExecList(QStringLiteral("INSERT INTO Exams (Num, Num_patient, Date, MM, AA, age, %1, Commentaire) "
                                "VALUES (%2)")
                     .arg(LineColumns(), SqlPlaceholders(values.size())),
                 values);
    transaction.Commit();
    return num;
}

}  // namespace orvane
