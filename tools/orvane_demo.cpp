// orvane-demo: fills a practice database with demo data (diagnoses, drug catalogue, prescription
// templates, patients, consultations, analyses documents, archived prescriptions, memos,
// appointments), and a bank database with accounts and their movements, for demonstrations
// and benchmarks.
//
//   orvane-demo [--seed N] [--patients N] [--consultations N] [--exams N] [--prescriptions N]
//               [--memos N] [--drugs N] [--templates N] [--appointments N] [--until DD/MM/YYYY]
//               [--bank-db FILE [--bank-movements N]] [DATABASE]
//
// The rows depend only on the options and on the rows already present, never on the clock.

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <new>
#include <optional>
#include <vector>

#include "demo_random.h"
#include "demo_vocabulary.h"
#include "store/french_collation.h"
#include "store/schema.h"
#include "store/sql_placeholders.h"

namespace {

using namespace orvane;
using namespace orvane::demo;

// What the first patient of a run gets, so that benchmarks have a known file to open.
constexpr long long kBenchConsultations = 50;
// Caps for the bench patient's documents, prescriptions and memos. VisitsFor gives the first
// this-many rows of each kind to patient 0, and with --patients 1 no count may exceed them.
constexpr long long kBenchExams = 10;
constexpr long long kBenchPrescriptions = 20;
constexpr long long kBenchMemos = 12;
// The largest count ParseCount accepts for any option. The usage error names it too.
constexpr long long kMaxCount = 20'000'000;
// `Ordre` is a 16-bit position.
constexpr long long kMaxOrder = 32767;
// firstDay_ is this many years before the last day, so every visit falls in between. Fee spreads
// the rise of the fee over the same number of years.
constexpr int kYearsCovered = 20;
// The bank movements cover the last years before the last day.
constexpr int kBankYearsCovered = 6;
// Applied whenever --bank-movements is not given, whether or not --bank-db is.
constexpr long long kDefaultBankMovements = 2000;
// The first account (the practice's current account) takes this share of the movements, in
// twentieths: 110,000 of 200,000, the benchmarks' account.
constexpr long long kReferenceAccountTwentieths = 11;

// Seeds of the independent streams.
enum Stream : std::uint64_t {
    // Each writer seeds its own DemoRandom with the run's seed and one of these values, so the
    // rows of one kind do not shift when another kind's count changes. For example, raising
    // --exams leaves the patients and consultations as they were.
    kPatientStream = 1,
    kVisitStream,
    kExamStream,
    kPrescriptionStream,
    kMemoStream,
    kDrugStream,
    kTemplateStream,
    kAppointmentStream,
    // BankGenerator opens its accounts with this stream and draws movements with kBankStream + 1,
    // a value no other enumerator takes.
    kBankStream
};

// Filled by ParseOptions. The -1 counts are replaced by derived values before any writer sees
// them, except in a bank-only run, which leaves before that step.
struct Options {
    std::uint64_t seed = 1;
    long long patients = 1000;
    long long consultations = 10000;
    // Becomes consultations / 5: 2000 documents for the default 10,000 consultations.
    long long exams = -1;  // -1: in proportion to the consultations
    // Becomes consultations × 3 / 5.
    long long prescriptions = -1;
    // Becomes consultations × 3 / 10.
    long long memos = -1;
    long long drugs = -1;  // -1: in proportion to the patients
    // Becomes patients / 500, held between 20 and 200.
    long long templates = -1;
    long long appointments = 200;
    // A fixed day rather than today, so that the same options give the same rows on any day.
    int lastDay = DaysFromCivil(2026, 11, 30);
    QString path;  // the practice database; empty when only the bank database is filled
    QString bankPath;
    long long bankMovements = -1;  // -1: kDefaultBankMovements when a bank database is given
};

// The tool's single error type: every refused file and failed statement throws it. main prints its
// message and rolls back any transaction still open.
struct Failure {
    QString message;
};

// Messages go to standard error, prefixed with the tool's name.
void PrintError(const QString& text) { std::fprintf(stderr, "orvane-demo : %s\n", qPrintable(text)); }

// The usage text goes to standard output for --help and to standard error after a usage error.
void PrintUsage(std::FILE* out) {
    std::fputs(
        "Usage : orvane-demo [--seed N] [--patients N] [--consultations N] [--exams N]\n"
        "                    [--prescriptions N] [--memos N] [--drugs N] [--templates N]\n"
        "                    [--appointments N] [--until JJ/MM/AAAA]\n"
        "                    [--bank-db BANQUE [--bank-movements N]] [BASE]\n"
        "Remplit une base du cabinet (par exemple une copie de VXM_00.MDB) avec des données de\n"
        "démonstration : diagnostics initiaux, catalogue des médicaments (catégories,\n"
        "présentations, médicaments), modèles d'ordonnance, patients, consultations, documents\n"
        "d'analyses, ordonnances archivées, mémos et rendez-vous. Les numéros suivent ceux déjà présents : "
        "une\n"
        "seconde exécution ajoute des lignes. La base doit exister ; elle n'est jamais créée.\n"
        "  --seed N           graine (1 par défaut) ; mêmes options, mêmes lignes\n"
        "  --patients N       patients ajoutés (1000 par défaut)\n"
        "  --consultations N  consultations (10000 par défaut)\n"
        "  --exams N          documents d'analyses et de radiologie (consultations / 5)\n"
        "  --prescriptions N  ordonnances archivées (consultations x 3 / 5)\n"
        "  --memos N          mémos de mesures (consultations x 3 / 10)\n"
        "  --drugs N          médicaments ajoutés au catalogue (patients / 20, au moins 500 et au\n"
        "                     plus 5000) ; 0 : ni catalogue, ni catégories, ni présentations\n"
        "  --templates N      modèles d'ordonnance (patients / 500, au moins 20 et au plus 200) ;\n"
        "                     leurs lignes viennent du catalogue\n"
        "  --appointments N   rendez-vous du carnet (200 par défaut), du mois qui précède le\n"
        "                     dernier jour aux deux mois qui le suivent, sauf le vendredi\n"
        "  --until JJ/MM/AAAA dernier jour des 20 ans couverts (30/11/2026 par défaut)\n"
        "Patient de référence : le premier patient ajouté (le N° 1 sur une base vierge) reçoit\n"
        "exactement 50 consultations (toutes s'il en est demandé moins), 10 documents,\n"
        "20 ordonnances et 12 mémos, pour mesurer les écrans sur un dossier connu.\n"
        "Les ordonnances archivées prennent leurs médicaments dans le catalogue quand il en a.\n"
        "  --bank-db BANQUE   remplit aussi la base bancaire BANQUE (par exemple une copie de\n"
        "                     BNK_00.MDB) ; BASE peut alors être omise. Sans compte, dix comptes\n"
        "                     sont ouverts (huit en dinars, deux en euros)\n"
        "  --bank-movements N mouvements ajoutés aux comptes (2000 par défaut), datés des 6 ans\n"
        "                     qui précèdent le dernier jour ; un tiers environ non notifiés\n"
        "Compte de référence : le premier compte de la liste reçoit 55 % des mouvements\n"
        "(110 000 sur 200 000), pour mesurer les écrans bancaires sur un compte connu.\n",
        out);
}

// Decimal only. "250" gives 250, while "+3" is refused even though toULongLong would accept it.
// Anything above kMaxCount, or not a number, gives nothing.
std::optional<long long> ParseCount(const QString& text) {
    bool ok = false;
    const qulonglong value = text.toULongLong(&ok, 10);
    if (!ok || text.startsWith(QLatin1Char('+')) || value > static_cast<qulonglong>(kMaxCount))
        return std::nullopt;
    return static_cast<long long>(value);
}

// Accepts exactly DD/MM/YYYY in 10 characters, so "1/2/2020" is refused by its length alone.
std::optional<int> ParseDay(const QString& text) {
    const QStringList parts = text.split(QLatin1Char('/'));
    if (text.size() != 10 || parts.size() != 3) return std::nullopt;
    bool okDay = false, okMonth = false, okYear = false;
    const int d = parts[0].toInt(&okDay), m = parts[1].toInt(&okMonth), y = parts[2].toInt(&okYear);
    // Years outside 1990 to 2999 are refused before any conversion.
    if (!okDay || !okMonth || !okYear || y < 1990 || y > 2999) return std::nullopt;
    const int days = DaysFromCivil(y, m, d);
    const CivilDate back = CivilFromDays(days);
    // The date goes to a day count and back. Unless the same day, month and year come back, the
    // text was not a real calendar date and is refused.
    if (back.year != y || back.month != m || back.day != d) return std::nullopt;
    return days;
}

// Returns the exit code to leave with, or nothing to go on.
std::optional<int> ParseOptions(int argc, char** argv, Options& options) {
    // Prints the problem and the usage, then yields exit status 2 for main to return.
    auto usageError = [](const QString& problem) {
        PrintError(problem);
        PrintUsage(stderr);
        return std::optional<int>(2);
    };
    QStringList positional;
    // An option of the practice database, given without one, would do nothing.
    QString practiceOption;
    for (int i = 1; i < argc; ++i) {
        QString arg = QString::fromLocal8Bit(argv[i]);
        // Help is handled where it is met: the usage goes to standard output and the status is 0,
        // even if later words are wrong. An error in an earlier word is reported first.
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            PrintUsage(stdout);
            return 0;
        }
        // Any word not starting with "--" is a database path. How many there are is checked after
        // the loop.
        if (!arg.startsWith(QLatin1String("--"))) {
            positional << arg;
            continue;
        }
        QString value;
        // "--seed=7" and "--seed 7" are the same. An equals sign after the name splits off the
        // value; otherwise the next word is taken as the value.
        const qsizetype equals = arg.indexOf(QLatin1Char('='));
        if (equals > 0) {
            value = arg.mid(equals + 1);
            arg.truncate(equals);
        }
        static const QStringList kOptions{"--seed",      "--until",         "--patients", "--consultations",
                                          "--exams",     "--prescriptions", "--memos",    "--drugs",
                                          "--templates", "--appointments",  "--bank-db",  "--bank-movements"};
        // Any other name starting with "--" is refused here, before any value is looked for.
        if (!kOptions.contains(arg)) return usageError(QStringLiteral("option inconnue %1").arg(arg));
        if (equals <= 0) {
            // An option that needs a value but ends the command line is refused.
            if (i + 1 >= argc) return usageError(QStringLiteral("%1 attend une valeur").arg(arg));
            value = QString::fromLocal8Bit(argv[++i]);
        }
        if (arg == QLatin1String("--seed")) {
            bool ok = false;
            // The seed takes any unsigned 64-bit decimal number. As with the counts, a leading "+"
            // is refused.
            options.seed = value.toULongLong(&ok, 10);
            if (!ok || value.startsWith(QLatin1Char('+')))
                return usageError(QStringLiteral("graine invalide : %1").arg(value));
            continue;
        }
        if (arg == QLatin1String("--until")) {
            const auto day = ParseDay(value);
            if (!day) return usageError(QStringLiteral("date invalide : %1 (JJ/MM/AAAA attendu)").arg(value));
            options.lastDay = *day;
            continue;
        }
        if (arg == QLatin1String("--bank-db")) {
            // "--bank-db=" gives an empty value, which is refused.
            if (value.isEmpty()) return usageError(QStringLiteral("--bank-db attend un fichier"));
            options.bankPath = value;
            continue;
        }
        if (arg == QLatin1String("--bank-movements")) {
            const auto count = ParseCount(value);
            if (!count)
                return usageError(QStringLiteral("%1 : nombre de 0 à %2 attendu, pas « %3 »")
                                      .arg(arg)
                                      .arg(kMaxCount)
                                      .arg(value));
            options.bankMovements = *count;
            continue;
        }
        // Every option reaching this point belongs to the practice database. The last such name is
        // kept for the error given when no practice database is named.
        practiceOption = arg;
        // The names left in kOptions are the eight practice counts. --appointments is reached by
        // elimination as the last branch.
        long long* target = arg == QLatin1String("--patients")        ? &options.patients
                            : arg == QLatin1String("--consultations") ? &options.consultations
                            : arg == QLatin1String("--exams")         ? &options.exams
                            : arg == QLatin1String("--prescriptions") ? &options.prescriptions
                            : arg == QLatin1String("--memos")         ? &options.memos
                            : arg == QLatin1String("--drugs")         ? &options.drugs
                            : arg == QLatin1String("--templates")     ? &options.templates
                                                                      : &options.appointments;
        const auto count = ParseCount(value);
        if (!count)
            return usageError(QStringLiteral("%1 : nombre de 0 à %2 attendu, pas « %3 »")
                                  .arg(arg)
                                  .arg(kMaxCount)
                                  .arg(value));
        *target = *count;
    }
    // A movement count without a bank database would have no effect, so it is refused. After that
    // check the default applies whenever no count was given.
    if (options.bankMovements >= 0 && options.bankPath.isEmpty())
        return usageError(QStringLiteral("--bank-movements : la base bancaire (--bank-db) attendue"));
    if (options.bankMovements < 0) options.bankMovements = kDefaultBankMovements;
    // At most one practice database may be named, and none only when a bank database is given.
    if (positional.size() > 1 || (positional.isEmpty() && options.bankPath.isEmpty()))
        return usageError(QStringLiteral("une base attendue"));
    // A bank-only run returns here, before the practice counts are derived. Any practice option
    // given in that case is refused.
    if (positional.isEmpty()) {
        if (!practiceOption.isEmpty())
            return usageError(QStringLiteral("%1 : une base du cabinet attendue").arg(practiceOption));
        return std::nullopt;
    }
    options.path = positional.first();
    // From the defaults, 10,000 consultations give 2000 documents, 6000 prescriptions and 3000
    // memos.
    if (options.exams < 0) options.exams = options.consultations / 5;
    if (options.prescriptions < 0) options.prescriptions = options.consultations * 3 / 5;
    if (options.memos < 0) options.memos = options.consultations * 3 / 10;
    // With 1000 patients, 1000 / 20 = 50 is raised to 500 drugs and 1000 / 500 = 2 to 20
    // templates. With 200,000 patients the caps give 5000 drugs and 200 templates.
    if (options.drugs < 0) options.drugs = std::clamp(options.patients / 20, 500LL, 5000LL);
    if (options.templates < 0) options.templates = std::clamp(options.patients / 500, 20LL, 200LL);
    const long long drugNames = static_cast<long long>(DrugNameCapacity());
    // WriteDrugs could not find more distinct names than the vocabulary gives, so a larger count
    // is refused here rather than failing halfway.
    if (options.drugs > drugNames)
        return usageError(QStringLiteral("--drugs : au plus %1 (les noms de médicaments distincts du "
                                         "vocabulaire)")
                              .arg(drugNames));
    // Each template takes one Ordre position, so more than kMaxOrder templates could never fit in
    // one list.
    if (options.templates > kMaxOrder)
        return usageError(QStringLiteral("--templates : au plus %1 (positions de la liste)").arg(kMaxOrder));

