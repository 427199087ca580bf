/*
 * Checks the statistics store's per-diagnosis age-class counts, consultation count and fees, the
 * bound helpers, and the statistics screen's bound checks, display and two prints. Practice adds
 * diagnoses whose Ordre sets row order and writes consultations holding only date, age, sex,
 * diagnosis and fee, always for patient 1. Each count array has 18 entries: for each of 5 classes
 * a male, a female and a T column, then male, female and grand totals at 15, 16 and 17. Expected
 * rebuilds that layout from plain cases. Screen tests open the criteria panel, choose dates and
 * read labels, grid cells and boxes.
 */
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>

#include "common/ui/overlay_panel.h"
#include "common/ui/record_grid.h"
#include "pdf_text.h"
#include "reports/statistics_store.h"
#include "reports/ui/statistics_screen.h"
#include "screen_driving.h"
#include "shell_fixture.h"
#include "test_registry.h"

using namespace orvane;
using namespace orvane::test;

namespace {

// One consultation as the fixture writes it; a null QVariant is a field left empty.
struct Consultation {
    // A null diagnosis stores no diagnosis number, as rowsAndFees uses.
    QVariant diagnosis;
    QVariant sex;
    QVariant age;
    const char* date;
    QVariant fee;
};

// Diagnoses: 2 "Angine" (ordre 3), 3 "Asthme" (ordre 2), 4 "Grippe" (ordre 4, never seen),
// 5 "Otite" (ordre 5, seen only without an age). The blank database holds diagnosis 1.
struct Practice : PracticeFixture {
    // Files names print templates given to the practice folder; the default empty list leaves them
    // out, which printWithoutTemplates relies on.
    explicit Practice(const QStringList& files = {}) : PracticeFixture(files) {
        const std::pair<int, const char*> rows[] = {
            {2, "Angine"}, {3, "Asthme"}, {4, "Grippe"}, {5, "Otite"}};
        // Parallel to rows: Asthme (2) sorts before Angine (3), so the rows read Asthme, Angine,
        // Otite.
        const int order[] = {3, 2, 4, 5};
        for (int i = 0; i < 4; ++i)
            Db().Exec("INSERT INTO Diagno (Num, denom, Ordre) VALUES (?, ?, ?)",
                      {rows[i].first, QString::fromUtf8(rows[i].second), order[i]});
        // Ordre 9 puts diagnosis 1 after the four added here.
        Db().Exec("UPDATE Diagno SET Ordre = 9 WHERE Num = 1");
    }
    void Add(const Consultation& c) {
        Db().Exec(
            "INSERT INTO Ordonnances (Num_patient, Date, age, Sexe, num_diagno, Honoraires) "
            "VALUES (1, ?, ?, ?, ?, ?)",
            {QString::fromLatin1(c.date), c.age, c.sex, c.diagnosis, c.fee});
    }
};

// The period, Monday 12 to Wednesday 14 March 2007, matching the screen tests' typed dates.
const QDate kFirst(2007, 3, 12);
const QDate kLast(2007, 3, 14);

// Statistics column of class k (1..5) for a sex (0 male, 1 female).
int Col(int ageClass, int sex) { return 3 * (ageClass - 1) + sex; }

struct AgeCase {
    QVariant age;
    QVariant sex;
    int column;  // -1: counted in no class
};

// The counts expected from a list of cases: the column each case names, then T per class and
// the totals, added up here rather than by the code under test.
}  // namespace

// The metatype must be declared at global scope, hence the namespace closed and reopened;
// QList<AgeCase> needs it as a test data column.
Q_DECLARE_METATYPE(AgeCase)

