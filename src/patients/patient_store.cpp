/*
 * Registers and searches patients in table Patients. Add writes a new patient with trimmed texts
 * and Flag_H 0, then reads back the stored card number; ProposedCard, CardExists and
 * SameNameExists are the checks offered around it. Searches are built as PatientSearch values by
 * SearchByName and SearchByBirthDate, then run through Select, which both HasRows and ReadRows
 * call, so all three share the same conditions and order.
 */
#include "patients/patient_store.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "store/store_error.h"

namespace orvane {
namespace {

// Null gives an empty text; anything else is trimmed, so "  ABC " becomes "ABC".
QString Trimmed(const QVariant& value) { return value.isNull() ? QString() : value.toString().trimmed(); }

}  // namespace

QString PatientStore::ProposedCard() {
    const QVariant last = db_.Scalar(QStringLiteral("SELECT Num FROM Patients ORDER BY Num DESC LIMIT 1"));
    // The proposal comes from the highest Num, not from stored card numbers: a highest Num of 41
    // gives "42", which CardExists can still find in use.
    return last.isNull() ? QStringLiteral("1") : QString::number(last.toLongLong() + 1);
}

bool PatientStore::CardExists(const QString& carte) {
    // Only the typed value is trimmed; stored card numbers are compared as they stand.
    return db_.HasRows(QStringLiteral("SELECT 1 FROM Patients WHERE N_Carte = ? LIMIT 1"), {carte.trimmed()});
}

bool PatientStore::SameNameExists(const QString& nom, const QString& prenom) {
    // Nom and Prenom carry the French collation, so "=" folds case and accents.
    const QString n = nom.trimmed();
    const QString p = prenom.trimmed();
    // Binding n, p, p, n also matches the swapped pair: nom "A" and prenom "B" find a row with Nom
    // "B" and Prenom "A".
    return db_.HasRows(QStringLiteral("SELECT 1 FROM Patients WHERE (Nom = ? AND Prenom = ?) "
                                      "OR (Nom = ? AND Prenom = ?) LIMIT 1"),
                       {n, p, p, n});
}

AddedPatient PatientStore::Add(const PatientEntry& e) {
    Transaction transaction(db_);
    // Unlike the other texts, diagno is not trimmed; a null diagno is written as an empty text.
    // Flag_H is fixed at 0 in the statement.
    const int num = db_.InsertNumbered(
        QStringLiteral(
            "INSERT INTO Patients (N_Carte, Nom, Prenom, naiss, tel, adr, ville, diagno, num_diagno, "
            "info_a, epouse, Sexe, Flag_H) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
        {e.carte.trimmed(), e.nom.trimmed(), e.prenom.trimmed(), DateToStore(e.naiss), e.tel.trimmed(),
         e.adr.trimmed(), e.ville.trimmed(), e.diagno.isNull() ? QStringLiteral("") : e.diagno, e.numDiagno,
         e.infoA.trimmed(), e.epouse.trimmed(), e.sexe});
    // Read back what was stored, as the file that opens next will look it up by it.
    const QString carte =
        db_.Scalar(QStringLiteral("SELECT N_Carte FROM Patients WHERE Num = ?"), {num}).toString();
    // The card is read back before Commit, inside the same transaction as the insert.
    transaction.Commit();
    return {num, carte};
}

PatientSearch PatientStore::SearchByName(int sexe, const QString& nom, const QString& prenom) {
    PatientSearch search;
    search.sexe = sexe;
    search.nom = nom.trimmed();
    search.prenom = prenom.trimmed();
    return search;
}

PatientSearch PatientStore::SearchByBirthDate(int sexe, const QString& isoDate) {
    PatientSearch search;
    search.sexe = sexe;
    search.birthDate = isoDate;
    return search;
}

QSqlQuery PatientStore::Select(const PatientSearch& search) {
    // Only fixed text goes into the statement; what the user typed is bound.
    QStringList conditions;
    QVariantList values;
    // Each condition is appended together with its bound values, so the placeholders and values
    // stay in step; a blank text adds neither.
    if (!search.nom.trimmed().isEmpty()) {
        conditions << FrenchPrefixCondition(QStringLiteral("Nom"));
        values << FrenchPrefixBounds(search.nom.trimmed());
    }
    if (!search.prenom.trimmed().isEmpty()) {
        conditions << FrenchPrefixCondition(QStringLiteral("Prenom"));
        values << FrenchPrefixBounds(search.prenom.trimmed());
    }
    if (!search.birthDate.isEmpty()) {
        conditions << QStringLiteral("naiss = ?");
        values << search.birthDate;
    }
    // Any other sexe, such as -1, adds no condition, so both sexes are kept; flagH works the same
    // way.
    if (search.sexe == 0 || search.sexe == 1) {
        conditions << QStringLiteral("Sexe = ?");
        values << search.sexe;
    }
    if (search.flagH == 0 || search.flagH == 1) {
        conditions << QStringLiteral("Flag_H = ?");
        values << search.flagH;
    }
    QString sql = QStringLiteral("SELECT * FROM Patients");
    if (!conditions.isEmpty()) sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY Nom, Prenom");
    return db_.ExecList(sql, values);
}

// Runs the whole search and fetches only its first row.
bool PatientStore::HasRows(const PatientSearch& search) { return Select(search).next(); }

PatientRows PatientStore::ReadRows(const PatientSearch& search, int limit) {
    QSqlQuery q = Select(search);
    const QSqlRecord record = q.record();
    // SELECT * gives no fixed column positions, so each column is looked up by name once, before
    // the loop.
    const int num = record.indexOf(QStringLiteral("Num"));
    const int carte = record.indexOf(QStringLiteral("N_Carte"));
    const int nom = record.indexOf(QStringLiteral("Nom"));
    const int prenom = record.indexOf(QStringLiteral("Prenom"));
    const int sexe = record.indexOf(QStringLiteral("Sexe"));
    const int naiss = record.indexOf(QStringLiteral("naiss"));
    const int ville = record.indexOf(QStringLiteral("ville"));
    const int flag = record.indexOf(QStringLiteral("Flag_H"));

    PatientRows result;
    // The limit is tested before next(), so no row beyond the limit is fetched.
    while (result.rows.size() < limit && q.next()) {
        PatientRow row;
        row.num = q.value(num).toInt();
        row.carte = Trimmed(q.value(carte));
        row.nom = Trimmed(q.value(nom));
        row.prenom = Trimmed(q.value(prenom));
        // Only a stored 0 lists as "M"; an unknown sex lists as "F", as any other value.
        row.sexe = q.value(sexe).isNull() ? -1 : q.value(sexe).toInt();
        row.naiss = DateFromStore(q.value(naiss));
        row.ville = Trimmed(q.value(ville));
        row.flagH = q.value(flag).toInt();
        result.rows.append(row);
    }
    // Set from the count alone: reading stops once limit rows are held, without checking whether
    // another row follows.
    result.limitReached = result.rows.size() >= limit;
    return result;
}

}  // namespace orvane