    const long long history[] = {options.consultations, options.exams, options.prescriptions, options.memos};
    const bool anyHistory =
        std::any_of(std::begin(history), std::end(history), [](long long n) { return n > 0; });
    // Consultations and the other history rows go only to patients added by this run, so at least
    // one patient is needed.
    if (options.patients == 0 && anyHistory)
        return usageError(
            QStringLiteral("les consultations, documents, ordonnances et mémos vont aux patients "
                           "ajoutés : --patients doit valoir au moins 1"));
    // A single patient is the bench patient, whose rows are capped. Any surplus would have no
    // other patient to go to.
    if (options.patients == 1 &&
        (options.consultations > kBenchConsultations || options.exams > kBenchExams ||
         options.prescriptions > kBenchPrescriptions || options.memos > kBenchMemos))
        return usageError(QStringLiteral("avec un seul patient, au plus %1 consultations, %2 documents, "
                                         "%3 ordonnances et %4 mémos")
                              .arg(kBenchConsultations)
                              .arg(kBenchExams)
                              .arg(kBenchPrescriptions)
                              .arg(kBenchMemos));
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------
// SQLite

class Connection {
public:
    Connection() = default;
    // The handle is closed when the connection goes out of scope, whichever way main leaves.
    ~Connection() {
        if (db_) sqlite3_close_v2(db_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* db_ = nullptr;

    // Throws a Failure carrying the given context and the engine's last error message; it never
    // returns.
    [[noreturn]] void Fail(const QString& what) const {
        throw Failure{QStringLiteral("%1 : %2").arg(what, QString::fromUtf8(sqlite3_errmsg(db_)))};
    }
    // Runs SQL that gives no rows. Any error throws, with the SQL text as context.
    void Exec(const char* sql) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(QString::fromUtf8(sql));
    }
};

// A prepared statement reused for every row. Texts are bound without copy: the caller keeps
// them alive until Run().
class Statement {
public:
    // Prepares once. A statement that does not compile, such as one naming a missing column or
    // table, throws here, before any row is bound.
    Statement(Connection& connection, const QString& sql) : connection_(connection) {
        const QByteArray utf8 = sql.toUtf8();
        if (sqlite3_prepare_v2(connection.db_, utf8.constData(), -1, &statement_, nullptr) != SQLITE_OK)
            connection.Fail(sql);
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Bound with SQLITE_STATIC, so the engine reads the caller's buffer only when the statement
    // runs. The string must stay alive and unchanged until Run(), which is why the writers keep
    // their date and text strings outside their loops.
    void Text(int i, const std::string& text) {
        sqlite3_bind_text(statement_, i, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    // Deleted so that binding a temporary string, which would be gone before Run(), fails to
    // compile instead of reading freed memory.
    void Text(int i, std::string&&) = delete;
    // A C string is bound up to its terminating NUL. The pointer must stay valid until Run(), as
    // string literals and vocabulary entries do.
    void Text(int i, const char* text) { sqlite3_bind_text(statement_, i, text, -1, SQLITE_STATIC); }
    void Null(int i) { sqlite3_bind_null(statement_, i); }
    void Int(int i, long long value) { sqlite3_bind_int64(statement_, i, value); }
    void Real(int i, double value) { sqlite3_bind_double(statement_, i, value); }

    // Runs a writing statement.
    void Run() {
        // A write must end with SQLITE_DONE. Anything else, a constraint error included, throws
        // with the statement's SQL.
        if (sqlite3_step(statement_) != SQLITE_DONE)
            connection_.Fail(QString::fromUtf8(sqlite3_sql(statement_)));
        // Reset readies the statement for the next row. The bindings stay in place until rebound,
        // so each writer rebinds every column of every row.
        sqlite3_reset(statement_);
    }
    // Steps a reading statement: true while it gives a row.
    bool Next() {
        // SQLITE_DONE ends the rows. Any other code throws rather than being taken for the end.
        const int rc = sqlite3_step(statement_);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) connection_.Fail(QString::fromUtf8(sqlite3_sql(statement_)));
        return false;
    }
    long long ColumnInt(int i) { return sqlite3_column_int64(statement_, i); }
    QString ColumnText(int i) {
        // A NULL column gives a null QString.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, i));
        return text ? QString::fromUtf8(text) : QString();
    }

private:
    Connection& connection_;
    sqlite3_stmt* statement_ = nullptr;
};

// The first column of the first row, or 0 when the query gives no row.
long long QueryInt(Connection& connection, const QString& sql) {
    Statement statement(connection, sql);
    return statement.Next() ? statement.ColumnInt(0) : 0;
}

QStringList ColumnsOf(Connection& connection, const QString& table) {
    QStringList columns;
    Statement statement(connection, QStringLiteral("PRAGMA table_info(%1)").arg(table));
    while (statement.Next()) columns << statement.ColumnText(1);
    return columns;
}

// Both ends are included: Numbered("C", 6, 15) gives C6 to C15.
QStringList Numbered(const QString& prefix, int from, int to) {
    QStringList names;
    for (int i = from; i <= to; ++i) names << prefix + QString::number(i);
    return names;
}

// The columns every table the tool writes must have. A database without them is not a
// practice database (a bank database, another program's file, an empty file).
std::vector<std::pair<QString, QStringList>> RequiredColumns() {
    // Each of the ten lines of an archived prescription has a drug, a boxes and a posology column,
    // in the order M1, N1, P1 through M10, N10, P10.
    QStringList prescriptionLines;
    for (int i = 1; i <= 10; ++i)
        prescriptionLines << QStringLiteral("M%1").arg(i) << QStringLiteral("N%1").arg(i)
                          << QStringLiteral("P%1").arg(i);
    const QStringList lines = Numbered(QStringLiteral("L"), 1, 10);
    // A template line has a label column NumI before the same three columns.
    QStringList templateLines;
    for (int i = 1; i <= 10; ++i)
        templateLines << QStringLiteral("Num%1").arg(i) << QStringLiteral("M%1").arg(i)
                      << QStringLiteral("N%1").arg(i) << QStringLiteral("P%1").arg(i);
    // WriteMemos takes the measure columns of Memos by position, so only the columns it names are
    // required here.
    return {
        {QStringLiteral("Patients"),
         QStringList{"Num", "N_Carte", "Nom", "Prenom", "Sexe", "naiss", "tel", "adr", "ville", "diagno",
                     "num_diagno", "info_a", "epouse", "Flag_H"} +
             Numbered(QStringLiteral("C"), 6, 15) + Numbered(QStringLiteral("TTR"), 1, 5)},
        {QStringLiteral("Diagno"), QStringList{"Num", "denom", "Ordre"}},
        {QStringLiteral("Ordonnances"),
         QStringList{"Num", "Num_patient", "Date", "MM", "AA", "HH", "MN", "age", "Sexe", "num_diagno",
                     "Commentaire", "Honoraires"} +
             lines},
        {QStringLiteral("Exams"),
         QStringList{"Num", "Num_patient", "Date", "MM", "AA", "age", "Commentaire"} + lines},
        {QStringLiteral("Arch_Ordonce"),
         QStringList{"Num", "Date", "Num_patient", "nbre"} + prescriptionLines},
        {QStringLiteral("Memos"), QStringList{"Date", "Num_patient", "Num"}},
        {QStringLiteral("Categories"), QStringList{"Num", "Denom_abr", "denom", "Ordre"}},
        {QStringLiteral("Presentation"), QStringList{"Num", "denom", "Ordre"}},
        {QStringLiteral("Medicaments"),
         QStringList{"Num", "denom", "posologie", "cat", "Presnt", "Comment", "Ordre"}},
        {QStringLiteral("Modeles"), QStringList{"Num", "denom", "Obs", "Ordre", "nbre"} + templateLines},
        {QStringLiteral("RDV"), QStringList{"Num", "Date", "JJ", "HH", "MN", "Patient", "Obs"}},
    };
}

// The columns the tool writes in a bank database.
std::vector<std::pair<QString, QStringList>> RequiredBankColumns() {
    // mvmts.Num is required even though the movement inserts leave it to the engine.
    return {
        {QStringLiteral("Comptes"),
         QStringList{"Num", "numero", "etab", "agence", "d_ouverture", "cle_1", "cle_2", "devise", "Ordre"}},
        {QStringLiteral("mvmts"),
         QStringList{"Num", "N_Compte", "Date", "libelle", "Obs", "somme", "Notif", "historise"}},
    };
}

// Opens an existing database file for writing (never creates one) and checks that it is a
// database.
void OpenExisting(Connection& connection, const QString& path) {
    // A missing path or a folder is refused before SQLite is asked to open anything.
    const QFileInfo info(path);
    if (!info.exists())
        throw Failure{QStringLiteral("%1 : fichier introuvable (la base n'est jamais créée)").arg(path)};
    if (!info.isFile()) throw Failure{QStringLiteral("%1 n'est pas un fichier").arg(path)};
    // Without SQLITE_OPEN_CREATE: a file removed meanwhile is not created either. One thread:
    // no mutexes.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &connection.db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
        connection.Fail(QStringLiteral("%1 : ouverture impossible").arg(path));
    // A file SQLite could open only for reading is refused before any write is attempted.
    if (sqlite3_db_readonly(connection.db_, "main") == 1)
        throw Failure{QStringLiteral("%1 est en lecture seule").arg(path)};
    // The FRENCH collation is registered before any query, so tables and indexes that use it can
    // be read and written.
    if (!RegisterFrenchCollation(connection.db_)) connection.Fail(QStringLiteral("collation FRENCH"));
    // Waits up to two seconds for another connection's lock instead of failing at once with
    // SQLITE_BUSY, for example when BEGIN IMMEDIATE meets another writer.
    sqlite3_busy_timeout(connection.db_, 2000);

    // Opening succeeds even on a file that is not a database. The first read of the schema is what
    // reveals it, and the engine's message goes into the error.
    if (sqlite3_exec(connection.db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) !=
        SQLITE_OK)
        throw Failure{QStringLiteral("%1 n'est pas une base de données (%2)")
                          .arg(path, QString::fromUtf8(sqlite3_errmsg(connection.db_)))};
}

// Nothing is written before the file has proved to be a database of that kind (its tables
// first, so that the other kind's file is named as such), of a version this program knows,
// holding every column written.
void CheckKind(Connection& connection, const QString& path, DatabaseKind kind, const QString& kindName,
               const std::vector<std::pair<QString, QStringList>>& tables) {
    // Every table is checked for presence first, so a bank database given as the practice database
    // is named as the wrong kind rather than failing later on a version or a column.
    for (const auto& entry : tables)
        if (ColumnsOf(connection, entry.first).isEmpty())
            throw Failure{
                QStringLiteral("%1 n'est pas une %2 : table %3 absente").arg(path, kindName, entry.first)};
    // A schema version above this program's means the file was written by a newer program, so
    // nothing is written to it.
    if (QueryInt(connection, QStringLiteral("PRAGMA user_version")) > SchemaVersion(kind))
        throw Failure{QStringLiteral("%1 vient d'une version plus récente du programme").arg(path)};
    // Column names are compared without regard to case.
    for (const auto& [table, required] : tables) {
        QStringList present = ColumnsOf(connection, table);
        for (QString& column : present) column = column.toLower();
        for (const QString& column : required)
            if (!present.contains(column.toLower()))
                throw Failure{QStringLiteral("%1 n'est pas une %2 : colonne %3.%4 absente")
                                  .arg(path, kindName, table, column)};
    }
}

void SetWriteMode(Connection& connection) {
    // A rollback journal with full syncing: each commit is on disk before COMMIT returns, and the
    // database file stands alone afterwards, with no write-ahead log beside it. The negative cache
    // size is in KiB, 262,144 KiB being 256 MiB.
    connection.Exec("PRAGMA journal_mode=DELETE");
    connection.Exec("PRAGMA synchronous=FULL");
    // Room for the index pages of a large run, so that they are written once at the commit.
    connection.Exec("PRAGMA cache_size=-262144");
}

void OpenPracticeDatabase(Connection& connection, const QString& path) {
    OpenExisting(connection, path);
    CheckKind(connection, path, DatabaseKind::Practice, QStringLiteral("base du cabinet"), RequiredColumns());
    // WriteMemos writes the first six columns by position, plus Num_patient and Num. A Memos table
    // with fewer than eight columns therefore cannot hold a memo.
    if (ColumnsOf(connection, QStringLiteral("Memos")).size() < 8)
        throw Failure{QStringLiteral("%1 n'est pas une base du cabinet : table Memos incomplète").arg(path)};
    SetWriteMode(connection);
}

void OpenBankDatabase(Connection& connection, const QString& path) {
    OpenExisting(connection, path);
    CheckKind(connection, path, DatabaseKind::Bank, QStringLiteral("base bancaire"), RequiredBankColumns());
    SetWriteMode(connection);
}

// ---------------------------------------------------------------------------------------
// Generation

struct PatientInfo {
    // The patient's Num as written, referenced by the patient's other rows.
    int num;
    // 1 for a woman and 0 for a man, as WritePatients draws it.
    int sex;
    int birth;  // days since 1970-01-01
    // Index in Diagnoses(), 0 when the patient has none. diagnosisNums_ turns it into the Diagno
    // number.
    int diagnosis;
};

// A day the patient came: the consultation itself, and the documents, prescriptions and
// memos written that day.
struct Visit {
    int patient;  // index in patients_
    // A day count on the same scale as PatientInfo::birth and Options::lastDay.
    int day;
    int minute;  // minutes after midnight
    // Index in Diagnoses(). It may differ from the patient's own diagnosis.
    int diagnosis;
    // Seeds the row's own generator when the row is written. A row's text therefore does not
    // depend on the draws of the rows written before it; rows are written in date order, not in
    // drawing order.
    std::uint64_t seed;
};

// What each writer added, printed by main at the end.
struct Counts {
    long long diagnoses = 0;
    long long patients = 0;
    long long consultations = 0;
    long long exams = 0;
    long long prescriptions = 0;
    long long memos = 0;
    long long categories = 0;
    long long presentations = 0;
    long long drugs = 0;
    long long templates = 0;
    long long appointments = 0;
    // The Num of the first patient this run added, the bench patient.
    int benchNum = 0;
    // 50 consultations, or all of them when fewer were asked.
    long long benchConsultations = 0;
};

// Fills one practice database through one connection, inside main's transaction. Run calls the
// writers in dependency order, and the members below carry the diagnosis, category and
// presentation numbers, the catalogue, the patients and the consultation visits from one writer to
// the next.
class Generator {
public:
    // options is held by reference and must outlive the generator. firstDay_ and lastYear_ are
    // derived from its last day once, here.
    Generator(Connection& connection, const Options& options)
        : connection_(connection),
          options_(options),
          firstDay_(YearsBefore(options.lastDay, kYearsCovered)),
          lastYear_(CivilFromDays(options.lastDay).year) {}

    // Diagnoses come first because patients and consultations write their numbers. The drug lists
    // and drugs come before templates and prescriptions. Patients come before MakeConsultations,
    // whose visits the documents, prescriptions and memos share.
    Counts Run() {
        WriteDiagnoses();
        // The catalogue first: templates and prescriptions take their drugs from it.
        WriteCatalogueLists();
        WriteDrugs();
        WriteTemplates();
        WritePatients();
        MakeConsultations();
        WriteConsultations();
        WriteExams();
        WritePrescriptions();
        WriteMemos();
        WriteAppointments();
        return counts_;
    }

private:
    // Used by AgeAt. Someone born on 31/12/1980 counts as 1 year old both on 01/01/1981 and on
    // 30/12/1981.
    static int YearOf(int day) { return CivilFromDays(day).year; }
    // Ages as the program computes them: the difference of the years.
    int AgeAt(const PatientInfo& patient, int day) const { return YearOf(day) - YearOf(patient.birth); }

    // MAX(Num) + 1, or 1 on an empty table. Gaps left by deleted rows are not reused.
    long long NextNum(const char* table) {
        return QueryInt(connection_,
                        QStringLiteral("SELECT COALESCE(MAX(Num), 0) + 1 FROM %1").arg(QLatin1String(table)));
    }
    // The last number of a run is first + count - 1. Starting at 2,147,483,000 with 1000 rows
    // would pass INT_MAX, so the writer throws before inserting anything.
    void CheckRoom(long long first, long long count, const char* table) const {
        if (first + count - 1 > INT_MAX)
            throw Failure{QStringLiteral("table %1 : les numéros dépasseraient %2")
                              .arg(QLatin1String(table))
                              .arg(INT_MAX)};
    }
    // The same check for the 16-bit Ordre positions: with MAX(Ordre) at 32,700 and 100 new rows,
    // the last would be 32,800, so the call throws.
    long long NextOrder(const char* table, long long count) {
        const long long first =
            QueryInt(connection_,
                     QStringLiteral("SELECT COALESCE(MAX(Ordre), 0) + 1 FROM %1").arg(QLatin1String(table)));
        if (first + count - 1 > kMaxOrder)
            throw Failure{QStringLiteral("table %1 : les positions (Ordre) dépasseraient %2")
                              .arg(QLatin1String(table))
                              .arg(kMaxOrder)};
        return first;
    }

    // Maps each vocabulary diagnosis to a Diagno number. A row already present under the same
    // folded name is reused; otherwise a row is inserted after the users' own.
    void WriteDiagnoses() {
        const auto list = Diagnoses();
        // diagnosisNums_[i] becomes the Diagno number of Diagnoses()[i].
        diagnosisNums_.assign(list.size(), 0);
        QHash<QString, int> existing;
        int firstNum = 0;
        {
            // Sorted by position, so the first row read is the list's first entry, whose number
            // entry 0 takes.
            Statement rows(connection_, QStringLiteral("SELECT Num, denom FROM Diagno ORDER BY Ordre, Num"));
            while (rows.Next()) {
                if (firstNum == 0) firstNum = static_cast<int>(rows.ColumnInt(0));
                // Names are trimmed and folded before matching. When two rows fold to the same
                // name, the one read later holds the key.
                existing.insert(FoldFrench(rows.ColumnText(1).trimmed()),
                                static_cast<int>(rows.ColumnInt(0)));
            }
        }
        // Both numbers and positions continue after the largest present, so new diagnoses come
        // after the users' own in the list.
        long long num = NextNum("Diagno");
        long long order =
            QueryInt(connection_, QStringLiteral("SELECT COALESCE(MAX(Ordre), 0) + 1 FROM Diagno"));
        Statement insert(connection_,
                         QStringLiteral("INSERT INTO Diagno (Num, denom, Ordre) VALUES (?, ?, ?)"));
        // Inserts one name and returns its number. num and order advance only when a row is
        // written.
        auto add = [&](const char* name) {
            insert.Int(1, num);
            insert.Text(2, name);
            insert.Int(3, order++);
            insert.Run();
            ++counts_.diagnoses;
            return static_cast<int>(num++);
        };
        // The list's fixed first entry is kept as it is; an emptied list gets it back first.
        diagnosisNums_[0] = firstNum != 0 ? firstNum : add(kFirstDiagnosis);
        // Entry 0 has been settled by position above, so it is never looked up by name.
        for (std::size_t i = 1; i < list.size(); ++i) {
            const auto found = existing.constFind(FoldFrench(QString::fromUtf8(list[i].name)));
            diagnosisNums_[i] = found != existing.cend() ? found.value() : add(list[i].name);
        }
    }

    // Categories and presentations: the vocabulary's entries a list lacks (same name, accents and
    // case aside) are added after the users' own; an emptied list gets its fixed first entry back.
    std::vector<long long> AddToList(const char* table, const char* firstAbbreviation, const char* firstName,
                                     const std::vector<std::pair<const char*, const char*>>& entries,
                                     long long& added) {
        // Categories have an abbreviation column and presentations do not. A null first
        // abbreviation selects the shorter insert.
        const bool abbreviated = firstAbbreviation != nullptr;
        QHash<QString, long long> existing;
        // Stays true only for a table with no row at all, and only then is the fixed first entry
        // written.
        bool empty = true;
        {
            Statement rows(connection_,
                           QStringLiteral("SELECT Num, denom FROM %1").arg(QLatin1String(table)));
            while (rows.Next()) {
                empty = false;
                existing.insert(FoldFrench(rows.ColumnText(1).trimmed()), rows.ColumnInt(0));
            }
        }
        long long num = NextNum(table);
        // Positions are reserved for every entry plus the first entry, the most this call can add,
        // even when most names are already present.
        long long order = NextOrder(table, static_cast<long long>(entries.size()) + 1);
        Statement insert(
            connection_,
            abbreviated ? QStringLiteral("INSERT INTO %1 (Num, Denom_abr, denom, Ordre) VALUES (?, ?, ?, ?)")
                              .arg(QLatin1String(table))
                        : QStringLiteral("INSERT INTO %1 (Num, denom, Ordre) VALUES (?, ?, ?)")
                              .arg(QLatin1String(table)));
        // The column index c skips the abbreviation when the table has none, so one lambda serves
        // both inserts.
        auto add = [&](const char* abbreviation, const char* name) {
            int c = 1;
            insert.Int(c++, num);
            if (abbreviated) insert.Text(c++, abbreviation);
            insert.Text(c++, name);
            insert.Int(c++, order++);
            insert.Run();
            ++added;
            return num++;
        };
        // The fixed first entry gets no place in the returned numbers: nums[i] is the row of
        // entries[i].
        if (empty) add(firstAbbreviation, firstName);
        std::vector<long long> nums;
        for (const auto& [abbreviation, name] : entries) {
            const auto found = existing.constFind(FoldFrench(QString::fromUtf8(name)));
            nums.push_back(found != existing.cend() ? found.value() : add(abbreviation, name));
        }
        return nums;
    }

    void WriteCatalogueLists() {
        // With --drugs 0 no category or presentation is written, and categoryNums_ and
        // presentationNums_ stay empty. WriteDrugs then writes no drug that would need them.
        if (options_.drugs == 0) return;
        std::vector<std::pair<const char*, const char*>> categories, presentations;
        for (const DrugCategory& category : DrugCategories())
            categories.emplace_back(category.abbreviation, category.name);
        for (const char* presentation : DrugPresentations())
            presentations.emplace_back(nullptr, presentation);
        // categoryNums_[k] is the Categories number of DrugCategories()[k], and likewise for
        // presentations. Drugs refer to them through the vocabulary's indexes.
        categoryNums_ = AddToList("Categories", kFirstCategoryAbbreviation, kFirstCategory, categories,
                                  counts_.categories);
        presentationNums_ =
            AddToList("Presentation", nullptr, kFirstPresentation, presentations, counts_.presentations);
    }

    // Folded names are the keys of every duplicate check for drugs and templates.
    static QString Folded(const std::string& name) { return FoldFrench(QString::fromStdString(name)); }

    // Works in two phases. First, drugs already in the table reserve their names, and those the
    // vocabulary recognises join catalogue_. Then the new drugs are drawn, written and added to
    // catalogue_ as well, which Index() prepares for templates and prescriptions.
    void WriteDrugs() {
        const auto products = DrugProducts();
        // The drugs already listed keep their names to themselves; those the vocabulary knows join
        // the catalogue that templates and prescriptions draw from.
        QSet<QString> used;
        {
            // Maps every name DrugName can give, where lab -1 is the product's own name, to its
            // product. It is built only when the first row is read, so an empty table never builds
            // it.
            QHash<QString, int> productOf;
            Statement rows(connection_,
                           QStringLiteral("SELECT denom, posologie FROM Medicaments ORDER BY Num"));
            while (rows.Next()) {
                const QString denom = rows.ColumnText(0).trimmed();
                const QString folded = FoldFrench(denom);
                used.insert(folded);
                if (productOf.isEmpty()) {
                    for (int p = 0; p < static_cast<int>(products.size()); ++p)
                        for (int lab = -1; lab < static_cast<int>(Laboratories().size()); ++lab)
                            if (const std::string name = DrugName(p, lab); !name.empty())
                                productOf.insert(Folded(name), p);
                }
                const auto found = productOf.constFind(folded);
                // A name the vocabulary does not know still blocks duplicates, but it is not
                // offered to prescriptions.
                if (found == productOf.cend()) continue;
                std::string posology = rows.ColumnText(1).trimmed().toStdString();
                // A blank posology is replaced by the product's usual one, so every catalogue drug
                // carries a posology.
                if (posology.empty()) posology = products[static_cast<std::size_t>(found.value())].posology;
                catalogue_.Add({denom.toStdString(), std::move(posology), found.value()});
            }
        }
        if (options_.drugs > 0) {
            const long long first = NextNum("Medicaments");
            CheckRoom(first, options_.drugs, "Medicaments");
            // Numbers and positions are both checked for the whole run before the first insert.
            const long long firstOrder = NextOrder("Medicaments", options_.drugs);
            Statement insert(connection_, InsertSql("Medicaments", {"Num", "denom", "posologie", "cat",
                                                                    "Presnt", "Comment", "Ordre"}));
            DemoRandom random(options_.seed, kDrugStream);
            // Every product under its own name first, the most prescribed sooner; then the same
            // products from the laboratories.
            std::vector<std::uint64_t> weights(products.size());
            // A product whose own name is already in the table gets weight 0, leaving it to its
            // laboratory names.
            for (std::size_t p = 0; p < products.size(); ++p)
                weights[p] = used.contains(Folded(products[p].name))
                                 ? 0
                                 : static_cast<std::uint64_t>(products[p].weight);
            // Products are drawn under their own names until this urn reports empty; only then are
            // laboratory names used.
            WeightedUrn own(std::move(weights));
            std::vector<std::pair<int, int>> generics;
            // Built the first time the own-name urn is empty. It holds every laboratory name that
            // fits and is not yet used, each paired by position with its product's weight.
            std::optional<WeightedUrn> genericUrn;
            std::string name;
            for (long long i = 0; i < options_.drugs; ++i) {
                int product = 0;
                // Repeats until the drawn name is new once folded. A laboratory name drawn a
                // second time, or one folding to a name already used, is drawn again.
                while (true) {
                    if (!own.Empty()) {
                        product = static_cast<int>(own.Draw(random));
                        name = products[static_cast<std::size_t>(product)].name;
                    } else {
                        if (!genericUrn) {
                            std::vector<std::uint64_t> genericWeights;
                            for (int p = 0; p < static_cast<int>(products.size()); ++p)
                                for (int lab = 0; lab < static_cast<int>(Laboratories().size()); ++lab)
                                    if (const std::string generic = DrugName(p, lab);
                                        !generic.empty() && !used.contains(Folded(generic))) {
                                        generics.emplace_back(p, lab);
                                        genericWeights.push_back(static_cast<std::uint64_t>(
                                            products[static_cast<std::size_t>(p)].weight));
                                    }
                            genericUrn.emplace(std::move(genericWeights));
                        }
                        // Nothing is left to draw. At the i-th drug, used holds the names present
                        // before the run plus the i written since, so used.size() - i is the
                        // number that were already in the base.
                        if (genericUrn->Empty())
                            throw Failure{QStringLiteral(
                                              "le vocabulaire ne donne que %1 noms de médicaments distincts, "
                                              "dont %2 déjà dans la base")
                                              .arg(DrugNameCapacity())
                                              .arg(used.size() - i)};
                        // generics and the urn's weights were built in step, so the drawn index
                        // picks the matching product and laboratory.
                        const auto [p, lab] = generics[genericUrn->Draw(random)];
                        product = p;
                        name = DrugName(p, lab);
                    }
                    const QString folded = Folded(name);
                    if (!used.contains(folded)) {
                        used.insert(folded);
                        break;
                    }
                }
                const DrugProduct& info = products[static_cast<std::size_t>(product)];
                int c = 1;
                insert.Int(c++, first + i);
                insert.Text(c++, name);
                insert.Text(c++, info.posology);
                // The category and presentation are written as their table numbers, as reals,
                // looked up from the product's vocabulary indexes.
                insert.Real(c++, static_cast<double>(categoryNums_[static_cast<std::size_t>(info.category)]));
                insert.Real(
                    c++, static_cast<double>(presentationNums_[static_cast<std::size_t>(info.presentation)]));
                // Drawn from the same stream as the names, so the comments also depend only on the
                // seed and on what was present.
                insert.Text(c++, DrugComment(random, product));
                insert.Int(c++, firstOrder + i);
                insert.Run();
                // The new drug joins the catalogue with the vocabulary's posology, so
                // prescriptions can copy it.
                catalogue_.Add({name, info.posology, product});
            }
            counts_.drugs = options_.drugs;
        }
        // Runs even when no drug was added, since drugs already present may have filled the
        // catalogue.
        catalogue_.Index();
    }

    void WriteTemplates() {
        if (options_.templates == 0) return;
        // Templates take every line from the catalogue. A catalogue with no known drug, whether
        // present or added, stops the run before any template is written.
        if (catalogue_.Empty())
            throw Failure{
                QStringLiteral("les modèles d'ordonnance prennent leurs lignes dans le catalogue, "
                               "sans médicament connu dans cette base : --drugs doit valoir au moins 1")};
        // Existing template names, folded, so that a new template never repeats one.
        QSet<QString> names;
        {
            Statement rows(connection_, QStringLiteral("SELECT denom FROM Modeles"));
            while (rows.Next()) names.insert(FoldFrench(rows.ColumnText(0).trimmed()));
        }
        const long long first = NextNum("Modeles");
        CheckRoom(first, options_.templates, "Modeles");
        const long long firstOrder = NextOrder("Modeles", options_.templates);
        QStringList columns{"Num", "denom", "Obs", "Ordre", "nbre"};
        for (int i = 1; i <= 10; ++i)
            columns << QStringLiteral("Num%1").arg(i) << QStringLiteral("M%1").arg(i)
                    << QStringLiteral("N%1").arg(i) << QStringLiteral("P%1").arg(i);
        Statement insert(connection_, InsertSql("Modeles", columns));

        const auto kinds = TemplateKinds();
        std::vector<std::uint64_t> weights;
        for (const TemplateKind& kind : kinds) weights.push_back(static_cast<std::uint64_t>(kind.weight));
        // The labels "1)" to "10)", kept outside the loop because bound texts must outlive each
        // Run().
        std::array<std::string, 10> labels;
        for (int i = 0; i < 10; ++i) labels[static_cast<std::size_t>(i)] = std::to_string(i + 1) + ")";
        DemoRandom random(options_.seed, kTemplateStream);
        // Every kind once, the usual ones sooner, before any is made a second time ("Angine adulte (2)").
        std::optional<WeightedUrn> urn;
        int round = 0;
        std::string name;
        std::array<PrescriptionLine, 10> lines;
        for (long long i = 0; i < options_.templates; ++i) {
            if (!urn || urn->Empty()) {
                urn.emplace(weights);
                ++round;
            }
            const int kind = static_cast<int>(urn->Draw(random));
            // Starts at the round's number and goes up while the name is taken. In round 1,
            // "Angine adulte" becomes "Angine adulte (2)" if the base already has one. In round 2
            // the plain name is never tried.
            for (int number = round;; ++number) {
                name = kinds[static_cast<std::size_t>(kind)].name;
                if (number > 1) name += " (" + std::to_string(number) + ")";
                if (!names.contains(Folded(name))) break;
            }
            names.insert(Folded(name));
            const char* observation = "";
            // Fills the observation and the lines from the catalogue and returns how many lines it
            // made.
            const int count = TemplateLines(random, kind, catalogue_, observation, lines);
            int c = 1;
            insert.Int(c++, first + i);
            insert.Text(c++, name);
            insert.Text(c++, observation);
            insert.Int(c++, firstOrder + i);
            // nbre records the number of lines written.
            insert.Int(c++, count);
            // Lines past the last are not written, as the editor saves a template.
            for (int line = 0; line < 10; ++line) {
                if (line < count) {
                    insert.Text(c++, labels[static_cast<std::size_t>(line)]);
                    insert.Text(c++, lines[static_cast<std::size_t>(line)].drug);
                    insert.Text(c++, lines[static_cast<std::size_t>(line)].boxes);
                    insert.Text(c++, lines[static_cast<std::size_t>(line)].posology);
                } else {
                    // The four columns of each unused line are written as NULL.
                    for (int k = 0; k < 4; ++k) insert.Null(c++);
                }
            }
            insert.Run();
        }
        counts_.templates = options_.templates;
    }

    // Writes the new patients and keeps each one's number, sex, birth day and diagnosis in
    // patients_, which every later writer uses. The first patient of the run is the bench patient.
    void WritePatients() {
        if (options_.patients == 0) return;
        QSet<QString> names;
        QSet<QString> cards;
        {
            // Names are kept folded as "family|first". Card numbers are kept as typed, trimmed, so
            // that a new card never repeats one.
            Statement rows(connection_, QStringLiteral("SELECT Nom, Prenom, N_Carte FROM Patients"));
            while (rows.Next()) {
                names.insert(FoldFrench(rows.ColumnText(0).trimmed()) + u'|' +
                             FoldFrench(rows.ColumnText(1).trimmed()));
                cards.insert(rows.ColumnText(2).trimmed());
            }
        }
        // The engine's counter never gives a number twice, even after the last row is deleted.
        const long long first = std::max(
            NextNum("Patients"),
            QueryInt(connection_, QStringLiteral("SELECT COALESCE(MAX(seq), 0) + 1 FROM sqlite_sequence "
                                                 "WHERE name = 'Patients'")));
        // The whole run must fit, counted from the larger of the table's next number and the
        // engine's counter.
        CheckRoom(first, options_.patients, "Patients");

        // Folded forms of the vocabulary, for the duplicate check.
        auto fold = [](std::span<const char* const> list) {
            std::vector<QString> folded;
            for (const char* name : list) folded.push_back(FoldFrench(QString::fromUtf8(name)));
            return folded;
        };
        // Index 0 is Maghreb and 1 is France, the order used by the folded tables and by o below.
        const Origin origins[] = {Origin::Maghreb, Origin::France};
        std::vector<QString> foldedFamily[2], foldedFirst[2][2];
        for (int o = 0; o < 2; ++o) {
            foldedFamily[o] = fold(FamilyNames(origins[o]));
            for (int sex = 0; sex < 2; ++sex) foldedFirst[o][sex] = fold(FirstNames(origins[o], sex));
        }

        QStringList columns{"Num", "N_Carte", "Nom",    "Prenom",     "Sexe",   "naiss",  "tel",
                            "adr", "ville",   "diagno", "num_diagno", "info_a", "epouse", "Flag_H"};
        columns += Numbered(QStringLiteral("C"), 6, 15) + Numbered(QStringLiteral("TTR"), 1, 5);
        Statement insert(connection_, InsertSql("Patients", columns));

        DemoRandom random(options_.seed, kPatientStream);
        // Spare card numbers start just after this run's own numbers. With first 101 and 50
        // patients, a clashing card takes 151, then 152.
        long long spareCard = first + options_.patients;
        std::string card, birth, telephone, address, spouse;
        Lines observations;
        patients_.reserve(static_cast<std::size_t>(options_.patients));
        for (long long i = 0; i < options_.patients; ++i) {
            const bool bench = i == 0;
            const int num = static_cast<int>(first + i);
            // 52% of patients are women (1).
            const int sex = random.Percent(52) ? 1 : 0;
            const Origin origin = random.Percent(25) ? Origin::France : Origin::Maghreb;
            const int o = origin == Origin::France ? 1 : 0;
            // 60% of the patients of French origin live in France, against 6% of the others. This
            // chooses the form of the phone number, address and town.
            const bool livesInFrance = random.Percent(o == 1 ? 60 : 6);
            // The bench patient is 45 to 68 years old, counted in 365-day years before the last
            // day. The others follow BirthDay's bands.
            const int birthDay =
                bench ? options_.lastDay - random.Between(45 * 365, 68 * 365) : BirthDay(random);
            PatientInfo patient{num, sex, birthDay, 0};
            // Age at the last day. It picks the diagnosis, the alert and the spouse.
            const int age = AgeAt(patient, options_.lastDay);

            // Registration refuses a name and first name already present in either order; past
            // a few tries (a practice far larger than the name lists) a homonym is accepted.
            const auto family = FamilyNames(origin);
            // 8% of patients take their first name from the other origin's list.
            const int firstOrigin = random.Percent(8) ? 1 - o : o;
            const auto firstNames = FirstNames(origins[firstOrigin], sex);
            std::size_t f = 0, g = 0;
            // Up to 32 draws for a name not yet registered in either order. After that the last
            // draw is kept, giving a homonym.
            for (int attempt = 0; attempt < 32; ++attempt) {
                f = random.Below(family.size());
                g = random.Below(firstNames.size());
                const QString& a = foldedFamily[o][f];
                const QString& b = foldedFirst[firstOrigin][sex][g];
                if (!names.contains(a + u'|' + b) && !names.contains(b + u'|' + a)) break;
            }
            // Registered so that later patients of this run are checked against it too.
            names.insert(foldedFamily[o][f] + u'|' + foldedFirst[firstOrigin][sex][g]);

            // 20% have no diagnosis (index 0). The others get one suited to their age and sex.
            patient.diagnosis = random.Percent(20) ? 0 : PickDiagnosis(random, age, sex);
            const DiagnosisInfo& diagnosis = Diagnoses()[patient.diagnosis];

            card = std::to_string(num);
            while (cards.contains(QString::fromStdString(card))) card = std::to_string(spareCard++);
            cards.insert(QString::fromStdString(card));
            birth = IsoDate(birthDay);
            telephone = random.Percent(12) ? std::string() : Telephone(random, livesInFrance);
            address = random.Percent(8) ? std::string() : Address(random, livesInFrance);
            const char* town = random.Percent(4) ? "" : Town(random, livesInFrance);
            // Chronic patients and the bench patient have an alert 30% of the time, the others 8%.
            const int alertChance = diagnosis.chronic || bench ? 30 : 8;
            const char* alert = random.Percent(alertChance) ? Alert(random, diagnosis.group, age, sex) : "";
            spouse.clear();
            // Women of 20 or more have a husband's name 55% of the time. Nine times in ten it
            // comes from their own origin's family names.
            if (sex == 1 && age >= 20 && random.Percent(55)) {
                const auto husbands = FamilyNames(random.Percent(90) ? origin : origins[1 - o]);
                spouse = husbands[random.Below(husbands.size())];
            }
            // Flag_H is 1 for 12% of patients, never for the bench patient.
            const bool archived = !bench && random.Percent(12);

            // A file saved once from the medical file has its ten lines and five captions
            // written; a file never saved keeps them null.
            const bool diabetic = diagnosis.group == Group::Diabetes;
            // Bench and chronic patients always have a saved file, the others 35% of the time. Of
            // the saved files, 60% (and always the bench patient's) get observations; the rest get
            // ten empty lines.
            const bool saved = bench || diagnosis.chronic || random.Percent(35);
            observations = Lines();
            if (saved && (bench || random.Percent(60)))
                PatientObservations(random, {patient.diagnosis, age, sex, lastYear_}, observations);

            int c = 1;
            insert.Int(c++, num);
            insert.Text(c++, card);
            insert.Text(c++, family[f]);
            insert.Text(c++, firstNames[g]);
            insert.Int(c++, sex);
            insert.Text(c++, birth);
            insert.Text(c++, telephone);
            insert.Text(c++, address);
            insert.Text(c++, town);
            insert.Text(c++, diagnosis.name);
            insert.Real(c++, diagnosisNums_[static_cast<std::size_t>(patient.diagnosis)]);
            insert.Text(c++, alert);
            insert.Text(c++, spouse);
            insert.Int(c++, archived ? 1 : 0);
            // The ten lines go to C6 to C15 and the five captions to TTR1 to TTR5, in the order of
            // the columns list.
            for (const std::string& line : observations.text)
                saved ? insert.Text(c++, line) : insert.Null(c++);
            // Diabetic patients get "Glycémie" as the third caption, matching the third measure
            // MemoValues gives them.
            static const char* const kCaptions[] = {"Poids", "T.A", "-", "-", "-"};
            static const char* const kDiabeticCaptions[] = {"Poids", "T.A", "Glycémie", "-", "-"};
            for (int k = 0; k < 5; ++k)
                saved ? insert.Text(c++, (diabetic ? kDiabeticCaptions : kCaptions)[k]) : insert.Null(c++);
            insert.Run();
            patients_.push_back(patient);
        }
        counts_.patients = options_.patients;
        // patients_ is not empty here, because at least one patient was added.
        counts_.benchNum = patients_.front().num;
    }

    // Ages over 0 to 95 years, shaped like the patients of a general practice.
    int BirthDay(DemoRandom& random) const {
        // The bands' percentages add up to 100, so one draw from 0 to 99 always lands in a band.
        struct Band {
            int from, to, percent;
        };
        static const Band kBands[] = {{0, 15, 22},  {15, 30, 20}, {30, 45, 22},
                                      {45, 60, 18}, {60, 75, 12}, {75, 95, 6}};
        // Draw 50 passes 22 and then 20, leaving 8, which is below 22, so the age is 30 to 45.
        int draw = random.Between(0, 99);
        const Band* band = kBands;
        while (draw >= band->percent) draw -= (band++)->percent;
        // Years become days at 365.25 a year. 30 years is 10,957 days and 45 years is 16,436, so
        // the birth falls 10,957 to 16,435 days before the last day.
        const int fromDays = band->from * 36525 / 100, toDays = band->to * 36525 / 100;
        return options_.lastDay - random.Between(fromDays, toDays - 1);
    }

    // How often each patient comes, for drawing the patient of a visit: frequent for chronic
    // and elderly patients, in proportion to the days of the period the patient was alive.
    void BuildPatientWeights() {
        // A stream of its own, so the draws for the weights do not shift the visits drawn with
        // kVisitStream.
        DemoRandom random(options_.seed, kVisitStream ^ 0xABCDEFull);
        cumulativeWeights_.assign(patients_.size(), 0);
        std::uint64_t total = 0;
        for (std::size_t i = 0; i < patients_.size(); ++i) {
            const PatientInfo& patient = patients_[i];
            // Chronic patients come 3 to 8 times as often as the base rate of 1. Other patients
            // mostly come once or twice as often.
            int activity = Diagnoses()[patient.diagnosis].chronic ? random.Pick({3, 4, 6, 8})
                                                                  : random.Pick({1, 1, 1, 2, 2, 3, 5});
            // Doubled from 65 years, measured at the last day.
            if (AgeAt(patient, options_.lastDay) >= 65) activity *= 2;
            // The days the patient was alive within the period, both ends included. A patient born
            // 100 days before the last day counts 101 days.
            const int span = options_.lastDay - std::max(patient.birth, firstDay_) + 1;
            // The bench patient's visits are counted apart.
            if (i > 0) total += static_cast<std::uint64_t>(activity) * static_cast<std::uint64_t>(span);
            cumulativeWeights_[i] = total;
        }
    }

    // Draws a value below the total and finds the first cumulative weight above it. With [0, 10,
    // 25], draw 3 gives patient 1 and draw 12 gives patient 2; patient 0 can never come out.
    int PickPatient(DemoRandom& random) const {
        const std::uint64_t draw = random.Below(cumulativeWeights_.back());
        const auto it = std::upper_bound(cumulativeWeights_.begin(), cumulativeWeights_.end(), draw);
        return static_cast<int>(it - cumulativeWeights_.begin());
    }

    Visit MakeVisit(DemoRandom& random, int index) const {
        const PatientInfo& patient = patients_[static_cast<std::size_t>(index)];
        // No visit falls before the period or before the patient's birth.
        const int from = std::max(patient.birth, firstDay_);
        // The practice is closed on Fridays (a newborn of a Friday may still be seen that day).
        int day = 0;
        // Up to eight draws to avoid a Friday (WeekDay 5); the eighth is kept whatever day it is.
        // A patient born on the last day can only be seen that day.
        for (int attempt = 0; attempt < 8; ++attempt) {
            day = from +
                  static_cast<int>(random.Below(static_cast<std::uint64_t>(options_.lastDay - from + 1)));
            if (WeekDay(day) != 5) break;
        }
        // Between 08:00 and 17:59.
        const int minute = random.Between(8 * 60, 17 * 60 + 59);
        const int age = AgeAt(patient, day);
        int diagnosis = patient.diagnosis;
        // The patient's diagnosis is kept unless there is none, it no longer suits the age
        // reached, or on 40% of visits. In those cases 7% of visits get none and the rest a fresh
        // suited one.
        if (diagnosis == 0 || !DiagnosisSuits(diagnosis, age, patient.sex) || random.Percent(40))
            diagnosis = random.Percent(7) ? 0 : PickDiagnosis(random, age, patient.sex);
        // The first field is the index in patients_, not the patient's Num.
        return {index, day, minute, diagnosis, random.Next()};
    }

    // The first benchVisits_ visits go to patient 0, and VisitFor relies on them being at the
    // front of visits_.
    void MakeConsultations() {
        if (patients_.empty()) return;
        BuildPatientWeights();
        DemoRandom random(options_.seed, kVisitStream);
        benchVisits_ = std::min(options_.consultations, kBenchConsultations);
        visits_.reserve(static_cast<std::size_t>(options_.consultations));
        for (long long i = 0; i < options_.consultations; ++i)
            visits_.push_back(MakeVisit(random, i < benchVisits_ ? 0 : PickPatient(random)));
    }

    // A visit for a document, prescription or memo: one of the consultations, so that they
    // share its day, or a day of its own when there are no consultations to share.
    Visit VisitFor(DemoRandom& random, bool bench) const {
        // The other patients' consultations, which follow the bench patient's in visits_.
        const long long others = static_cast<long long>(visits_.size()) - benchVisits_;
        Visit visit;
        if (bench) {
            // A bench row copies one of the bench patient's consultations (day, time and
            // diagnosis) when there is one; otherwise a new visit is made for it.
            visit = benchVisits_ > 0 ? visits_[random.Below(static_cast<std::uint64_t>(benchVisits_))]
                                     : MakeVisit(random, 0);
        } else {
            // Other rows copy a random consultation of another patient, or get a visit of their
            // own when every consultation belongs to the bench patient.
            visit = others > 0 ? visits_[static_cast<std::size_t>(benchVisits_) +
                                         random.Below(static_cast<std::uint64_t>(others))]
                               : MakeVisit(random, PickPatient(random));
        }
        // Always a fresh seed, so a document that copies a consultation's day still gets its own
        // text.
        visit.seed = random.Next();
        return visit;
    }

    // The first min(count, benchCount) rows go to the bench patient. Of 2000 documents, the first
    // 10 are the bench patient's.
    std::vector<Visit> VisitsFor(std::uint64_t stream, long long count, long long benchCount) const {
        DemoRandom random(options_.seed, stream);
        std::vector<Visit> visits;
        visits.reserve(static_cast<std::size_t>(count));
        for (long long i = 0; i < count; ++i)
            visits.push_back(VisitFor(random, i < std::min(count, benchCount)));
        return visits;
    }

    // Rows are numbered in the order of their dates and times, as the practice wrote them.
    static std::vector<std::uint32_t> ChronologicalOrder(const std::vector<Visit>& visits) {
        std::vector<std::uint32_t> order(visits.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<std::uint32_t>(i);
        std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
            const Visit& x = visits[a];
            const Visit& y = visits[b];
            if (x.day != y.day) return x.day < y.day;
            if (x.minute != y.minute) return x.minute < y.minute;
            return a < b;
        });
        return order;
    }

    // One placeholder per column, in list order, which fixes the bind positions that the writers
    // count with c.
    static QString InsertSql(const char* table, const QStringList& columns) {
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(QLatin1String(table), columns.join(QStringLiteral(", ")), SqlPlaceholders(columns.size()));
    }

    // Two digits for 0 to 99: 8 gives "08". Used for the hour and minute texts.
    static std::string TwoDigits(int value) {
        const char text[3] = {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10), 0};
        return text;
    }

