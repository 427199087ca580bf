/*
 * Tests how typed memo cells are read as numbers, and how MemoSeries turns memo columns into dated
 * chart series. ReadMeasure accepts one number and ReadMeasurePair a slash-separated pair, each
 * with a comma or point decimal and unit text after it; for every row here, at most one of them
 * succeeds. MemoSeries keeps a column only when most of its typed cells read as numbers. It splits
 * a column of pairs into a max line and a min line, drops undated memos, and orders each series'
 * points by date, each carrying its memo number.
 */
#include "medfile/memo_series.h"

#include <QTest>

#include "test_registry.h"

using namespace orvane;

namespace {

// Builds a Memo from a number, a date and five cells; the fourth member is left default.
Memo At(int num, const QString& date, std::array<QString, 5> values) { return {num, date, values, {}}; }

QList<double> Values(const MeasureSeries& series) {
    QList<double> values;
    for (const MeasurePoint& point : series.points) values.append(point.value);
    return values;
}

QList<int> Nums(const MeasureSeries& series) {
    QList<int> nums;
    for (const MeasurePoint& point : series.points) nums.append(point.memoNum);
    return nums;
}

}  // namespace

class MemoSeriesTest : public QObject {
    Q_OBJECT

private slots:
    // kind: "" not a measurement, "n" one number, "p" a pair.
    void TypedValuesRead_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("first");
        QTest::addColumn<double>("second");
        // first and second default to 0 and are compared only when the kind expects a value.
        auto row = [](const char* name, const QString& typed, const QString& kind, double first = 0,
                      double second = 0) { QTest::newRow(name) << typed << kind << first << second; };
        row("whole", "72", "n", 72);
        row("comma decimal", "72,5", "n", 72.5);
        row("point decimal", "72.5", "n", 72.5);
        row("blanks around", "  72 ", "n", 72);
        row("unit after a blank", "72.5 kg", "n", 72.5);
        row("glued unit", "37,8°C", "n", 37.8);
        row("percent", "95 %", "n", 95);
        row("negative", "-1,5", "n", -1.5);
        row("plus sign", "+2", "n", 2);
        // Ten digits still read as a number; the rows further down with -1 followed by thirteen
        // zeros, and with 400 nines, must not.
        row("ten digits", "9999999999", "n", 9999999999.0);
        row("pressure", "12/8", "p", 12, 8);
        row("pressure with decimal", "12,5/8", "p", 12.5, 8);
        row("pressure spaced with unit", "120 / 80 mmHg", "p", 120, 80);
        row("empty", "", "");
        row("blank", "   ", "");
        row("words", "n/a", "");
        row("word", "normal", "");
        // Each row from here on must fail both readers: a digit after letters, an exponent, two
        // decimal marks, a trailing mark, three numbers, half a pair, or a unit before the number.
        row("number glued to a number", "1m70", "");
        row("exponent", "1e5", "");
        row("two decimal marks", "7.2.5", "");
        row("trailing mark", "72,", "");
        row("three numbers", "12/8/5", "");
        row("half a pair", "12/", "");
        row("unit before", "kg 72", "");
        row("beyond any measurement", "-1" + QString(13, QLatin1Char('0')), "");
        row("overflow", QString(400, QLatin1Char('9')), "");
    }
    void TypedValuesRead() {
        QFETCH(QString, typed);
        QFETCH(QString, kind);
        QFETCH(double, first);
        QFETCH(double, second);
        const auto single = ReadMeasure(typed);
        const auto pair = ReadMeasurePair(typed);
        // Only the expected reader succeeds: a pair is never read as one number, and one number
        // never as a pair.
        QCOMPARE(single.has_value(), kind == "n");
        QCOMPARE(pair.has_value(), kind == "p");
        if (single) QCOMPARE(*single, first);
        if (pair) {
            QCOMPARE(pair->first, first);
            QCOMPARE(pair->second, second);
        }
    }

    void ColumnsBecomeDatedSeries() {
        const QList<Memo> memos = {
            At(4, "", {"90", "14/9", "", "", ""}),  // undated: never plotted
            At(1, "05/01/2024", {"72", "12/8", "normal", "", "37,2"}),
            At(3, "05/01/2024", {"72,5 kg", "13,5/8", "", "x", "38"}),
            At(2, "10/02/2024", {"n/a", "12", "1", "", "-"}),
            At(5, "01/03/2024", {"", "11/7", "RAS", "", ""}),
        };
        // The fifth caption is a blank, so that series takes the default name "Mesure 5", from its
        // column index plus one.
        const QList<MeasureSeries> series = MemoSeries(memos, {"Poids", "T.A", "Remarque", "-", " "});

        QStringList names;
        for (const MeasureSeries& s : series) names.append(s.name);
        // "Remarque": 1 number in 3 typed cells; the fourth column holds no number at all.
        QCOMPARE(names, QStringList({"Poids", "T.A max", "T.A min", "Mesure 5"}));

        const MeasureSeries& weight = series[0];
        QCOMPARE(weight.column, 0);
        QCOMPARE(weight.part, MeasureSeries::Part::Whole);
        QCOMPARE(Nums(weight), QList<int>({1, 3}));  // "n/a" skipped, not a 0
        QCOMPARE(Values(weight), QList<double>({72, 72.5}));
        QCOMPARE(weight.points[0].date, QDate(2024, 1, 5));

        // The single "12" of the pressure column belongs to neither line.
        QCOMPARE(series[1].part, MeasureSeries::Part::Upper);
        QCOMPARE(series[2].part, MeasureSeries::Part::Lower);
        QCOMPARE(series[1].column, 1);
        // Pressure points come from memos 1, 3 and 5 in date order (05/01, 05/01, 01/03). Memo 4's
        // 14/9 is left out because it has no date.
        QCOMPARE(Nums(series[1]), QList<int>({1, 3, 5}));
        QCOMPARE(Values(series[1]), QList<double>({12, 13.5, 11}));
        QCOMPARE(Values(series[2]), QList<double>({8, 8, 7}));
        QCOMPARE(series[2].points[2].date, QDate(2024, 3, 1));

        // The fifth column reads 37,2 and 38 from memos 1 and 3. Memo 2's "-" is not a number,
        // which leaves 2 of 3 typed cells numeric.
        QCOMPARE(series[3].column, 4);
        QCOMPARE(Values(series[3]), QList<double>({37.2, 38}));
    }

    // A column needs strictly more than half of its non-blank cells numeric: one of two fails and
    // two of three passes. Blank cells count on neither side, and a column with nothing typed
    // gives no series.
    void ColumnNeedsMostCellsNumeric_data() {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<int>("points");  // -1: no series
        QTest::newRow("half numbers is not most") << QStringList({"1", "a"}) << -1;
        QTest::newRow("two of three") << QStringList({"1", "a", "2"}) << 2;
        QTest::newRow("blanks do not count") << QStringList({"1", "", " ", "a", "2"}) << 2;
        QTest::newRow("nothing typed") << QStringList({"", ""}) << -1;
    }
    void ColumnNeedsMostCellsNumeric() {
        QFETCH(QStringList, cells);
        QFETCH(int, points);
        QList<Memo> memos;
        for (int i = 0; i < cells.size(); ++i)
            memos.append(At(i + 1, QStringLiteral("0%1/01/2024").arg(i + 1), {cells[i], "", "", "", ""}));
        const QList<MeasureSeries> series = MemoSeries(memos, {"Poids"});
        // Only one caption is given and only column 0 has cells, so at most one series is
        // expected.
        QCOMPARE(series.size(), points < 0 ? 0 : 1);
        if (points >= 0) QCOMPARE(series[0].points.size(), points);
    }
};

ORVANE_TEST(MemoSeriesTest)
#include "memo_series_test.moc"
