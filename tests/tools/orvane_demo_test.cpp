/*
 * Tests the orvane-demo generator, which fills a copy of the staged blank practice file, and
 * optionally a bank file, with patients, history, a drug catalogue, templates, appointments and
 * bank movements. Each test copies a staged file with FreshCopy, runs the tool as a child process
 * through Tool, and then reopens the file. It counts rows, compares per-table digests or row lists
 * between runs, and calls CheckConsistency for cross-table rules. Refusal tests snapshot the
 * file's bytes before the run and require them unchanged afterwards. All files sit in one
 * temporary directory, named through copies_ so that no two runs share a file.
 */
#include <QCryptographicHash>
#include <QDate>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include "store/database.h"
#include "store/schema.h"
#include "temp_app_folder.h"
#include "test_registry.h"

using namespace orvane;
using namespace orvane::test;

namespace {

// Outcome of one tool run; Tool sets the exit code to -1 when the process times out or does not
// exit normally.
struct Run {
    int exitCode;
    QString output;  // standard output and error together
};

// Waits up to 300000 ms (five minutes); standard output then standard error are joined, so
// messages are matched with contains whichever stream carries them.
Run Tool(const QStringList& args) {
    QProcess process;
    process.start(QStringLiteral(ORVANE_TOOLS_DIR "/orvane-demo"), args);
    if (!process.waitForFinished(300000)) return {-1, QStringLiteral("did not finish")};
    // The exit code is taken only after a normal exit; a crash reads as -1.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError())};
}

// Opens read-write and logs the error on failure; the null result is left for the caller's
// QVERIFY.
std::unique_ptr<Database> OpenDb(const QString& path) {
    QString error;
    auto db = Database::Open(path, &error);
    if (!db) qWarning() << error;
    return db;
}

// Reads the first value of the query as an integer; a NULL result, such as SUM over no rows, reads
// as 0.
long long Count(Database& db, const QString& sql) { return db.Scalar(sql).toLongLong(); }

// Each catalogue drug as a prescription line copies it: denomination and posology.
QSet<QString> CatalogueLines(Database& db) {
    QSet<QString> lines;
    // Keys have the form "denom|posologie", the same shape CheckTemplates and
    // TypedPrescriptionLines build from their own columns.
    QSqlQuery q = db.Exec(QStringLiteral("SELECT denom, posologie FROM Medicaments"));
    while (q.next()) lines.insert(q.value(0).toString() + u'|' + q.value(1).toString());
    return lines;
}

// Joins each row's values with '|'; NULL reads as an empty string, which is enough to compare two
// runs row for row.
QStringList Rows(Database& db, const QString& sql) {
    QStringList rows;
    QSqlQuery q = db.Exec(sql);
    while (q.next()) {
        QStringList values;
        for (int i = 0; i < q.record().count(); ++i) values << q.value(i).toString();
        rows << values.join(u'|');
    }
    return rows;
}

// One digest per table (and the engine's counters), over every value with its type.
QMap<QString, QByteArray> Digests(const QString& path) {
    QMap<QString, QByteArray> digests;
    auto db = OpenDb(path);
    if (!db) return digests;
    // sqlite_sequence holds the AUTOINCREMENT counters, so two runs that end with the same rows
    // but different counters still differ.
    const QStringList tables = TableNames(DatabaseKind::Practice) << QStringLiteral("sqlite_sequence");
    for (const QString& table : tables) {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        // ORDER BY rowid makes the digest independent of the query plan.
        QSqlQuery query = db->Exec(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
        while (query.next()) {
            for (int i = 0; i < query.record().count(); ++i) {
                const QVariant value = query.value(i);
                // The type name keeps integer 1 and text "1" apart, and NULL gets a fixed marker
                // of its own.
                hash.addData(value.isNull() ? QByteArray("\x01null")
                                            : QByteArray(value.typeName()) + '=' + value.toString().toUtf8());
                // The zero byte after each value keeps "ab","c" from hashing like "a","bc"; the
                // newline ends each row.
                hash.addData(QByteArray(1, '\0'));
            }
            hash.addData(QByteArray("\n"));
        }
        // An empty table still gets the digest of no input, so two empty tables compare equal.
        digests.insert(table, hash.result());
    }
    return digests;
}

// Longest text each field may hold: the width of its box on screen.
const QList<QPair<QString, QStringList>>& TextWidths() {
    // Built once, on the first call; each entry pairs a table with {field, width as text}, read
    // back as field.at(0) and field.at(1).toInt().
    static const QList<QPair<QString, QStringList>> widths = [] {
        QList<QPair<QString, QStringList>> list;
        auto add = [&](const QString& table, int width, const QStringList& fields) {
            for (const QString& field : fields) list.append({table, {field, QString::number(width)}});
        };
        // For example, numbered("C", 6, 15) gives C6 to C15, both ends included.
        auto numbered = [](const QString& prefix, int from, int to) {
            QStringList names;
            for (int i = from; i <= to; ++i) names << prefix + QString::number(i);
            return names;
        };
        add("Patients", 30, {"Nom", "Prenom", "adr", "diagno"});
        add("Patients", 20, {"tel", "ville", "epouse"});
        add("Patients", 25, {"info_a"});
        add("Patients", 50, numbered("C", 6, 15));
        add("Patients", 10, numbered("TTR", 1, 5));
        add("Diagno", 30, {"denom"});
        add("Ordonnances", 50, numbered("L", 1, 10) << "Commentaire");
        add("Exams", 50, numbered("L", 1, 10) << "Commentaire");
        add("Arch_Ordonce", 40, numbered("M", 1, 10) + numbered("P", 1, 10));
        add("Arch_Ordonce", 10, numbered("N", 1, 10));
        add("Memos", 10, numbered("Mesure", 1, 5));
        add("Categories", 2, {"Denom_abr"});
        add("Categories", 40, {"denom"});
        add("Presentation", 40, {"denom"});
        add("Medicaments", 40, {"denom", "posologie"});
        add("Modeles", 40, QStringList{"denom", "Obs"} + numbered("M", 1, 10) + numbered("P", 1, 10));
        add("Modeles", 10, numbered("N", 1, 10));
        return list;
    }();
    return widths;
}

}  // namespace

class OrvaneDemoTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Shared by FreshCopy and the refusal tests' own file names, so every path in dir_ is new
    // across all tests and data rows.
    int copies_ = 0;

    // Returns an empty path if the copy fails; the test then fails on the tool's exit code or on
    // opening the file.
    QString FreshCopy(const QString& staged = QStringLiteral("VXM_00.MDB")) {
        const QString path = dir_.filePath(QStringLiteral("copy%1.MDB").arg(++copies_));
        return QFile::copy(TempAppFolder::StageDir() + u'/' + staged, path) ? path : QString();
    }

