/*
 * Tests RecordGrid and its RecordGridModel. The grid shows rows of text under headers. Column 0
 * holds a 1-based ordinal taken from the row's position, and each row keeps a record number beside
 * its texts. Rows come either eagerly through SetRows and AppendRow, or lazily as a list of record
 * numbers whose texts a RowFetcher returns page by page. The model is checked alone under
 * QAbstractItemModelTester, and the widget is checked on a shown screen. The tests cover the text
 * shown, widths in display units, the current row through swaps and removals, and which pages the
 * fetcher is asked for.
 */
#include "common/ui/record_grid.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include "common/display_units.h"
#include "screen_driving.h"
#include "test_registry.h"

using namespace orvane;

namespace {

// Three headers while the rows passed below carry only two texts each: the first text lands in
// column 1 and the second in column 2, and the grid fills column 0 with the ordinal itself.
const QStringList kHeaders = {QStringLiteral("N°"), QStringLiteral("Cat"), QStringLiteral("Dénomination")};

// Three drugs as a catalogue screen lists them.
void FillDrugs(RecordGrid& grid) {
    // Widths are in display units and become pixels through UnitsToPixels at the widget's dpi; at
    // 96 dpi these give 30, 31 and 184 pixels.
    grid.SetColumns(kHeaders, {450, 460, 2760});
    // Only column 1 is listed, yet column 0 also comes out centred in HeadersAndAlignment.
    grid.SetCentred({1});
    // The third row has empty texts and record number 12, so tests can check that an empty cell
    // gets no leading blank.
    grid.SetRows({{"ATB", "Amoxicilline"}, {"ANT", "Paracétamol"}, {"", ""}}, {7, 3, 12});
}

// A table of `count` records numbered from 101 in reverse order, read through a fetcher that
// records every call.
struct LazyTable {
    // Numbers run downward, so for count 3 the list is 103, 102, 101: row i holds record 100 +
    // count - i.
    explicit LazyTable(int count) {
        for (int i = count; i >= 1; --i) nums.append(100 + i);
    }
    RecordGridModel::RowFetcher Fetcher() {
        // The lambda captures this, so the LazyTable must outlive every use of the fetcher. Each
        // key gives one row in the same order, and a key listed in missing gives an empty row.
        return [this](const QList<int>& keys) {
            // Each page asked for is kept whole, so tests can check both how many reads happened
            // and which keys each read held.
            calls.append(keys);
            QList<QStringList> rows;
            for (int key : keys)
                if (!missing.contains(key))
                    rows.append({QStringLiteral("C%1").arg(key), QStringLiteral("name %1").arg(key)});
                else
                    rows.append(QStringList());
            return rows;
        };
    }
    QList<int> nums;
    QList<QList<int>> calls;
    QList<int> missing;
};

}  // namespace

class RecordGridTest : public QObject {
    Q_OBJECT

private slots:
    // The tester watches every signal the model emits, so each call below must report its change
    // in the form item models require.
    void ModelStaysConsistentThroughEveryChange() {
        RecordGridModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.SetColumns(kHeaders);
        model.SetRows({{"A", "one"}, {"B", "two"}, {"C", "three"}}, {10, 20, 30});
        model.AppendRow({"D", "four"}, 40);
        model.RemoveRow(1);
        model.SwapRows(0, 2);
        model.SetCell(1, 2, QStringLiteral("trois"));
        model.SetAlignment(1, Qt::AlignCenter);
        model.SetLeadingBlank(2, false);
        // Both this call and the SwapRows after it use rows out of range. The RecordNums check
        // shows they change nothing: 10,20,30 → append 40 → remove row 1 gives 10,30,40 → swap 0
        // and 2 gives 40,30,10.
        model.RemoveRow(99);
        model.SwapRows(0, 5);
        QCOMPARE(model.RecordNums(), (QList<int>{40, 30, 10}));
        model.Clear();
        QCOMPARE(model.rowCount(), 0);
        // After Clear the model takes a fresh, smaller column set with false as second argument,
        // and its column count follows the two headers given.
        model.SetColumns({QStringLiteral("Date"), QStringLiteral("Observation")}, false);
        model.SetRows({{"10/12/2026", "RAS"}}, {5});
        QCOMPARE(model.columnCount(), 2);
    }