namespace {

StatCounts Expected(const QList<AgeCase>& cases) {
    // Value-initialised, so all 18 counts start at 0.
    StatCounts counts{};
    for (const AgeCase& c : cases)
        if (c.column >= 0) ++counts[static_cast<size_t>(c.column)];
    for (int k = 0; k < kAgeClasses; ++k) {
        // T of class k is its male plus its female count; then 15 and 16 add up the sexes and 17
        // both. Example: one case at Col(2, 1) = 4 sets counts 4, 5, 16 and 17 to 1.
        counts[static_cast<size_t>(3 * k + 2)] =
            counts[static_cast<size_t>(3 * k)] + counts[static_cast<size_t>(3 * k + 1)];
        counts[15] += counts[static_cast<size_t>(3 * k)];
        counts[16] += counts[static_cast<size_t>(3 * k + 1)];
    }
    counts[17] = counts[15] + counts[16];
    return counts;
}

// Joins all 18 counts with blanks, so a failed QCOMPARE prints the whole layout.
QString Show(const StatCounts& counts) {
    QStringList out;
    for (qint64 c : counts) out << QString::number(c);
    return out.join(' ');
}

void ChoosePeriod(QWidget& w, const QString& from, const QString& to) {
    // The criteria panel is opened only when hidden, so calls can follow one another.
    if (!Child<OverlayPanel>(w, "Frame_Criteres")->isVisible()) QVERIFY(ClickPicture(w, "Image1_0"));
    Child<QTabWidget>(w, "Onglets_Dates")->setCurrentIndex(1);
    Retype(w, "Text_Du", from);
    Retype(w, "Text_Au", to);
    QVERIFY(ClickPicture(w, "Image_OK_Periode"));
}

void ChooseDay(QWidget& w, const QString& day) {
    if (!Child<OverlayPanel>(w, "Frame_Criteres")->isVisible()) QVERIFY(ClickPicture(w, "Image1_0"));
    Child<QTabWidget>(w, "Onglets_Dates")->setCurrentIndex(0);
    Retype(w, "Text_Jour", day);
    QVERIFY(ClickPicture(w, "Image_OK_Jour"));
}

// The shown fixture: two diagnoses with counts, one seen without age, fees everywhere.
void AddShownConsultations(Practice& f) {
    // For 12–14 March: Angine counts male and female age 10 in class 1 and female 70 in class 5;
    // Asthme counts a male of 40 in class 3. Fees add 100 to 600 = 2100.
    f.Add({2, 0, 10, "2007-03-12", 100});
    f.Add({2, 1, 10, "2007-03-13", 200});
    f.Add({2, 1, 70, "2007-03-14", 300});
    f.Add({3, 0, 40, "2007-03-12", 400});
    // No age, so Otite gets a row of zeros.
    f.Add({5, 1, QVariant(), "2007-03-12", 500});
    // Paid in the fees but counted in no row or class, as the totals of 4 show.
    f.Add({77, 0, 40, "2007-03-13", 600});  // no such diagnosis
    f.Add({2, 0, 10, "2007-03-15", 5000});  // after the period
}

}  // namespace

class StatisticsTest : public QObject {
    Q_OBJECT

private slots:
    void classBoundaries_data() {
        QTest::addColumn<QString>("bounds");
        QTest::addColumn<QList<AgeCase>>("cases");
        const QVariant none;
        // Opening bounds: each bound, one below and one above, and the cases without a class.
        QTest::newRow("15 35 55 65") << "15 35 55 65"
                                     << QList<AgeCase>{
                                            {0, 0, Col(1, 0)},  {14, 1, Col(1, 1)}, {15, 0, Col(1, 0)},
                                            {16, 1, Col(2, 1)}, {34, 0, Col(2, 0)}, {35, 0, Col(2, 0)},
                                            {36, 1, Col(3, 1)}, {55, 1, Col(3, 1)}, {56, 0, Col(4, 0)},
                                            {64, 1, Col(4, 1)}, {65, 1, Col(4, 1)}, {66, 1, Col(5, 1)},
                                            {67, 0, Col(5, 0)}, {99, 2, Col(5, 1)}, {none, 0, -1},
                                            {40, none, -1},     {40, -1, -1},       {15.5, 0, -1}};
        // A blank first bound counts as 0: only age 0 (or below) is in class 1.
        QTest::newRow("blank first bound")
            << " 10 20 30"
            << QList<AgeCase>{{-1, 0, Col(1, 0)}, {0, 1, Col(1, 1)},  {1, 0, Col(2, 0)}, {10, 0, Col(2, 0)},
                              {11, 1, Col(3, 1)}, {30, 0, Col(4, 0)}, {31, 1, Col(5, 1)}};
    }
    void classBoundaries() {
        QFETCH(QString, bounds);
        QFETCH(QList<AgeCase>, cases);
        Practice f;
        // All cases share diagnosis 2 and a day in the period, so there is exactly one row and its
        // counts equal the totals.
        for (const AgeCase& c : cases) f.Add({2, c.sex, c.age, "2007-03-13", 10});
        // " 10 20 30" splits into "", "10", "20", "30"; the empty first part goes through
        // BoundFromText like any other.
        const QStringList parts = bounds.split(' ');
        AgeBounds b{};
        for (int k = 0; k < 4; ++k) b[static_cast<size_t>(k)] = BoundFromText(parts.value(k));
        QVERIFY(BoundsIncreasing(b));
        const Statistics stats = StatisticsStore(f.Db()).Compute(kFirst, kLast, b);
        QCOMPARE(stats.rows.size(), 1);
        QCOMPARE(Show(stats.rows[0].counts), Show(Expected(cases)));
        QCOMPARE(Show(stats.totals), Show(Expected(cases)));
    }

