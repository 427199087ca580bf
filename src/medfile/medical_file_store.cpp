/*
 * Reads and writes the medical file's share of the practice database: a patient's Patients row,
 * the name search's result list, and the per-patient histories in Ordonnances, Exams and
 * Arch_Ordonce. Patient rows come from "SELECT *", so PatientColumns finds each column's position
 * by name once per query and every row is read through those positions. Each write runs in a
 * transaction and reports through numRowsAffected whether a row was touched. The patient save
 * first checks with CheckRowUnchanged that the row still has the stamp FindOne read.
 */
#include "medfile/medical_file_store.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace orvane {
namespace {

// A null value gives an empty QString.
QString Text(const QVariant& value) { return value.isNull() ? QString() : value.toString(); }

// Column positions of a "Select *" on Patients, looked up once per query.
struct PatientColumns {
    // QSqlRecord::indexOf gives -1 for a column the record lacks.
    explicit PatientColumns(const QSqlRecord& r)
        : num(r.indexOf(QStringLiteral("Num"))),
          carte(r.indexOf(QStringLiteral("N_Carte"))),
          nom(r.indexOf(QStringLiteral("Nom"))),
          prenom(r.indexOf(QStringLiteral("Prenom"))),
          sexe(r.indexOf(QStringLiteral("Sexe"))),
          naiss(r.indexOf(QStringLiteral("naiss"))),
          tel(r.indexOf(QStringLiteral("tel"))),
          adr(r.indexOf(QStringLiteral("adr"))),
          ville(r.indexOf(QStringLiteral("ville"))),
          diagno(r.indexOf(QStringLiteral("diagno"))),
          numDiagno(r.indexOf(QStringLiteral("num_diagno"))),
          infoA(r.indexOf(QStringLiteral("info_a"))),
          epouse(r.indexOf(QStringLiteral("epouse"))),
          flagH(r.indexOf(QStringLiteral("Flag_H"))) {
        // C6..C15 go to c[0..9] (k + 6), and TTR1..TTR5 to ttr[0..4].
        for (int k = 0; k < 10; ++k) c[static_cast<size_t>(k)] = r.indexOf(QStringLiteral("C%1").arg(k + 6));
        for (int k = 0; k < 5; ++k)
            ttr[static_cast<size_t>(k)] = r.indexOf(QStringLiteral("TTR%1").arg(k + 1));
    }
    int num, carte, nom, prenom, sexe, naiss, tel, adr, ville, diagno, numDiagno, infoA, epouse, flagH;
    std::array<int, 10> c{};
    std::array<int, 5> ttr{};
};

struct HistoryTable {
    QString select;
    QString table;
};

// Prescriptions leaves the switch for the final return, which also serves any value outside the
// three cases. That query reads nbre where the others read Commentaire. All three sort null dates
// first, then by Num.
HistoryTable TableOf(HistoryKind kind) {
    switch (kind) {
        case HistoryKind::Consultations:
            return {QStringLiteral("SELECT Num, Date, Commentaire FROM Ordonnances WHERE Num_patient = ? "
                                   "ORDER BY Date NULLS FIRST, Num"),
                    QStringLiteral("Ordonnances")};
        case HistoryKind::Analyses:
            return {QStringLiteral("SELECT Num, Date, Commentaire FROM Exams WHERE Num_patient = ? ORDER BY "
                                   "Date NULLS FIRST, Num"),
                    QStringLiteral("Exams")};
        case HistoryKind::Prescriptions:
            break;
    }
    return {
        QStringLiteral(
            "SELECT Num, Date, nbre FROM Arch_Ordonce WHERE Num_patient = ? ORDER BY Date NULLS FIRST, Num"),
        QStringLiteral("Arch_Ordonce")};
}

}  // namespace

// Only the years are subtracted: birth year Y gives today.year() - Y, whether or not the birthday
// has passed. Any ten-character text whose last four characters parse as an integer passes the
// check.
QString AgeByYears(const QString& birthDate, const QDate& today) {
    const QString text = birthDate.trimmed();
    if (text.size() != 10) return {};
    bool ok = false;
    const int year = text.right(4).toInt(&ok);
    if (!ok) return {};
    return QString::number(today.year() - year);
}

// Only the first row of the result is read; an empty result gives nullopt.
std::optional<PatientFile> MedicalFileStore::FindOne(const QString& sql, const QVariant& value) {
    QSqlQuery q = db_.Exec(sql, {value});
    if (!q.next()) return std::nullopt;
    const PatientColumns c(q.record());
    PatientFile p;
    p.num = q.value(c.num).toInt();
    p.carte = Text(q.value(c.carte));
    p.nom = Text(q.value(c.nom));
    p.prenom = Text(q.value(c.prenom));
    p.sexe = q.value(c.sexe).toInt();
    p.naiss = DateFromStore(q.value(c.naiss));
    p.tel = Text(q.value(c.tel));
    p.adr = Text(q.value(c.adr));
    p.ville = Text(q.value(c.ville));
    p.diagno = Text(q.value(c.diagno));
    // A null num_diagno leaves the optional empty instead of storing 0.
    if (const QVariant v = q.value(c.numDiagno); !v.isNull()) p.numDiagno = v.toDouble();
    p.infoA = Text(q.value(c.infoA));
    p.epouse = Text(q.value(c.epouse));
    p.flagH = q.value(c.flagH).toInt();
    // Null observations become empty texts, while null captions stay nullopt, so an empty caption
    // and a null one remain distinct.
    for (size_t k = 0; k < 10; ++k) p.observations[k] = Text(q.value(c.c[k]));
    for (size_t k = 0; k < 5; ++k) {
        const QVariant v = q.value(c.ttr[k]);
        if (!v.isNull()) p.captions[k] = v.toString();
    }
    // The stamp covers the whole record; it comes back through PatientFileEdit::stamp for
    // CheckRowUnchanged.
    p.stamp = RowStamp(q.record());
    return p;
}

