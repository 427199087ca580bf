#pragma once

#include <QSqlQuery>
#include <QTest>
#include <QVariant>
#include <QWidget>

#include "common/ui/picture_button.h"
#include "shell/session.h"
#include "store/database.h"

namespace orvane::test {

// Shows a screen and makes it the active window, so that the focus moves as for a user.
inline bool ShowScreen(QWidget& screen) {
    screen.show();
    screen.activateWindow();
    return QTest::qWaitForWindowActive(&screen);
}

// Clicks the picture button named `name` on a shown screen; false when there is none.
inline bool ClickPicture(QWidget& screen, const QString& name) {
    auto* button = screen.findChild<PictureButton*>(name);
    if (!button) return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

// A double-click as the user makes it: a click, then the second press.
inline void DoubleClick(QWidget* viewport, QPoint at) {
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
}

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