    // Every consultation of the period pays in, whatever its diagnosis, age or sex; a
    // diagnosis seen only without an age keeps a row of zeros; rows follow the order.
    void rowsAndFees() {
        Practice f;
        AddShownConsultations(f);
        // A consultation with every field null still counts as a consultation and adds its 7 to
        // the fees.
        f.Add({QVariant(), QVariant(), QVariant(), "2007-03-14", 7});
        const Statistics stats = StatisticsStore(f.Db()).Compute(kFirst, kLast, {15, 35, 55, 65});
        // Six consultations of the period plus the null one; the 5000 of 15 March is outside.
        QCOMPARE(stats.consultations, qint64(7));
        QCOMPARE(stats.fees, 100.0 + 200 + 300 + 400 + 500 + 600 + 7);
        QStringList names;
        for (const StatRow& row : stats.rows) names << row.denom;
        // Grippe has no consultation and diagnosis 77 no Diagno row, so neither gets a row.
        QCOMPARE(names, (QStringList{"Asthme", "Angine", "Otite"}));
        QCOMPARE(Show(stats.rows[2].counts), Show(StatCounts{}));
        QCOMPARE(stats.rows[1].counts[static_cast<size_t>(Col(1, 1))], qint64(1));
        QCOMPARE(stats.rows[1].counts[17], qint64(3));
        // Three Angine plus one Asthme; the ageless Otite, diagnosis 77 and the all-null
        // consultation add nothing.
        QCOMPARE(stats.totals[17], qint64(4));

        const Statistics empty =
            StatisticsStore(f.Db()).Compute(QDate(2007, 1, 1), QDate(2007, 1, 2), {15, 35, 55, 65});
        QCOMPARE(empty.consultations, qint64(0));
        QVERIFY(!empty.hasFees);
        QVERIFY(empty.rows.isEmpty());
    }

    void headingsAndBoundChecks() {
        const AgeBounds opening{15, 35, 55, 65};
        QStringList headings;
        // Each class runs from the previous bound plus 1 to its bound, the first from 0 and the
        // last open-ended.
        for (int k = 1; k <= kAgeClasses; ++k) headings << ClassHeading(opening, k);
        QCOMPARE(headings,
                 (QStringList{"0-15 ans", "16-35 ans", "36-55 ans", "56-65 ans", "66 ans et plus"}));
        // Bounds must strictly increase: an equal pair, a drop or a lower last bound is refused.
        QVERIFY(!BoundsIncreasing({15, 15, 55, 65}));
        QVERIFY(!BoundsIncreasing({15, 0, 55, 65}));
        QVERIFY(!BoundsIncreasing({15, 35, 55, 50}));
        QVERIFY(BoundsIncreasing({0, 1, 2, 3}));
    }