    // The fee of the year: from 600 DA twenty years back to 2000 DA, in hundreds.
    double Fee(DemoRandom& random, int year, const std::string& comment) const {
        // A "Contrôle" visit is free.
        if (comment == "Contrôle") return 0;
        // Years since the period began, held between 0 and 20. A year before the period counts as
        // 0.
        const int elapsed = std::clamp(year - (lastYear_ - kYearsCovered), 0, kYearsCovered);
        // With a last year of 2026, a visit in 2016 has 10 years elapsed and costs 600 + 700 =
        // 1300 DA. One in 2013 has 7 years elapsed: 600 + 490 = 1090, cut to 1000 DA.
        int fee = (600 + elapsed * 1400 / kYearsCovered) / 100 * 100;
        // 15% of visits cost 500 DA more.
        if (random.Percent(15)) fee += 500;
        return fee;
    }

    // One Ordonnances row per consultation, numbered in date order from the next free number.
    void WriteConsultations() {
        if (visits_.empty()) return;
        const long long first = NextNum("Ordonnances");
        CheckRoom(first, static_cast<long long>(visits_.size()), "Ordonnances");
        QStringList columns{"Num", "Num_patient", "Date", "MM",   "AA",
                            "HH",  "MN",          "age",  "Sexe", "num_diagno"};
        columns += Numbered(QStringLiteral("L"), 1, 10);
        columns << QStringLiteral("Commentaire") << QStringLiteral("Honoraires");
        Statement insert(connection_, InsertSql("Ordonnances", columns));
        const std::vector<std::uint32_t> order = ChronologicalOrder(visits_);
        std::string date, hour, minute, comment;
        Lines lines;
        for (std::size_t rank = 0; rank < order.size(); ++rank) {
            const Visit& visit = visits_[order[rank]];
            const PatientInfo& patient = patients_[static_cast<std::size_t>(visit.patient)];
            const CivilDate civil = CivilFromDays(visit.day);
            const int age = AgeAt(patient, visit.day);
            // The row's generator, seeded from the visit's own seed and used for both the text and
            // the fee.
            DemoRandom random(visit.seed, 0);
            lines = Lines();
            ConsultationText(random, {visit.diagnosis, age, patient.sex, civil.year}, lines, comment);
            date = IsoDate(visit.day);
            hour = TwoDigits(visit.minute / 60);
            minute = TwoDigits(visit.minute % 60);
            int c = 1;
            insert.Int(c++, first + static_cast<long long>(rank));
            insert.Int(c++, patient.num);
            insert.Text(c++, date);
            insert.Int(c++, civil.month);
            insert.Int(c++, civil.year);
            insert.Text(c++, hour);
            insert.Text(c++, minute);
            // age, sex and the diagnosis number are written as reals.
            insert.Real(c++, age);
            insert.Real(c++, patient.sex);
            insert.Real(c++, diagnosisNums_[static_cast<std::size_t>(visit.diagnosis)]);
            // All ten lines are written; the unused ones are empty texts.
            for (const std::string& line : lines.text) insert.Text(c++, line);
            insert.Text(c++, comment);
            // Drawn after the text from the same generator, so the fee depends only on the visit's
            // seed.
            insert.Real(c++, Fee(random, civil.year, comment));
            insert.Run();
        }
        counts_.consultations = static_cast<long long>(visits_.size());
        counts_.benchConsultations = benchVisits_;
    }

