#pragma once

#include <QSqlQuery>
#include <QTest>
#include <QVariant>
#include <QWidget>

#include "patient_rows.h"
#include "screen_driving.h"
#include "store/database.h"

namespace orvane::test {

// A patient row written straight into the table (naiss in its stored form, "yyyy-MM-dd");
// returns its Num. With `num` 0 the counter gives the number. kNullText stores a null card.
inline const QVariant kNullText{QMetaType::fromType<QString>()};

inline int InsertPatient(Database& db, const QVariant& carte, const QString& nom, const QString& prenom,
                         int sexe = 0, const QVariant& naiss = {}, const QString& ville = {}, int flagH = 0,
                         int num = 0) {
    QVariantMap fields{{"N_Carte", carte},
                       {"Nom", nom},
                       {"Prenom", prenom},
                       {"Sexe", sexe},
                       {"naiss", naiss.isValid() ? naiss : kNullText},
                       {"ville", ville},
                       {"Flag_H", flagH}};
    if (num > 0) fields.insert(QStringLiteral("Num"), num);
    return AddPatientRow(db, fields);
}

}  // namespace orvane::test