    // The screen refuses bounds that do not increase, before looking at anything else, and
    // the lower bound labels follow the boxes.
    void screenBoundChecks_data() {
        QTest::addColumn<QStringList>("bounds");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("equal") << QStringList{"15", "15", "55", "65"} << false;
        QTest::newRow("blank in the middle") << QStringList{"15", "", "55", "65"} << false;
        QTest::newRow("last lower") << QStringList{"15", "35", "55", "40"} << false;
        QTest::newRow("blank first") << QStringList{"", "35", "55", "65"} << true;
    }
    void screenBoundChecks() {
        QFETCH(QStringList, bounds);
        QFETCH(bool, accepted);
        Practice f;
        AddShownConsultations(f);
        auto w = OpenScreen<StatisticsScreen>(f.session);
        for (int k = 0; k < 4; ++k) Retype(*w, QStringLiteral("Text2_%1").arg(k), bounds[k]);
        // Each lower-bound label shows the previous box plus 1; a blank box reads as 0, giving
        // "1".
        for (int k = 1; k < 5; ++k)
            QCOMPARE(Child<QLabel>(*w, QStringLiteral("Label_Bas_%1").arg(k))->text(),
                     QString::number(bounds[k - 1].toInt() + 1));
        ChoosePeriod(*w, "12032007", "14032007");
        if (accepted) {
            QVERIFY(f.messages.Informed().isEmpty());
            QCOMPARE(Grid(*w)->RowCount(), 3);
            // A blank first bound makes class 1 the single age 0.
            QCOMPARE(Child<QLabel>(*w, "Label_Classe_0")->text(), QStringLiteral("0-0 ans"));
        } else {
            QCOMPARE(f.messages.Informed(), QStringList{"Succession des âges non respectée"});
            QCOMPARE(f.messages.entries.last().title, QStringLiteral("ATTENTION"));
            // A refused choice lists nothing and leaves the criteria panel up.
            QCOMPARE(Grid(*w)->RowCount(), 0);
            QVERIFY(Child<OverlayPanel>(*w, "Frame_Criteres")->isVisible());
        }
    }

    // A period shows the rows, totals, fees and the chart; a day without consultations keeps
    // them; a diagnosis chart follows its row.
    void screenShowsStatistics() {
        Practice f;
        AddShownConsultations(f);
        auto w = OpenScreen<StatisticsScreen>(f.session);
        ChoosePeriod(*w, "12032007", "14032007");
        QVERIFY(f.messages.Informed().isEmpty());
        QCOMPARE(Child<QLabel>(*w, "Label_Selection_0")->text(),
                 QStringLiteral("Période du  12/03/2007 au 14/03/2007"));
        QCOMPARE(Column(Grid(*w), 0), (QStringList{" Asthme", " Angine", " Otite"}));
        // Zero counts show as empty cells, and the diagnosis cell is shown after a blank.
        QCOMPARE(ShownRow(Grid(*w), 1), (QStringList{" Angine", "1", "1", "2", "", "", "", "", "", "", "", "",
                                                     "", "", "1", "1", "1", "2", "3"}));
        QCOMPARE(ShownRow(Grid(*w), 2).mid(1), QStringList(18, QString()));
        QStringList totals;
        for (int c = 0; c < kStatColumns; ++c)
            totals << Box(*w, QStringLiteral("Text_Total_%1").arg(c))->text();
        QCOMPARE(totals, (QStringList{"1", "1", "2", "", "", "", "1", "", "1", "", "", "", "", "1", "1", "2",
                                      "2", "4"}));
        QCOMPARE(Box(*w, "Text_Honoraires")->text(), QStringLiteral("2 100"));
        QCOMPARE(Child<QLabel>(*w, "Label_Pathologie")->text(), QStringLiteral("Pathologie : Ensemble"));
        // The values match the male per-class totals (false) and the female ones (true) of the
        // whole period.
        QCOMPARE(w->ChartValues(false), (QList<qint64>{1, 0, 1, 0, 0}));
        QCOMPARE(w->ChartValues(true), (QList<qint64>{1, 0, 0, 0, 1}));

        QVERIFY(ClickPicture(*w, "Image2_0"));
        QVERIFY(Child<OverlayPanel>(*w, "Frame_Pathologie")->isVisible());
        QVERIFY(Child<QWidget>(*w, "Image3_0")->isEnabled());
        auto* list = Child<QListWidget>(*w, "List1");
        // One entry per row, then " Ensemble" for all diagnoses.
        QCOMPARE(list->count(), 4);
        QCOMPARE(list->item(3)->text(), QStringLiteral(" Ensemble"));
        list->setCurrentRow(0);
        QVERIFY(ClickPicture(*w, "Image3_0"));
        QCOMPARE(Child<QLabel>(*w, "Label_Pathologie")->text(), QStringLiteral("Pathologie : Asthme"));
        // Asthme's chart shows only its male of 40 in class 3.
        QCOMPARE(w->ChartValues(false), (QList<qint64>{0, 0, 1, 0, 0}));
        QCOMPARE(w->ChartValues(true), (QList<qint64>{0, 0, 0, 0, 0}));

        // A day with no consultation brings a message, keeps the three rows shown and leaves the
        // panel up.
        ChooseDay(*w, "01012007");
        QCOMPARE(f.messages.Informed(), QStringList{"Aucune consultation durant cette périonde"});
        QCOMPARE(Grid(*w)->RowCount(), 3);
        QVERIFY(Child<OverlayPanel>(*w, "Frame_Criteres")->isVisible());
    }

