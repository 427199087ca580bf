// orvane-catalogue-import: fills a practice's drug catalogue from a national drug list (the
// French public drug database's specialities file, or another tab- or ";"-separated export),
// as "Importer..." of the drug list does, without a window.
//
//   orvane-catalogue-import BASE FICHIER [--dry-run]
//                           [--denomination N [--form N] [--status N --marketed TEXTE]]
//
// The public database's layout is recognised; for another file the columns are given from 1.
// --dry-run prints what the import would do and writes nothing. Otherwise a safety copy of
// the database is kept in the "Archives" folder beside it, then the whole list is written in
// one transaction. Exits 0 when done, 1 when refused or failed, 2 on a bad command line.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTextStream>
#include <optional>

#include "catalogue/catalogue_import.h"
#include "shell/practice_files.h"
#include "shell/session.h"
#include "store/database.h"
#include "store/store_error.h"

using namespace orvane;

namespace {

// At most this many skipped lines are listed one by one. With 35 skipped lines, PrintSkipped
// prints the first 20 and then "... et 15 autres".
constexpr int kShownSkipped = 20;

// Prints the optional problem, then the usage text, on standard error. It returns 2 so that each
// caller can return it directly as the exit status; the --help path in main goes through it too
// and so also leaves with 2.
int Usage(const QString& problem) {
    QTextStream err(stderr);
    if (!problem.isEmpty()) err << "orvane-catalogue-import : " << problem << "\n";
    err << "Usage : orvane-catalogue-import BASE FICHIER [--dry-run]\n"
           "                               [--denomination N [--form N] [--status N --marketed TEXTE]]\n"
           "  importe une liste nationale de médicaments (séparateur tabulation ou « ; », UTF-8 ou\n"
           "  Latin-1) dans le catalogue de la base du cabinet BASE. La disposition du fichier des\n"
           "  spécialités de la base publique des médicaments est reconnue ; pour un autre fichier,\n"
           "  indiquez les colonnes (numérotées à partir de 1) : la dénomination, la forme et la\n"
           "  colonne du statut avec la valeur d'un médicament commercialisé.\n"
           "  --dry-run  affiche ce que l'importation ferait, sans rien écrire.\n"
           "  Sans --dry-run, une copie de sécurité de la base est gardée dans le dossier Archives\n"
           "  à côté d'elle. Code de sortie : 0 importation faite, 1 refusée ou échouée, 2 commande\n"
           "  incorrecte.\n";
    return 2;
}

// Filled by Parse. database and list are the first and second words that do not start with "--",
// in that order.
struct Options {
    QString database;
    QString list;
    bool dryRun = false;
    // From 1 as typed; 0 when not given.
    int denomination = 0;
    int form = 0;
    int status = 0;
    // Optional rather than a plain string, so that --marketed followed by an empty argument still
    // counts as given when Parse checks that --status and --marketed come together.
    std::optional<QString> marketed;
};

// Reads the command line; an empty error means it is sound.
Options Parse(const QStringList& args, QString* error) {
    Options options;
    QStringList files;
    // Reads the column number that follows the option at index i. On success it stores the number
    // and moves i onto it, so the loop's own increment lands on the next word. A missing number, a
    // text, or a value below 1 ("--form 0", "--form x") only sets the error, which ends the loop.
    auto column = [&](qsizetype& i, int* out) {
        bool ok = false;
        // With no following word the value stays 0 and ok stays false, which the test below turns
        // into the error naming the option.
        const int value = i + 1 < args.size() ? args.at(i + 1).toInt(&ok) : 0;
        if (!ok || value < 1) {
            *error = QStringLiteral("%1 attend un numéro de colonne (1, 2, ...)").arg(args.at(i));
            return;
        }
        *out = value;
        ++i;
    };
    // The loop stops at the first error, so only the first problem of the command line is
    // reported.
    for (qsizetype i = 0; i < args.size() && error->isEmpty(); ++i) {
        const QString& arg = args.at(i);
        if (arg == QLatin1String("--dry-run")) {
            options.dryRun = true;
        } else if (arg == QLatin1String("--denomination")) {
            column(i, &options.denomination);
        } else if (arg == QLatin1String("--form")) {
            column(i, &options.form);
        } else if (arg == QLatin1String("--status")) {
            column(i, &options.status);
        } else if (arg == QLatin1String("--marketed")) {
            // The next word is taken verbatim as the status value, even one that starts with "--".
            if (i + 1 >= args.size())
                *error = QStringLiteral("--marketed attend la valeur d'un médicament commercialisé");
            else
                options.marketed = args.at(++i);
        } else if (arg.startsWith(QLatin1String("--"))) {
            *error = QStringLiteral("option inconnue : %1").arg(arg);
        } else {
            // Every other word is a file name. Their count is checked once the loop is over, so
            // one name and three names are refused alike.
            files << arg;
        }
    }
    if (!error->isEmpty()) return options;
    if (files.size() != 2) {
        *error = QStringLiteral("BASE et FICHIER attendus");
        return options;
    }
    options.database = files.at(0);
    options.list = files.at(1);
    // Any column option means the columns are given by hand, which needs --denomination, and
    // --status and --marketed only go together. For example, "--form 3" alone is refused, and so
    // is "--status 5" without --marketed.
    const bool mapped = options.denomination || options.form || options.status || options.marketed;
    if (mapped && !options.denomination)
        *error = QStringLiteral("--denomination est requis quand les colonnes sont indiquées");
    else if (options.status && !options.marketed)
        *error = QStringLiteral("--status demande --marketed");
    else if (options.marketed && !options.status)
        *error = QStringLiteral("--marketed demande --status");
    return options;
}

// Absolute path with the platform's separators, used only in messages so that the user sees which
// file was meant whatever the current folder.
QString Native(const QString& path) { return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()); }