    // Analyses and radiology documents on the days VisitsFor gives, numbered in date order like
    // the consultations.
    void WriteExams() {
        if (options_.exams == 0) return;
        const long long first = NextNum("Exams");
        CheckRoom(first, options_.exams, "Exams");
        QStringList columns{"Num", "Num_patient", "Date", "MM", "AA", "age"};
        columns += Numbered(QStringLiteral("L"), 1, 10);
        columns << QStringLiteral("Commentaire");
        Statement insert(connection_, InsertSql("Exams", columns));
        const std::vector<Visit> visits = VisitsFor(kExamStream, options_.exams, kBenchExams);
        const std::vector<std::uint32_t> order = ChronologicalOrder(visits);
        std::string date, comment;
        Lines lines;
        for (std::size_t rank = 0; rank < order.size(); ++rank) {
            const Visit& visit = visits[order[rank]];
            const PatientInfo& patient = patients_[static_cast<std::size_t>(visit.patient)];
            const CivilDate civil = CivilFromDays(visit.day);
            const int age = AgeAt(patient, visit.day);
            DemoRandom random(visit.seed, 0);
            lines = Lines();
            ExamText(random, {visit.diagnosis, age, patient.sex, civil.year}, lines, comment);
            date = IsoDate(visit.day);
            int c = 1;
            insert.Int(c++, first + static_cast<long long>(rank));
            insert.Int(c++, patient.num);
            insert.Text(c++, date);
            insert.Int(c++, civil.month);
            insert.Int(c++, civil.year);
            // The age is written as a real, as in Ordonnances.
            insert.Real(c++, age);
            for (const std::string& line : lines.text) insert.Text(c++, line);
            insert.Text(c++, comment);
            insert.Run();
        }
        counts_.exams = options_.exams;
    }