    void printTable() {
        Practice f({QStringLiteral("L_Stat.RPT")});
        AddShownConsultations(f);
        auto w = OpenScreen<StatisticsScreen>(f.session);
        // Printing before any choice writes no report.
        w->PrintTable();  // nothing selected yet
        QVERIFY(f.reports.Files().isEmpty());
        ChoosePeriod(*w, "12032007", "14032007");
        w->PrintTable();
        QCOMPARE(f.reports.Files().size(), 1);
        // Prov gets one line per grid row; the diagnosis is stored with the grid's leading blank.
        QCOMPARE(f.Count("Prov"), 3);
        // C18 holds Angine's grand total of 3; C4, an empty class, holds 0 rather than a blank.
        QCOMPARE(f.Db().Scalar("SELECT C18 FROM Prov WHERE diag = ' Angine'").toDouble(), 3.0);
        QCOMPARE(f.Db().Scalar("SELECT C4 FROM Prov WHERE diag = ' Angine'").toDouble(), 0.0);
        const QString text = PdfText(f.reports.Files().first()).simplified();
        QVERIFY2(text.contains("Etat récapitulatif des consultations"), qPrintable(text));
        QVERIFY2(text.contains("Période du 12/03/2007 au 14/03/2007"), qPrintable(text));
        QVERIFY2(text.contains("0-15 ans") && text.contains("66 ans et plus"), qPrintable(text));
        // In the printed text the empty classes leave no value, so Angine's row reads as its
        // non-zero counts.
        QVERIFY2(text.contains("Angine 1 1 2 1 1 1 2 3"), qPrintable(text));
        QVERIFY2(text.contains("Totaux 1 1 2 1 1 1 1 2 2 4"), qPrintable(text));
    }

    // The chart picture is written and readable before the print; when it cannot be written
    // the user is told and nothing is printed, so no older picture is ever printed instead.
    void printChartPicture() {
        Practice f({QStringLiteral("pyramide.rpt")});
        AddShownConsultations(f);
        auto w = OpenScreen<StatisticsScreen>(f.session);
        ChoosePeriod(*w, "12032007", "14032007");
        const QString picture = f.folder.File(QStringLiteral("COMPARA.BMP"));
        w->PrintChart();
        QVERIFY(f.messages.Informed().isEmpty());
        QCOMPARE(f.reports.Files().size(), 1);
        QImageReader reader(picture);
        QCOMPARE(reader.format(), QByteArray("bmp"));
        // The picture was written as a BMP of real size before the print.
        QVERIFY(reader.size().width() > 100);
        const QString text = PdfText(f.reports.Files().first()).simplified();
        QVERIFY2(
            text.contains("Pathologie : Ensemble") && text.contains("Période du 12/03/2007 au 14/03/2007"),
            qPrintable(text));

        QVERIFY(QFile::remove(picture));
        // A folder now takes the picture's name, so writing it fails; the user is told and the
        // report count stays at 1.
        QVERIFY(QDir(f.folder.Path()).mkpath("COMPARA.BMP/x"));
        w->PrintChart();
        QCOMPARE(f.messages.Informed(),
                 QStringList{"Impossible d'enregistrer l'image du graphe 'COMPARA.BMP'"});
        QCOMPARE(f.reports.Files().size(), 1);
    }

    void printWithoutTemplates() {
        Practice f;
        AddShownConsultations(f);
        auto w = OpenScreen<StatisticsScreen>(f.session);
        ChoosePeriod(*w, "12032007", "14032007");
        w->PrintTable();
        w->PrintChart();
        QCOMPARE(f.messages.Informed(),
                 (QStringList{"Fichier 'L_Stat.RPT' absent", "Fihier 'pyramide.rpt' absent"}));
        QCOMPARE(f.messages.entries.last().title, QStringLiteral("ORVANE"));
        // Without the template no picture is written and Prov stays empty.
        QVERIFY(!QFileInfo::exists(f.folder.File(QStringLiteral("COMPARA.BMP"))));
        QCOMPARE(f.Count("Prov"), 0);
    }
};

ORVANE_TEST(StatisticsTest)
#include "statistics_test.moc"
