// crash_driver: runs one kind of write on an application folder, for the crash test, which
// kills it at a random moment and checks what the write left on disk.
//
//   crash_driver KIND APPDIR ARGUMENT [--repeat N]
//
// It opens the practice database of APPDIR as the program does, prints "ready" just before
// the write starts, then "done ok MICROSECONDS" (or "done failed MESSAGE") when the write
// returns, each line flushed at once. With --repeat the write runs N times, one line each.
//
// The writes of the screens (a patient registered, a consultation saved...) run in a loop
// instead, until the driver is killed or N writes with --repeat: ARGUMENT is a stamp that
// makes the texts of this start unique, and each write prints "committed KEY" as soon as the
// store call returns. "failed MESSAGE" ends the loop.

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "bank/movement_store.h"
#include "catalogue/drug_store.h"
#include "common/scripted_messages.h"
#include "medfile/consultation_store.h"
#include "medfile/memo_store.h"
#include "patients/patient_list_store.h"
#include "patients/patient_store.h"
#include "prescriptions/prescription_store.h"
#include "shell/practice_files.h"
#include "shell/session.h"
#include "store/store_error.h"

using namespace orvane;

namespace {

struct Outcome {
    bool ok = false;
    QString message;
};

// The kinds of write the crash test interrupts, each run once on an open session. A new kind
// of write joins the test by adding its entry here.
struct WriteKind {
    const char* name;
    const char* argument;  // what ARGUMENT names, for the usage text
    std::function<Outcome(Session&, const QString&)> run;
};

Outcome FromFileOutcome(const FileOutcome& outcome) { return {outcome.ok, outcome.message}; }

const WriteKind kKinds[] = {
    // The live database copied into an archive file (ARGUMENT: the archive's path).
    {"archive", "ARCHIVE",
     [](Session& session, const QString& target) {
         FileSteps steps;
         PracticeFiles files(session, steps);
         return FromFileOutcome(files.Archive(target));
     }},
    // An archive put in place of the live database (ARGUMENT: the archive's path).
    {"import", "ARCHIVE",
     [](Session& session, const QString& source) {
         FileSteps steps;
         PracticeFiles files(session, steps);
         return FromFileOutcome(files.Import(source));
     }},
    // The backup written at every shutdown (ARGUMENT is not used).
    {"backup", "-",
     [](Session& session, const QString&) {
         QString error;
         const bool ok = WriteShutdownBackup(session, &error);
         return Outcome{ok, error};
     }},
};

void Line(const QString& text) {
    std::fputs(text.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// The practice's patient the writes of a medical file go to (the crash test adds him).
constexpr int kPatient = 1;
// The bank account the movements go to (the crash test adds it).
constexpr int kAccount = 1;

QString Joined(const QList<int>& nums) {
    QStringList texts;
    for (int num : nums) texts << QString::number(num);
    return texts.join(u',');
}

// The writes of the screens, each run again and again. `step` makes write number `i` of the
// start stamped `stamp` and returns the key it committed; the crash test checks each key
// against what the same stamp makes.
struct LoopKind {
    const char* name;
    bool bank;  // the write goes to the bank database
    std::function<QString(Session&, const QString& stamp, int i)> step;
};

const LoopKind kLoopKinds[] = {
    // A movement of the account: its observations hold its amount in cents, so that the
    // test sees a whole row in the row itself.
    {"movement", true,
     [](Session& session, const QString& stamp, int i) {
         const Cents cents = (i % 2 ? -1 : 1) * (Cents{i} * 1000 + 17);
         MovementFields fields;
         fields.date = QDate(2024, 1, 1).addDays(i % 365);
         fields.label = QStringLiteral("crash ") + stamp;
         fields.obs = QString::number(cents);
         fields.amount = cents;
         fields.notified = i % 3 == 0;
         return QString::number(MovementStore(*session.BankDB).Add(kAccount, fields));
     }},
    // A patient registered: card, names and town all made from the stamp.
    {"patient", false,
     [](Session& session, const QString& stamp, int i) {
         PatientEntry entry;
         entry.carte = stamp;
         entry.nom = QStringLiteral("NOM ") + stamp;
         entry.prenom = QStringLiteral("PRENOM ") + stamp;
         entry.sexe = i % 2;
         entry.naiss = QStringLiteral("15/03/1980");
         entry.tel = QStringLiteral("0555 12 34 56");
         entry.ville = QStringLiteral("VILLE ") + stamp;
         return QString::number(PatientStore(*session.PracticeDB).Add(entry).num);
     }},
    // A consultation saved: its ten lines are the comment followed by their number.
    {"consultation", false,
     [](Session& session, const QString& stamp, int) {
         ConsultationEntry entry;
         entry.patientNum = kPatient;
         entry.age = QStringLiteral("44");
         entry.date = QStringLiteral("15/03/2024");
         entry.clock = QStringLiteral("10:30:00");
         entry.comment = stamp;
         for (size_t k = 0; k < entry.lines.size(); ++k)
             entry.lines[k] = stamp + u'-' + QString::number(k + 1);
         entry.fee = QStringLiteral("1500");
         return QString::number(ConsultationStore(*session.PracticeDB).SaveConsultation(entry));
     }},
    // A memo saved: its five measurements are the stamp followed by their number.
    {"memo", false,
     [](Session& session, const QString& stamp, int) {
         MemoEntry entry;
         entry.date = QStringLiteral("15/03/2024");
         for (size_t k = 0; k < entry.values.size(); ++k)
             entry.values[k] = stamp + u'-' + QString::number(k + 1);
         return QString::number(MemoStore(*session.PracticeDB).Add(kPatient, entry));
     }},
    // A prescription archived with three lines.
    {"prescription", false,
     [](Session& session, const QString& stamp, int) {
         QList<PrescriptionLine> lines;
         for (int k = 1; k <= 3; ++k)
             lines.append(
                 {stamp + u'-' + QString::number(k), QStringLiteral("1 boîte"), QStringLiteral("matin")});
         return QString::number(
             PrescriptionStore(*session.PracticeDB).Archive(QStringLiteral("15/03/2024"), kPatient, lines));
     }},
    // A patient with three consultations and two analyses documents, then deleted with his
    // history: the key is the patient deleted.
    {"delete", false,
     [](Session& session, const QString& stamp, int) {
         Database& db = *session.PracticeDB;
         PatientEntry patient;
         patient.carte = stamp;
         patient.nom = QStringLiteral("NOM ") + stamp;
         patient.prenom = QStringLiteral("PRENOM ") + stamp;
         const int num = PatientStore(db).Add(patient).num;
         ConsultationStore consultations(db);
         for (int k = 0; k < 3; ++k) {
             ConsultationEntry entry;
             entry.patientNum = num;
             entry.date = QStringLiteral("15/03/2024");
             entry.clock = QStringLiteral("10:30:00");
             entry.comment = stamp;
             consultations.SaveConsultation(entry);
         }
         for (int k = 0; k < 2; ++k) {
             DocumentEntry entry;
             entry.patientNum = num;
             entry.date = QStringLiteral("15/03/2024");
             entry.comment = stamp;
             consultations.SaveDocument(entry);
         }
         if (!PatientListStore(db).Delete(num)) throw StoreError(-1, QStringLiteral("patient not found"));
         return QString::number(num);
     }},
    // The drug catalogue put in a new manual order: the order about to be written is printed
    // first ("writing NUMS"), the key is the order written (the drugs' numbers in order).
    {"reorder", false,
     [](Session& session, const QString&, int i) {
         DrugStore drugs(*session.PracticeDB);
         QList<int> order = drugs.ManualOrder();
         if (order.isEmpty()) throw StoreError(-1, QStringLiteral("no drug to reorder"));
         std::rotate(order.begin(), order.begin() + (1 + i % 7) % order.size(), order.end());
         if (i % 3 == 0) std::reverse(order.begin(), order.end());
         Line(QStringLiteral("writing ") + Joined(order));
         drugs.WriteOrder(order);
         return Joined(order);
     }},
};

// Runs the loop of one kind; returns the exit code.
int RunLoop(const LoopKind& kind, Session& session, const QString& stamp, int repeat) {
    if (kind.bank && (!session.OpenBankDatabase() || !session.BankDB)) {
        Line(QStringLiteral("open failed ") + session.BankDBPath);
        return 1;
    }
    Line(QStringLiteral("ready"));
    for (int i = 0; repeat == 0 || i < repeat; ++i) {
        try {
            const QString key = kind.step(session, QStringLiteral("%1.%2").arg(stamp).arg(i), i);
            Line(QStringLiteral("committed ") + key);
        } catch (const std::exception& e) {
            Line(QStringLiteral("failed ") + QString::fromUtf8(e.what()).replace(u'\n', u' '));
            return 1;
        }
    }
    return 0;
}

int Usage() {
    QString kinds;
    for (const WriteKind& kind : kKinds)
        kinds +=
            QStringLiteral("  %1 APPDIR %2\n").arg(QLatin1String(kind.name), QLatin1String(kind.argument));
    for (const LoopKind& kind : kLoopKinds)
        kinds += QStringLiteral("  %1 APPDIR STAMP\n").arg(QLatin1String(kind.name));
    std::fputs(qPrintable(QStringLiteral("usage: crash_driver KIND APPDIR ARGUMENT [--repeat N]\n") + kinds),
               stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    int repeat = 1;
    bool explicitRepeat = false;
    if (args.size() == 5 && args.at(3) == QLatin1String("--repeat")) {
        repeat = args.at(4).toInt();
        explicitRepeat = true;
        args = args.mid(0, 3);
    }
    if (args.size() != 3 || repeat < 1) return Usage();
    const WriteKind* kind = nullptr;
    for (const WriteKind& k : kKinds)
        if (args.at(0) == QLatin1String(k.name)) kind = &k;
    const LoopKind* loop = nullptr;
    for (const LoopKind& k : kLoopKinds)
        if (args.at(0) == QLatin1String(k.name)) loop = &k;
    if (!kind && !loop) return Usage();

    Session session(args.at(1));
    ScriptedMessages messages;
    session.messages = &messages;
    QString error;
    if (!session.OpenPracticeDatabase(&error)) {
        Line(QStringLiteral("open failed ") + error);
        return 1;
    }
    if (loop) return RunLoop(*loop, session, args.at(2), explicitRepeat ? repeat : 0);
    for (int i = 0; i < repeat; ++i) {
        Line(QStringLiteral("ready"));
        QElapsedTimer timer;
        timer.start();
        const Outcome outcome = kind->run(session, args.at(2));
        const qint64 micros = timer.nsecsElapsed() / 1000;
        Line(outcome.ok ? QStringLiteral("done ok %1").arg(micros)
                        : QStringLiteral("done failed ") + QString(outcome.message).replace(u'\n', u' '));
        if (!outcome.ok) return 1;
    }
    return 0;
}
