#pragma once

#include <QSqlQuery>
#include <QTest>
#include <QVariant>
#include <QWidget>

#include "common/ui/picture_button.h"
#include "screen_driving.h"
#include "shell/session.h"
#include "store/database.h"

namespace orvane::test {

// A patient row written straight into the table (naiss in its stored form, "yyyy-MM-dd");
// returns its Num. With `num` 0 the counter gives the number. kNullText stores a null card.
inline const QVariant kNullText{QMetaType::fromType<QString>()};

inline int InsertPatient(Database& db, const QVariant& carte, const QString& nom, const QString& prenom,
                         int sexe = 0, const QVariant& naiss = {}, const QString& ville = {}, int flagH = 0,
                         int num = 0) {
    QSqlQuery q =
        db.Exec(QStringLiteral("INSERT INTO Patients (Num, N_Carte, Nom, Prenom, Sexe, naiss, ville, "
                               "Flag_H) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                {num > 0 ? QVariant(num) : QVariant(QMetaType::fromType<int>()), carte, nom, prenom, sexe,
                 naiss.isValid() ? naiss : QVariant(QMetaType::fromType<QString>()), ville, flagH});
    return q.lastInsertId().toInt();
}

inline int Count(Database& db, const QString& table) {
    return db.Scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt();
}

}  // namespace orvane::test