    // Every history row belongs to an existing patient and is dated after the birth date,
    // with the month, year, time and age that date gives; texts fit their boxes.
    void CheckConsistency(Database& db, const QDate& lastDay = QDate(2026, 11, 30)) {
        // History must fall within the 20 years that end on lastDay.
        const QDate firstDay = lastDay.addYears(-20);
        // No history row in the four tables may name a patient number that Patients lacks.
        for (const char* table : {"Ordonnances", "Exams", "Arch_Ordonce", "Memos"})
            QCOMPARE(Count(db, QStringLiteral("SELECT count(*) FROM %1 WHERE Num_patient NOT IN "
                                              "(SELECT Num FROM Patients)")
                                   .arg(QLatin1String(table))),
                     0);

        // Maps each patient number to the birth date and sex, which the history checks below
        // compare against.
        QHash<int, QPair<QDate, int>> patients;  // birth date, sex
        QSet<QString> cards, names;
        QSqlQuery p =
            db.Exec(QStringLiteral("SELECT Num, naiss, Sexe, N_Carte, Nom, Prenom, diagno, num_diagno, "
                                   "Flag_H FROM Patients"));
        while (p.next()) {
            // Parsing and printing back must give the same text, which rejects invalid dates and
            // any form other than ISO.
            const QDate birth = QDate::fromString(p.value(1).toString(), Qt::ISODate);
            QVERIFY2(birth.isValid() && birth.toString(Qt::ISODate) == p.value(1).toString(),
                     qPrintable(p.value(1).toString()));
            QVERIFY(p.value(2).toInt() == 0 || p.value(2).toInt() == 1);
            QVERIFY(p.value(8).toInt() == 0 || p.value(8).toInt() == 1);
            QVERIFY2(!cards.contains(p.value(3).toString()), "card numbers are unique");
            cards.insert(p.value(3).toString());
            // Nom and Prenom together must be unique, not just the card number.
            const QString name = p.value(4).toString() + u'|' + p.value(5).toString();
            QVERIFY2(!names.contains(name), qPrintable(name));
            names.insert(name);
            // The diagnosis text copied into the patient must equal the Diagno row that num_diagno
            // names.
            QCOMPARE(
                db.Scalar(QStringLiteral("SELECT denom FROM Diagno WHERE Num = ?"), {p.value(7)}).toString(),
                p.value(6).toString());
            patients.insert(p.value(0).toInt(), {birth, p.value(2).toInt()});
        }

        // The time flag turns on the checks that only Ordonnances has columns for: sex, hour and
        // minute.
        struct History {
            const char* sql;
            bool time;  // HH, MN
        };
        for (const History& history :
             {History{"SELECT Num_patient, Date, MM, AA, age, Sexe, HH, MN FROM Ordonnances", true},
              History{"SELECT Num_patient, Date, MM, AA, age FROM Exams", false}}) {
            QSqlQuery q = db.Exec(QString::fromLatin1(history.sql));
            while (q.next()) {
                // The orphan check above ensures the patient is found, so the birth date is never
                // a default one.
                const auto patient = patients.value(q.value(0).toInt());
                const QString iso = q.value(1).toString();
                const QDate date = QDate::fromString(iso, Qt::ISODate);
                QVERIFY2(date.isValid() && date.toString(Qt::ISODate) == iso, qPrintable(iso));
                QVERIFY(date >= patient.first);
                QVERIFY2(date >= firstDay && date <= lastDay, qPrintable(iso));
                QCOMPARE(q.value(2).toInt(), date.month());
                QCOMPARE(q.value(3).toInt(), date.year());
                // Age is the difference of the years alone; a patient born in December and seen
                // the next January is counted one year older.
                QCOMPARE(q.value(4).toDouble(), double(date.year() - patient.first.year()));
                if (!history.time) continue;
                QCOMPARE(q.value(5).toInt(), patient.second);
                const QString hour = q.value(6).toString(), minute = q.value(7).toString();
                // Hours are two-digit text from 08 to 18, and minutes from 00 to 59.
                QVERIFY2(hour.size() == 2 && hour.toInt() >= 8 && hour.toInt() <= 18, qPrintable(hour));
                QVERIFY2(minute.size() == 2 && minute.toInt() >= 0 && minute.toInt() <= 59,
                         qPrintable(minute));
                QVERIFY2(date.dayOfWeek() != Qt::Friday, qPrintable(iso));
            }
        }
        // Archived prescriptions and memos are checked only for a valid date on or after the birth
        // date.
        for (const char* table : {"Arch_Ordonce", "Memos"}) {
            QSqlQuery q =
                db.Exec(QStringLiteral("SELECT Date, Num_patient FROM %1").arg(QLatin1String(table)));
            while (q.next()) {
                const QDate date = QDate::fromString(q.value(0).toString(), Qt::ISODate);
                QVERIFY2(date.isValid() && date >= patients.value(q.value(1).toInt()).first,
                         qPrintable(q.value(0).toString()));
            }
        }

        // The screens write "Néant" for an empty comment and refuse a consultation without a
        // line; a prescription holds lines 1 to nbre and nothing after.
        QCOMPARE(Count(db,
                       "SELECT count(*) FROM Ordonnances WHERE Commentaire IS NULL OR Commentaire = '' "
                       "OR L1 = ''"),
                 0);
        QCOMPARE(
            Count(db, "SELECT count(*) FROM Exams WHERE Commentaire IS NULL OR Commentaire = '' OR L1 = ''"),
            0);
        QCOMPARE(
            Count(db, "SELECT count(*) FROM Ordonnances WHERE num_diagno NOT IN (SELECT Num FROM Diagno)"),
            0);
        // An archived prescription has 1 to 6 lines: M1 is always set, M6 is empty below 6 lines,
        // and P2 is set from 2 lines on.
        QCOMPARE(Count(db,
                       "SELECT count(*) FROM Arch_Ordonce WHERE nbre < 1 OR nbre > 6 OR M1 IS NULL "
                       "OR (nbre < 6 AND M6 IS NOT NULL) OR (nbre >= 2 AND P2 IS NULL)"),
                 0);

        // The catalogue: the lists keep their fixed first entry; every drug names a category and a
        // presentation that exist, under a name of its own and a position of its own.
        QCOMPARE(
            db.Scalar("SELECT Denom_abr || '|' || denom FROM Categories ORDER BY Ordre LIMIT 1").toString(),
            QString::fromUtf8(kFirstCategoryAbbreviation) + u'|' + QString::fromUtf8(kFirstCategory));
        // The presentation list keeps its fixed first entry too, read in Ordre order.
        QCOMPARE(db.Scalar("SELECT denom FROM Presentation ORDER BY Ordre LIMIT 1").toString(),
                 QString::fromUtf8(kFirstPresentation));
        // No drug may point at entry 1 of either list, the fixed first entry, nor at a number the
        // list lacks.
        QCOMPARE(Count(db,
                       "SELECT count(*) FROM Medicaments WHERE cat NOT IN (SELECT Num FROM Categories) "
                       "OR Presnt NOT IN (SELECT Num FROM Presentation) OR cat = 1 OR Presnt = 1"),
                 0);
        // Names and positions must be unique: the distinct count equals the row count.
        QCOMPARE(Count(db, "SELECT count(DISTINCT denom) FROM Medicaments"),
                 Count(db, "SELECT count(*) FROM Medicaments"));
        QCOMPARE(Count(db, "SELECT count(DISTINCT Ordre) FROM Medicaments"),
                 Count(db, "SELECT count(*) FROM Medicaments"));
        QCOMPARE(
            Count(db,
                  "SELECT count(*) FROM Medicaments WHERE posologie = '' OR Comment IS NULL OR Comment = ''"),
            0);
        QCOMPARE(Count(db, "SELECT count(DISTINCT denom) FROM Modeles"),
                 Count(db, "SELECT count(*) FROM Modeles"));
        QCOMPARE(Count(db, "SELECT count(*) FROM Modeles WHERE Obs IS NULL OR Obs = ''"), 0);
        CheckTemplates(db);
        // A failed QVERIFY in a helper returns only from that helper, so the caller checks the
        // flag to stop at the first failure.
        if (QTest::currentTestFailed()) return;

        // COALESCE turns the MAX of an empty table into 0, which always fits; length counts
        // characters, not bytes.
        for (const auto& [table, field] : TextWidths()) {
            const long long longest = Count(
                db, QStringLiteral("SELECT COALESCE(MAX(length(%1)), 0) FROM %2").arg(field.at(0), table));
            QVERIFY2(longest <= field.at(1).toInt(),
                     qPrintable(QStringLiteral("%1.%2: %3").arg(table, field.at(0)).arg(longest)));
        }
    }

