// Time to render a 2,000-row list (five columns, headings repeated, page numbers) into a PDF
// file, and a prescription through the staged "Ordonnce.RPT".
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "reportengine/report_renderer.h"
#include "store/database.h"
#include "store/french_collation.h"

using namespace orvane;

namespace {

// The list template in sections: page setup, a query whose result is named rows, a footer that
// prints the page number and the page count, and the body, whose {{#rows}}…{{/rows}} block repeats
// one table line per row of that query; strftime turns the stored birth date into dd/mm/yyyy.
const char* const kList =
    "[page]\nsize = A4\nmargins = 12\nfont-size = 9\n"
    "[data rows main]\nSELECT Num, nom, prenom, strftime('%d/%m/%Y', naiss) AS naiss, ville FROM Patients\n"
    "[footer]\n<p align=\"right\">Page {{_page}} / {{_pages}}</p>\n"
    "[body]\n<h3>Liste des patients</h3>\n<table width=\"100%\" border=\"1\" cellspacing=\"0\" "
    "cellpadding=\"2\">\n"
    "<thead><tr><th>N°</th><th>Nom</th><th>Prénom</th><th>Naissance</th><th>Ville</th></tr></thead>\n"
    "{{#rows}}<tr><td>{{Num}}</td><td>{{nom}}</td><td>{{prenom}}</td><td>{{naiss}}</td><td>{{ville}}</td></"
    "tr>\n"
    "{{/rows}}</table>\n";

// Times the render and the PDF write together; on any failure it prints both error texts and exits
// with status 1, so no time is ever reported for a failed render, and it hands back the page count
// through pages.
double Render(const ReportRequest& request, const QString& pdf, int* pages) {
    QElapsedTimer timer;
    timer.start();
    ReportError error;
    std::unique_ptr<RenderedReport> report = RenderReport(request, RegisterFrenchCollation, &error);
    QString message;
    if (!report || !report->WritePdf(pdf, &message)) {
        std::fprintf(stderr, "render failed: %s%s\n", qPrintable(error.Text()), qPrintable(message));
        std::exit(1);
    }
    *pages = report->PageCount();
    return timer.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const QString dbPath = dir.filePath(QStringLiteral("VXM_ONE.MDB"));
    // Works on a copy of the staged database, so the inserts below never touch the staged file;
    // the permissions make the copy writable by its owner.
    QFile::copy(QStringLiteral(ORVANE_STAGE_DIR "/VXM_00.MDB"), dbPath);
    QFile::setPermissions(dbPath, QFile::ReadOwner | QFile::WriteOwner);
    {
        QString error;
        auto db = Database::Open(dbPath, &error);
        Transaction t(*db);
        const char* towns[] = {"Alger", "Oran", "Constantine", "Annaba", "Blida", "Sétif"};
        // Birth dates stay valid for every i: the year runs 1940 to 1999, the month 01 to 09 and
        // the day 10 to 19, so i = 1 gives 1941-02-11; towns cycle with i % 6.
        for (int i = 1; i <= 2000; ++i)
            db->Exec(
                QStringLiteral("INSERT INTO Patients (nom, prenom, naiss, ville) VALUES (?, ?, ?, ?)"),
                {QStringLiteral("NOM%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("Prénom %1").arg(i),
                 QStringLiteral("19%1-0%2-1%3").arg(40 + i % 60).arg(1 + i % 9).arg(i % 10),
                 QString::fromUtf8(towns[i % 6])});
        // One row for the prescription template to read when it is rendered below.
        db->Exec(QStringLiteral(
            "INSERT INTO Ordonance (Date, Nom, Prenom, age, nbre, Num1, M1, N1, P1) "
            "VALUES ('2026-12-12', 'DURAND', 'Marie', '40', 1, '1)', 'AMOXICILLINE', '2', '1 cp')"));
        // The 2,000 patients and the prescription are committed together, before any render opens
        // the file.
        t.Commit();
    }
    QFile list(dir.filePath(QStringLiteral("List.RPT")));
    list.open(QIODevice::WriteOnly);
    list.write(kList);
    list.close();

    ReportRequest request;
    request.databasePath = dbPath;
    request.templatePath = list.fileName();
    int pages = 0;
    double worst = 0;
    // Each of the three runs overwrites list.pdf; the slowest time is kept and the page count is
    // the last run's.
    for (int run = 0; run < 3; ++run)
        worst = std::max(worst, Render(request, dir.filePath(QStringLiteral("list.pdf")), &pages));
    std::printf("2,000-row list to PDF: %.0f ms (slowest of 3), %d pages, limit 3000 ms\n", worst, pages);

    // Same database with the staged prescription template: timed once, with no limit.
    request.templatePath = QStringLiteral(ORVANE_STAGE_DIR "/Ordonnce.RPT");
    const double prescription = Render(request, dir.filePath(QStringLiteral("o.pdf")), &pages);
    std::printf("prescription to PDF: %.0f ms\n", prescription);
    // Only the list's slowest run decides the exit status; the prescription time is printed but
    // never checked.
    return worst < 3000 ? 0 : 1;
}
