// The import of the public drug database's specialities file (15,756 drugs) into a blank
// practice database, as the drug list's "Importer..." runs it: the file read, its columns
// recognised, the plan made against the catalogue and applied in one transaction (limit 5 s),
// beside a bare bulk insert of the same rows (one transaction, one prepared INSERT, on a bare
// connection to another blank copy) and the ratio; the same file imported a second time
// (nothing to write); then the drug list and the prescription editor on the imported
// catalogue (limit 100 ms each, 500 ms for "Quitter" rewriting the order).
#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QTemporaryDir>
#include <cstdio>

#include "bench_support.h"
#include "catalogue/catalogue_import.h"
#include "catalogue_screens.h"
#include "real_drug_list.h"

using namespace orvane;

namespace {

constexpr double kImportLimitMs = 5000;

struct Imported {
    ImportPlan plan;
    ImportReport report;
    double readMs = 0;
    double planMs = 0;
    double applyMs = 0;
    int progressCalls = 0;
    bool recognised = false;
};

// Reads, recognises, plans and applies the file on `db`, each step timed.
Imported Import(Database& db, const QString& path) {
    Imported out;
    QElapsedTimer timer;
    timer.start();
    const DrugListFile file = ReadDrugList(bench::ReadWholeFile(path));
    const std::optional<DrugListColumns> columns = RecognisedColumns(file);
    out.readMs = timer.nsecsElapsed() / 1e6;
    if (!columns) return out;
    out.recognised = true;
    timer.restart();
    out.plan = PlanImport(db, file, *columns);
    out.planMs = timer.nsecsElapsed() / 1e6;
    timer.restart();
    out.report = ApplyImport(db, out.plan, [&](int, int) {
        ++out.progressCalls;
        return true;
    });
    out.applyMs = timer.nsecsElapsed() / 1e6;
    return out;
}

QString Steps(const Imported& i) {
    return QStringLiteral(
               "read %1 ms, plan %2 ms, apply %3 ms; %4 added, %5 updated, %6 unchanged, "
               "%7 presentations, %8 skipped, %9 progress calls")
        .arg(i.readMs, 0, 'f', 0)
        .arg(i.planMs, 0, 'f', 0)
        .arg(i.applyMs, 0, 'f', 0)
        .arg(i.report.added)
        .arg(i.report.updated)
        .arg(i.report.unchanged)
        .arg(i.report.presentationsAdded)
        .arg(i.report.skipped.size())
        .arg(i.progressCalls);
}

// The plan's new drugs written by a bare bulk insert into a blank copy of the practice
// database; milliseconds, or -1 on a failure.
double BareInsertOfPlan(const ImportPlan& plan) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("VXM_Bare.MDB"));
    QFile::copy(QStringLiteral(ORVANE_STAGE_DIR "/VXM_00.MDB"), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    QString error;
    const auto db = Database::Open(path, &error);
    if (!db) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return -1;
    }
    const int firstPresentation =
        db->Scalar(QStringLiteral("SELECT COALESCE(MAX(Num), 0) + 1 FROM Presentation")).toInt();
    QHash<QString, int> presentations;
    for (int i = 0; i < plan.newPresentations.size(); ++i)
        presentations.insert(plan.newPresentations.at(i), firstPresentation + i);
    QList<bench::BareDrug> drugs;
    drugs.reserve(plan.added.size());
    for (const ImportedDrug& drug : plan.added)
        drugs.append({drug.denom, drug.fullName != drug.denom ? drug.fullName : QStringLiteral("*"),
                      presentations.value(drug.form, 1)});
    QElapsedTimer timer;
    timer.start();
    if (!bench::BareInsert(*db, plan.newPresentations, firstPresentation, drugs)) return -1;
    return timer.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString path = bench::RealDrugListPath();
    if (path.isEmpty()) return 1;
    std::printf("Importing %s into a blank practice database...\n\n", qPrintable(path));
    std::fflush(stdout);
    bench::DemoPractice practice({});
    if (!practice.session()) return 1;
    Session& session = *practice.session();
    bool ok = true;

    const Imported first = Import(*session.PracticeDB, path);
    if (!first.recognised) {
        std::fprintf(stderr, "The file's layout was not recognised as the public drug database's.\n");
        return 1;
    }
    if (!first.report.completed) {
        std::fprintf(stderr, "The import failed: %s\n", qPrintable(first.report.error));
        return 1;
    }
    const double importMs = first.readMs + first.planMs + first.applyMs;
    const double bareMs = BareInsertOfPlan(first.plan);
    if (bareMs < 0) return 1;
    ok &= bench::ReportBeside("import of the whole file", importMs, "bare insert", bareMs, kImportLimitMs,
                              Steps(first));

    // The same file again: everything is already there, nothing is written.
    const Imported second = Import(*session.PracticeDB, path);
    ok &= bench::Report("the same file imported again", second.readMs + second.planMs + second.applyMs,
                        kImportLimitMs, Steps(second));
    if (second.report.added != 0 || second.report.updated != 0 || second.report.presentationsAdded != 0) {
        std::printf("  the second import CHANGED the catalogue\n");
        ok = false;
    }
    std::printf("\n");

    const auto bare = bench::BareConnection(session, Database::Mode::ReadWrite);
    if (!bare) return 1;
    ok &= bench::TimeDrugList(session, *bare, QStringLiteral("comprimé pelliculé"));
    ok &= bench::TimePrescriptionEditor(session, *bare);
    return ok ? 0 : 1;
}