    // A template holds lines 1 to nbre, labelled "1)" to "n)", each a catalogue drug; nothing after.
    void CheckTemplates(Database& db) {
        const QSet<QString> catalogue = CatalogueLines(db);
        // Columns are denom, nbre, then four per line: Num, M, N and P.
        QStringList columns{"denom", "nbre"};
        for (int i = 1; i <= 10; ++i)
            columns << QStringLiteral("Num%1").arg(i) << QStringLiteral("M%1").arg(i)
                    << QStringLiteral("N%1").arg(i) << QStringLiteral("P%1").arg(i);
        QSqlQuery q = db.Exec(QStringLiteral("SELECT %1 FROM Modeles").arg(columns.join(u',')));
        while (q.next()) {
            const QString name = q.value(0).toString();
            const int count = q.value(1).toInt();
            // nbre runs from 1 to 8, although there are 10 slots.
            QVERIFY2(count >= 1 && count <= 8, qPrintable(name));
            for (int i = 0; i < 10; ++i) {
                // Line i starts at 2 + 4i; for example, the third line (i = 2) uses columns 10 to
                // 13.
                const int at = 2 + i * 4;
                if (i < count) {
                    QCOMPARE(q.value(at).toString(), QStringLiteral("%1)").arg(i + 1));
                    // M and P together must form a catalogue key, and N must parse as a whole
                    // number of at least 1.
                    const QString line = q.value(at + 1).toString() + u'|' + q.value(at + 3).toString();
                    QVERIFY2(catalogue.contains(line), qPrintable(name + u' ' + line));
                    bool digits = false;
                    QVERIFY2(q.value(at + 2).toString().toInt(&digits) >= 1 && digits, qPrintable(name));
                } else {
                    // Every slot past nbre must be NULL, not merely empty.
                    for (int k = 0; k < 4; ++k) QVERIFY2(q.value(at + k).isNull(), qPrintable(name));
                }
            }
        }
    }

    // Lines 1 to nbre of the archived prescriptions that are not a catalogue drug.
    static long long TypedPrescriptionLines(Database& db) {
        const QSet<QString> catalogue = CatalogueLines(db);
        QStringList columns{"nbre"};
        for (int i = 1; i <= 6; ++i) columns << QStringLiteral("M%1").arg(i) << QStringLiteral("P%1").arg(i);
        QSqlQuery q = db.Exec(QStringLiteral("SELECT %1 FROM Arch_Ordonce").arg(columns.join(u',')));
        long long typed = 0;
        while (q.next())
            for (int i = 0; i < q.value(0).toInt(); ++i)
                typed +=
                    !catalogue.contains(q.value(1 + i * 2).toString() + u'|' + q.value(2 + i * 2).toString());
        return typed;
    }

private slots:
    // Fails every test at once if the temporary directory could not be created.
    void initTestCase() { QVERIFY(dir_.isValid()); }

    void sameSeedGivesTheSameRows() {
        const QStringList counts{"--patients", "150", "--consultations", "1200"};
        // a and b use the same seed, given in the two forms "--seed 7" and "--seed=7"; c uses seed
        // 8.
        const QString a = FreshCopy(), b = FreshCopy(), c = FreshCopy();
        QCOMPARE(Tool(counts + QStringList{"--seed", "7", a}).exitCode, 0);
        QCOMPARE(Tool(counts + QStringList{"--seed=7", b}).exitCode, 0);
        QCOMPARE(Tool(counts + QStringList{"--seed", "8", c}).exitCode, 0);
        const auto first = Digests(a), second = Digests(b), other = Digests(c);
        // One digest for each schema table plus sqlite_sequence.
        QCOMPARE(first.size(), TableNames(DatabaseKind::Practice).size() + 1);
        QCOMPARE(second, first);
        // These eight tables must change with the seed; the others may come out the same.
        for (const char* table :
             {"Patients", "Ordonnances", "Exams", "Arch_Ordonce", "Memos", "Medicaments", "Modeles", "RDV"})
            QVERIFY2(other.value(table) != first.value(table), table);
    }

