// The bank screens on a large ledger: 200,000 movements over 10 accounts, one of them holding
// 110,000, both currencies. Times, each up to the first paint and beside the same queries
// alone on a bare connection: the ledger of the largest account opening with its totals and
// new balance (limit 100 ms), a one-year period of it (100 ms), its reconciliation (100 ms)
// and the balances summary of all accounts (100 ms).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

#include "bank/account_store.h"
#include "bank/movement_store.h"
#include "bank/ui/account_choice_panel.h"
#include "bank/ui/ledger_screen.h"
#include "bank/ui/reconciliation_screen.h"
#include "bench_report.h"
#include "common/scripted_messages.h"
#include "common/ui/picture_button.h"
#include "common/ui/record_grid.h"
#include "common/ui/recording_navigator.h"
#include "platform/fake_platform.h"
#include "shell/screen_names.h"
#include "shell/session.h"
#include "store/store_error.h"

using namespace orvane;

namespace {

constexpr int kMovements = 200'000;
constexpr int kLargest = 110'000;
constexpr int kAccounts = 10;

// The accounts and their movements, written in one transaction with one prepared statement.
// Returns the largest account's number, 0 on failure.
int FillBank(Database& db) {
    AccountStore accounts(db);
    QList<int> nums;
    for (int a = 0; a < kAccounts; ++a)
        nums << accounts.Add({QStringLiteral("00%1 123 456 789").arg(a),
                              QStringLiteral("BNA"),
                              QStringLiteral("Agence %1").arg(a),
                              QDate(2010, 1, 4),
                              {},
                              {},
                              a % 3 == 2 ? Currency::Euro : Currency::Dinar});
    accounts.WriteOrder(nums);
    QRandomGenerator random(7);
    const QDate start(2015, 1, 1);
    Transaction transaction(db);
    QSqlQuery insert(db.Sql());
    insert.prepare(
        QStringLiteral("INSERT INTO mvmts (N_Compte, Date, libelle, Obs, somme, Notif, historise) "
                       "VALUES (?, ?, ?, ?, ?, ?, 0)"));
    for (int i = 0; i < kMovements; ++i) {
        const int account = i < kLargest ? nums[0] : nums[1 + (i - kLargest) % (kAccounts - 1)];
        const bool withdrawal = random.bounded(3) != 0;
        const qint64 cents = random.bounded(1, 5'000'000);
        insert.addBindValue(account);
        insert.addBindValue(start.addDays(random.bounded(11 * 365)).toString(Qt::ISODate));
        insert.addBindValue(withdrawal ? QStringLiteral("Chèque %1").arg(i)
                                       : QStringLiteral("Versement %1").arg(i));
        insert.addBindValue(QStringLiteral("Obs %1").arg(i % 97));
        insert.addBindValue(StoredFromCents(withdrawal ? -cents : cents));
        insert.addBindValue(random.bounded(3) == 0 ? 0 : 1);
        if (!insert.exec()) return 0;
    }
    transaction.Commit();
    return nums[0];
}

QList<int> FirstPage(const QList<int>& nums) { return nums.mid(0, RecordGridModel::kDefaultPageSize); }

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    Session session(dir.path());
    if (!QFile::copy(QStringLiteral(ORVANE_STAGE_DIR "/BNK_00.MDB"), session.BankDBPath)) return 1;
    QFile::setPermissions(session.BankDBPath, QFile::ReadOwner | QFile::WriteOwner);
    ScriptedMessages messages;
    RecordingNavigator navigator;
    FakeTelephony telephony;
    FakeDisplay display;
    FakeDocumentOpener opener;
    Platform platform{&telephony, &display, &opener};
    session.messages = &messages;
    session.navigator = &navigator;
    session.platform = &platform;
    if (!session.OpenBankDatabase()) return 1;

    std::printf("Generating %d movements over %d accounts...\n", kMovements, kAccounts);
    std::fflush(stdout);
    int largest = 0;
    try {
        largest = FillBank(*session.BankDB);
    } catch (const StoreError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Description()));
    }
    if (!largest) return 1;
    QString error;
    auto bare = Database::Open(session.BankDBPath, &error, Database::Mode::ReadOnly);
    if (!bare) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    MovementStore alone(*bare);
    bool ok = true;

    // The ledger opening on the largest account (first in the users' order).
    std::unique_ptr<LedgerScreen> ledger;
    const double opening = bench::Slowest(3, [&] {
        ledger = std::make_unique<LedgerScreen>(session);
        ledger->show();
        QCoreApplication::processEvents();
    });
    const double openingAlone = bench::Slowest(3, [&] {
        AccountStore(*bare).List();
        alone.Read(FirstPage(alone.Listing(largest).nums));
    });
    const LedgerListing& full = ledger->Listing();
    ok &= messages.Informed().isEmpty() &&
          bench::ReportBeside(
              "ledger of the largest account", opening, "queries alone", openingAlone, 100,
              QStringLiteral("%1 rows, new balance %2 cents").arg(full.nums.size()).arg(full.NewBalance()));

    // A period of one year, through "Dates".
    const MovementPeriod year{QDate(2024, 1, 1), QDate(2024, 12, 31)};
    navigator.outcomes[screens::kJournalSelection] = [&] {
        session.DialogResult = DialogResultCode::Granted;
        session.JournalBounds = {year.first, year.last};
        return 0;
    };
    const double period = bench::Slowest(3, [&] {
        ledger->Dates();
        QCoreApplication::processEvents();
    });
    const double periodAlone =
        bench::Slowest(3, [&] { alone.Read(FirstPage(alone.Listing(largest, year).nums)); });
    ok &= messages.Informed().isEmpty() &&
          bench::ReportBeside("ledger, one year", period, "queries alone", periodAlone, 100,
                              QStringLiteral("%1 rows, previous balance %2 cents")
                                  .arg(ledger->Listing().nums.size())
                                  .arg(ledger->Listing().previous.value_or(0)));

    // The balances summary of all accounts.
    const double summary = bench::Slowest(3, [&] {
        ledger->Recap();
        QCoreApplication::processEvents();
    });
    const double summaryAlone = bench::Slowest(3, [&] {
        AccountStore(*bare).List();
        alone.Balances();
    });
    ok &= messages.Informed().isEmpty() &&
          bench::ReportBeside("balances summary", summary, "queries alone", summaryAlone, 100,
                              QStringLiteral("%1 accounts").arg(kAccounts));
    ledger.reset();

    // The reconciliation of the largest account: the screen opens on its account panel, the
    // account is confirmed.
    int pending = 0;
    const double reconciliation = bench::Slowest(3, [&] {
        ReconciliationScreen screen(session);
        screen.show();
        QCoreApplication::processEvents();
        auto* panel = screen.findChild<AccountChoicePanel*>();
        panel->Choose(largest);
        emit panel->findChild<PictureButton*>(QStringLiteral("Image_Compte_0"))->clicked();
        QCoreApplication::processEvents();
        pending = screen.findChild<RecordGrid*>(QStringLiteral("Grid1"))->RowCount();
    });
    const double reconciliationAlone = bench::Slowest(3, [&] {
        AccountStore(*bare).List();
        alone.Read(FirstPage(alone.Reconcile(largest).pendingNums));
    });
    ok &= messages.Informed().isEmpty() &&
          bench::ReportBeside("reconciliation of the largest account", reconciliation, "queries alone",
                              reconciliationAlone, 100, QStringLiteral("%1 pending").arg(pending));
    if (!messages.Informed().isEmpty())
        std::printf("messages: %s\n", qPrintable(messages.Informed().join(u'|')));
    return ok ? 0 : 1;
}
