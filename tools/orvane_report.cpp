// orvane-report: renders a report template against a database into a PDF file, without a
// window. For template authors and the tests.
//
//   orvane-report DATABASE TEMPLATE OUT.pdf [--formula F] [--sort S]...

#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>

#include "reportengine/report_renderer.h"
#include "store/french_collation.h"

using namespace orvane;

namespace {

// Prints the problem, when there is one, then the usage text to standard error. It returns 2, the
// status that every argument error in main exits with. An empty problem, as for --help, prints the
// usage alone.
int Usage(const QString& problem) {
    QTextStream err(stderr);
    if (!problem.isEmpty()) err << "orvane-report : " << problem << "\n";
    err << "Usage : orvane-report BASE MODELE SORTIE.pdf [--formula FORMULE] [--sort TRI]...\n"
           "  BASE      la base de données lue par le modèle (VXM_Base.MDB, BNK_ONE.MDB...)\n"
           "  MODELE    le modèle de rapport (.RPT)\n"
           "  SORTIE    le fichier PDF écrit\n"
           "  --formula la formule de sélection, par exemple \"{Patients.Flag_H} = 0\"\n"
           "  --sort    un champ de tri, par exemple \"+ {Patients.nom}\" (répétable, dans l'ordre)\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Renders without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform variable is set before the application is built, because the platform plugin is
    // chosen when it is constructed; a value already in the environment is kept.
    QGuiApplication app(argc, argv);
    // mid(1) drops the program's own name, so args holds only options and paths.
    const QStringList args = QCoreApplication::arguments().mid(1);

    QStringList positional;
    ReportRequest request;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (arg == QLatin1String("--formula") || arg == QLatin1String("--sort")) {
            // An option given as the last argument has no value to take, so this is checked before
            // ++i reads past the end.
            if (i + 1 >= args.size()) return Usage(QStringLiteral("%1 attend une valeur").arg(arg));
            if (arg == QLatin1String("--formula")) {
                request.selectionFormula = args.at(++i);
            } else {
                request.sortFields.append(args.at(++i));
            }
        } else if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            return Usage(QString());
        } else if (arg.startsWith(QLatin1String("--"))) {
            // Any other argument beginning with "--" is refused, so a misspelt option is never
            // taken as a path.
            return Usage(QStringLiteral("option inconnue %1").arg(arg));
        } else {
            positional.append(arg);
        }
    }
    // Exactly three paths are needed: the database, the template and the output, in that order.
    if (positional.size() != 3) return Usage(QStringLiteral("trois chemins attendus"));
    request.databasePath = positional.at(0);
    request.templatePath = positional.at(1);

    ReportError error;
    // RegisterFrenchCollation is handed on to the renderer. On failure, error holds the text
    // printed, and the status is 1, apart from the 2 of argument errors.
    if (!RenderReportToPdf(request, positional.at(2), RegisterFrenchCollation, &error)) {
        QTextStream(stderr) << "orvane-report : " << error.Text() << "\n";
        return 1;
    }
    return 0;
}
