// The bank screens on a large ledger made by orvane-demo: 200,000 movements over 10
// accounts, the first of them holding 110,000, both currencies. Times, each up to the first paint and beside
// the same queries alone on a bare connection: the ledger of the largest account opening with its totals and
// new balance (limit 100 ms), a one-year period of it (100 ms), its reconciliation (100 ms)
// and the balances summary of all accounts (100 ms).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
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

using namespace orvane;

namespace {

// The bank database filled by orvane-demo: 200,000 movements over its ten accounts, the first
// account in the users' order holding 55 % of them. False (reason printed) on failure.
bool FillBank(const QString& path) {
    QProcess demo;
    demo.setProcessChannelMode(QProcess::ForwardedChannels);
    demo.start(QStringLiteral(ORVANE_TOOLS_DIR "/orvane-demo"),
               {QStringLiteral("--seed"), QStringLiteral("7"), QStringLiteral("--bank-db"), path,
                QStringLiteral("--bank-movements"), QStringLiteral("200000")});
    if (!demo.waitForFinished(-1) || demo.exitCode() != 0) {
        std::fprintf(stderr, "orvane-demo failed\n");
        return false;
    }
    return true;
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
    std::printf("Generating 200,000 bank movements...\n");
    std::fflush(stdout);
    if (!FillBank(session.BankDBPath) || !session.OpenBankDatabase()) return 1;
    const QList<Account> accounts = AccountStore(*session.BankDB).List();
    if (accounts.isEmpty()) return 1;
    const int largest = accounts.first().num;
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
                              QStringLiteral("%1 accounts").arg(accounts.size()));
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
