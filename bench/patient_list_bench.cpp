// The patient list on a large practice: 100,000 patients and 1,000,000 consultations made by
// orvane-demo. Times the list opening with every current patient, each filter and sort
// refilling it, the deletion of the patient with 50 consultations (limit 100 ms each), and
// the print of a list of 2,000 patients into a PDF (limit 3 s); the list beside its queries
// alone on a bare connection.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <cstdio>

#include "bench_support.h"
#include "common/scripted_messages.h"
#include "common/ui/record_grid.h"
#include "patients/patient_list_store.h"
#include "patients/ui/patient_list_screen.h"
#include "reportengine/pdf_report_output.h"
#include "store/french_collation.h"

using namespace orvane;

namespace {

constexpr double kLimitMs = 100;

// What the list reads to show its first rows: the ordered numbers and one page of cells.
void ListQueries(Database& db, const PatientListFilter& filter) {
    PatientListStore store(db);
    const QList<int> nums = store.Keys(filter);
    store.Rows(nums.mid(0, RecordGridModel::kDefaultPageSize));
}

RecordGrid* GridOf(QWidget& screen) { return screen.findChild<RecordGrid*>(QStringLiteral("Grid1")); }

void Choose(QWidget& screen, const QString& group, int option) {
    screen.findChild<QRadioButton*>(QStringLiteral("%1_%2").arg(group).arg(option))->setChecked(true);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::LargePractice large;
    if (!large.Ready()) return 1;
    Session& session = large.session();
    ScriptedMessages& messages = large.messages();
    Database* const bare = &large.bare();
    bool ok = true;

    // Opening: every current patient by name, up to the first paint.
    QElapsedTimer timer;
    timer.start();
    auto screen = std::make_unique<PatientListScreen>(session);
    screen->show();
    QCoreApplication::processEvents();
    double ms = timer.nsecsElapsed() / 1e6;
    double alone = bench::Slowest(3, [&] { ListQueries(*bare, PatientListFilter::Opening()); });
    ok &= bench::ReportBeside("list opened on the current patients", ms, "queries alone", alone, kLimitMs,
                              QStringLiteral("%1 rows").arg(GridOf(*screen)->RowCount()));

    // Every filter and sort, applied from the panel and painted.
    const char* sexes[] = {"tous", "M", "F"};
    const char* archives[] = {"tous", "récents", "archivés"};
    const char* orders[] = {"nom", "carte", "âge"};
    for (int order = 0; order < 3; ++order)
        for (int sex = 0; sex < 3; ++sex)
            for (int archive = 0; archive < 3; ++archive) {
                screen->Filter();
                Choose(*screen, QStringLiteral("Option1"), sex);
                Choose(*screen, QStringLiteral("Option2"), archive);
                Choose(*screen, QStringLiteral("Option3"), order);
                timer.restart();
                screen->ApplyFilter();
                QCoreApplication::processEvents();
                ms = timer.nsecsElapsed() / 1e6;
                const PatientListFilter filter = screen->ListFilter();
                alone = bench::Slowest(3, [&] { ListQueries(*bare, filter); });
                const QByteArray what = QStringLiteral("filter %1 / %2 / by %3")
                                            .arg(sexes[sex], archives[archive], orders[order])
                                            .toUtf8();
                ok &= bench::ReportBeside(what.constData(), ms, "queries alone", alone, kLimitMs,
                                          QStringLiteral("%1 rows").arg(GridOf(*screen)->RowCount()));
            }

    // Deleting the bench patient (Num 1, 50 consultations) with the history, from every patient.
    screen->Filter();
    for (const char* group : {"Option1", "Option2", "Option3"})
        Choose(*screen, QString::fromLatin1(group), 0);
    screen->ApplyFilter();
    RecordGrid* grid = GridOf(*screen);
    grid->SetCurrentRow(static_cast<int>(grid->RecordNums().indexOf(1)));
    const int consultations =
        session.PracticeDB->Scalar(QStringLiteral("SELECT count(*) FROM Ordonnances WHERE Num_patient = 1"))
            .toInt();
    messages.answers = {true};
    timer.restart();
    screen->Delete();
    QCoreApplication::processEvents();
    ms = timer.nsecsElapsed() / 1e6;
    ok &= bench::Report(
        "patient deleted with the history", ms, kLimitMs,
        QStringLiteral("%1 consultations, %2 rows left").arg(consultations).arg(grid->RowCount()));
    screen.reset();

    // A print of 2,000 patients: the list of the current files once all but 2,000 are archived.
    session.PracticeDB->Exec(
        QStringLiteral("UPDATE Patients SET Flag_H = CASE WHEN Num <= 2001 THEN 0 ELSE 1 END"));
    QFile::copy(QStringLiteral(ORVANE_STAGE_DIR "/SCM_List.RPT"),
                session.AppFile(QStringLiteral("SCM_List.RPT")));
    messages.Clear();
    QTemporaryDir out;
    PdfReportOutput pdf(out.path(), RegisterFrenchCollation);
    session.reports = &pdf;
    screen = std::make_unique<PatientListScreen>(session);
    const int rows = GridOf(*screen)->RowCount();
    ms = bench::Slowest(3, [&] { screen->Print(); });
    const bool printed = pdf.Files().size() == 3 && messages.Informed().isEmpty();
    ok &= printed && bench::Report("print of the list (PDF)", ms, 3000,
                                   QStringLiteral("%1 patients %2")
                                       .arg(rows)
                                       .arg(printed ? QString() : messages.Informed().join(u' ')));
    return ok ? 0 : 1;
}
