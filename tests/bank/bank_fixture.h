#pragma once

#include <QDate>
#include <QSqlQuery>

#include "bank/account_store.h"
#include "bank/movement_store.h"
#include "shell_fixture.h"

namespace orvane::test {

// A practice with its bank database open and the bank templates in the application folder;
// accounts and movements are written straight into the tables.
struct BankFixture : PracticeFixture {
    BankFixture()
        : PracticeFixture({QStringLiteral("BNK_00.MDB"), QStringLiteral("RLV_BANK.RPT"),
                           QStringLiteral("Rapproch.RPT")}) {
        if (!session.BankDB) qFatal("bank database not open");
    }
    Database& Bank() { return *session.BankDB; }

    int AddAccount(const QString& numero, const QString& etab = QStringLiteral("BNA"),
                   const QString& agence = QStringLiteral("Centre"), Currency currency = Currency::Dinar) {
        return AccountStore(Bank()).Add({numero, etab, agence, QDate(2020, 1, 2), {}, {}, currency});
    }
    // `notified`: 1, 0, or -1 for a row whose Notif is null.
    int AddMovement(int account, const QDate& date, Cents amount, int notified = 0,
                    const QString& label = QStringLiteral("Mouvement"), const QString& obs = QString()) {
        const int num = MovementStore(Bank()).Add(account, {date, label, obs, amount, notified == 1});
        if (notified < 0) Bank().Exec(QStringLiteral("UPDATE mvmts SET Notif = NULL WHERE Num = ?"), {num});
        return num;
    }
    // The stored somme of a movement, as stored.
    QVariant StoredAmount(int num) {
        return Bank().Scalar(QStringLiteral("SELECT somme FROM mvmts WHERE Num = ?"), {num});
    }
    int BankCount(const QString& table) {
        return Bank().Scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt();
    }
    int BankChanges() {
        if (Bank().OnServer()) return ServerRowsWritten(folder.Path());
        return Bank().Scalar(QStringLiteral("SELECT total_changes()")).toInt();
    }
};

}  // namespace orvane::test