    void CellsAsShown_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("shown");
        // The ordinal is the row index plus one, so row 2 shows "3" whatever its record number
        // (12).
        QTest::newRow("ordinal of the first row") << 0 << 0 << "1";
        QTest::newRow("ordinal of the third row") << 2 << 0 << "3";
        QTest::newRow("centred column without blank") << 0 << 1 << "ATB";
        // A left-aligned text column is shown with one leading blank, while the centred column 1
        // is not.
        QTest::newRow("text column with leading blank") << 1 << 2 << " Paracétamol";
        QTest::newRow("empty cell stays empty") << 2 << 2 << "";
    }
    void CellsAsShown() {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, shown);
        RecordGrid grid;
        FillDrugs(grid);
        QCOMPARE(grid.model()->data(grid.model()->index(row, column)).toString(), shown);
        // CellText gives the cell without the blank added for display, hence the trimmed
        // comparison.
        QCOMPARE(grid.CellText(row, column), shown.trimmed());
    }

    void HeadersAndAlignment() {
        RecordGrid grid;
        FillDrugs(grid);
        QCOMPARE(grid.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("N°"));
        QCOMPARE(grid.model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Dénomination"));
        auto alignment = [&](int column) {
            // Only the horizontal bits are compared, since the role may also carry a vertical
            // alignment.
            return grid.model()->data(grid.model()->index(0, column), Qt::TextAlignmentRole).toInt() &
                   Qt::AlignHorizontal_Mask;
        };
        QCOMPARE(alignment(0), int(Qt::AlignHCenter));
        QCOMPARE(alignment(1), int(Qt::AlignHCenter));
        QCOMPARE(alignment(2), int(Qt::AlignLeft));
    }

    // A text that already starts with a blank is shown as given, not with a second one.
    void ABlankGivenByTheScreenIsNotDoubled() {
        RecordGrid grid;
        grid.SetColumns(kHeaders, {});
        grid.SetRows({{"", " Amoxicilline"}}, {1});
        QCOMPARE(grid.model()->data(grid.model()->index(0, 2)).toString(), QStringLiteral(" Amoxicilline"));
    }

    void RowsShorterOrLongerThanTheColumns() {
        RecordGrid grid;
        grid.SetColumns(kHeaders, {});
        // Row 0 has fewer texts than columns and reads back empty in column 2. Row 1's third text
        // has no column and is dropped. Only one record number is given for two rows.
        grid.SetRows({{"A"}, {"B", "b", "extra"}}, {1});
        QCOMPARE(grid.CellText(0, 2), QString());
        QCOMPARE(grid.CellText(1, 2), QStringLiteral("b"));
        QCOMPARE(grid.RecordNum(1), 0);  // no number given
    }

    // The rows all fit units × dpi / 1440 rounded to nearest, e.g. 460 × 96 / 1440 = 30.67 → 31,
    // and 450 × 144 / 1440 = 45.
    void ColumnWidthsInDisplayUnits_data() {
        QTest::addColumn<int>("units");
        QTest::addColumn<double>("dpi");
        QTest::addColumn<int>("pixels");
        QTest::newRow("ordinal at 96 dpi") << 450 << 96.0 << 30;
        QTest::newRow("name at 96 dpi") << 2760 << 96.0 << 184;
        QTest::newRow("one pixel") << 15 << 96.0 << 1;
        QTest::newRow("ordinal at 144 dpi") << 450 << 144.0 << 45;
        QTest::newRow("rounded to nearest") << 460 << 96.0 << 31;
    }
    void ColumnWidthsInDisplayUnits() {
        QFETCH(int, units);
        QFETCH(double, dpi);
        QFETCH(int, pixels);
        QCOMPARE(UnitsToPixels(units, dpi), pixels);
    }

    // The header's own minimum section size follows the font (its widest glyph); a large font
    // shows, whatever fonts the machine has, that it does not widen the narrow "N°" column.
    void GridAppliesTheWidths_data() {
        QTest::addColumn<int>("pixelSize");
        QTest::newRow("application font") << 0;
        QTest::newRow("large font") << 48;
    }
    void GridAppliesTheWidths() {
        QFETCH(int, pixelSize);
        RecordGrid grid;
        // A size of 0 keeps the application font.
        if (pixelSize > 0) {
            QFont font = grid.font();
            font.setPixelSize(pixelSize);
            grid.setFont(font);
        }
        FillDrugs(grid);
        // The expected pixels use the grid's own logical dpi, so the test holds on any screen.
        const double dpi = grid.logicalDpiX();
        QCOMPARE(grid.columnWidth(0), UnitsToPixels(450, dpi));
        QCOMPARE(grid.columnWidth(2), UnitsToPixels(2760, dpi));
    }

    // A long list widens "N°" to show its last number whole, whatever the font; a short one
    // keeps the width it was given.
    void OrdinalColumnFitsTheLastNumber() {
        // 0 keeps the application font and 48 is a large one, so the check does not depend on
        // which fonts are installed.
        for (int pixelSize : {0, 48}) {
            RecordGrid grid;
            if (pixelSize > 0) {
                QFont font = grid.font();
                font.setPixelSize(pixelSize);
                grid.setFont(font);
            }
            grid.SetColumns({QStringLiteral("N°"), QStringLiteral("Nom")}, {450, 2000});
            // The width given in units, taken before any rows exist, to compare against once the
            // list is short again.
            const int given = grid.columnWidth(0);
            QList<int> nums;
            for (int n = 1; n <= 12345; ++n) nums << n;
            // 12345 lazy rows whose fetcher returns empty rows. Only the last ordinal's width
            // matters, and "12345" must fit whole in column 0.
            grid.SetLazyRows(nums, [](const QList<int>& page) { return QList<QStringList>(page.size()); });
            const int needed = grid.fontMetrics().horizontalAdvance(QStringLiteral("12345"));
            QVERIFY2(grid.columnWidth(0) > needed, qPrintable(QString::number(grid.columnWidth(0))));
            // Eager rows again, then the columns re-applied and a two-row list: the width falls
            // back to the one given, not the one widened for 12345.
            grid.SetRows({{QStringLiteral("a")}}, {1});
            grid.SetColumns({QStringLiteral("N°"), QStringLiteral("Nom")}, {450, 2000});
            grid.SetRows({{QStringLiteral("a")}, {QStringLiteral("b")}}, {1, 2});
            QCOMPARE(grid.columnWidth(0), given);
        }
    }

    void ClickSelectsTheWholeRow() {
        RecordGrid grid;
        FillDrugs(grid);
        grid.resize(400, 200);
        QVERIFY(test::ShowScreen(grid));
        QSignalSpy changed(&grid, &RecordGrid::currentRowChanged);
        QSignalSpy clicked(&grid, &RecordGrid::rowClicked);
        QSignalSpy doubled(&grid, &RecordGrid::rowDoubleClicked);
        // The centre of row 1, column 2, in viewport coordinates, which is where QTest sends the
        // mouse events.
        const QPoint cell = grid.visualRect(grid.model()->index(1, 2)).center();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell);
        QCOMPARE(grid.CurrentRow(), 1);
        // Row 1 is Paracétamol, filled with record number 3.
        QCOMPARE(grid.CurrentRecordNum(), 3);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.last().at(0).toInt(), 1);
        QCOMPARE(clicked.count(), 1);
        // The click on one cell selects all three cells of its row.
        QCOMPARE(grid.selectionModel()->selectedIndexes().size(), 3);
        QVERIFY(grid.selectionModel()->isRowSelected(1, QModelIndex()));
        // The double click at the same point reports the row once more through rowDoubleClicked,
        // with row 1 as argument.
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell);
        QCOMPARE(doubled.count(), 1);
        QCOMPARE(doubled.last().at(0).toInt(), 1);
    }

    void CurrentRowByProgram() {
        RecordGrid grid;
        FillDrugs(grid);
        // Setting the row by program also selects it, and moving it elsewhere drops the old
        // selection.
        grid.SetCurrentRow(2);
        QCOMPARE(grid.CurrentRecordNum(), 12);
        QVERIFY(grid.selectionModel()->isRowSelected(2, QModelIndex()));
        grid.SetCurrentRow(0);
        QVERIFY(!grid.selectionModel()->isRowSelected(2, QModelIndex()));
        // A row of -1 leaves no current row and no selection.
        grid.SetCurrentRow(-1);
        QCOMPARE(grid.CurrentRow(), -1);
        QVERIFY(grid.selectionModel()->selectedIndexes().isEmpty());
    }

    void MovesCarryTheRecordNumbers() {
        RecordGrid grid;
        FillDrugs(grid);
        grid.SetCurrentRow(0);
        // Record numbers 7, 3, 12 become 3, 7, 12. The texts move with their numbers, but ordinals
        // are recomputed from positions.
        grid.SwapRows(0, 1);
        QCOMPARE(grid.RecordNums(), (QList<int>{3, 7, 12}));
        QCOMPARE(grid.CellText(0, 2), QStringLiteral("Paracétamol"));
        QCOMPARE(grid.CellText(0, 0), QStringLiteral("1"));  // the ordinal stays with the position
        QCOMPARE(grid.CurrentRow(), 1);                      // the moved row stays current
        QCOMPARE(grid.CurrentRecordNum(), 7);
    }

    void RemovingARowRenumbers() {
        RecordGrid grid;
        FillDrugs(grid);
        grid.SetCurrentRow(0);
        // Removing the current row 0 makes the row below, record 3, current at index 0. The
        // ordinal of the row now at index 1 becomes "2".
        grid.RemoveRow(0);
        QCOMPARE(grid.RowCount(), 2);
        QCOMPARE(grid.RecordNums(), (QList<int>{3, 12}));
        QCOMPARE(grid.CellText(1, 0), QStringLiteral("2"));
        QCOMPARE(grid.CellText(0, 2), QStringLiteral("Paracétamol"));
        QCOMPARE(grid.CurrentRow(), 0);  // the row below took its place
        QCOMPARE(grid.CurrentRecordNum(), 3);
        grid.SetCurrentRow(1);
        // Removing the current last row moves the current row up to the new last row and keeps it
        // selected.
        grid.RemoveRow(1);
        QCOMPARE(grid.CurrentRow(), 0);  // the last row went: the new last one
        QVERIFY(grid.selectionModel()->isRowSelected(0, QModelIndex()));
    }

    void NoCurrentRowInAnEmptyList() {
        RecordGrid grid;
        grid.SetColumns(kHeaders, {});
        QCOMPARE(grid.CurrentRow(), -1);
        // With no current row the record number reads 0, both before any row and after the only
        // row is removed.
        QCOMPARE(grid.CurrentRecordNum(), 0);
        grid.AppendRow({"ATB", "Amoxicilline"}, 7);
        grid.SetCurrentRow(0);
        grid.RemoveRow(0);
        QCOMPARE(grid.CurrentRow(), -1);
        QCOMPARE(grid.CurrentRecordNum(), 0);
    }

    void LazyModelStaysConsistent() {
        // 450 records in pages of 100: row i is record 550 - i.
        LazyTable table(450);
        RecordGridModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.SetColumns(kHeaders);
        model.SetLazyRows(table.nums, table.Fetcher(), 100);
        model.AppendRow({"X", "appended"}, 9);
        model.RemoveRow(3);
        // After the append (record 9 as row 450) and the removal (now 450 rows), row 0 and row 448
        // trade places. Row 448 now holds record 550, and the appended row is last at 449.
        model.SwapRows(0, 448);
        model.SetCell(0, 2, QStringLiteral("changed"));
        QCOMPARE(model.rowCount(), 450);
        QCOMPARE(model.Cell(0, 2), QStringLiteral("changed"));
        QCOMPARE(model.Cell(448, 2), QStringLiteral("name 550"));
        QCOMPARE(model.Cell(449, 2), QStringLiteral("appended"));
    }

    // Only the pages of the rows shown are read, once each, whatever the views ask.
    void LazyGridReadsOnlyThePagesShown() {
        LazyTable table(1000);
        RecordGrid grid;
        grid.SetColumns(kHeaders, {450, 460, 2760});
        grid.SetLazyRows(table.nums, table.Fetcher(), 200);
        QVERIFY(table.calls.isEmpty());  // nothing read before anything is shown
        grid.resize(300, 200);
        QVERIFY(test::ShowScreen(grid));
        grid.SetCurrentRow(0);
        // Showing the grid and painting its top rows reads the first page only, once, however many
        // times the views ask for data.
        QCoreApplication::processEvents();
        QCOMPARE(grid.RowCount(), 1000);
        QCOMPARE(table.calls.size(), 1);
        QCOMPARE(table.calls.first(), table.nums.mid(0, 200));
        QCOMPARE(grid.model()->data(grid.model()->index(0, 2)).toString(), QStringLiteral(" name 1100"));

        grid.SetCurrentRow(999);  // scrolls to the end
        // Repaint paints at once, so the view asks for the newly visible rows before the calls are
        // counted.
        grid.viewport()->repaint();
        QCoreApplication::processEvents();
        QCOMPARE(table.calls.size(), 2);
        // Row 999 is in the last page, rows 800 to 999. Its ordinal is "1000" and its record is
        // 101.
        QCOMPARE(table.calls.last(), table.nums.mid(800, 200));
        QCOMPARE(grid.CellText(999, 0), QStringLiteral("1000"));
        QCOMPARE(grid.CellText(999, 1), QStringLiteral("C101"));
        QCOMPARE(grid.CurrentRecordNum(), 101);
        // Making row 999 current scrolled it into view.
        QVERIFY(!grid.visualRect(grid.model()->index(999, 1)).isEmpty());

        // Back at the top: the first page is not read again.
        grid.SetCurrentRow(0);
        grid.viewport()->repaint();
        QCOMPARE(table.calls.size(), 2);
        // The model itself counts 2 pages read, matching the fetcher's calls.
        QCOMPARE(grid.Model()->PagesFetched(), 2);
    }

    // After a removal the pages shift; rows already read are not asked for again.
    void LazyRemovalKeepsTheRowsRead() {
        // 10 records in pages of 4: rows 0–3 are 110–107 and rows 4–7 are 106–103. Record 105 has
        // no row in the fetcher.
        LazyTable table(10);
        table.missing = {105};
        RecordGrid grid;
        grid.SetColumns(kHeaders, {});
        grid.SetLazyRows(table.nums, table.Fetcher(), 4);
        QCOMPARE(grid.CellText(0, 2), QStringLiteral("name 110"));
        grid.SetCurrentRow(1);
        // Removing record 109 makes row 1 record 108, and it stays current. The first page now
        // spans 110, 108, 107, 106.
        grid.RemoveRow(1);
        QCOMPARE(grid.CurrentRecordNum(), 108);
        QCOMPARE(grid.CellText(1, 2), QStringLiteral("name 108"));
        // Of the shifted first page, only 106 is new, so the fetcher is asked for {106} alone.
        QCOMPARE(grid.CellText(3, 2), QStringLiteral("name 106"));  // moved into the first page
        QCOMPARE(table.calls, (QList<QList<int>>{{110, 109, 108, 107}, {106}}));
        // Reading row 4 fetches its page, rows 4–7 = 105, 104, 103, 102. Record 105 comes back
        // empty but still has its ordinal "5".
        QCOMPARE(grid.CellText(4, 2), QString());  // a record the fetcher did not find
        QCOMPARE(grid.CellText(4, 0), QStringLiteral("5"));
        // Row 5, record 104, comes from the page read for row 4, so the call count stays at 3.
        QCOMPARE(grid.CellText(5, 2), QStringLiteral("name 104"));
        QCOMPARE(table.calls.size(), 3);
        QCOMPARE(table.calls.last(), (QList<int>{105, 104, 103, 102}));
    }

    // A refill drops what was read: the new list is read afresh, and an eager fill after it
    // no longer calls the fetcher.
    void LazyRefill() {
        LazyTable table(5);
        RecordGrid grid;
        grid.SetColumns(kHeaders, {});
        // No page size is given here, so the model's default is used.
        grid.SetLazyRows(table.nums, table.Fetcher());
        QCOMPARE(grid.CellText(0, 2), QStringLiteral("name 105"));
        grid.SetCellText(0, 2, QStringLiteral("edited"));
        // A refill with another list drops both the rows read and the edit: record 105 is read
        // afresh and shows its fetched name again.
        grid.SetLazyRows({105, 101}, table.Fetcher());
        QCOMPARE(grid.RowCount(), 2);
        QCOMPARE(grid.CellText(0, 2), QStringLiteral("name 105"));
        QCOMPARE(table.calls.last(), (QList<int>{105, 101}));
        // An eager fill leaves the lazy mode, and the old fetcher is no longer called.
        grid.SetRows({{"A", "eager"}}, {7});
        QVERIFY(!grid.Model()->IsLazy());
        QCOMPARE(grid.CellText(0, 2), QStringLiteral("eager"));
        QCOMPARE(table.calls.size(), 2);
        // A lazy fill with no numbers gives an empty grid with no current record.
        grid.SetLazyRows({}, table.Fetcher());
        QCOMPARE(grid.RowCount(), 0);
        QCOMPARE(grid.CurrentRecordNum(), 0);
    }

    void TheOrdinalCannotBeOverwritten() {
        RecordGrid grid;
        FillDrugs(grid);
        // Column 0 is computed from the position, so writing to it is ignored, while column 2
        // takes the new text.
        grid.SetCellText(0, 0, QStringLiteral("x"));
        grid.SetCellText(0, 2, QStringLiteral("Amoxicilline 1g"));
        QCOMPARE(grid.CellText(0, 0), QStringLiteral("1"));
        QCOMPARE(grid.CellText(0, 2), QStringLiteral("Amoxicilline 1g"));
    }
};

ORVANE_TEST(RecordGridTest)
#include "record_grid_test.moc"