    // Archived prescriptions. Their lines come from the catalogue wherever it has the drug.
    void WritePrescriptions() {
        if (options_.prescriptions == 0) return;
        const long long first = NextNum("Arch_Ordonce");
        CheckRoom(first, options_.prescriptions, "Arch_Ordonce");
        QStringList columns{"Num", "Date", "Num_patient", "nbre"};
        for (int i = 1; i <= 10; ++i)
            columns << QStringLiteral("M%1").arg(i) << QStringLiteral("N%1").arg(i)
                    << QStringLiteral("P%1").arg(i);
        Statement insert(connection_, InsertSql("Arch_Ordonce", columns));
        const std::vector<Visit> visits =
            VisitsFor(kPrescriptionStream, options_.prescriptions, kBenchPrescriptions);
        const std::vector<std::uint32_t> order = ChronologicalOrder(visits);
        std::string date;
        std::array<PrescriptionLine, 10> lines;
        for (std::size_t rank = 0; rank < order.size(); ++rank) {
            const Visit& visit = visits[order[rank]];
            const PatientInfo& patient = patients_[static_cast<std::size_t>(visit.patient)];
            const CivilDate civil = CivilFromDays(visit.day);
            DemoRandom random(visit.seed, 0);
            // count is the number of lines filled, which nbre records; the lines after it are left
            // out.
            const int count =
                Prescription(random, {visit.diagnosis, AgeAt(patient, visit.day), patient.sex, civil.year},
                             catalogue_, lines);
            date = IsoDate(visit.day);
            int c = 1;
            insert.Int(c++, first + static_cast<long long>(rank));
            insert.Text(c++, date);
            insert.Int(c++, patient.num);
            insert.Int(c++, count);
            // Lines past the last are not written.
            for (int i = 0; i < 10; ++i) {
                if (i < count) {
                    insert.Text(c++, lines[i].drug);
                    insert.Text(c++, lines[i].boxes);
                    insert.Text(c++, lines[i].posology);
                } else {
                    // The three columns of each unused line are written as NULL.
                    insert.Null(c++);
                    insert.Null(c++);
                    insert.Null(c++);
                }
            }
            insert.Run();
        }
        counts_.prescriptions = options_.prescriptions;
    }

