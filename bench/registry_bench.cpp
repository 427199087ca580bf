// The patient registry and the medical file on a large practice: 100,000 patients and
// 1,000,000 consultations made by orvane-demo. Times the registration screen opening with its
// proposed number, a name-prefix search listed in the result list, the medical file of the
// patient with 50 consultations opening with its four tabs filled, the medical file of a
// patient with 800 consultations and 800 documents (limit 100 ms each), and the result list
// filled to its 16,350-row limit; the medical file and the result list beside their queries
// alone.
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTableView>
#include <cstdio>
#include <functional>

#include "bench_support.h"
#include "medfile/medical_file_store.h"
#include "medfile/memo_store.h"
#include "medfile/ui/medical_file_screen.h"
#include "patients/diagnosis_store.h"
#include "patients/patient_store.h"
#include "patients/ui/new_patient_screen.h"
#include "patients/ui/search_result_screen.h"

using namespace orvane;

namespace {

constexpr double kLimitMs = 100;

// Opens a screen the way the navigator does, up to the first paint; returns milliseconds.
template <typename Screen>
double TimeOpening(Session& session, const std::function<void(Screen&)>& check) {
    QElapsedTimer timer;
    timer.start();
    Screen screen(session);
    screen.show();
    QCoreApplication::processEvents();
    const double ms = timer.nsecsElapsed() / 1e6;
    check(screen);
    return ms;
}

int RowsOf(QWidget& screen, const QString& grid) {
    auto* view = screen.findChild<QTableView*>(grid);
    return view ? view->model()->rowCount() : -1;
}

// What the medical file reads when it opens on a card: the patient, the diagnosis list,
// the three histories and the memos.
void MedicalFileQueries(Database& db, const QString& card) {
    MedicalFileStore store(db);
    const auto patient = store.FindByCard(card);
    DiagnosisStore(db).List();
    if (!patient) return;
    for (HistoryKind kind : {HistoryKind::Consultations, HistoryKind::Analyses, HistoryKind::Prescriptions})
        store.History(kind, patient->num);
    MemoStore(db).List(patient->num);
}

// The medical file opened on a card, beside its queries alone.
bool TimeMedicalFile(Session& session, Database& bare, const char* what, const QString& card) {
    session.DialogResult = DialogResultCode::OnPatient;
    session.PassedText = card;
    QString tabs;
    const double ms = TimeOpening<MedicalFileScreen>(session, [&](MedicalFileScreen& s) {
        tabs = QStringLiteral("%1 consultations, %2 prescriptions, %3 documents")
                   .arg(RowsOf(s, QStringLiteral("Grille_Consultations")))
                   .arg(RowsOf(s, QStringLiteral("Grille_Ordonnances")))
                   .arg(RowsOf(s, QStringLiteral("Grille_Analyses")));
    });
    const double queries = bench::Slowest(3, [&] { MedicalFileQueries(bare, card); });
    return bench::ReportBeside(what, ms, "queries alone", queries, kLimitMs, tabs);
}

// Gives a patient a long history: `count` consultations and as many documents, one a day.
void AddLongHistory(Database& db, int patient, int count) {
    Transaction transaction(db);
    const int consultation =
        db.Scalar(QStringLiteral("SELECT COALESCE(MAX(Num), 0) FROM Ordonnances")).toInt();
    const int document = db.Scalar(QStringLiteral("SELECT COALESCE(MAX(Num), 0) FROM Exams")).toInt();
    for (int i = 1; i <= count; ++i) {
        const QString date = QDate(2000, 1, 1).addDays(i).toString(Qt::ISODate);
        db.Exec(QStringLiteral(
                    "INSERT INTO Ordonnances (Num, Num_patient, Date, Commentaire) VALUES (?, ?, ?, ?)"),
                {consultation + i, patient, date, QStringLiteral("Visite %1").arg(i)});
        db.Exec(QStringLiteral("INSERT INTO Exams (Num, Num_patient, Date, Commentaire) VALUES (?, ?, ?, ?)"),
                {document + i, patient, date, QStringLiteral("Bilan %1").arg(i)});
    }
    transaction.Commit();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::printf("Generating 100,000 patients and 1,000,000 consultations...\n");
    std::fflush(stdout);
    bench::DemoPractice demo({QStringLiteral("--seed"), QStringLiteral("7"), QStringLiteral("--patients"),
                              QStringLiteral("100000"), QStringLiteral("--consultations"),
                              QStringLiteral("1000000")});
    if (!demo.session()) return 1;
    Session& session = *demo.session();
    Database& practice = *session.PracticeDB;
    const auto bare = bench::BareConnection(session);
    if (!bare) return 1;
    bool ok = true;

    // Registration: the proposed number is the last Num + 1.
    QString proposed;
    double ms = TimeOpening<NewPatientScreen>(session, [&](NewPatientScreen& s) {
        proposed = s.findChild<QLineEdit*>(QStringLiteral("Text1_0"))->text();
    });
    ok &= bench::Report("registration screen with its proposed number", ms, kLimitMs,
                        QStringLiteral("N° %1").arg(proposed));

    // A name-prefix search, as the registration screen runs it, listed in the result list.
    const QString prefix =
        practice.Scalar(QStringLiteral("SELECT substr(Nom, 1, 3) FROM Patients WHERE Num = 1")).toString();
    const int sexe = practice.Scalar(QStringLiteral("SELECT Sexe FROM Patients WHERE Num = 1")).toInt();
    int listed = 0;
    QElapsedTimer search;
    search.start();
    const PatientSearch selection = PatientStore::SearchByName(sexe, prefix, QString());
    const bool found = PatientStore(practice).HasRows(selection);
    session.PassedSearch = selection;
    {
        SearchResultScreen list(session);
        list.show();
        QCoreApplication::processEvents();
        listed = RowsOf(list, QStringLiteral("Grid1"));
    }
    ms = search.nsecsElapsed() / 1e6;
    ok &= bench::Report(
        "name-prefix search listed", ms, kLimitMs,
        QStringLiteral("\"%1\": %2 patients%3").arg(prefix).arg(listed).arg(found ? "" : " (none)"));

    // The medical file of the bench patient (50 consultations), opened by card number.
    ok &= TimeMedicalFile(
        session, *bare, "medical file with its four tabs",
        practice.Scalar(QStringLiteral("SELECT N_Carte FROM Patients WHERE Num = 1")).toString());

    // The medical file of a patient with a long history.
    AddLongHistory(practice, 2, 800);
    ok &= TimeMedicalFile(
        session, *bare, "medical file with 800 consultations, 800 documents",
        practice.Scalar(QStringLiteral("SELECT N_Carte FROM Patients WHERE Num = 2")).toString());

    // The result list up to its limit: every patient selected.
    session.PassedSearch = PatientSearch{};
    QElapsedTimer full;
    full.start();
    {
        SearchResultScreen list(session);
        list.show();
        QCoreApplication::processEvents();
        listed = RowsOf(list, QStringLiteral("Grid1"));
    }
    ms = full.nsecsElapsed() / 1e6;
    const double rowsAlone = bench::Slowest(3, [&] { PatientStore(*bare).ReadRows(PatientSearch{}); });
    ok &= bench::ReportBeside("result list filled to its limit", ms, "queries alone", rowsAlone, 1000,
                              QStringLiteral("%1 rows").arg(listed));
    return ok ? 0 : 1;
}