// One line per skipped entry, with its line number and reason, up to kShownSkipped entries.
void PrintSkipped(QTextStream& out, const QList<SkippedLine>& skipped) {
    for (qsizetype i = 0; i < skipped.size() && i < kShownSkipped; ++i)
        out << "  ligne " << skipped.at(i).line << " : " << skipped.at(i).reason << "\n";
    if (skipped.size() > kShownSkipped) out << "  ... et " << skipped.size() - kShownSkipped << " autres\n";
}

}  // namespace

// Steps in order: parse, check the practice file, read the list, settle the columns, open the
// database (read-only for --dry-run, locked and writable otherwise), plan, and print the summary.
// Only after that does it keep the safety copy and apply. Every refusal or failure along the way
// returns 1.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    // --help and -h are recognised only as the single argument. Among other words they reach
    // Parse, where "--help" is an unknown option and "-h" a file name.
    if (args.size() == 1 && (args.at(0) == QLatin1String("--help") || args.at(0) == QLatin1String("-h")))
        return Usage(QString());
    QString error;
    const Options options = Parse(args, &error);
    if (!error.isEmpty()) return Usage(error);

    QTextStream out(stdout);
    // Made absolute once, so that the check, the session's folder and the messages all refer to
    // the same file whatever the current folder.
    const QString database = QFileInfo(options.database).absoluteFilePath();
    const FileCheck check = CheckPracticeFile(database);
    // A file that CheckPracticeFile refuses is never opened; its problem text is printed and the
    // exit status is 1.
    if (!check.ok) {
        out << "Importation refusée : " << check.problem << "\n";
        return 1;
    }
    QFile listFile(options.list);
    if (!listFile.open(QIODevice::ReadOnly)) {
        out << "Le fichier " << Native(options.list) << " ne peut pas être lu : " << listFile.errorString()
            << "\n";
        return 1;
    }
    // The whole list is read into memory and parsed at once, and the file is closed right after,
    // before the database is touched.
    const DrugListFile file = ReadDrugList(listFile.readAll());
    listFile.close();
    // No readable line means nothing to import. The unreadable lines are still listed so that the
    // user sees why.
    if (file.lines.isEmpty()) {
        out << "Le fichier " << Native(options.list) << " ne contient aucune ligne lisible.\n";
        PrintSkipped(out, file.unreadable);
        return 1;
    }

    DrugListColumns columns;
    if (options.denomination) {
        // Hand-given columns must exist in the file. A column left out is 0 and never exceeds
        // fieldCount. A number beyond the file's fields is treated as a bad command line and
        // leaves through Usage with status 2.
        for (int given : {options.denomination, options.form, options.status})
            if (given > file.fieldCount)
                return Usage(QStringLiteral("colonne %1 absente : les lignes du fichier ont %2 champs")
                                 .arg(given)
                                 .arg(file.fieldCount));
        // Converts the 1-based numbers typed into 0-based indexes. "--denomination 2 --form 5"
        // gives denomination 1 and form 4, while a status not given becomes -1, which the summary
        // below treats as absent.
        columns.denomination = options.denomination - 1;
        columns.form = options.form - 1;
        columns.status = options.status - 1;
        columns.marketedValue = options.marketed.value_or(QString());
    } else if (const auto recognised = RecognisedColumns(file)) {
        columns = *recognised;
    } else {
        // With neither hand-given columns nor a recognised layout the import is refused with
        // status 1. The message points to the program's own import or to the column options.
        out << "La disposition du fichier " << Native(options.list) << " n'est pas reconnue ("
            << file.fieldCount << " champs par ligne).\n"
            << "Importez-le depuis le programme (liste des médicaments, « Importer... ») pour choisir ses "
               "colonnes, ou indiquez-les ici : --denomination N [--form N] [--status N --marketed TEXTE].\n";
        return 1;
    }

    // The safety copy goes to the "Archives" folder beside the database, as the program's.
    Session session(QFileInfo(database).absolutePath());
    // The session is rooted in the database's own folder, so the lock file and the Archives folder
    // used below are the ones beside this database.
    session.PracticeDBPath = database;
    QLockFile lock(session.AppFile(QStringLiteral(".orvane.lock")));
    std::unique_ptr<Database> readOnly;
    Database* db = nullptr;
    // A dry run opens the database read-only and takes no lock. Only a real import takes the lock
    // and uses the session's writable connection.
    if (options.dryRun) {
        readOnly = Database::Open(database, &error, Database::Mode::ReadOnly);
        db = readOnly.get();
    } else {
        // The program and the import never write the same database at once.
        lock.setStaleLockTime(0);
        if (!lock.tryLock(100)) {
            out << "Orvane est ouvert sur le dossier " << Native(session.AppDir())
                << " : fermez-le avant d'importer.\n";
            return 1;
        }
        // On failure, error holds the reason and db stays null, which the test below reports with
        // status 1.
        if (session.OpenPracticeDatabase(&error)) db = session.PracticeDB.get();
    }
    if (!db) {
        out << "La base " << Native(database) << " ne peut pas être ouverte : " << error << "\n";
        return 1;
    }

    // The plan is computed from the opened database for the dry run and the real import alike. A
    // StoreError while reading ends with status 1 before anything is written.
    ImportPlan plan;
    try {
        plan = PlanImport(*db, file, columns);
    } catch (const StoreError& e) {
        out << "La base " << Native(database) << " ne peut pas être lue : " << e.Description() << "\n";
        return 1;
    }
    // The line count shown is readable plus unreadable lines, that is, every line of the file.
    out << "Fichier : " << Native(options.list) << " ("
        << (file.encoding == DrugListFile::Encoding::Utf8 ? "UTF-8" : "Latin-1") << ", séparateur "
        << (file.separator == u'\t' ? QStringLiteral("tabulation") : QStringLiteral("« ; »")) << ", "
        << file.lines.size() + file.unreadable.size() << " lignes)\n"
        << "Colonnes : dénomination " << columns.denomination + 1;
    // Form and status are shown only when a column is known for them (index 0 or more). The status
    // part also shows the value that marks a drug as marketed.
    if (columns.form >= 0) out << ", forme " << columns.form + 1;
    if (columns.status >= 0)
        out << ", statut " << columns.status + 1 << " (« " << columns.marketedValue << " »)";
    out << "\n"
        << "Médicaments à ajouter : " << plan.added.size() << "\n"
        << "Médicaments à mettre à jour : " << plan.updated.size() << "\n"
        << "Médicaments inchangés : " << plan.unchanged << "\n"
        << "Présentations à créer : " << plan.newPresentations.size() << "\n"
        << "Lignes écartées : " << plan.skipped.size() << "\n";
    PrintSkipped(out, plan.skipped);
    // The dry run stops here with status 0: the summary is all it gives.
    if (options.dryRun) {
        out << "Simulation (--dry-run) : rien n'a été écrit.\n";
        return 0;
    }

    FileSteps steps;
    PracticeFiles files(session, steps);
    QString safety;
    // The safety copy is made before any write. If it cannot be made, the import is not attempted.
    const FileOutcome copy = files.KeepSafetyCopy(&safety);
    if (!copy.ok) {
        out << copy.message << "\nL'importation n'a pas été faite.\n";
        return 1;
    }
    out << "Copie de sécurité de la base : " << Native(safety) << "\n";
    // Flushed so that the copy's path is on screen before a possibly long import starts.
    out.flush();
    // Applies the plan on the session's connection, which is the one db points to outside a dry
    // run.
    const ImportReport report = ApplyImport(*session.PracticeDB, plan);
    // When the report says the import did not complete, its error is printed along with the
    // statement that nothing was written, and the status is 1.
    if (!report.completed) {
        out << "L'importation a échoué : " << report.error << "\nRien n'a été écrit dans la base.\n";
        return 1;
    }
    // The final counts come from the report of what was applied, not from the plan printed above.
    out << "Importation terminée : " << report.added << " médicaments ajoutés, " << report.updated
        << " mis à jour, " << report.unchanged << " inchangés, " << report.presentationsAdded
        << " présentations créées, " << report.skipped.size() << " lignes écartées.\n";
    return 0;
}