    // Memos of measures, numbered in date order.
    void WriteMemos() {
        if (options_.memos == 0) return;
        const long long first = NextNum("Memos");
        CheckRoom(first, options_.memos, "Memos");
        // The date and the five measures are the first six columns, whatever their names.
        const QStringList memoColumns = ColumnsOf(connection_, QStringLiteral("Memos"));
        // The date and the five measures are the first six columns by position. Num_patient and
        // Num are named.
        QStringList columns = memoColumns.mid(0, 6);
        columns << QStringLiteral("Num_patient") << QStringLiteral("Num");
        Statement insert(connection_, InsertSql("Memos", columns));
        const std::vector<Visit> visits = VisitsFor(kMemoStream, options_.memos, kBenchMemos);
        const std::vector<std::uint32_t> order = ChronologicalOrder(visits);
        std::string date;
        std::array<std::string, 5> values;
        for (std::size_t rank = 0; rank < order.size(); ++rank) {
            const Visit& visit = visits[order[rank]];
            const PatientInfo& patient = patients_[static_cast<std::size_t>(visit.patient)];
            DemoRandom random(visit.seed, 0);
            // The measures follow the patient's captions, hence the patient's own diagnosis.
            MemoValues(random, {patient.diagnosis, AgeAt(patient, visit.day), patient.sex, YearOf(visit.day)},
                       values);
            date = IsoDate(visit.day);
            int c = 1;
            insert.Text(c++, date);
            // A measure left empty is not written.
            for (const std::string& value : values)
                value.empty() ? insert.Null(c++) : insert.Text(c++, value);
            insert.Int(c++, patient.num);
            insert.Int(c++, first + static_cast<long long>(rank));
            insert.Run();
        }
        counts_.memos = options_.memos;
    }

