/*
 * Tests the import of a drug list into a practice's catalogue. It uses an extract of the public
 * drug database, copies of it in other encodings and separators, a damaged copy, a hand-made
 * three-column list and generated lists. Each test reads bytes with ReadDrugList and takes columns
 * from RecognisedColumns or sets them by hand. It then builds an ImportPlan with PlanImport
 * against a PracticeFixture database and writes it with ApplyImport. Checks cover what the plan
 * promises (added, updated, unchanged, skipped lines, new presentations), then the report's counts
 * and the rows left in Medicaments and Presentation. Row snapshots, change counts and the database
 * file's bytes show that a repeated, cancelled or refused import leaves no trace.
 */
#include "catalogue/catalogue_import.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include "refused_writes.h"
#include "shell_fixture.h"
#include "test_registry.h"

using namespace orvane;
using namespace orvane::test;

namespace {

// Lines cut from the public drug database (data/README.md says which and why).
QByteArray Fixture(const QString& name) {
    // Reads from the directory the build defines as ORVANE_CATALOGUE_DATA. An empty read stops the
    // whole run with qFatal, so a missing fixture cannot pass as an empty list.
    const QByteArray bytes = ReadAll(QStringLiteral(ORVANE_CATALOGUE_DATA "/") + name);
    if (bytes.isEmpty()) qFatal("fixture %s missing", qPrintable(name));
    return bytes;
}

const QString kSample = QStringLiteral("bdpm_sample.txt");

// The 19 drugs the sample adds to an empty catalogue, in the French order of their names:
// FÉBUXOSTAT between FEBUXOSTAT ACCORD and FEBUXOSTAT EG, whatever the accent's code.
const QStringList kSampleOrder = {
    "ABACAVIR ARROW 300 mg",
    "ABASAGLAR 100 unités/ml",
    "ABIES NIGRA BOIRON",
    "ABSTRAL 100 microgrammes",
    "ACTIVIR 5 % crème",
    "AGOMELATINE BIOGARAN 25 mg",
    "AGOMELATINE EG 25 mg",
    "ASPIRINE DU RHÔNE 500 mg",
    "BOTOX 100 UNITÉS ALLERGAN",
    "CARMIN D'INDIGO PROVINGO 40 mg/5 mL",
    "CELSIOR",
    "FEBUXOSTAT ACCORD 120 mg",
    "FÉBUXOSTAT ARROW 120 mg",
    "FEBUXOSTAT EG 120 mg",
    "INFANRIX hexa",
    "NICOTINE EUROGENERICS CITRON 2 mg SANS",
    "NIQUITINMINIS MENTHE FRAÎCHE 4 mg SANS",
    "PERINDOPRIL TERT-BUTYLAMINE/AMLODIPINE",
    "STREPSILSPRAY à la lidocaïne",
};

// Lines of the sample left out: two repeated names, two drugs no longer marketed.
const QList<int> kSampleSkipped = {3, 6, 10, 22};

// Keeps only the line numbers, so a whole skipped list compares against kSampleSkipped in one
// QCOMPARE while the reasons are checked apart.
QList<int> Lines(const QList<SkippedLine>& skipped) {
    QList<int> lines;
    for (const SkippedLine& s : skipped) lines << s.line;
    return lines;
}

// Joins denomination, form and full name per drug. When compared with an empty list, any entry a
// failure prints names the drug and all three fields.
QStringList Denominations(const QList<ImportedDrug>& drugs) {
    QStringList out;
    for (const ImportedDrug& d : drugs) out << d.denom + " | " + d.form + " | " + d.fullName;
    return out;
}

// A practice with its blank catalogue ("Toutes catégories", "Non précisée").
struct Practice : PracticeFixture {
    // Runs in order the three steps an import needs: read the bytes, recognise the columns, plan
    // against this practice's database. An unrecognised layout aborts the run, so lists in another
    // layout must call PlanImport directly with chosen columns.
    ImportPlan Plan(const QByteArray& bytes) {
        const DrugListFile file = ReadDrugList(bytes);
        const auto columns = RecognisedColumns(file);
        if (!columns) qFatal("layout not recognised");
        return PlanImport(Db(), file, *columns);
    }
    // Plans and applies in one call with no progress callback; the report's completed flag tells
    // whether the import went through.
    ImportReport Import(const QByteArray& bytes) { return ApplyImport(Db(), Plan(bytes)); }

