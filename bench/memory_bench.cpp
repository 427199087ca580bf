// Memory and handles on a large practice: 100,000 patients and 1,000,000 consultations made by
// orvane-demo, with a bank account. Every screen registered with the program's navigator is
// opened, shown and closed, 50 rounds. Reports the resident memory after the first round, every
// ten rounds and after the last (limit 200 MB), the open file descriptors after the first round
// and after the last, and the database connections before and after (they must be equal): a
// screen that keeps a connection or a file open shows here.
//
// Resident memory also holds what the program keeps on purpose up to a limit (SQLite's page
// cache of each connection, Qt's picture and glyph caches) and what the allocator keeps of
// freed blocks. So the growth is measured on the memory the program's objects hold: the heap
// in use, with the caches emptied, after the first round and after the last. A screen that
// keeps something per opening makes that grow with the rounds.
//
// `bench_memory --each` measures every screen alone (one warm-up opening, then 50): the heap in
// use growth of each, to find the screen that keeps memory.
#include <malloc.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPixmapCache>
#include <QPointer>
#include <QSqlDatabase>
#include <QTextStream>
#include <algorithm>
#include <cstdio>

#include "bank/account_store.h"
#include "bank/movement_store.h"
#include "bench_support.h"
#include "common/ui/navigator.h"
#include "screen_registry.h"

using namespace orvane;

namespace {

int kRounds = 50;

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

// Bytes of heap the program's objects hold (blocks handed out, small and mapped), in MB.
double HeapInUseMb() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// Empties what is kept on purpose up to a limit: the connections' page caches and Qt's picture
// cache; then gives the allocator's free pages back. What is left is what objects hold.
void EmptyCaches(Session& session) {
    for (Database* db : {session.PracticeDB.get(), session.BankDB.get()})
        if (db) db->Exec(QStringLiteral("PRAGMA shrink_memory"));
    QPixmapCache::clear();
    malloc_trim(0);
}

qsizetype OpenFiles() {
    return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size();
}

// Opens, shows and closes one screen.
void OpenAndClose(ModalNavigator& program, Session& session, const QString& name) {
    QPointer<QDialog> dialog = program.FactoryOf(name)(session, nullptr);
    if (!dialog) return;
    dialog->show();
    QCoreApplication::processEvents();
    dialog->close();
    delete dialog.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Opens, shows and closes every screen once.
void Round(ModalNavigator& program, Session& session) {
    for (const QString& name : program.Screens()) OpenAndClose(program, session, name);
}

// Every screen alone: the heap it keeps over 50 openings after a first one. Returns false when
// one keeps more than the limit.
bool EachScreen(ModalNavigator& program, Session& session, const QStringList& only) {
    Round(program, session);
    bool ok = true;
    for (const QString& name : program.Screens()) {
        if (!only.isEmpty() && !only.contains(name)) continue;
        OpenAndClose(program, session, name);
        EmptyCaches(session);
        const double before = HeapInUseMb();
        for (int i = 0; i < kRounds; ++i) OpenAndClose(program, session, name);
        EmptyCaches(session);
        const double kept = HeapInUseMb() - before;
        const bool screenOk = kept < 0.25;
        ok = ok && screenOk;
        std::printf("%-10s heap in use %+7.3f MB after %d openings  %s\n", qPrintable(name), kept, kRounds,
                    screenOk ? "ok" : "KEEPS MEMORY");
        std::fflush(stdout);
    }
    return ok;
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
    // --rounds N; --each [SCREEN...]
    QStringList arguments = app.arguments().mid(1);
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--rounds"));
        at >= 0 && at + 1 < arguments.size()) {
        kRounds = std::max(1, arguments.at(at + 1).toInt());
        arguments.remove(at, 2);
    }
    if (arguments.value(0) == QStringLiteral("--each"))
        return EachScreen(program, session, arguments.mid(1)) ? 0 : 1;
    const qsizetype connectionsBefore = QSqlDatabase::connectionNames().size();

    // The first round loads what stays for the run (fonts, pictures, style): what it leaves open
    // is the reference; later rounds must leave no more.
    Round(program, session);
    const double firstRound = ResidentMb();
    const qsizetype filesAfterFirst = OpenFiles();
    EmptyCaches(session);
    const double heapFirst = HeapInUseMb();
    double lastRound = firstRound;
    for (int round = 2; round <= kRounds; ++round) {
        Round(program, session);
        if (round % 10 == 0) {
            lastRound = ResidentMb();
            std::printf("round %2d: %.1f MB resident, %.1f MB heap in use, %lld open files\n", round,
                        lastRound, HeapInUseMb(), static_cast<long long>(OpenFiles()));
            std::fflush(stdout);
        }
    }
    const qsizetype connectionsAfter = QSqlDatabase::connectionNames().size();

    const qsizetype filesAfter = OpenFiles();
    EmptyCaches(session);
    const double heapLast = HeapInUseMb();
    const double residentEmptied = ResidentMb();

    const bool memoryOk = lastRound < 200 && heapLast - heapFirst < 1;
    std::printf(
        "resident memory: %.1f MB after the first round, %.1f MB after %d rounds (%.1f MB with the "
        "caches emptied; limit 200 MB)\n"
        "heap in use, caches emptied: %.2f MB after the first round, %.2f MB after the last, growth "
        "%.2f MB (no growth: under 1 MB)  %s  (%lld screens)\n",
        firstRound, lastRound, kRounds, residentEmptied, heapFirst, heapLast, heapLast - heapFirst,
        memoryOk ? "ok" : "TOO MUCH", static_cast<long long>(program.Screens().size()));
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
