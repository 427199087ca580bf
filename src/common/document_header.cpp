/*
 * Reads and writes the practice settings row of Permn, and fills the Textes row that report
 * templates read as their header. LoadPracticeSettings reads the first row by rowid along with a
 * stamp of it. SavePracticeSettings checks that stamp inside a transaction, then updates the
 * lowest-rowid row, adding a row first when the table is empty. FillDocumentHeader and
 * SaveHeaderTexts make sure a Textes row exists and update only the one with the lowest rowid,
 * each in its own transaction.
 */
#include "common/document_header.h"

#include <QLocale>
#include <QSqlQuery>

#include "common/text_helpers.h"

namespace orvane {

QString FeeText(const PracticeSettings& settings) {
    if (settings.honorairesNull) return {};
    return QString::number(settings.honoraires, 'f', QLocale::FloatingPointShortest);
}
namespace {

QString Identity(const IdentityTexts& identity, int k) {
    // `k` counts from 1, so identity text 1 is element 0. A `k` outside 1..16 makes std::array::at
    // throw std::out_of_range.
    return identity.at(static_cast<size_t>(k - 1)).trimmed();
}

// Textes keeps one row; it is added when a print finds the table empty.
void EnsureTextesRow(Database& db) {
    // An UPDATE that matches no row changes nothing and reports no error, so the header would
    // silently stay empty without this row.
    if (!db.HasRows(QStringLiteral("SELECT 1 FROM Textes")))
        db.Exec(QStringLiteral("INSERT INTO Textes (ch1) VALUES ('')"));
}

QString Telephone(const QString& number) {
    // A blank number gives an empty text, so the template prints no lone "Tél : " label.
    return number.trimmed().isEmpty() ? QString() : QStringLiteral("Tél : ") + number.trimmed();
}

}  // namespace

PracticeSettings LoadPracticeSettings(Database& db) {
    PracticeSettings s;
    QSqlQuery q =
        db.Exec(QStringLiteral("SELECT ligne_1, ligne_2, ligne_3, tel_1, tel_2, Adresse, A_ligne_1, "
                               "A_ligne_2, A_ligne_3, Honoraires, "
                               "bilingue, rowid FROM Permn ORDER BY rowid LIMIT 1"));
    // With no Permn row the defaults come back, and rowKey stays null, so a later save skips the
    // stamp check.
    if (!q.next()) return s;
    s.rowKey = q.value(11);
    s.stamp = StampOf(db, QStringLiteral("Permn"), QStringLiteral("rowid"), s.rowKey);
    QString* texts[] = {&s.ligne1,  &s.ligne2,  &s.ligne3,  &s.tel1,   &s.tel2,
                        &s.adresse, &s.arabic1, &s.arabic2, &s.arabic3};
    // Columns 0 to 8 are read in the order of the SELECT list, so this pointer array must keep
    // that same order.
    for (int i = 0; i < 9; ++i) *texts[i] = q.value(i).isNull() ? QString() : q.value(i).toString();
    s.honorairesNull = q.value(9).isNull();
    s.honoraires = q.value(9).toDouble();
    s.bilingue = q.value(10).toInt();
    return s;
}

void SavePracticeSettings(Database& db, const PracticeSettings& s) {
    Transaction transaction(db);
    // Settings loaded from an empty table have no row to compare against, so the check is skipped.
    if (!s.rowKey.isNull())
        CheckRowUnchanged(db, QStringLiteral("Permn"), QStringLiteral("rowid"), s.rowKey, s.stamp);
    // Adds the row the UPDATE below targets; ligne_1 is overwritten at once.
    if (!db.HasRows(QStringLiteral("SELECT 1 FROM Permn")))
        db.Exec(QStringLiteral("INSERT INTO Permn (ligne_1) VALUES ('')"));
    db.Exec(QStringLiteral(
                "UPDATE Permn SET ligne_1 = ?, ligne_2 = ?, ligne_3 = ?, tel_1 = ?, tel_2 = ?, Adresse = ?, "
                "A_ligne_1 = ?, A_ligne_2 = ?, A_ligne_3 = ?, Honoraires = ?, bilingue = ? "
                "WHERE rowid = (SELECT MIN(rowid) FROM Permn)"),
            {s.ligne1.trimmed(), s.ligne2.trimmed(), s.ligne3.trimmed(), s.tel1.trimmed(), s.tel2.trimmed(),
             s.adresse.trimmed(), s.arabic1.trimmed(), s.arabic2.trimmed(), s.arabic3.trimmed(), s.honoraires,
             s.bilingue});
    transaction.Commit();
}

void FillDocumentHeader(Database& db, const IdentityTexts& identity,
                        const std::optional<QString>& marriedName, ArabicHeader arabic) {
    const PracticeSettings s = LoadPracticeSettings(db);
    // Only a stored value of 1 counts as bilingual; any other value follows the French-only header
    // unless Always is asked.
    const bool bilingual = arabic == ArabicHeader::Always || s.bilingue == 1;
    Transaction transaction(db);
    EnsureTextesRow(db);
    // When the header is not bilingual, the Arabic columns are written empty rather than left
    // alone, so the Arabic text of an earlier bilingual print is not carried over. Columns ch13
    // and ch14 are not touched.
    db.Exec(QStringLiteral(
                "UPDATE Textes SET ch1 = ?, ch2 = ?, ch3 = ?, ch4 = ?, ch5 = ?, ch6 = ?, ch7 = ?, ch8 = ?, "
                "ch9 = ?, ch10 = ?, ch11 = ?, ch12 = ?, ch15 = ? "
                "WHERE rowid = (SELECT MIN(rowid) FROM Textes)"),
            {Identity(identity, 1), Identity(identity, 2), s.ligne1, s.ligne2, s.ligne3,
             bilingual ? Identity(identity, 9) : QString(), bilingual ? s.arabic1 : QString(),
             bilingual ? s.arabic2 : QString(), bilingual ? s.arabic3 : QString(), Telephone(s.tel1),
             Telephone(s.tel2), s.adresse,
             marriedName ? QStringLiteral("Epouse ") + marriedName->trimmed() : QString()});
    transaction.Commit();
}

// Only ch1 to ch3 change; the other columns keep what the last FillDocumentHeader wrote.
void SaveHeaderTexts(Database& db, const IdentityTexts& identity) {
    Transaction transaction(db);
    EnsureTextesRow(db);
    db.Exec(QStringLiteral(
                "UPDATE Textes SET ch1 = ?, ch2 = ?, ch3 = ? WHERE rowid = (SELECT MIN(rowid) FROM Textes)"),
            {Identity(identity, 1), Identity(identity, 2), Identity(identity, 3)});
    transaction.Commit();
}

}  // namespace orvane