    // Every row of the catalogue's two tables, every column, in number order.
    QStringList Rows() {
        // Writes both tables out as text, one entry per row, prefixed with the table name and
        // joined by '|'. NULL is spelled out so it differs from an empty string, and comparing two
        // snapshots reveals any inserted, changed or deleted row.
        QStringList out;
        for (const QString& table : {QStringLiteral("Medicaments"), QStringLiteral("Presentation")}) {
            // The table name cannot be a bound parameter, so it is formatted in. Ordering by Num
            // makes the snapshot independent of the order rows were written.
            QSqlQuery q = Db().Exec(QStringLiteral("SELECT * FROM %1 ORDER BY Num").arg(table));
            while (q.next()) {
                QStringList cells{table};
                for (int i = 0; i < q.record().count(); ++i)
                    cells << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
                out << cells.join(u'|');
            }
        }
        return out;
    }
    // The drug of that denomination: "denom|posologie|cat|presentation name|Comment|Ordre".
    QString Drug(const QString& denom) {
        // The LEFT JOIN still returns a drug whose Presnt matches no presentation, with NULL in
        // the fourth cell. A denomination not found yields "absent" rather than a failed query.
        QSqlQuery q = Db().Exec(
            "SELECT m.denom, m.posologie, m.cat, p.denom, m.Comment, m.Ordre FROM Medicaments m "
            "LEFT JOIN Presentation p ON p.Num = m.Presnt WHERE m.denom = ?",
            {denom});
        if (!q.next()) return QStringLiteral("absent");
        QStringList cells;
        // Six cells, one per selected column. For example a new drug reads "ACTIVIR 5 %
        // crème||1|Crème|*|5": empty posology, category 1, presentation Crème, comment *, place 5.
        for (int i = 0; i < 6; ++i)
            cells << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
        return cells.join(u'|');
    }
    // orderBy is pasted into the SQL, so callers pass a column name; the tests use "Ordre" and
    // "Num".
    QStringList Denoms(const QString& orderBy) {
        QStringList out;
        QSqlQuery q = Db().Exec(QStringLiteral("SELECT denom FROM Medicaments ORDER BY %1").arg(orderBy));
        while (q.next()) out << q.value(0).toString();
        return out;
    }
    // Inserts a drug with every column given, as a doctor's own entry. The comment is a QVariant
    // so a test can store SQL NULL instead of an empty string.
    void AddDrug(int num, const QString& denom, const QString& posologie, int cat, int presnt,
                 const QVariant& comment, int ordre) {
        Db().Exec(
            "INSERT INTO Medicaments (Num, denom, posologie, cat, Presnt, Comment, Ordre) "
            "VALUES (?, ?, ?, ?, ?, ?, ?)",
            {num, denom, posologie, cat, presnt, comment, ordre});
    }
};

// A list in the public database's layout: `count` marketed drugs of one form.
QByteArray GeneratedList(int count) {
    // Each line has twelve tab-separated fields, with Commercialisée as the seventh, the field
    // RecognisedColumns takes as the status. For i = 42 the first field is "60000042" and the name
    // "PRODUIT 00042 10 mg, comprimé", so the names are distinct and every line has the same form.
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += QStringLiteral(
                     "6%1\tPRODUIT %2 10 mg, comprimé\tcomprimé\torale\tAutorisation active\t"
                     "Procédure nationale\tCommercialisée\t01/01/2000\t\t\t LABO\tNon\n")
                     .arg(i, 7, 10, QChar(u'0'))
                     .arg(i, 5, 10, QChar(u'0'))
                     .toUtf8();
    return bytes;
}

}  // namespace

