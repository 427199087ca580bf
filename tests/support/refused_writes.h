#pragma once

#include <QString>

#include "store/database.h"

namespace orvane::test {

// Makes the database refuse a kind of write on a table ("INSERT", "UPDATE", "DELETE") with
// `message`, optionally only for rows matching `when` (a condition on NEW or OLD): a full
// disk or a refused write, as the stores meet it. `name` names the trigger, for DropRefusal.
inline void RefuseWrites(Database& db, const QString& name, const QString& operation, const QString& table,
                         const QString& message, const QString& when = {}) {
    if (!db.OnServer()) {
        db.Exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 %4 BEGIN SELECT RAISE(ABORT, '%5'); END")
                    .arg(name, operation, table, when.isEmpty() ? QString() : QStringLiteral("WHEN ") + when,
                         message));
        return;
    }
    db.Control(
        QStringLiteral("CREATE FUNCTION %1_refus() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN RAISE "
                       "EXCEPTION '%2'; END $f$")
            .arg(name, message));
    db.Control(
        QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW %4 EXECUTE FUNCTION %1_refus()")
            .arg(name, operation, table, when.isEmpty() ? QString() : QStringLiteral("WHEN (%1)").arg(when)));
}

inline void DropRefusal(Database& db, const QString& name, const QString& table) {
    if (!db.OnServer()) {
        db.Exec(QStringLiteral("DROP TRIGGER %1").arg(name));
        return;
    }
    db.Control(QStringLiteral("DROP TRIGGER %1 ON %2").arg(name, table));
}

}  // namespace orvane::test