    // The catalogue and the templates draw from streams of their own: asking for more or fewer
    // leaves every other table as it was, but for the archived prescriptions, which name the
    // catalogue's drugs. A longer catalogue starts with the shorter one.
    void catalogueCountsLeaveTheOtherTablesAlone() {
        // Same seed and history counts; only the catalogue and template sizes change between the
        // three runs.
        const QStringList common{"--seed", "11", "--patients", "150", "--consultations", "1200"};
        const QString none = FreshCopy(), large = FreshCopy(), small = FreshCopy();
        QCOMPARE(Tool(common + QStringList{"--drugs", "0", "--templates", "0", none}).exitCode, 0);
        QCOMPARE(Tool(common + QStringList{"--drugs", "900", "--templates", "30", large}).exitCode, 0);
        QCOMPARE(Tool(common + QStringList{"--drugs", "40", "--templates", "5", small}).exitCode, 0);
        const auto a = Digests(none), b = Digests(large), c = Digests(small);
        for (const char* table : {"Patients", "Diagno", "Ordonnances", "Exams", "Memos"}) {
            QVERIFY2(b.value(table) == a.value(table), table);
            QVERIFY2(c.value(table) == a.value(table), table);
        }
        // The archived prescriptions name catalogue drugs, so they follow the catalogue size.
        QVERIFY(b.value("Arch_Ordonce") != a.value("Arch_Ordonce"));

        auto largeDb = OpenDb(large), smallDb = OpenDb(small);
        QVERIFY(largeDb && smallDb);
        // The first 40 drugs of the 900-drug run must equal the 40-drug run row for row.
        const QString drugs = QStringLiteral("SELECT * FROM Medicaments WHERE Num <= 40 ORDER BY Num");
        QCOMPARE(Rows(*smallDb, drugs), Rows(*largeDb, drugs));
        QCOMPARE(Count(*smallDb, "SELECT count(*) FROM Medicaments"), 40);
    }