// Each slot is one Qt Test case. A slot ending in _data fills the rows that the slot of the same
// name reads with QFETCH.
class CatalogueImportTest : public QObject {
    Q_OBJECT

private slots:
    // Five copies of the sample that must read to the same fields. They cover a BOM, CRLF line
    // ends, Latin-1 and semicolons with quoted fields.
    void everyCopyOfTheListReadsAlike_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QString>("separator");
        const auto utf8 = int(DrugListFile::Encoding::Utf8);
        QTest::newRow("UTF-8, tab, LF") << Fixture(kSample) << utf8 << "\t";
        // The BOM is prepended to the plain file. Comparing the first line's fields with the
        // reference's shows the mark is consumed, not kept in the first field.
        QTest::newRow("with a BOM") << QByteArray("\xEF\xBB\xBF") + Fixture(kSample) << utf8 << "\t";
        QTest::newRow("CRLF") << Fixture("bdpm_sample_crlf.txt") << utf8 << "\t";
        QTest::newRow("Latin-1") << Fixture("bdpm_sample_latin1.txt") << int(DrugListFile::Encoding::Latin1)
                                 << "\t";
        QTest::newRow("semicolons, quoted fields") << Fixture("bdpm_sample_semicolon.csv") << utf8 << ";";
    }
    void everyCopyOfTheListReadsAlike() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, encoding);
        QFETCH(QString, separator);
        const DrugListFile reference = ReadDrugList(Fixture(kSample));
        const DrugListFile file = ReadDrugList(bytes);
        // The reader works out the encoding and separator from the bytes alone; nothing tells it
        // which to expect.
        QCOMPARE(int(file.encoding), encoding);
        QCOMPARE(QString(file.separator), separator);
        // Lines are numbered from 1, the numbering that skip reasons and kSampleSkipped use.
        QCOMPARE(file.fieldCount, 12);
        QCOMPARE(file.unreadable.size(), 0);
        QCOMPARE(file.lines.size(), 23);
        for (qsizetype i = 0; i < file.lines.size(); ++i) {
            QCOMPARE(file.lines.at(i).number, int(i + 1));
            QCOMPARE(file.lines.at(i).fields, reference.lines.at(i).fields);
        }
        // The apostrophe the public database writes as a Windows code reads as one.
        QCOMPARE(file.lines.at(12).fields.at(1),
                 QStringLiteral("CARMIN D’INDIGO PROVINGO 40 mg/5 mL, solution injectable"));
        // Column indexes count from 0: denomination 1, form 2, status 6.
        const auto columns = RecognisedColumns(file);
        QVERIFY(columns);
        QCOMPARE(columns->denomination, 1);
        QCOMPARE(columns->form, 2);
        QCOMPARE(columns->status, 6);
        QCOMPARE(columns->marketedValue, QStringLiteral("Commercialisée"));
    }

    // Cases for cutting the denomination: the name before its form, blanks collapsed, at most
    // forty characters. An over-long name goes back to the last blank that fits, or is cut at
    // forty inside a single word.
    void denominationIsTheNameBeforeTheFormWithinFortyCharacters_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("denom");
        QTest::newRow("form after the last comma") << "ABACAVIR ARROW 300 mg, comprimé pelliculé sécable"
                                                   << "comprimé pelliculé sécable"
                                                   << "ABACAVIR ARROW 300 mg";
        // The form has a double blank the name lacks, yet the result is INFANRIX hexa. Cutting at
        // the last comma would instead stop inside "(acellulaire", so the form is still found
        // despite the blanks.
        QTest::newRow("form followed by more text")
            << "INFANRIX hexa, poudre et suspension pour suspension injectable en seringue préremplie. "
               "Vaccin "
               "diphtérique(D), tétanique(T), coquelucheux (acellulaire, multicomposé)(Ca)"
            << "poudre et  suspension pour suspension injectable"
            << "INFANRIX hexa";
        // Form not found in the name: the cut falls at the last comma.
        QTest::newRow("form not in the name") << "ABIES NIGRA BOIRON, degré de dilution compris entre 2CH"
                                              << " comprimé et solution(s) et granules"
                                              << "ABIES NIGRA BOIRON";
        QTest::newRow("no comma") << "ACTIVIR 5 % crème"
                                  << "crème"
                                  << "ACTIVIR 5 % crème";
        // With no form, a 36-character name keeps its comma whole, because nothing calls for a
        // cut.
        QTest::newRow("no form: a comma of the name kept") << "Amoxicilline, acide clavulanique 1 g"
                                                           << ""
                                                           << "Amoxicilline, acide clavulanique 1 g";
        // Leading, trailing and repeated blanks collapse, and the blank before the comma goes.
        QTest::newRow("blanks collapsed") << "  DOLIPRANE   1000 mg ,  comprimé "
                                          << "comprimé"
                                          << "DOLIPRANE 1000 mg";
        // The name before the comma is 44 characters. Going back to the last blank within forty
        // drops SUCRE and leaves 38.
        QTest::newRow("shortened at a word")
            << "NIQUITINMINIS MENTHE FRAÎCHE 4 mg SANS SUCRE, comprimé à sucer"
            << "comprimé à sucer"
            << "NIQUITINMINIS MENTHE FRAÎCHE 4 mg SANS";
        // 35 A plus " 1 mg" is exactly 40 and kept. With 36 A it is 41, so the cut goes back to
        // the last blank and leaves 36 A plus " 1", 38 characters.
        QTest::newRow("exactly forty kept") << QString(35, u'A') + " 1 mg, gélule"
                                            << "gélule" << QString(35, u'A') + " 1 mg";
        QTest::newRow("forty-one cut at the last blank") << QString(36, u'A') + " 1 mg, gélule"
                                                         << "gélule" << QString(36, u'A') + " 1";
        // 45 B with no blank gives no place to cut at a word, so the first 40 characters are kept.
        QTest::newRow("one longer word cut at forty") << QString(45, u'B') + ", gélule"
                                                      << "gélule" << QString(40, u'B');
        // The first forty characters end with the comma after ETA, and that trailing comma is
        // dropped.
        QTest::newRow("no dangling comma") << "ALPHA BETA GAMMA DELTA EPSILON ZETA ETA, THETA IOTA KAPPA"
                                           << ""
                                           << "ALPHA BETA GAMMA DELTA EPSILON ZETA ETA";
    }
    void denominationIsTheNameBeforeTheFormWithinFortyCharacters() {
        QFETCH(QString, name);
        QFETCH(QString, form);
        QFETCH(QString, denom);
        // The size check runs on every row, so no row may expect more than forty characters.
        QCOMPARE(CatalogueDenomination(name, form), denom);
        QVERIFY(denom.size() <= 40);
        // Without the form, the name stops at its last comma.
        if (!form.isEmpty() && name.count(QStringLiteral(", ")) == 1)
            QCOMPARE(CatalogueDenomination(name), denom);
    }

    // In an empty catalogue every kept line is an addition. Repeated names and unmarketed lines
    // are reported with their numbers and reasons, and each form not yet a presentation is planned
    // as a new one, capitalised and shortened at a word.
    void theSampleFillsAnEmptyCatalogue() {
        Practice f;
        const ImportPlan plan = f.Plan(Fixture(kSample));
        QCOMPARE(plan.added.size(), kSampleOrder.size());
        QCOMPARE(plan.updated.size(), 0);
        QCOMPARE(plan.unchanged, 0);
        QCOMPARE(Lines(plan.skipped), kSampleSkipped);
        QCOMPARE(plan.skipped.at(0).reason,
                 QStringLiteral("même dénomination que la ligne 2 (ABASAGLAR 100 unités/ml)"));
        QCOMPARE(plan.skipped.at(1).reason, QStringLiteral("non commercialisé (Non commercialisée)"));
        // Twelve new forms, sorted, none of them the blank catalogue's Non précisée.
        QCOMPARE(plan.newPresentations,
                 QStringList({"Collutoire", "Comprimé", "Comprimé à sucer",
                              "Comprimé et solution(s) et granules et", "Comprimé pelliculé",
                              "Comprimé pelliculé sécable", "Crème", "Gomme à mâcher médicamenteux(se)",
                              "Poudre et suspension pour suspension", "Poudre pour solution injectable",
                              "Solution", "Solution injectable"}));

        const ImportReport report = ApplyImport(f.Db(), plan);
        QVERIFY2(report.completed, qPrintable(report.error));
        QCOMPARE(report.added, kSampleOrder.size());
        QCOMPARE(report.presentationsAdded, 12);
        QCOMPARE(Lines(report.skipped), kSampleSkipped);

        // Numbers and places follow the French order of the names.
        QCOMPARE(f.Denoms("Ordre"), kSampleOrder);
        // Num and Ordre both run from 1 to 19 in the sample's order, because the empty catalogue
        // has no higher number to start after.
        QCOMPARE(f.Denoms("Num"), kSampleOrder);
        QCOMPARE(f.Db()
                     .Scalar("SELECT min(Ordre) || '-' || max(Ordre) || ' ' || min(Num) || '-' || max(Num) "
                             "FROM Medicaments")
                     .toString(),
                 QStringLiteral("1-19 1-19"));
        // Non précisée keeps place 1 and the twelve new presentations take places 2 to 13 in the
        // plan's order.
        QCOMPARE(f.StoredOrder("Presentation"),
                 QStringList({"Non précisée:1", "Collutoire:2", "Comprimé:3", "Comprimé à sucer:4",
                              "Comprimé et solution(s) et granules et:5", "Comprimé pelliculé:6",
                              "Comprimé pelliculé sécable:7", "Crème:8", "Gomme à mâcher médicamenteux(se):9",
                              "Poudre et suspension pour suspension:10", "Poudre pour solution injectable:11",
                              "Solution:12", "Solution injectable:13"}));

        // Category 1, no posology; the whole name kept when the name and the presentation do
        // not give it back.
        QCOMPARE(f.Drug("ABACAVIR ARROW 300 mg"),
                 QStringLiteral("ABACAVIR ARROW 300 mg||1|Comprimé pelliculé sécable|*|1"));
        QCOMPARE(f.Drug("ACTIVIR 5 % crème"), QStringLiteral("ACTIVIR 5 % crème||1|Crème|*|5"));
        // The full name adds "sublingual", which the Comprimé presentation does not carry, so the
        // full name goes into the comment.
        QCOMPARE(f.Drug("ABSTRAL 100 microgrammes"),
                 QStringLiteral(
                     "ABSTRAL 100 microgrammes||1|Comprimé|ABSTRAL 100 microgrammes, comprimé sublingual|4"));
        QCOMPARE(
            f.Drug("ABASAGLAR 100 unités/ml"),
            QStringLiteral("ABASAGLAR 100 unités/ml||1|Solution injectable|ABASAGLAR 100 unités/ml, solution "
                           "injectable en cartouche|2"));
        QCOMPARE(f.Drug("CARMIN D'INDIGO PROVINGO 40 mg/5 mL"),
                 QStringLiteral("CARMIN D'INDIGO PROVINGO 40 mg/5 mL||1|Solution injectable|*|10"));
        // The shortened denomination keeps its 44-character source in the comment, together with
        // the rest of the name.
        QCOMPARE(f.Drug("NIQUITINMINIS MENTHE FRAÎCHE 4 mg SANS"),
                 QStringLiteral(
                     "NIQUITINMINIS MENTHE FRAÎCHE 4 mg SANS||1|Comprimé à sucer|NIQUITINMINIS MENTHE "
                     "FRAÎCHE 4 mg SANS SUCRE, comprimé à sucer édulcoré à l'acésulfame potassique|17"));
        // The longest name of the list, its form between the name and the rest.
        const QString infanrix = f.Drug("INFANRIX hexa");
        QVERIFY2(
            infanrix.startsWith("INFANRIX hexa||1|Poudre et suspension pour suspension|INFANRIX hexa, poudre "
                                "et suspension pour suspension injectable en seringue préremplie. Vaccin"),
            qPrintable(infanrix));
        QVERIFY(infanrix.endsWith("et de l'Haemophilus influe|15"));
        // No stored denomination is longer than 38 characters, within the forty limit;
        // NIQUITINMINIS MENTHE FRAÎCHE 4 mg SANS is one of 38.
        QCOMPARE(f.Db().Scalar("SELECT max(length(denom)) FROM Medicaments").toInt(), 38);
        // Every added drug has category 1 and an empty, not NULL, posology.
        QCOMPARE(f.Db().Scalar("SELECT count(*) FROM Medicaments WHERE cat <> 1 OR posologie <> ''").toInt(),
                 0);
    }

    // After one import, a plan from the Latin-1 copy must find every drug unchanged. Applying it
    // must leave the rows, the change count and the database file's bytes as they were.
    void importingTheSameListTwiceChangesNothing() {
        Practice f;
        QVERIFY(f.Import(Fixture(kSample)).completed);
        const QStringList rows = f.Rows();
        // Snapshots are taken after the first import and before the second plan.
        const QByteArray file = ReadAll(f.session.PracticeDBPath);
        const int changes = f.Changes();

        // The same drugs in another encoding are the same drugs.
        const ImportPlan again = f.Plan(Fixture("bdpm_sample_latin1.txt"));
        QCOMPARE(Denominations(again.added), QStringList{});
        QCOMPARE(Denominations(again.updated), QStringList{});
        QCOMPARE(again.newPresentations, QStringList{});
        QCOMPARE(again.unchanged, kSampleOrder.size());
        QCOMPARE(Lines(again.skipped), kSampleSkipped);
        const ImportReport report = ApplyImport(f.Db(), again);
        QVERIFY(report.completed);
        QCOMPARE(report.added + report.updated + report.presentationsAdded, 0);
        QCOMPARE(report.unchanged, kSampleOrder.size());
        QCOMPARE(f.Rows(), rows);
        QCOMPARE(f.Changes(), changes);
        // Byte equality of the file shows that nothing was written to it at all, beyond what Rows
        // and Changes can see.
        QCOMPARE(ReadAll(f.session.PracticeDBPath), file);
    }

    // Existing drugs are matched by name, ignoring case and accents. A matched drug is given the
    // file form's presentation, and the full name if its comment is *; its name, posology,
    // category, place and other comments stay.
    void theDoctorsDrugsAreKeptAndTheSameNamesUpdated() {
        Practice f;
        // Category 7 and presentations 4 and 8 give the doctor's drugs references the import must
        // not disturb. COMPRIMÉ is the upper-case twin of the sample's Comprimé.
        f.Db().Exec(
            "INSERT INTO Categories (Num, Denom_abr, denom, Ordre) VALUES (7, 'AN', 'Antalgiques', 2)");
        f.Db().Exec(
            "INSERT INTO Presentation (Num, denom, Ordre) VALUES (4, 'COMPRIMÉ', 2), (8, 'Sirop', 3)");
        // Same names, typed in another case and without accents.
        f.AddDrug(30, "Abstral 100 microgrammes", "1 cp si douleur", 7, 8, "*", 1);
        f.AddDrug(12, "ASPIRINE DU RHONE 500 MG", "1 cp 3 fois par jour", 7, 4, "Ne pas dépasser 3 g", 2);
        f.AddDrug(20, "Celsior", "selon protocole", 1, 8, "Greffons", 3);
        f.AddDrug(25, "MON SIROP MAISON", "1 c. à soupe", 7, 8, QVariant(QMetaType::fromType<QString>()), 4);

        const ImportPlan plan = f.Plan(Fixture(kSample));
        // Abstral and Celsior change presentation from Sirop. Aspirine already points to COMPRIMÉ,
        // which makes it the one unchanged drug.
        QCOMPARE(plan.updated.size(), 2);
        QCOMPARE(plan.updated.at(0).denom, QStringLiteral("ABSTRAL 100 microgrammes"));
        QCOMPARE(plan.updated.at(1).denom, QStringLiteral("CELSIOR"));
        QCOMPARE(plan.unchanged, 1);
        QCOMPARE(plan.added.size(), kSampleOrder.size() - 3);
        // COMPRIMÉ already matches Comprimé, so only 11 of the sample's twelve forms are added as
        // presentations.
        QVERIFY(!plan.newPresentations.contains("Comprimé"));
        const ImportReport report = ApplyImport(f.Db(), plan);
        QVERIFY(report.completed);
        QCOMPARE(report.updated, 2);
        QCOMPARE(report.unchanged, 1);
        QCOMPARE(report.presentationsAdded, 11);

        // The presentation is the form's, an empty comment takes the whole name; the rest is
        // the doctor's.
        QCOMPARE(
            f.Drug("Abstral 100 microgrammes"),
            QStringLiteral("Abstral 100 microgrammes|1 cp si douleur|7|COMPRIMÉ|ABSTRAL 100 microgrammes, "
                           "comprimé sublingual|1"));
        QCOMPARE(
            f.Drug("ASPIRINE DU RHONE 500 MG"),
            QStringLiteral("ASPIRINE DU RHONE 500 MG|1 cp 3 fois par jour|7|COMPRIMÉ|Ne pas dépasser 3 g|2"));
        QCOMPARE(f.Drug("Celsior"), QStringLiteral("Celsior|selon protocole|1|Solution|Greffons|3"));
        QCOMPARE(f.Drug("MON SIROP MAISON"), QStringLiteral("MON SIROP MAISON|1 c. à soupe|7|Sirop|NULL|4"));
        // No name twice, case and accents ignored as the catalogue compares names.
        QCOMPARE(f.Db()
                     .Scalar("SELECT count(*) FROM Medicaments WHERE denom = 'ASPIRINE DU RHÔNE 500 mg'")
                     .toInt(),
                 1);
        QCOMPARE(f.Db().Scalar("SELECT count(*) FROM Medicaments GROUP BY denom ORDER BY 1 DESC").toInt(), 1);

        // The new drugs come after the doctor's, numbered after the highest number.
        QCOMPARE(f.Count("Medicaments"), 4 + kSampleOrder.size() - 3);
        QStringList expected{"Abstral 100 microgrammes", "ASPIRINE DU RHONE 500 MG", "Celsior",
                             "MON SIROP MAISON"};
        for (const QString& denom : kSampleOrder)
            if (!denom.startsWith("ABSTRAL") && !denom.startsWith("ASPIRINE") && !denom.startsWith("CELSIOR"))
                expected << denom;
        QCOMPARE(f.Denoms("Ordre"), expected);
        // New numbers start at 31, one past the highest existing Num of 30, even though 12 and 20
        // leave gaps below it.
        QCOMPARE(f.Db().Scalar("SELECT min(Num) FROM Medicaments WHERE Num > 30").toInt(), 31);
        // Places run without gaps: the four existing drugs keep 1 to 4 and the 16 new ones take 5
        // to 20.
        QCOMPARE(f.Db().Scalar("SELECT max(Ordre) FROM Medicaments").toInt(), expected.size());
        // New presentations come after the existing ones, so Collutoire takes place 4 after
        // Sirop's 3.
        QCOMPARE(f.StoredOrder("Presentation").mid(0, 4),
                 QStringList({"Non précisée:1", "COMPRIMÉ:2", "Sirop:3", "Collutoire:4"}));
    }

    // The damaged file still reads as UTF-8 with twelve fields. Wrong field counts, control
    // characters, invalid bytes and an empty denomination each skip their own line with a reason,
    // and the remaining four drugs are imported.
    void aLineThatCannotBeReadIsSkippedWithItsNumber() {
        Practice f;
        const DrugListFile file = ReadDrugList(Fixture("bdpm_broken.txt"));
        QCOMPARE(int(file.encoding), int(DrugListFile::Encoding::Utf8));
        QCOMPARE(file.fieldCount, 12);
        const ImportPlan plan = PlanImport(f.Db(), file, *RecognisedColumns(file));
        QStringList skipped;
        for (const SkippedLine& s : plan.skipped)
            skipped << QStringLiteral("%1: %2").arg(s.line).arg(s.reason);
        QCOMPARE(skipped,
                 QStringList({"3: nombre de champs incorrect (11 au lieu de 12)",
                              "5: texte illisible (caractère de contrôle)",
                              "6: texte illisible (caractères non UTF-8)",
                              "7: nombre de champs incorrect (13 au lieu de 12)", "9: dénomination vide",
                              "10: texte illisible (caractère de contrôle)"}));
        const ImportReport report = ApplyImport(f.Db(), plan);
        QVERIFY(report.completed);
        QCOMPARE(report.skipped.size(), 6);
        QCOMPARE(f.Denoms("Ordre"), QStringList({"ABACAVIR ARROW 300 mg", "ASPIRINE DU RHÔNE 500 mg",
                                                 "FÉBUXOSTAT ARROW 120 mg", "STREPSILSPRAY à la lidocaïne"}));
    }

    // A three-column list that RecognisedColumns does not take, so the columns are set by hand. An
    // empty form gets Non précisée, and forms are capitalised, as the stored Gélule shows.
    void anotherCountrysListWithTheColumnsTheUserChose() {
        Practice f;
        const QByteArray bytes =
            "Amoxicilline Sandoz 500 mg;g\xc3\xa9lule;oui\n"
            "Amoxicilline/acide clavulanique Teva 1 g, comprim\xc3\xa9 pellicul\xc3\xa9;Comprim\xc3\xa9;OUI\n"
            "Ancien produit 5 mg;comprim\xc3\xa9;non\n"
            "Sirop sans forme;;Oui\n";
        const DrugListFile file = ReadDrugList(bytes);
        QCOMPARE(file.fieldCount, 3);
        QVERIFY(!RecognisedColumns(file));
        DrugListColumns columns;
        columns.denomination = 0;
        columns.form = 1;
        columns.status = 2;
        columns.marketedValue = "Oui";
        const ImportPlan plan = PlanImport(f.Db(), file, columns);
        QCOMPARE(Lines(plan.skipped), QList<int>{3});
        QVERIFY(ApplyImport(f.Db(), plan).completed);
        QCOMPARE(f.Drug("Amoxicilline Sandoz 500 mg"),
                 QStringLiteral("Amoxicilline Sandoz 500 mg||1|Gélule|*|1"));
        // The denomination is cut at the comma and is exactly forty characters long. The full name
        // is kept because "pelliculé" is not in the presentation.
        QCOMPARE(f.Drug("Amoxicilline/acide clavulanique Teva 1 g"),
                 QStringLiteral("Amoxicilline/acide clavulanique Teva 1 g||1|Comprimé|Amoxicilline/acide "
                                "clavulanique Teva 1 g, comprimé pelliculé|2"));
        // No form: the presentation that stands for every one.
        QCOMPARE(f.Drug("Sirop sans forme"), QStringLiteral("Sirop sans forme||1|Non précisée|*|3"));
    }

    // Three ways an import can stop: the callback answers false at 500, or at the last step, or
    // the database refuses one insert. Each must leave the database as it was.
    void aCancelledOrFailedImportWritesNothing_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("cancelled half-way") << "half-way";
        QTest::newRow("cancelled at the end") << "end";
        QTest::newRow("refused by the database") << "refused";
    }
    void aCancelledOrFailedImportWritesNothing() {
        QFETCH(QString, how);
        Practice f;
        f.AddDrug(1, "MON SIROP MAISON", "1 c. à soupe", 1, 1, "*", 1);
        if (how == "refused")
            RefuseWrites(f.Db(), "refuse", "INSERT", "Medicaments", "écriture refusée",
                         "NEW.denom = 'PRODUIT 00900 10 mg'");
        // 1000 distinct generated drugs, all new to a catalogue that holds only MON SIROP MAISON.
        const ImportPlan plan = f.Plan(GeneratedList(1000));
        QCOMPARE(plan.added.size(), 1000);
        const QStringList rows = f.Rows();
        const QByteArray file = ReadAll(f.session.PracticeDBPath);

        QList<int> seen;
        // The callback is called every 250 steps and at the end, as the seen lists show. Returning
        // false cancels the import, and nothing of it remains.
        const ImportReport report = ApplyImport(f.Db(), plan, [&](int done, int total) {
            seen << done;
            if (total != 1001) qFatal("total %d", total);
            // Returns false at 500, so the calls stop after 250 and 500.
            if (how == "half-way") return done < 500;
            // Returns true up to 1000 and false at 1001. That cancels after every drug was
            // handled, which still must leave nothing.
            if (how == "end") return done < total;
            // In the refused case the callback never cancels; the failure comes from the database
            // refusing PRODUIT 00900.
            return true;
        });
        QVERIFY(!report.completed);
        QCOMPARE(report.added, 0);
        QCOMPARE(report.presentationsAdded, 0);
        QCOMPARE(f.Rows(), rows);
        QCOMPARE(ReadAll(f.session.PracticeDBPath), file);
        if (how == "half-way") QCOMPARE(seen, QList<int>({250, 500}));
        if (how == "end") QCOMPARE(seen, QList<int>({250, 500, 750, 1000, 1001}));
        if (how == "refused") {
            // The database's message reaches report.error, while a cancel leaves the error empty.
            QVERIFY2(report.error.contains("écriture refusée"), qPrintable(report.error));
        } else {
            QCOMPARE(report.error, QString());
        }
        // The connection takes the next import.
        QVERIFY(ApplyImport(f.Db(), f.Plan(Fixture(kSample))).completed);
        // The test's one drug plus the sample's 19, showing that none of the generated drugs
        // remained.
        QCOMPARE(f.Count("Medicaments"), 1 + kSampleOrder.size());
    }
};

// Registers the class with the project's test runner. The moc include supplies the meta-object
// code that Q_OBJECT needs when the class is declared in a .cpp file.
ORVANE_TEST(CatalogueImportTest)
#include "catalogue_import_test.moc"