    // The appointment book around the last day: names typed as the secretary hears them (not
    // linked to the register), numbered in the order of the day and time.
    void WriteAppointments() {
        // Appointments are drawn first, then sorted, then numbered, so numbers follow the book's
        // order.
        if (options_.appointments == 0) return;
        const long long first = NextNum("RDV");
        CheckRoom(first, options_.appointments, "RDV");
        static const char* const kReasons[] = {"Contrôle",      "Consultation",   "Résultats d'analyses",
                                               "Vaccination",   "Renouvellement", "Certificat médical",
                                               "Suivi tension", "Suivi diabète",  "Première visite",
                                               "Pansement",     "Bilan annuel",   "Douleurs dorsales"};
        struct Slot {
            int day;
            int minute;
            std::string patient;
            const char* obs;
        };
        DemoRandom random(options_.seed, kAppointmentStream);
        std::vector<Slot> book;
        book.reserve(static_cast<std::size_t>(options_.appointments));
        for (long long i = 0; i < options_.appointments; ++i) {
            // From 30 days before to 60 days after the last day.
            int day = options_.lastDay + random.Between(-30, 60);
            // The practice is closed on Fridays.
            if (WeekDay(day) == 5) ++day;
            // On the hour or at a quarter past it, half past or a quarter to, from 08:00 to 17:45.
            const int minute = random.Between(8, 17) * 60 + random.Between(0, 3) * 15;
            // 85% of names are of Maghreb origin, and 55% of first names are women's.
            const Origin origin = random.Percent(85) ? Origin::Maghreb : Origin::France;
            const auto families = FamilyNames(origin);
            const auto firstNames = FirstNames(origin, random.Percent(55) ? 1 : 0);
            // The family name in upper case, then the first name, as one text.
            std::string patient =
                QString::fromUtf8(families[random.Below(families.size())]).toUpper().toStdString() + " " +
                firstNames[random.Below(firstNames.size())];
            // At most 25 characters, cut on a character, not inside one.
            patient = QString::fromStdString(patient).left(25).trimmed().toStdString();
            // A reason drawn from kReasons. The pointer to a static text stays valid until the row
            // is bound.
            book.push_back({day, minute, std::move(patient), random.Pick(kReasons)});
        }
        // Stable, so two slots at the same day and time keep their drawing order.
        std::stable_sort(book.begin(), book.end(), [](const Slot& a, const Slot& b) {
            return a.day != b.day ? a.day < b.day : a.minute < b.minute;
        });
        Statement insert(connection_, InsertSql("RDV", {"Num", "Date", "JJ", "HH", "MN", "Patient", "Obs"}));
        std::string date;
        for (std::size_t i = 0; i < book.size(); ++i) {
            const Slot& slot = book[i];
            date = IsoDate(slot.day);
            int c = 1;
            insert.Int(c++, first + static_cast<long long>(i));
            insert.Text(c++, date);
            insert.Int(c++, WeekDay(slot.day) + 1);  // 1 Sunday .. 7 Saturday
            // Hour and minute split from the minute of the day: 615 gives 10 and 15.
            insert.Real(c++, slot.minute / 60);
            insert.Real(c++, slot.minute % 60);
            insert.Text(c++, slot.patient);
            insert.Text(c++, slot.obs);
            insert.Run();
        }
        counts_.appointments = options_.appointments;
    }

    Connection& connection_;
    const Options& options_;
    const int firstDay_;
    const int lastYear_;
    std::vector<int> diagnosisNums_;
    std::vector<long long> categoryNums_;
    std::vector<long long> presentationNums_;
    DrugCatalogue catalogue_;
    std::vector<PatientInfo> patients_;
    std::vector<std::uint64_t> cumulativeWeights_;
    std::vector<Visit> visits_;
    long long benchVisits_ = 0;
    Counts counts_;
};

// ---------------------------------------------------------------------------------------
// Bank

struct BankCounts {
    // Accounts opened by this run, which is 0 when the database already had some.
    long long accountsCreated = 0;
    // Every account the movements were spread over.
    long long accountsUsed = 0;
    long long movements = 0;
    long long pending = 0;  // not notified
    // The Num of the first account, the reference account.
    long long referenceNum = 0;
    long long referenceMovements = 0;
};

// The accounts of a practice that has none yet: its current account first, savings and the
// postal account, and two accounts in euros for the congresses and the journals.
struct DemoAccount {
    const char* numero;
    const char* etab;
    const char* agence;
    const char* key1;  // nullptr: none stored
    // nullptr means no key is stored, as for key1.
    const char* key2;
    int devise;  // 0 Dinar, 1 Euro
    int weight;  // share of the movements left after the reference account's
};
// Ten accounts: the first eight have devise 0 and the last two devise 1. The weights after the
// first add up to 100, so the movements left after the reference share are split in percent. The
// first account has weight 0 because its share is fixed apart.
constexpr DemoAccount kDemoAccounts[] = {
    {"004 00123 4000321456 78", "CPA", "Didouche Mourad", "00123", "78", 0, 0},
    {"001 00604 0300456789 12", "BNA", "Hussein Dey", "00604", "12", 0, 18},
    {"002 00051 1052147890 45", "BEA", "El Biar", nullptr, nullptr, 0, 10},
    {"003 00870 0000254163 09", "BADR", "Blida", "00870", "09", 0, 6},
    {"005 00210 2100036987 33", "BDL", "Kouba", nullptr, "33", 0, 8},
    {"008 00402 4020011223 57", "CNEP", "Bab Ezzouar", "00402", "57", 0, 12},
    {"007 99999 0012345678 90", "CCP", "Alger Centre", nullptr, nullptr, 0, 16},
    {"032 00015 1500789456 21", "AGB", "Hydra", "00015", "21", 0, 10},
    {"30004 00823 0012345678 96", "BNP", "Paris Opéra", "00823", "96", 1, 12},
    {"30002 05840 0000987654 K1", "LCL", "Lyon Bellecour", "05840", "K1", 1, 8},
};

// Dinar deposit labels. Observation gives labels starting with "Remise de chèques" or "Virement"
// their own observation form.
const char* const kDinarDeposits[] = {
    "Versement honoraires", "Versement espèces",       "Remise de chèques",    "Virement CNAS",
    "Virement CASNOS",      "Remboursement mutuelle",  "Honoraires expertise", "Virement compte épargne",
    "Honoraires garde",     "Remboursement trop-perçu"};
// Dinar withdrawal labels. Those starting with "Loyer", "Salaire", "Facture" or "Chèque" get their
// own observation form.
const char* const kDinarWithdrawals[] = {"Loyer du cabinet",
                                         "Salaire secrétaire",
                                         "Facture Sonelgaz",
                                         "Facture Algérie Télécom",
                                         "Facture eau SEAAL",
                                         "Achat consommables",
                                         "Achat petit matériel",
                                         "Cotisation Ordre des Médecins",
                                         "Impôts G50",
                                         "Cotisation CASNOS",
                                         "Frais de tenue de compte",
                                         "Retrait espèces",
                                         "Assurance RC professionnelle",
                                         "Matériel médical",
                                         "Entretien climatisation",
                                         "Chèque fournisseur",
                                         "Abonnement internet",
                                         "Femme de ménage",
                                         "Carburant",
                                         "Fournitures de bureau"};
// Euro deposit labels. "Virement reçu" gets a transfer reference.
const char* const kEuroDeposits[] = {"Virement reçu", "Remboursement congrès", "Honoraires expertise",
                                     "Versement espèces", "Remboursement voyage"};
// Euro withdrawal labels. None starts with a prefix Observation treats apart, so they get the
// random observations.
const char* const kEuroWithdrawals[] = {"Abonnement revue médicale",
                                        "Inscription congrès",
                                        "Achat matériel médical",
                                        "Frais bancaires",
                                        "Livres de médecine",
                                        "Billet d'avion congrès",
                                        "Hôtel congrès",
                                        "Cotisation société savante",
                                        "Retrait DAB"};
// Indexed by month - 1 in Observation.
const char* const kMonths[] = {"Janvier", "Février", "Mars",      "Avril",   "Mai",      "Juin",
                               "Juillet", "Août",    "Septembre", "Octobre", "Novembre", "Décembre"};
// Free notes, for three in ten movements without a prefix form.
const char* const kNotes[] = {"Voir relevé", "Bordereau joint",   "Reçu au cabinet", "Pointé avec la facture",
                              "A vérifier",  "Règlement partiel", "Solde",           "Acompte"};

// Fills the bank database. It reads or opens the accounts, splits the movement count among them,
// draws every movement, sorts the draws by day and inserts them in that order.
class BankGenerator {
public:
    // Movements cover the six years before the last day, from firstDay_ on.
    BankGenerator(Connection& connection, const Options& options)
        : connection_(connection),
          options_(options),
          firstDay_(YearsBefore(options.lastDay, kBankYearsCovered)) {}

    // Accounts already there are used as they are; only a database without any gets the demo
    // accounts. The first account is the reference one.
    BankCounts Run() {
        std::vector<Account> accounts = ReadAccounts();
        if (accounts.empty()) accounts = OpenAccounts();
        counts_.accountsUsed = static_cast<long long>(accounts.size());
        // accounts is not empty here: either rows were read or ten were just opened.
        counts_.referenceNum = accounts.front().num;
        WriteMovements(accounts);
        return counts_;
    }

private:
    struct Account {
        long long num;
        bool euro;
        int firstDay;  // no movement before the account was opened
        int weight;
    };
    // One movement drawn: its day and account first, the rest from its own seed when written.
    struct Draw {
        int day;
        std::uint32_t account;  // index in the accounts
        // Seeds the movement's own generator, so its amount and labels do not depend on the sort
        // order.
        std::uint64_t seed;
    };

    // d_ouverture is read as YYYY-MM-DD and rewritten as DD/MM/YYYY for ParseDay. "2022-03-15"
    // allows movements from 16/03/2022 on, but never before firstDay_. An unreadable date, or one
    // on or after the last day, sets no limit beyond firstDay_.
    int FirstDayAfterOpening(const QString& opened) const {
        const auto day =
            ParseDay(QStringLiteral("%1/%2/%3").arg(opened.mid(8, 2), opened.mid(5, 2), opened.left(4)));
        if (!day || *day >= options_.lastDay) return firstDay_;
        return std::max(firstDay_, *day + 1);
    }

