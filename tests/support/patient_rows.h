#pragma once

#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include "store/database.h"
#include "store/sql_placeholders.h"

namespace orvane::test {

// Adds a patient with the fields given (names of table Patients); returns its Num.
inline int AddPatientRow(Database& db, const QVariantMap& fields) {
    QStringList names;
    QVariantList values;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        names << it.key();
        values << it.value();
    }
    return db.InsertNumbered(QStringLiteral("INSERT INTO Patients (%1) VALUES (%2)")
                                 .arg(names.join(u','), SqlPlaceholders(values.size())),
                             values);
}

// A consultation (Ordonnances), an analyses document (Exams) or an archived prescription
// (Arch_Ordonce) of a patient; `date` is stored ISO.
inline void AddConsultationRow(Database& db, int num, int patient, const QString& date,
                               const QString& comment) {
    db.Exec(
        QStringLiteral("INSERT INTO Ordonnances (Num, Num_patient, Date, Commentaire) VALUES (?, ?, ?, ?)"),
        {num, patient, date, comment});
}
inline void AddAnalysesRow(Database& db, int num, int patient, const QString& date, const QString& comment) {
    db.Exec(QStringLiteral("INSERT INTO Exams (Num, Num_patient, Date, Commentaire) VALUES (?, ?, ?, ?)"),
            {num, patient, date, comment});
}
inline void AddPrescriptionRow(Database& db, int num, int patient, const QString& date, int lines) {
    db.Exec(QStringLiteral("INSERT INTO Arch_Ordonce (Num, Num_patient, Date, nbre) VALUES (?, ?, ?, ?)"),
            {num, patient, date, lines});
}

}  // namespace orvane::test
