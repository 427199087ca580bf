#pragma once

#include <QSqlQuery>
#include <QVariantMap>

#include "screen_driving.h"
#include "shell_fixture.h"
#include "store/sql_placeholders.h"

namespace orvane::test {

// A practice whose prescription templates are written straight into Modeles.
struct TemplatesFixture : PracticeFixture {
    // Lines 1..nbre hold "<i>)", "<denom> M<i>", "N<i>", "<denom> P<i>"; the line fields after
    // nbre hold stale texts that nothing may touch.
    void Insert(int num, const QString& denom, const QVariant& obs, int ordre, int nbre) {
        const QStringList columns = Columns();
        QVariantList values{num, denom, obs, ordre, nbre};
        for (int i = 1; i <= 10; ++i) {
            const bool used = i <= nbre;
            values << (used ? QStringLiteral("%1)").arg(i) : QStringLiteral("old%1)").arg(i))
                   << (used ? QStringLiteral("%1 M%2").arg(denom).arg(i) : QStringLiteral("stale M%1").arg(i))
                   << QStringLiteral("N%1").arg(i)
                   << (used ? QStringLiteral("%1 P%2").arg(denom).arg(i)
                            : QStringLiteral("stale P%1").arg(i));
        }
        Db().ExecList(QStringLiteral("INSERT INTO Modeles (%1) VALUES (%2)")
                          .arg(columns.join(QLatin1Char(',')), SqlPlaceholders(columns.size())),
                      values);
    }
    // Every field of Modeles, named as the tests name them; the line fields go by line.
    static QStringList Columns() {
        QStringList columns{QStringLiteral("Num"), QStringLiteral("denom"), QStringLiteral("Obs"),
                            QStringLiteral("Ordre"), QStringLiteral("nbre")};
        for (int i = 1; i <= 10; ++i)
            columns << QStringLiteral("Num%1").arg(i) << QStringLiteral("M%1").arg(i)
                    << QStringLiteral("N%1").arg(i) << QStringLiteral("P%1").arg(i);
        return columns;
    }
    // Every field of a template row by name; empty when there is no such row. The fields are
    // named as Columns() names them: a server gives them back in lower case.
    QVariantMap Row(int num) {
        QVariantMap row;
        const QStringList columns = Columns();
        QSqlQuery q = Db().Exec(
            QStringLiteral("SELECT %1 FROM Modeles WHERE Num = ?").arg(columns.join(QLatin1Char(','))),
            {num});
        if (!q.next()) return row;
        for (int i = 0; i < columns.size(); ++i) row.insert(columns.at(i), q.value(i));
        return row;
    }
    // Templates as "denom:Ordre" in stored order.
    QStringList Stored() { return StoredOrder(QStringLiteral("Modeles")); }
};

}  // namespace orvane::test
