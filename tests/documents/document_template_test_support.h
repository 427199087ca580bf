#pragma once

#include <QMap>
#include <QSqlQuery>
#include <QVariantMap>

#include "documents/document_kind.h"
#include "shell_fixture.h"
#include "store/sql_placeholders.h"

namespace orvane::test {

// A practice whose certificate templates (Modele_C, keyed by Ordre) or request templates
// (Modele_D, keyed by Num) are written straight into their table.
struct DocumentTemplatesFixture : PracticeFixture {
    explicit DocumentTemplatesFixture(DocumentKind k) : kind(k) {}

    bool Requests() const { return kind == DocumentKind::Examination; }
    QString Table() const { return Requests() ? QStringLiteral("Modele_D") : QStringLiteral("Modele_C"); }
    QString Key() const { return Requests() ? QStringLiteral("Num") : QStringLiteral("Ordre"); }
    QString NameField() const { return Requests() ? QStringLiteral("denom") : QStringLiteral("Titre"); }
    QString LineField(int i) const {
        return (Requests() ? QStringLiteral("C%1") : QStringLiteral("L%1")).arg(i);
    }

    // Every field of the table, named as the tests name them.
    QStringList Columns() const {
        QStringList columns{Key(), NameField()};
        if (Requests()) columns << QStringLiteral("Obs") << QStringLiteral("Ordre");
        for (int i = 1; i <= 10; ++i) columns << LineField(i);
        return columns;
    }

    // Lines 1..used hold "<name> <i>", the others are null. A certificate template's key is
    // its Ordre, so `ordre` counts for requests only.
    void Add(int key, const QString& name, const QVariant& obs = QStringLiteral("Obs"), int ordre = 1,
             int used = 3) {
        const QStringList columns = Columns();
        QVariantList values{key, name};
        if (Requests()) values << obs << ordre;
        for (int i = 1; i <= 10; ++i)
            values << (i <= used ? QVariant(QStringLiteral("%1 %2").arg(name).arg(i)) : QVariant());
        Db().ExecList(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(Table(), columns.join(QLatin1Char(',')), SqlPlaceholders(columns.size())),
                      values);
    }
    // Every field of a template by name; empty when no template has that key. The fields are
    // named as Columns() names them, since a server gives them back in lower case.
    QVariantMap Row(int key) {
        QVariantMap row;
        const QStringList columns = Columns();
        QSqlQuery q = Db().Exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                    .arg(columns.join(QLatin1Char(',')), Table(), Key()),
                                {key});
        if (!q.next()) return row;
        for (int i = 0; i < columns.size(); ++i) row.insert(columns.at(i), q.value(i));
        return row;
    }
    // Every template by name, Ordre left out: what a renumbering must keep.
    QMap<QString, QVariantMap> ByName() {
        QMap<QString, QVariantMap> all;
        const QStringList columns = Columns();
        QSqlQuery q =
            Db().Exec(QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QLatin1Char(',')), Table()));
        while (q.next()) {
            QVariantMap row;
            for (int i = 0; i < columns.size(); ++i)
                if (columns.at(i) != QStringLiteral("Ordre")) row.insert(columns.at(i), q.value(i));
            all.insert(row.value(NameField()).toString(), row);
        }
        return all;
    }
    // Templates as "name:Ordre" in stored order.
    QStringList Stored() {
        QStringList out;
        QSqlQuery q = Db().Exec(
            QStringLiteral("SELECT %1, Ordre FROM %2 ORDER BY Ordre, %3").arg(NameField(), Table(), Key()));
        while (q.next()) out << QStringLiteral("%1:%2").arg(q.value(0).toString()).arg(q.value(1).toInt());
        return out;
    }

    DocumentKind kind;
};

}  // namespace orvane::test