std::optional<PatientFile> MedicalFileStore::FindByNum(int num) {
    return FindOne(QStringLiteral("SELECT * FROM Patients WHERE Num = ?"), num);
}

std::optional<PatientFile> MedicalFileStore::FindByCard(const QString& card) {
    return FindOne(QStringLiteral("SELECT * FROM Patients WHERE N_Carte = ? ORDER BY Num LIMIT 1"), card);
}

// Only copies the choices and trims the names; the matching itself is done by
// PatientStore::Select.
PatientSearch MedicalFileStore::NameSelection(const NameSearch& search) {
    PatientSearch selection;
    selection.nom = search.nom.trimmed();
    selection.prenom = search.prenom.trimmed();
    selection.sexe = search.sexe;
    selection.flagH = search.flagH;
    return selection;
}

QList<FoundPatient> MedicalFileStore::ListPatients(const PatientSearch& search) {
    QList<FoundPatient> list;
    // With both names blank, nothing is queried.
    if (search.nom.trimmed().isEmpty() && search.prenom.trimmed().isEmpty()) return list;
    QSqlQuery q = PatientStore(db_).Select(search);
    const PatientColumns c(q.record());
    while (q.next()) {
        FoundPatient p;
        p.num = q.value(c.num).toInt();
        p.nom = Text(q.value(c.nom));
        p.prenom = Text(q.value(c.prenom));
        p.naiss = DateFromStore(q.value(c.naiss));
        // A null Sexe gives -1 here, whereas FindOne's toInt turns null into 0.
        p.sexe = q.value(c.sexe).isNull() ? -1 : q.value(c.sexe).toInt();
        p.tel = Text(q.value(c.tel));
        p.ville = Text(q.value(c.ville));
        p.carte = Text(q.value(c.carte));
        p.flagH = q.value(c.flagH).toInt();
        list.append(p);
    }
    return list;
}

bool MedicalFileStore::SavePatientFile(const PatientFileEdit& e) {
    Transaction transaction(db_);
    // The stamp check runs inside the same transaction as the update it guards.
    CheckRowUnchanged(db_, QStringLiteral("Patients"), e.num, e.stamp);
    QString sql =
        QStringLiteral("UPDATE Patients SET Sexe = ?, tel = ?, adr = ?, ville = ?, info_a = ?, epouse = ?");
    QVariantList values{
        e.sexe, e.tel.trimmed(), e.adr.trimmed(), e.ville.trimmed(), e.infoA.trimmed(), e.epouse.trimmed()};
    // Only a date DateToStore can store adds "naiss = ?"; otherwise the stored birth date is left
    // as it is.
    if (const QVariant naiss = DateToStore(e.naiss); !naiss.isNull()) {
        sql += QStringLiteral(", naiss = ?");
        values << naiss;
    }
    // Without a chosen diagnosis, both diagno and num_diagno stay out of the SET list.
    if (e.diagno) {
        sql += QStringLiteral(", diagno = ?, num_diagno = ?");
        values << *e.diagno << e.numDiagno;
    }
    // C6..C15 and TTR1..TTR5 are always written, each value appended right after its "?".
    for (int k = 0; k < 10; ++k) {
        sql += QStringLiteral(", C%1 = ?").arg(k + 6);
        values << e.observations[static_cast<size_t>(k)];
    }
    for (int k = 0; k < 5; ++k) {
        sql += QStringLiteral(", TTR%1 = ?").arg(k + 1);
        values << e.captions[static_cast<size_t>(k)];
    }
    sql += QStringLiteral(" WHERE Num = ?");
    // Num goes last to fill the WHERE placeholder. found is false when no row matched, and the
    // transaction is still committed.
    values << e.num;
    const QSqlQuery q = db_.ExecList(sql, values);
    const bool found = q.numRowsAffected() > 0;
    transaction.Commit();
    return found;
}

QList<HistoryEntry> MedicalFileStore::History(HistoryKind kind, int patientNum) {
    QList<HistoryEntry> list;
    QSqlQuery q = db_.Exec(TableOf(kind).select, {patientNum});
    while (q.next()) list.append({q.value(0).toInt(), DateFromStore(q.value(1)), Text(q.value(2))});
    return list;
}

bool MedicalFileStore::DeleteHistoryEntry(HistoryKind kind, int patientNum, int num) {
    Transaction transaction(db_);
    // Table names come from the fixed list above, never from the user.
    const QSqlQuery q =
        db_.Exec(QStringLiteral("DELETE FROM %1 WHERE Num_patient = ? AND Num = ?").arg(TableOf(kind).table),
                 {patientNum, num});
    const bool found = q.numRowsAffected() > 0;
    transaction.Commit();
    return found;
}

}  // namespace orvane