    // The accounts already there, in the list's order; the movements are spread evenly over
    // those after the first.
    std::vector<Account> ReadAccounts() {
        std::vector<Account> accounts;
        Statement rows(connection_,
                       QStringLiteral("SELECT Num, devise, d_ouverture FROM Comptes ORDER BY Ordre, Num"));
        // In list order. The first account gets weight 0 and the others 1, so Shares splits what
        // the reference account leaves evenly.
        while (rows.Next())
            accounts.push_back({rows.ColumnInt(0), rows.ColumnInt(1) == 1,
                                FirstDayAfterOpening(rows.ColumnText(2)), accounts.empty() ? 0 : 1});
        return accounts;
    }

    std::vector<Account> OpenAccounts() {
        DemoRandom random(options_.seed, kBankStream);
        // Num is left out: the engine gives it, and sqlite3_last_insert_rowid reads it back after
        // each insert.
        Statement insert(
            connection_,
            QStringLiteral("INSERT INTO Comptes (numero, etab, agence, d_ouverture, cle_1, cle_2, "
                           "devise, Ordre) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
        std::vector<Account> accounts;
        std::string opened;
        for (const DemoAccount& demo : kDemoAccounts) {
            // Opened before the movements start, the current account first of all.
            const int day = firstDay_ - (accounts.empty() ? 400 : random.Between(30, 2500));
            opened = IsoDate(day);
            int c = 1;
            insert.Text(c++, demo.numero);
            insert.Text(c++, demo.etab);
            insert.Text(c++, demo.agence);
            insert.Text(c++, opened);
            demo.key1 ? insert.Text(c++, demo.key1) : insert.Null(c++);
            demo.key2 ? insert.Text(c++, demo.key2) : insert.Null(c++);
            insert.Int(c++, demo.devise);
            // Ordre is the account's 0-based position in kDemoAccounts.
            insert.Int(c++, static_cast<long long>(accounts.size()));
            insert.Run();
            accounts.push_back(
                {sqlite3_last_insert_rowid(connection_.db_), demo.devise == 1, firstDay_, demo.weight});
        }
        counts_.accountsCreated = static_cast<long long>(accounts.size());
        return accounts;
    }

    // How many movements each account gets: the reference share to the first account (all of
    // them when it is alone), the rest by weight, exactly `total` in all.
    std::vector<long long> Shares(const std::vector<Account>& accounts) const {
        // The shares always add up to exactly the requested total.
        const long long total = options_.bankMovements;
        std::vector<long long> shares(accounts.size(), 0);
        long long weights = 0;
        for (std::size_t i = 1; i < accounts.size(); ++i) weights += accounts[i].weight;
        // With a single account, or with weight 0 on every account after the first, the first
        // account takes every movement.
        if (weights == 0) {
            shares[0] = total;
            return shares;
        }
        // Eleven twentieths. Of 2000 movements the first account gets 1100, leaving 900; of
        // 200,000 it gets 110,000.
        shares[0] = total * kReferenceAccountTwentieths / 20;
        const long long rest = total - shares[0];
        long long cumulated = 0;
        for (std::size_t i = 1; i < accounts.size(); ++i) {
            // Each share is a difference of rounded cumulative shares, so the shares add up
            // exactly to the rest. With 900 left and weights 18 then 10 out of 100, the second
            // account gets 162 and the third 252 - 162 = 90.
            const long long before = rest * cumulated / weights;
            cumulated += accounts[i].weight;
            shares[i] = rest * cumulated / weights - before;
        }
        return shares;
    }

    // count random decimal digits, for cheque, transfer and invoice numbers.
    static std::string Digits(DemoRandom& random, int count) {
        std::string text;
        for (int i = 0; i < count; ++i) text += static_cast<char>('0' + random.Below(10));
        return text;
    }

    std::string Observation(DemoRandom& random, const char* label, int day) {
        const CivilDate date = CivilFromDays(day);
        const std::string text = label;
        // Labels starting with a cheque word get a seven-digit cheque number.
        if (text.rfind("Chèque", 0) == 0 || text.rfind("Remise de chèques", 0) == 0)
            return "Chèque N° " + Digits(random, 7);
        // Transfers get a reference made of the year and six digits.
        if (text.rfind("Virement", 0) == 0) return "Réf. VIR" + std::to_string(date.year) + Digits(random, 6);
        // Rent, salary and bills name their month and year, for example "Mars 2024".
        if (text.rfind("Loyer", 0) == 0 || text.rfind("Salaire", 0) == 0 || text.rfind("Facture", 0) == 0)
            return std::string(kMonths[date.month - 1]) + " " + std::to_string(date.year);
        // Other labels: draws 0 to 4 (half) give no observation, 5 and 6 an invoice number, and 7
        // to 9 a note.
        const int kind = random.Between(0, 9);
        if (kind < 5) return {};
        if (kind < 7) return "Facture N° " + std::to_string(date.year) + "-" + Digits(random, 3);
        return random.Pick(kNotes);
    }

    void WriteMovements(const std::vector<Account>& accounts) {
        const long long total = options_.bankMovements;
        if (total == 0) return;
        // Movements are inserted without Num. The check counts on the numbers continuing from the
        // largest one present.
        const long long last =
            QueryInt(connection_, QStringLiteral("SELECT COALESCE(MAX(Num), 0) FROM mvmts"));
        if (last + total > INT_MAX)
            throw Failure{QStringLiteral("table mvmts : les numéros dépasseraient %1").arg(INT_MAX)};

        // A stream apart from the one OpenAccounts uses, so opening accounts or not does not shift
        // the movements.
        DemoRandom random(options_.seed, kBankStream + 1);
        const std::vector<long long> shares = Shares(accounts);
        std::vector<Draw> draws;
        draws.reserve(static_cast<std::size_t>(total));
        // Each account gets exactly its share. Every movement falls on a day from the account's
        // first day to the last day, both included.
        for (std::size_t a = 0; a < accounts.size(); ++a)
            for (long long i = 0; i < shares[a]; ++i)
                draws.push_back({random.Between(accounts[a].firstDay, options_.lastDay),
                                 static_cast<std::uint32_t>(a), random.Next()});
        // Entered day by day, as the practice would: the numbers follow the dates.
        std::stable_sort(draws.begin(), draws.end(), [](const Draw& x, const Draw& y) {
            return x.day != y.day ? x.day < y.day : x.account < y.account;
        });

        Statement insert(connection_,
                         QStringLiteral("INSERT INTO mvmts (N_Compte, Date, libelle, Obs, somme, Notif, "
                                        "historise) VALUES (?, ?, ?, ?, ?, ?, 0)"));
        std::string date, obs;
        for (const Draw& draw : draws) {
            const Account& account = accounts[draw.account];
            // The movement's own generator, which settles the direction, label, amount,
            // notification and observation.
            DemoRandom row(draw.seed, 0);
            // Deposits are fewer but larger: the balance drifts upwards slowly, as a practice's does.
            const bool deposit = row.Below(1000) < (account.euro ? 335u : 376u);
            const char* label = account.euro
                                    ? (deposit ? row.Pick(kEuroDeposits) : row.Pick(kEuroWithdrawals))
                                    : (deposit ? row.Pick(kDinarDeposits) : row.Pick(kDinarWithdrawals));
            // Whole units mostly, some with cents; euro amounts are smaller.
            long long units = account.euro
                                  ? (deposit ? row.Between(50, 3000) : row.Between(10, 1500))
                                  : (deposit ? row.Between(20, 1500) * 100 : row.Between(5, 900) * 100);
            // The amount in cents. 30% of movements get 1 to 99 cents: 1200 units and 45 cents
            // make 120,045 cents, written as 1200.45, or -1200.45 for a withdrawal.
            long long cents = units * 100 + (row.Percent(30) ? row.Between(1, 99) : 0);
            if (!deposit) cents = -cents;
            // 33% are left not notified and counted as pending.
            const bool notified = !row.Percent(33);
            date = IsoDate(draw.day);
            obs = Observation(row, label, draw.day);
            int c = 1;
            insert.Int(c++, account.num);
            insert.Text(c++, date);
            insert.Text(c++, label);
            insert.Text(c++, obs);
            // somme is written as a real, in units with two decimals.
            insert.Real(c++, static_cast<double>(cents) / 100.0);
            insert.Int(c++, notified ? 1 : 0);
            insert.Run();
            counts_.pending += notified ? 0 : 1;
        }
        counts_.movements = total;
        counts_.referenceMovements = shares[0];
    }

    Connection& connection_;
    const Options& options_;
    const int firstDay_;
    BankCounts counts_;
};

}  // namespace

int main(int argc, char** argv) {
    Options options;
    // ParseOptions returns an exit status only when the run must stop: 0 after help, 2 for a bad
    // command line.
    if (const auto exitCode = ParseOptions(argc, argv, options)) return *exitCode;

    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&start] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    // Both connections close in their destructors, whichever way main leaves.
    Connection practice, bank;
    bool practiceOpen = false, bankOpen = false;
    try {
        // Both files prove to be what they should before either is written; each is filled in
        // one transaction, and neither is committed before both are filled.
        if (!options.path.isEmpty()) OpenPracticeDatabase(practice, options.path);
        if (!options.bankPath.isEmpty()) OpenBankDatabase(bank, options.bankPath);
        Counts counts;
        BankCounts bankCounts;
        if (!options.path.isEmpty()) {
            // BEGIN IMMEDIATE takes the write lock at once, so another writer is met, after the
            // two-second wait, before any row is generated.
            practice.Exec("BEGIN IMMEDIATE");
            practiceOpen = true;
            counts = Generator(practice, options).Run();
        }
        // The practice fill's duration. The bank line reports the time after it separately.
        const double practiceSeconds = elapsed();
        if (!options.bankPath.isEmpty()) {
            bank.Exec("BEGIN IMMEDIATE");
            bankOpen = true;
            bankCounts = BankGenerator(bank, options).Run();
        }
        // Commits only once both generators have finished. Each flag is cleared right after its
        // commit, so the rollback below never touches a committed file.
        if (practiceOpen) {
            practice.Exec("COMMIT");
            practiceOpen = false;
        }
        if (bankOpen) {
            bank.Exec("COMMIT");
            bankOpen = false;
        }
        if (!options.path.isEmpty()) {
            std::printf(
                "orvane-demo : %s : %lld patients, %lld consultations, %lld documents, %lld ordonnances, "
                "%lld mémos, %lld médicaments, %lld modèles d'ordonnance, %lld diagnostics, %lld catégories, "
                "%lld présentations, %lld rendez-vous ajoutés en %.1f s (graine %llu)",
                qPrintable(options.path), counts.patients, counts.consultations, counts.exams,
                counts.prescriptions, counts.memos, counts.drugs, counts.templates, counts.diagnoses,
                counts.categories, counts.presentations, counts.appointments, practiceSeconds,
                static_cast<unsigned long long>(options.seed));
            if (counts.patients > 0)
                std::printf(" ; patient de référence N° %d : %lld consultations", counts.benchNum,
                            counts.benchConsultations);
            std::printf("\n");
        }
        if (!options.bankPath.isEmpty())
            std::printf(
                "orvane-demo : %s : %lld comptes ouverts, %lld mouvements ajoutés sur %lld comptes (%lld non "
                "notifiés) en %.1f s (graine %llu) ; compte de référence N° %lld : %lld mouvements\n",
                qPrintable(options.bankPath), bankCounts.accountsCreated, bankCounts.movements,
                bankCounts.accountsUsed, bankCounts.pending, elapsed() - practiceSeconds,
                static_cast<unsigned long long>(options.seed), bankCounts.referenceNum,
                bankCounts.referenceMovements);
        return 0;
    } catch (const Failure& failure) {
        PrintError(failure.message);
    } catch (const std::bad_alloc&) {
        // Running out of memory in a large run is reported the same way and also rolls back.
        PrintError(QStringLiteral("mémoire insuffisante"));
    }
    // A transaction still open is rolled back, so its file keeps none of this run's rows. The exit
    // status is 1.
    if (practiceOpen) sqlite3_exec(practice.db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (bankOpen) sqlite3_exec(bank.db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return 1;
}
