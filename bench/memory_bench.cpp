// Memory and handles on a large practice: 100,000 patients and 1,000,000 consultations made by
// orvane-demo, with a bank account. Every screen registered with the program's navigator is
// opened, shown and closed, 50 rounds. Reports the resident memory after the first round, every
// ten rounds and after the last (limit 200 MB, and no growth after the first round), the open
// file descriptors after the first round and after the last, and the database connections
// before and after (they must be equal): a screen that keeps a connection or a file open, or
// memory, shows here.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSqlDatabase>
#include <QTextStream>
#include <cstdio>

#include "bank/account_store.h"
#include "bank/movement_store.h"
#include "bench_support.h"
#include "common/ui/navigator.h"
#include "screen_registry.h"

using namespace orvane;

namespace {

constexpr int kRounds = 50;

// Resident memory of this process, in MB.
double ResidentMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text)) return -1;
    QTextStream in(&status);
    for (QString line = in.readLine(); !line.isNull(); line = in.readLine())
        if (line.startsWith(QStringLiteral("VmRSS:")))
            return line.section(u' ', 1, 1, QString::SectionSkipEmpty).toDouble() / 1024.0;
    return -1;
}

qsizetype OpenFiles() {
    return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size();
}

// Opens, shows and closes every screen once.
void Round(ModalNavigator& program, Session& session) {
    for (const QString& name : program.Screens()) {
        QPointer<QDialog> dialog = program.FactoryOf(name)(session, nullptr);
        if (!dialog) continue;
        dialog->show();
        QCoreApplication::processEvents();
        dialog->close();
        delete dialog.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::LargePractice large;
    if (!large.Ready()) return 1;
    Session& session = large.session();

    // A bank database with one account and a movement, so that the bank screens open on data.
    QFile::copy(QStringLiteral(ORVANE_STAGE_DIR "/BNK_00.MDB"), session.BankDBPath);
    QFile::setPermissions(session.BankDBPath, QFile::ReadOwner | QFile::WriteOwner);
    if (!session.OpenBankDatabase()) return 1;
    const int account = AccountStore(*session.BankDB)
                            .Add({QStringLiteral("123"),
                                  QStringLiteral("BNA"),
                                  QStringLiteral("Centre"),
                                  QDate(2020, 1, 2),
                                  {},
                                  {},
                                  Currency::Dinar});
    MovementStore(*session.BankDB)
        .Add(account, {QDate::currentDate(), QStringLiteral("Loyer"), {}, 150000, false});
    for (const QString& name : {QStringLiteral("Ordonnce.RPT"), QStringLiteral("SCM_List.RPT")})
        QFile::copy(QStringLiteral(ORVANE_STAGE_DIR "/") + name, session.AppFile(name));

    // The values a calling screen sets: the benchmarks' patient, the first one added.
    session.CurrentNum = 1;
    session.PassedText =
        session.PracticeDB->Scalar(QStringLiteral("SELECT N_Carte FROM Patients WHERE Num = 1")).toString();
    session.SharedTexts = {QStringLiteral("HADJ"), QStringLiteral("Nora"), QStringLiteral("44"), 1, 0};
    session.ZoomRecordNum = 1;
    session.JournalBounds = {QDate::currentDate().addYears(-1), QDate::currentDate()};

    ModalNavigator program(session);
    RegisterScreens(program);
    const qsizetype connectionsBefore = QSqlDatabase::connectionNames().size();

    // The first round loads what stays for the run (fonts, pictures, style): what it leaves open
    // is the reference; later rounds must leave no more.
    Round(program, session);
    const double firstRound = ResidentMb();
    const qsizetype filesAfterFirst = OpenFiles();
    double lastRound = firstRound;
    for (int round = 2; round <= kRounds; ++round) {
        Round(program, session);
        if (round % 10 == 0) {
            lastRound = ResidentMb();
            std::printf("round %2d: %.1f MB resident, %lld open files\n", round, lastRound,
                        static_cast<long long>(OpenFiles()));
        }
    }
    const qsizetype filesAfter = OpenFiles();
    const qsizetype connectionsAfter = QSqlDatabase::connectionNames().size();

    const bool memoryOk = lastRound < 200 && lastRound - firstRound < 1;
    std::printf(
        "resident memory: %.1f MB after the first round, %.1f MB after %d rounds, growth %.1f MB "
        "(limits 200 MB, no growth: 1 MB)  %s  (%lld screens)\n",
        firstRound, lastRound, kRounds, lastRound - firstRound, memoryOk ? "ok" : "TOO MUCH",
        static_cast<long long>(program.Screens().size()));
    const bool handlesOk = filesAfter == filesAfterFirst && connectionsAfter == connectionsBefore;
    std::printf(
        "open files: %lld after the first round, %lld after the last; database connections: %lld "
        "before, %lld after  %s\n",
        static_cast<long long>(filesAfterFirst), static_cast<long long>(filesAfter),
        static_cast<long long>(connectionsBefore), static_cast<long long>(connectionsAfter),
        handlesOk ? "ok" : "LEAK");
    const bool ok = memoryOk && handlesOk;
    return ok ? 0 : 1;
}
