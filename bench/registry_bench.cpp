// The patient registry and the medical file on a large practice: 100,000 patients and
// 1,000,000 consultations made by orvane-demo. Times the registration screen opening with its
// proposed number, a name-prefix search listed in the result list, the medical file of the
// patient with 50 consultations opening with its four tabs filled (limit 100 ms each), and
// the result list filled to its 16,350-row limit.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTableView>
#include <cstdio>
#include <functional>

#include "bench_support.h"
#include "medfile/ui/medical_file_screen.h"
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
    const PatientSelection selection = PatientStore::SearchByName(sexe, prefix, QString());
    const bool found = PatientStore(practice).HasRows(selection);
    session.PassedText = selection.sql;
    session.PassedValues = selection.values;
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
    session.DialogResult = 1;
    session.PassedText =
        practice.Scalar(QStringLiteral("SELECT N_Carte FROM Patients WHERE Num = 1")).toString();
    QString tabs;
    ms = TimeOpening<MedicalFileScreen>(session, [&](MedicalFileScreen& s) {
        tabs = QStringLiteral("%1 consultations, %2 prescriptions, %3 documents")
                   .arg(RowsOf(s, QStringLiteral("Grille_Consultations")))
                   .arg(RowsOf(s, QStringLiteral("Grille_Ordonnances")))
                   .arg(RowsOf(s, QStringLiteral("Grille_Analyses")));
    });
    ok &= bench::Report("medical file with its four tabs", ms, kLimitMs, tabs);

    // The result list up to its limit: every patient selected.
    session.PassedText = QStringLiteral("SELECT * FROM Patients ORDER BY Nom, Prenom");
    session.PassedValues.clear();
    QElapsedTimer full;
    full.start();
    {
        SearchResultScreen list(session);
        list.show();
        QCoreApplication::processEvents();
        listed = RowsOf(list, QStringLiteral("Grid1"));
    }
    ms = full.nsecsElapsed() / 1e6;
    bench::Report("result list filled to its limit (one pass, no freeze)", ms, 1000,
                  QStringLiteral("%1 rows").arg(listed));
    return ok ? 0 : 1;
}