    void buildsTheCatalogue_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("drugs");
        QTest::addColumn<int>("templates");
        // With 100 patients the default is 500 drugs and 20 templates; with 12000 patients it is
        // 600 and 24.
        QTest::addColumn<bool>("complete");  // every product of the vocabulary listed
        QTest::newRow("defaults") << QStringList{"--patients", "100", "--consultations", "800"} << 500 << 20
                                  << true;
        QTest::newRow("in proportion to the patients")
            << QStringList{"--patients", "12000", "--consultations", "0"} << 600 << 24 << true;
        QTest::newRow("bench size") << QStringList{"--patients", "100",  "--consultations", "600",
                                                   "--drugs",    "5000", "--templates",     "200"}
                                    << 5000 << 200 << true;
        QTest::newRow("small catalogue")
            << QStringList{"--patients", "50", "--consultations", "400", "--drugs", "3", "--templates", "4"}
            << 3 << 4 << false;
        QTest::newRow("none") << QStringList{"--patients", "50", "--consultations", "400",
                                             "--drugs",    "0",  "--templates",     "0"}
                              << 0 << 0 << false;
    }

    void buildsTheCatalogue() {
        QFETCH(QStringList, args);
        QFETCH(int, drugs);
        QFETCH(int, templates);
        QFETCH(bool, complete);
        const QString path = FreshCopy();
        // The database path goes last, after the options.
        const Run run = Tool(args << path);
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        auto db = OpenDb(path);
        QVERIFY(db);
        QCOMPARE(Count(*db, "SELECT count(*) FROM Medicaments"), drugs);
        QCOMPARE(Count(*db, "SELECT count(*) FROM Modeles"), templates);
        CheckConsistency(*db);
        if (QTest::currentTestFailed()) return;
        if (drugs > 0) {
            // Num and Ordre both run from 1 to the count asked for, for example "1-500".
            QCOMPARE(db->Scalar("SELECT MIN(Num) || '-' || MAX(Num) FROM Medicaments").toString(),
                     QStringLiteral("1-%1").arg(drugs));
            QCOMPARE(db->Scalar("SELECT MIN(Ordre) || '-' || MAX(Ordre) FROM Medicaments").toString(),
                     QStringLiteral("1-%1").arg(drugs));
            QVERIFY(Count(*db, "SELECT count(*) FROM Categories") > 20);
            QVERIFY(Count(*db, "SELECT count(*) FROM Presentation") > 15);
            // Most drugs carry "*" as their comment: more than half of them.
            QVERIFY(Count(*db, "SELECT count(*) FROM Medicaments WHERE Comment = '*'") > drugs / 2);
        } else {
            // No catalogue asked for: its lists stay as the blank database has them.
            QCOMPARE(Count(*db, "SELECT count(*) FROM Categories"), 1);
            QCOMPARE(Count(*db, "SELECT count(*) FROM Presentation"), 1);
        }
        if (templates > 0)
            QCOMPARE(db->Scalar("SELECT MIN(Ordre) || '-' || MAX(Ordre) FROM Modeles").toString(),
                     QStringLiteral("1-%1").arg(templates));
        // With the full vocabulary, every category and presentation other than entry 1 is used by
        // some drug, and no archived line is typed by hand.
        if (complete) {
            // Every category and presentation serves, and the prescriptions written in the
            // practice take their drugs from its catalogue.
            QCOMPARE(Count(*db,
                           "SELECT count(*) FROM Categories WHERE Num <> 1 AND Num NOT IN "
                           "(SELECT cat FROM Medicaments)"),
                     0);
            QCOMPARE(Count(*db,
                           "SELECT count(*) FROM Presentation WHERE Num <> 1 AND Num NOT IN "
                           "(SELECT Presnt FROM Medicaments)"),
                     0);
            QCOMPARE(TypedPrescriptionLines(*db), 0);
        } else if (drugs > 0) {
            // What the catalogue lacks for a patient is typed by hand; the rest comes from it.
            const long long typed = TypedPrescriptionLines(*db);
            QVERIFY(typed > 0);
            QVERIFY(typed < Count(*db, "SELECT SUM(nbre) FROM Arch_Ordonce"));
        }
        // With 200 or more templates, names repeat with a " (2)" suffix.
        if (templates >= 200) {
            // Past the list of kinds, a kind comes again under a number; lines go from 1 to 8.
            QVERIFY(Count(*db, "SELECT count(*) FROM Modeles WHERE denom LIKE '% (2)'") > 0);
            QCOMPARE(Count(*db, "SELECT MIN(nbre) FROM Modeles"), 1);
            QVERIFY(Count(*db, "SELECT MAX(nbre) FROM Modeles") >= 6);
        }
    }

    void writesTheRowsAskedFor_data() {
        QTest::addColumn<QStringList>("args");
        // Counts left out follow the consultations: exams a fifth, prescriptions three fifths and
        // memos three tenths, so 400 consultations give 80, 240 and 120.
        QTest::addColumn<QList<int>>("expected");  // patients, consultations, exams, prescriptions, memos
        QTest::addColumn<QList<int>>(
            "bench");  // the first patient's consultations, exams, prescriptions, memos
        // Patient 1 takes at most 50 consultations, 10 exams, 20 prescriptions and 12 memos, and
        // fewer when the totals are smaller; 20 consultations give 20, 10, 12 and 6.
        QTest::newRow("defaults") << QStringList{} << QList<int>{1000, 10000, 2000, 6000, 3000}
                                  << QList<int>{50, 10, 20, 12};
        QTest::newRow("explicit") << QStringList{"--patients", "120", "--consultations", "900",
                                                 "--exams",    "70",  "--prescriptions", "333",
                                                 "--memos",    "0",   "--seed",          "3"}
                                  << QList<int>{120, 900, 70, 333, 0} << QList<int>{50, 10, 20, 0};
        QTest::newRow("fewer than the bench share")
            << QStringList{"--patients", "4", "--consultations", "20", "--exams", "15"}
            << QList<int>{4, 20, 15, 12, 6} << QList<int>{20, 10, 12, 6};
        QTest::newRow("no consultations")
            << QStringList{"--patients",      "30", "--consultations", "0", "--exams", "25",
                           "--prescriptions", "40", "--memos",         "35"}
            << QList<int>{30, 0, 25, 40, 35} << QList<int>{0, 10, 20, 12};
        QTest::newRow("one patient") << QStringList{"--patients", "1",  "--consultations", "50",
                                                    "--exams",    "10", "--prescriptions", "20",
                                                    "--memos",    "12"}
                                     << QList<int>{1, 50, 10, 20, 12} << QList<int>{50, 10, 20, 12};
        QTest::newRow("other period")
            << QStringList{"--patients", "50", "--consultations", "400", "--until", "29/02/2012"}
            << QList<int>{50, 400, 80, 240, 120} << QList<int>{50, 10, 20, 12};
    }

    void writesTheRowsAskedFor() {
        QFETCH(QStringList, args);
        QFETCH(QList<int>, expected);
        QFETCH(QList<int>, bench);
        const QString path = FreshCopy();
        const Run run = Tool(args << path);
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        // The tool reports patient 1's consultation count, which is the first bench figure.
        QVERIFY2(run.output.contains(
                     QStringLiteral("patient de référence N° 1 : %1 consultations").arg(bench.at(0))),
                 qPrintable(run.output));

        auto db = OpenDb(path);
        QVERIFY(db);
        const char* tables[] = {"Patients", "Ordonnances", "Exams", "Arch_Ordonce", "Memos"};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(Count(*db, QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(tables[i]))),
                     expected.at(i));
        // tables[i + 1] skips Patients, so the four history tables line up with the bench counts.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(Count(*db, QStringLiteral("SELECT count(*) FROM %1 WHERE Num_patient = 1")
                                    .arg(QLatin1String(tables[i + 1]))),
                     bench.at(i));
        QCOMPARE(Count(*db, "SELECT MIN(Num) FROM Patients"), 1);
        // On a fresh file, the highest consultation number equals the count asked for.
        QCOMPARE(Count(*db, "SELECT MAX(Num) FROM Ordonnances"), expected.at(1));
        // The fixed first entry of the diagnosis list stays first and unchanged.
        QCOMPARE(Count(*db, "SELECT count(*) FROM Diagno"), 32);
        QCOMPARE(db->Scalar("SELECT denom FROM Diagno ORDER BY Ordre LIMIT 1").toString(),
                 QString::fromUtf8(kFirstDiagnosis));
        const qsizetype until = args.indexOf(QStringLiteral("--until"));
        // The history window ends at the --until date when given, parsed in the same dd/MM/yyyy
        // form the tool takes.
        CheckConsistency(*db, until < 0
                                  ? QDate(2026, 11, 30)
                                  : QDate::fromString(args.at(until + 1), QStringLiteral("dd/MM/yyyy")));
        if (QTest::currentTestFailed()) return;
        // Share checks run only from 1000 consultations, where the drawn proportions settle.
        if (expected.at(1) >= 1000) {
            // A practice, not a uniform draw: archived files, alerts and spouses are a share.
            QVERIFY(Count(*db, "SELECT count(*) FROM Patients WHERE Flag_H = 1") > expected.at(0) / 20);
            QVERIFY(Count(*db, "SELECT count(*) FROM Patients WHERE info_a <> ''") > expected.at(0) / 20);
            QVERIFY(Count(*db, "SELECT count(*) FROM Patients WHERE epouse <> '' AND Sexe = 1") >
                    expected.at(0) / 20);
            // A spouse's name appears only for Sexe 1, never for Sexe 0.
            QCOMPARE(Count(*db, "SELECT count(*) FROM Patients WHERE epouse <> '' AND Sexe = 0"), 0);
            QVERIFY(Count(*db, "SELECT count(*) FROM Ordonnances WHERE Commentaire = 'Néant'") >
                    expected.at(1) / 10);
            QVERIFY(Count(*db, "SELECT count(DISTINCT num_diagno) FROM Ordonnances") > 20);
        }
    }

    // The appointment book: the number asked for, from a month before the last day to two
    // months after, never on a Friday, with the day of the week of the date, numbered in the
    // book's order, the same for the same seed; a second run adds after the first.
    void writesAppointmentsAroundTheLastDay() {
        const QStringList args{"--seed",  "5",         "--patients",  "10", "--consultations", "30",
                               "--drugs", "0",         "--templates", "0",  "--appointments",  "400",
                               "--until", "15/06/2020"};
        const QString a = FreshCopy(), b = FreshCopy();
        const Run run = Tool(args + QStringList{a});
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        QVERIFY2(run.output.contains(QStringLiteral("400 rendez-vous")), qPrintable(run.output));
        // A second file with the same arguments, used to check that the appointments repeat
        // exactly.
        QCOMPARE(Tool(args + QStringList{b}).exitCode, 0);
        auto db = OpenDb(a), same = OpenDb(b);
        QVERIFY(db && same);
        const QString all = QStringLiteral("SELECT * FROM RDV ORDER BY Num");
        QCOMPARE(Rows(*db, all), Rows(*same, all));
        QCOMPARE(Count(*db, "SELECT count(*) FROM RDV"), 400);
        QCOMPARE(Count(*db, "SELECT MAX(Num) FROM RDV"), 400);
        // 14/08/2020, two months after, is a Friday: its appointments go to the Saturday.
        QCOMPARE(Count(*db, "SELECT count(*) FROM RDV WHERE Date < '2020-05-16' OR Date > '2020-08-15'"), 0);
        // Appointments fall on both sides of the last day, not only after it.
        QVERIFY(Count(*db, "SELECT count(*) FROM RDV WHERE Date < '2020-06-15'") > 0);
        QVERIFY(Count(*db, "SELECT count(*) FROM RDV WHERE Date > '2020-06-15'") > 0);
        QVERIFY(Count(*db, "SELECT count(DISTINCT Date) FROM RDV") > 50);
        // strftime's %w counts Sunday as 0, so JJ runs from 1 for Sunday to 7 for Saturday; 6 is
        // Friday.
        QCOMPARE(Count(*db, "SELECT count(*) FROM RDV WHERE JJ <> strftime('%w', Date) + 1 OR JJ = 6"), 0);
        QCOMPARE(
            Count(*db, "SELECT count(*) FROM RDV WHERE HH NOT BETWEEN 8 AND 17 OR MN NOT IN (0, 15, 30, 45)"),
            0);
        QCOMPARE(Count(*db,
                       "SELECT count(*) FROM RDV WHERE length(Patient) NOT BETWEEN 3 AND 25 "
                       "OR Patient <> trim(Patient) OR length(Obs) NOT BETWEEN 1 AND 25"),
                 0);
        // Ordering by number gives the same list as ordering by date and time, so numbers follow
        // the book's order.
        QCOMPARE(Rows(*db, "SELECT Num FROM RDV ORDER BY Date, HH, MN, Num"),
                 Rows(*db, "SELECT Num FROM RDV ORDER BY Num"));

        // Closes this connection before the tool writes to the same file again.
        db.reset();
        // With no patients, consultations or catalogue, the run adds only 5 appointments, numbered
        // above the 400 already there.
        const Run second = Tool({"--patients", "0", "--consultations", "0", "--drugs", "0", "--templates",
                                 "0", "--appointments", "5", a});
        QVERIFY2(second.exitCode == 0, qPrintable(second.output));
        db = OpenDb(a);
        QVERIFY(db);
        QCOMPARE(Count(*db, "SELECT count(*) FROM RDV"), 405);
        QCOMPARE(Count(*db, "SELECT count(DISTINCT Num) FROM RDV WHERE Num > 400"), 5);
    }

    void secondRunAddsAfterTheFirst() {
        const QString path = FreshCopy();
        // The same arguments twice on one file: each run adds 40 patients, 300 consultations and
        // 600 drugs.
        const QStringList args{"--patients", "40", "--consultations", "300", "--drugs", "600", "--templates",
                               "10",         path};
        QCOMPARE(Tool(args).exitCode, 0);
        // The list sizes after the first run, which the second run must not grow.
        long long categories = 0, presentations = 0;
        if (auto db = OpenDb(path)) {
            categories = Count(*db, "SELECT count(*) FROM Categories");
            presentations = Count(*db, "SELECT count(*) FROM Presentation");
        }
        const Run second = Tool(args);
        QVERIFY2(second.exitCode == 0, qPrintable(second.output));
        // The second run's reference patient is N° 41, the first new one.
        QVERIFY2(second.output.contains(QStringLiteral("N° 41 : 50 consultations")),
                 qPrintable(second.output));
        auto db = OpenDb(path);
        QVERIFY(db);
        QCOMPARE(Count(*db, "SELECT count(*) FROM Patients"), 80);
        QCOMPARE(Count(*db, "SELECT MAX(Num) FROM Patients"), 80);
        QCOMPARE(Count(*db, "SELECT count(DISTINCT Num) FROM Ordonnances"), 600);
        QCOMPARE(Count(*db, "SELECT MAX(Num) FROM Ordonnances"), 600);
        QCOMPARE(Count(*db, "SELECT count(*) FROM Ordonnances WHERE Num_patient = 41"), 50);
        // The first run's consultations, numbered 1 to 300, all belong to its own 40 patients.
        QCOMPARE(Count(*db, "SELECT count(*) FROM Ordonnances WHERE Num <= 300 AND Num_patient > 40"), 0);
        QCOMPARE(Count(*db, "SELECT count(*) FROM Diagno"), 32);
        // New drugs under names not yet listed, after the first ones; the lists are not doubled.
        QCOMPARE(Count(*db, "SELECT count(*) FROM Medicaments"), 1200);
        QCOMPARE(Count(*db, "SELECT MAX(Num) FROM Medicaments"), 1200);
        // Templates from both runs take positions 1 to 20 without overlap.
        QCOMPARE(Count(*db, "SELECT MAX(Ordre) FROM Modeles"), 20);
        QCOMPARE(Count(*db, "SELECT count(*) FROM Categories"), categories);
        QCOMPARE(Count(*db, "SELECT count(*) FROM Presentation"), presentations);
        CheckConsistency(*db);
        if (QTest::currentTestFailed()) return;

        // Templates alone take their lines from the drugs already listed.
        db.reset();
        // Templates alone, on a file that already lists drugs, are accepted; on a blank file the
        // same options are refused.
        const Run third =
            Tool({"--patients", "0", "--consultations", "0", "--drugs", "0", "--templates", "5", path});
        QVERIFY2(third.exitCode == 0, qPrintable(third.output));
        db = OpenDb(path);
        QVERIFY(db);
        QCOMPARE(Count(*db, "SELECT count(*) FROM Modeles"), 25);
        QCOMPARE(Count(*db, "SELECT count(*) FROM Medicaments"), 1200);
        CheckConsistency(*db);
    }

    void refusesWithoutTouchingAnything_data() {
        // "practice" is a staged practice copy; "newer" and "trigger" alter one; an empty value
        // passes no database at all.
        QTest::addColumn<QString>("file");  // what DATABASE is
        QTest::addColumn<QStringList>("args");
        // Exit code 2 means the command line itself is refused; 1 means the file or its contents
        // are refused.
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing file") << "missing" << QStringList{} << 1 << "fichier introuvable";
        QTest::newRow("text file") << "text" << QStringList{} << 1 << "n'est pas une base de données";
        QTest::newRow("empty file") << "empty" << QStringList{} << 1 << "table Patients absente";
        QTest::newRow("bank database") << "bank" << QStringList{} << 1 << "table Patients absente";
        QTest::newRow("newer program") << "newer" << QStringList{} << 1 << "version plus récente";
        QTest::newRow("failure half-way") << "trigger" << QStringList{} << 1 << "refus de test";
        QTest::newRow("no patients for the history")
            << "practice" << QStringList{"--patients", "0"} << 2 << "--patients doit valoir au moins 1";
        QTest::newRow("too much for one patient")
            << "practice" << QStringList{"--patients", "1"} << 2 << "avec un seul patient";
        QTest::newRow("negative count")
            << "practice" << QStringList{"--exams", "-3"} << 2 << "--exams : nombre";
        QTest::newRow("bad seed") << "practice" << QStringList{"--seed", "x"} << 2 << "graine invalide";
        QTest::newRow("bad date") << "practice" << QStringList{"--until", "31/02/2024"} << 2
                                  << "date invalide";
        QTest::newRow("unknown option") << "practice" << QStringList{"--doctors"} << 2 << "option inconnue";
        QTest::newRow("no database") << "" << QStringList{} << 2 << "une base attendue";
        QTest::newRow("templates without a catalogue")
            << "practice" << QStringList{"--drugs", "0", "--templates", "5"} << 1
            << "--drugs doit valoir au moins 1";
        QTest::newRow("more drugs than names")
            << "practice" << QStringList{"--drugs", "100000"} << 2 << "--drugs : au plus";
        QTest::newRow("bad template count")
            << "practice" << QStringList{"--templates", "-1"} << 2 << "--templates : nombre";
    }

    void refusesWithoutTouchingAnything() {
        QFETCH(QString, file);
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QString path = dir_.filePath(QStringLiteral("refused%1.MDB").arg(++copies_));
        // An empty file is created by opening it for writing and writing nothing.
        if (file == QLatin1String("text") || file == QLatin1String("empty")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            if (file == QLatin1String("text")) f.write(QByteArray("Cabinet médical\n").repeated(400));
        } else if (file == QLatin1String("bank")) {
            path = FreshCopy(QStringLiteral("BNK_00.MDB"));
        } else if (file != QLatin1String("missing") && !file.isEmpty()) {
            path = FreshCopy();
            auto db = OpenDb(path);
            // This connection closes at the end of the branch, before the bytes are captured
            // below.
            QVERIFY(db);
            if (file == QLatin1String("newer")) db->Exec(QStringLiteral("PRAGMA user_version = 99"));
            // The trigger aborts any insert into Memos, so the run fails part way, and the file
            // must still end byte for byte as before.
            if (file == QLatin1String("trigger"))
                db->Exec(
                    QStringLiteral("CREATE TRIGGER refus BEFORE INSERT ON Memos "
                                   "BEGIN SELECT RAISE(ABORT, 'refus de test'); END"));
        }
        QByteArray before;
        // For a missing file the snapshot stays empty.
        if (QFile f(path); f.open(QIODevice::ReadOnly)) before = f.readAll();

        // The "no database" row passes only the options, with no path.
        const Run run = Tool(file.isEmpty() ? args : args << path);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.output.contains(message), qPrintable(run.output));
        if (file == QLatin1String("missing")) {
            QVERIFY(!QFile::exists(path));
        } else if (!file.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY2(f.readAll() == before, "the file is left as it was");
        }
    }

    // The bank database: ten accounts in both currencies when it has none, the movements
    // asked for spread over them with 55 % on the first (the benchmarks' account), dated over
    // the six years before the last day, numbered in date order, exact to the cent, about a
    // third not notified and none with a null Notif; the same for the same seed. A second
    // run adds movements to the accounts already there, and the practice database is filled
    // beside the bank one when both are given.
    void fillsTheBankDatabase() {
        // Two bank copies run with the same seed, to check that the movements repeat.
        const QString bank = FreshCopy(QStringLiteral("BNK_00.MDB")),
                      same = FreshCopy(QStringLiteral("BNK_00.MDB"));
        const QStringList args{"--seed", "4", "--bank-movements", "3000"};
        const Run run = Tool(args + QStringList{"--bank-db", bank});
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        // 1650 is 55 % of the 3000 movements, on the reference account.
        QVERIFY2(run.output.contains(QStringLiteral("10 comptes ouverts, 3000 mouvements")) &&
                     run.output.contains(QStringLiteral("compte de référence N° 1 : 1650 mouvements")),
                 qPrintable(run.output));
        // The "--bank-db=" form must give the same result as the option followed by a separate
        // value.
        QCOMPARE(Tool(args + QStringList{QStringLiteral("--bank-db=") + same}).exitCode, 0);
        {
            auto db = OpenDb(bank), other = OpenDb(same);
            QVERIFY(db && other);
            for (const char* sql : {"SELECT * FROM Comptes ORDER BY Num", "SELECT * FROM mvmts ORDER BY Num"})
                QCOMPARE(Rows(*db, QLatin1String(sql)), Rows(*other, QLatin1String(sql)));

            QCOMPARE(db->Scalar("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
            QCOMPARE(Count(*db, "SELECT count(*) FROM Comptes"), 10);
            QCOMPARE(Rows(*db, "SELECT DISTINCT devise FROM Comptes ORDER BY 1"), (QStringList{"0", "1"}));
            QCOMPARE(Rows(*db, "SELECT Ordre FROM Comptes ORDER BY Num").join(u','),
                     QStringLiteral("0,1,2,3,4,5,6,7,8,9"));
            // date(x) IS NOT x rejects both non-canonical dates and NULL.
            QCOMPARE(Count(*db,
                           "SELECT count(*) FROM Comptes WHERE length(numero) NOT BETWEEN 1 AND 25 "
                           "OR length(etab) NOT BETWEEN 1 AND 10 OR length(agence) NOT BETWEEN 1 AND 20 "
                           "OR date(d_ouverture) IS NOT d_ouverture"),
                     0);
            QCOMPARE(Count(*db, "SELECT count(*) FROM mvmts"), 3000);
            QCOMPARE(Count(*db, "SELECT count(*) FROM mvmts WHERE N_Compte = 1"), 1650);
            QCOMPARE(Count(*db, "SELECT count(DISTINCT N_Compte) FROM mvmts"), 10);
            QCOMPARE(Count(*db, "SELECT count(*) FROM mvmts WHERE N_Compte NOT IN (SELECT Num FROM Comptes)"),
                     0);
            // Dates: whole days of the six years, after the account's opening, in number order.
            QCOMPARE(
                Count(*db,
                      "SELECT count(*) FROM mvmts m JOIN Comptes c ON c.Num = m.N_Compte "
                      "WHERE date(m.Date) IS NOT m.Date OR m.Date < '2020-11-30' OR m.Date > '2026-11-30' "
                      "OR m.Date <= c.d_ouverture"),
                0);
            QCOMPARE(Rows(*db, "SELECT Num FROM mvmts ORDER BY Date, Num"),
                     Rows(*db, "SELECT Num FROM mvmts ORDER BY Num"));
            // Amounts: whole cents, never 0, both kinds in every account.
            QCOMPARE(Count(*db,
                           "SELECT count(*) FROM mvmts WHERE somme = 0 "
                           "OR abs(somme * 100 - CAST(ROUND(somme * 100) AS INTEGER)) > 1e-6"),
                     0);
            // Every account has at least one credit and one debit.
            QCOMPARE(Count(*db,
                           "SELECT count(*) FROM (SELECT N_Compte FROM mvmts GROUP BY N_Compte "
                           "HAVING min(somme) >= 0 OR max(somme) <= 0)"),
                     0);
            QVERIFY(Count(*db, "SELECT count(*) FROM mvmts WHERE round(somme) <> somme") > 300);
            QCOMPARE(Count(*db,
                           "SELECT count(*) FROM mvmts WHERE Notif IS NULL OR Notif NOT IN (0, 1) "
                           "OR historise IS NOT 0"),
                     0);
            // About a third of 3000 is 1000; anything from 751 to 1249 passes.
            const long long pending = Count(*db, "SELECT count(*) FROM mvmts WHERE Notif = 0");
            QVERIFY2(pending > 750 && pending < 1250, qPrintable(QString::number(pending)));
            QCOMPARE(
                Count(*db,
                      "SELECT count(*) FROM mvmts WHERE length(libelle) NOT BETWEEN 1 AND 30 "
                      "OR libelle <> trim(libelle) OR Obs IS NULL OR length(Obs) > 30 OR Obs <> trim(Obs)"),
                0);
            QVERIFY(Count(*db, "SELECT count(DISTINCT libelle) FROM mvmts") > 30);
            QVERIFY(Count(*db, "SELECT count(*) FROM mvmts WHERE Obs <> ''") > 600);
        }

        // A second run, with the practice database: the accounts are kept, the movements added.
        const QString practice = FreshCopy();
        // The practice file is passed alongside the bank file; both are filled in the same run.
        const Run second = Tool({"--patients", "20", "--consultations", "100", "--drugs", "0", "--templates",
                                 "0", "--bank-db", bank, "--bank-movements", "500", practice});
        QVERIFY2(second.exitCode == 0, qPrintable(second.output));
        QVERIFY2(second.output.contains(
                     QStringLiteral("0 comptes ouverts, 500 mouvements ajoutés sur 10 comptes")),
                 qPrintable(second.output));
        auto db = OpenDb(bank), practiceDb = OpenDb(practice);
        QVERIFY(db && practiceDb);
        QCOMPARE(Count(*db, "SELECT count(*) FROM Comptes"), 10);
        QCOMPARE(Count(*db, "SELECT count(*) FROM mvmts"), 3500);
        // 275 is 55 % of the 500 new movements.
        QCOMPARE(Count(*db, "SELECT count(*) FROM mvmts WHERE Num > 3000 AND N_Compte = 1"), 275);
        QCOMPARE(db->Scalar("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
        QCOMPARE(Count(*practiceDb, "SELECT count(*) FROM Patients"), 20);
        QCOMPARE(Count(*practiceDb, "SELECT count(*) FROM Ordonnances"), 100);
    }

    void refusesABankDatabaseWithoutTouchingAnything_data() {
        QTest::addColumn<QString>("bank");  // what the bank file is
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("practice");  // a practice database given too
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing file") << "missing" << QStringList{} << true << 1 << "fichier introuvable";
        QTest::newRow("practice database") << "practice" << QStringList{} << true << 1
                                           << "n'est pas une base bancaire : table Comptes absente";
        QTest::newRow("newer program") << "newer" << QStringList{} << false << 1 << "version plus récente";
        QTest::newRow("failure half-way") << "trigger" << QStringList{} << true << 1 << "refus de test";
        QTest::newRow("movements without a bank database")
            << "" << QStringList{"--bank-movements", "10"} << true << 2 << "--bank-db";
        QTest::newRow("practice option without a practice database")
            << "bank" << QStringList{"--patients", "5"} << false << 2
            << "--patients : une base du cabinet attendue";
        QTest::newRow("bad count") << "bank" << QStringList{"--bank-movements", "-1"} << false << 2
                                   << "--bank-movements : nombre";
    }
    void refusesABankDatabaseWithoutTouchingAnything() {
        QFETCH(QString, bank);
        QFETCH(QStringList, args);
        QFETCH(bool, practice);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QStringList files;
        // When the row asks for it, a practice copy is added as the positional database.
        if (practice) files << FreshCopy();
        QString bankPath;
        if (bank == QLatin1String("missing")) {
            bankPath = dir_.filePath(QStringLiteral("absent%1.MDB").arg(++copies_));
        } else if (bank == QLatin1String("practice")) {
            bankPath = FreshCopy();
        } else if (!bank.isEmpty()) {
            bankPath = FreshCopy(QStringLiteral("BNK_00.MDB"));
            auto db = OpenDb(bankPath);
            QVERIFY(db);
            if (bank == QLatin1String("newer")) db->Exec(QStringLiteral("PRAGMA user_version = 99"));
            // Only movements for account 3 abort, so the run fails after some inserts have gone
            // through.
            if (bank == QLatin1String("trigger"))
                db->Exec(
                    QStringLiteral("CREATE TRIGGER refus BEFORE INSERT ON mvmts WHEN NEW.N_Compte = 3 "
                                   "BEGIN SELECT RAISE(ABORT, 'refus de test'); END"));
        }
        // --bank-db is passed only when the row has a bank file; the "movements without a bank
        // database" row has none.
        if (!bankPath.isEmpty()) args << QStringLiteral("--bank-db") << bankPath;
        QList<QByteArray> before;
        // Files are snapshotted in the order practice copies, then bank; a path that cannot be
        // opened, including an empty one, gives empty bytes.
        for (const QString& path : files + QStringList{bankPath}) {
            QFile f(path);
            before << (f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
        }

        const Run run = Tool(args + files);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.output.contains(message), qPrintable(run.output));
        // A missing bank file must not be created by the refused run.
        if (bank == QLatin1String("missing")) QVERIFY(!QFile::exists(bankPath));
        qsizetype i = 0;
        for (const QString& path : files + QStringList{bankPath}) {
            QFile f(path);
            QVERIFY2((f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray()) == before.at(i++),
                     qPrintable(path + " is left as it was"));
        }
    }

    void helpNamesTheBenchPatientAndTheCatalogueOptions() {
        const Run run = Tool({QStringLiteral("--help")});
        QCOMPARE(run.exitCode, 0);
        // The help text must mention the 50 consultations of the reference patient and each of the
        // four count options.
        QVERIFY2(run.output.contains(QStringLiteral("exactement 50 consultations")), qPrintable(run.output));
        QVERIFY2(run.output.contains(QStringLiteral("--drugs N")) &&
                     run.output.contains(QStringLiteral("--templates N")) &&
                     run.output.contains(QStringLiteral("--appointments N")) &&
                     run.output.contains(QStringLiteral("--bank-movements N")),
                 qPrintable(run.output));
    }
};

ORVANE_TEST(OrvaneDemoTest)
#include "orvane_demo_test.moc"
