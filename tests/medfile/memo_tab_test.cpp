/*
 * Drives a MemoTab on screen through object names. MemoHost puts the tab inside an area widget in
 * a window; tests click picture buttons, type into boxes, and read results back from the
 * RecordGrid and from the Memos table. ListMemos(patient) sets the listing; New and Edit open a
 * panel whose OK saves the memo and copies the captions, and the chart button shows a
 * MeasurementChart that follows the rows. The tests pin numbering, order, blank handling, date
 * checks, key moves, messages, the chart's lines and scale, and the printed page.
 */
#include "medfile/ui/memo_tab.h"

#include <QApplication>
#include <QChart>
#include <QCheckBox>
#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSqlQuery>
#include <QTest>
#include <QVBoxLayout>
#include <QValueAxis>
#include <QXYSeries>

#include "common/ui/picture_button.h"
#include "common/ui/record_grid.h"
#include "medfile/memo_store.h"
#include "medfile/ui/measurement_chart.h"
#include "pdf_text.h"
#include "screen_driving.h"
#include "shell_fixture.h"
#include "test_registry.h"

using namespace orvane;
using namespace orvane::test;

namespace {

// The tab inside the area its panel covers, as the medical file holds it.
struct MemoHost : PracticeFixture {
    QWidget window;
    // area is the window's child and is passed twice to MemoTab; the tests expect area to be
    // disabled while the panel is open.
    QWidget* area = new QWidget(&window);
    MemoTab* tab = nullptr;

    MemoHost() {
        (new QVBoxLayout(&window))->addWidget(area);
        tab = new MemoTab(session, area, area);
        (new QVBoxLayout(area))->addWidget(tab);
        window.resize(900, 500);
    }
    bool Show() { return ShowScreen(window); }

    QLineEdit* Box(const QString& name) { return test::Box(window, name); }
    RecordGrid* Grid() { return test::Grid(window, "MemoGrid"); }
    QWidget* Panel() { return Child(window, "MemoPanel"); }
    void Click(const QString& name) { QVERIFY(ClickPicture(window, name)); }
    void Type(const QString& name, const QString& text) { Retype(Box(name), text); }
    // Inserts straight through MemoStore, past the panel, and returns the new memo's number;
    // values not given are empty strings.
    int Seed(int patient, const QString& date, std::array<QString, 5> values = {}) {
        return MemoStore(Db()).Add(patient, {date, values});
    }
    int Count() { return Db().Scalar("SELECT COUNT(*) FROM Memos").toInt(); }
    // The column name is spliced into the SQL text, so it must be one of the test's own literal
    // column names; only the number is bound.
    QVariant Field(int num, const QString& column) {
        return Db().Scalar(QStringLiteral("SELECT %1 FROM Memos WHERE Num = ?").arg(column), {num});
    }
    // Six cells: the date, then the five measurement columns.
    QStringList Row(int row) {
        QStringList cells;
        for (int c = 0; c < 6; ++c) cells << Grid()->CellText(row, c);
        return cells;
    }
};

// Today's date in the form the panel's date box shows.
QString Today() { return QDate::currentDate().toString("dd/MM/yyyy"); }

// A drawn line as "name: dd/MM/yyyy=value, ...".
QString LineText(const QXYSeries* line) {
    // A chart's x values are milliseconds since the epoch, turned back into a date. y goes through
    // QString::number, so 73.5 prints as "73.5" and 72 as "72".
    QStringList points;
    for (const QPointF& point : line->points())
        points << QStringLiteral("%1=%2").arg(
            QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(point.x())).date().toString("dd/MM/yyyy"),
            QString::number(point.y()));
    return line->name() + QStringLiteral(": ") + points.join(QStringLiteral(", "));
}

QStringList LineTexts(const MeasurementChart* chart) {
    QStringList texts;
    for (const QXYSeries* line : chart->Lines()) texts << LineText(line);
    return texts;
}

}  // namespace

class MemoTabTest : public QObject {
    Q_OBJECT

private slots:
    // The default captions are Poids, T.A and three dashes. The first memo saved through the panel
    // gets Num 1, today's date stored in ISO form, and its value trimmed; the grid shows the date
    // as dd/MM/yyyy.
    void NumbersRunOverTheWholeTable() {
        MemoHost h;
        QVERIFY(h.Show());
        QCOMPARE(h.tab->Captions(), QStringList({"Poids", "T.A", "-", "-", "-"}));
        h.tab->ListMemos(7);
        h.Click("MemoNew");
        QVERIFY(h.Panel()->isVisible());
        QCOMPARE(h.window.findChild<QLabel*>("MemoPanelTitle")->text(), QStringLiteral("Nouveau mémo"));
        QCOMPARE(h.Box("MemoDate")->text(), Today());
        QCOMPARE(h.Box("MemoPanelCaption_1")->text(), QStringLiteral("T.A"));
        h.Type("MemoValue_0", " 72 ");
        h.Click("MemoOk");
        QVERIFY(!h.Panel()->isVisible());
        QCOMPARE(h.Field(1, "Num_patient").toInt(), 7);
        QCOMPARE(h.Field(1, "Date").toString(), QDate::currentDate().toString(Qt::ISODate));
        QCOMPARE(h.Field(1, "Mesure1").toString(), QStringLiteral("72"));
        QCOMPARE(h.Grid()->RowCount(), 1);
        QCOMPARE(h.Row(0), QStringList({Today(), "72", "", "", "", ""}));

        // Numbers are not per patient.
        h.tab->ListMemos(9);
        QCOMPARE(h.Grid()->RowCount(), 0);
        h.Click("MemoNew");
        QVERIFY(h.Panel()->isVisible());
        h.Click("MemoOk");
        // Patient 9's memo gets Num 2, so numbering follows the table. An OK with only the preset
        // date still saves a row.
        QCOMPARE(h.Field(2, "Num_patient").toInt(), 9);
        QCOMPARE(h.Count(), 2);
    }

    // Eight typed digits show as 05/03/2024. A value made of blanks is stored as NULL, not as
    // spaces, so all five columns stay NULL.
    void DateOnlyMemoLeavesMeasurementsNull() {
        MemoHost h;
        QVERIFY(h.Show());
        h.tab->ListMemos(7);
        h.Click("MemoNew");
        h.Type("MemoDate", "05032024");
        QCOMPARE(h.Box("MemoDate")->text(), QStringLiteral("05/03/2024"));
        h.Box("MemoValue_2")->setText("   ");
        h.Click("MemoOk");
        QCOMPARE(h.Db()
                     .Scalar("SELECT COUNT(*) FROM Memos WHERE Mesure1 IS NULL AND Mesure2 IS NULL AND "
                             "Mesure3 IS NULL "
                             "AND Mesure4 IS NULL AND Mesure5 IS NULL AND Date = '2024-03-05'")
                     .toInt(),
                 1);
        QCOMPARE(h.Row(0), QStringList({"05/03/2024", "", "", "", "", ""}));
    }

    // In an edit, a box cleared to empty keeps its stored value (12/8 stays in Mesure2), while
    // typed boxes overwrite. Mesure5 was never typed and stays NULL, and the grid shows the row as
    // stored.
    void ChangeKeepsWhatIsLeftBlank() {
        MemoHost h;
        QVERIFY(h.Show());
        const int num = h.Seed(7, "05/03/2024", {"72", "12/8", "a", "", ""});
        h.tab->ListMemos(7);
        h.Click("MemoEdit");
        QCOMPARE(h.window.findChild<QLabel*>("MemoPanelTitle")->text(), QStringLiteral("Modifier ce mémo"));
        QCOMPARE(h.Box("MemoDate")->text(), QStringLiteral("05/03/2024"));
        QCOMPARE(h.Box("MemoValue_1")->text(), QStringLiteral("12/8"));
        h.Type("MemoDate", "06032024");
        h.Type("MemoValue_0", "71");
        h.Box("MemoValue_1")->clear();
        h.Type("MemoValue_3", "x");
        h.Click("MemoOk");
        QCOMPARE(h.Count(), 1);
        QCOMPARE(h.Field(num, "Date").toString(), QStringLiteral("2024-03-06"));
        QCOMPARE(h.Field(num, "Mesure1").toString(), QStringLiteral("71"));
        QCOMPARE(h.Field(num, "Mesure2").toString(), QStringLiteral("12/8"));
        QCOMPARE(h.Field(num, "Mesure3").toString(), QStringLiteral("a"));
        QCOMPARE(h.Field(num, "Mesure4").toString(), QStringLiteral("x"));
        QVERIFY(h.Field(num, "Mesure5").isNull());
        QCOMPARE(h.Row(0), QStringList({"06/03/2024", "71", "12/8", "a", "x", ""}));
    }

    // Two desks on one server: a memo listed before the other desk saved it cannot be corrected
    // here; the tab lists the memos as stored.
    void CorrectionRefusedWhenAnotherDeskSavedTheMemo() {
        if (!TestOnServer()) QSKIP("only a server has another desk: one program holds a practice file");
        MemoHost h;
        QVERIFY(h.Show());
        const int num = h.Seed(7, "05/03/2024", {"72", "12/8"});
        h.tab->ListMemos(7);
        h.Click("MemoEdit");
        QVERIFY(h.Panel()->isVisible());
        // RunOnAnotherDesk returns an empty string once its update has run; it changes Mesure2
        // after the panel was filled from the listing.
        QCOMPARE(RunOnAnotherDesk(h.folder.Path(), "UPDATE Memos SET Mesure2 = '13/9' WHERE Num = ?", {num}),
                 QString());
        h.Type("MemoValue_1", "11/7");
        h.Click("MemoOk");
        // The OK is refused with one message. The other desk's 13/9 stays, the panel closes, and
        // the grid shows the stored row.
        QCOMPARE(h.messages.Informed(), QStringList{"Ce dossier a été modifié sur un autre poste"});
        QCOMPARE(h.Field(num, "Mesure2").toString(), QStringLiteral("13/9"));
        QVERIFY(!h.Panel()->isVisible());
        QCOMPARE(h.Row(0), QStringList({"05/03/2024", "72", "13/9", "", "", ""}));
    }

    void DoubleClickActsAsModify() {
        MemoHost h;
        QVERIFY(h.Show());
        h.Seed(7, "01/02/2024", {"70"});
        h.Seed(7, "05/03/2024", {"72"});
        h.tab->ListMemos(7);
        QWidget* viewport = h.Grid()->viewport();
        // Rows are in date order, so row 1 is the 05/03 memo. A single click only selects it; the
        // double click opens the panel filled from that row, hence 72.
        const QPoint at = h.Grid()->visualRect(h.Grid()->model()->index(1, 0)).center();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        QVERIFY(!h.Panel()->isVisible());
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
        QVERIFY(h.Panel()->isVisible());
        QCOMPARE(h.Box("MemoValue_0")->text(), QStringLiteral("72"));
    }

    // Memos are numbered 1 to 5 in seeding order. The listing puts undated memo 5 first with an
    // empty date cell, then 3 (01/02), then 1 and 4, which share 05/03 and so go by number.
    // Patient 9's memo 2 is absent, and the first row is current.
    void SameDateListedByNumber() {
        MemoHost h;
        h.Seed(7, "05/03/2024", {"a"});
        h.Seed(9, "01/01/2024", {"other"});
        h.Seed(7, "01/02/2024", {"b"});
        h.Seed(7, "05/03/2024", {"c"});
        h.Seed(7, "", {"undated"});
        h.tab->ListMemos(7);
        QCOMPARE(h.Grid()->RecordNums(), QList<int>({5, 3, 1, 4}));
        QCOMPARE(h.Grid()->CellText(0, 0), QString());
        QCOMPARE(h.Grid()->CellText(3, 1), QStringLiteral("c"));
        QCOMPARE(h.Grid()->CurrentRow(), 0);
    }

    void CaptionsCopiedOnOkOnly_data() {
        QTest::addColumn<bool>("ok");
        QTest::newRow("ok") << true;
        QTest::newRow("cancel") << false;
    }
    // SetCaptions with three names pads the list to five with empty strings. Captions edited in
    // the panel replace the tab's only on OK, which also saves a memo; Cancel keeps the old
    // captions and adds no row.
    void CaptionsCopiedOnOkOnly() {
        QFETCH(bool, ok);
        MemoHost h;
        QVERIFY(h.Show());
        h.tab->SetCaptions({"Poids", "Pouls", "Taille"});
        QCOMPARE(h.tab->Captions(), QStringList({"Poids", "Pouls", "Taille", "", ""}));
        h.tab->ListMemos(7);
        h.Click("MemoNew");
        QVERIFY(!h.area->isEnabled());  // nothing under the panel responds
        QCOMPARE(h.Box("MemoPanelCaption_2")->text(), QStringLiteral("Taille"));
        h.Box("MemoPanelCaption_2")->setText("Glycémie");
        h.Type("MemoPanelCaption_4", "IMC");
        h.Click(ok ? "MemoOk" : "MemoCancel");
        QVERIFY(!h.Panel()->isVisible());
        QVERIFY(h.area->isEnabled());
        QCOMPARE(h.tab->Captions(), ok ? QStringList({"Poids", "Pouls", "Glycémie", "", "IMC"})
                                       : QStringList({"Poids", "Pouls", "Taille", "", ""}));
        QCOMPARE(h.Count(), ok ? 1 : 0);
    }

    void IncorrectDateKeepsThePanel_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty") << "";
        QTest::newRow("half typed") << "120";
        QTest::newRow("no such day") << "31022024";
    }
    // Each bad date (empty, half typed, 31 February) makes OK show "Date incorrecte" with no icon
    // and the title Orvane. The panel stays open with the date box emptied, the typed "Masse"
    // caption is not copied, and nothing is saved.
    void IncorrectDateKeepsThePanel() {
        QFETCH(QString, typed);
        MemoHost h;
        QVERIFY(h.Show());
        h.tab->ListMemos(7);
        h.Click("MemoNew");
        h.Type("MemoPanelCaption_0", "Masse");
        h.Type("MemoDate", typed);
        h.Click("MemoOk");
        QCOMPARE(h.messages.Informed(), QStringList({"Date incorrecte"}));
        QCOMPARE(h.messages.Last()->icon, Messages::Icon::None);
        QCOMPARE(h.messages.Last()->title, QStringLiteral("Orvane"));
        QVERIFY(h.Panel()->isVisible());
        QCOMPARE(h.Box("MemoDate")->text(), QString());
        QCOMPARE(h.tab->Captions().first(), QStringLiteral("Poids"));
        QCOMPARE(h.Count(), 0);
    }

    void DeleteAsksFirst_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    // The question comes before any deletion. On yes, only the current row's memo goes and a
    // message follows; on no, nothing is deleted and nothing more is shown. The grid ends with one
    // row or two.
    void DeleteAsksFirst() {
        QFETCH(bool, yes);
        MemoHost h;
        QVERIFY(h.Show());
        const int first = h.Seed(7, "01/02/2024", {"70"});
        const int second = h.Seed(7, "05/03/2024", {"72"});
        h.tab->ListMemos(7);
        h.Grid()->SetCurrentRow(1);
        h.messages.answers = {yes};
        h.Click("MemoDelete");
        QCOMPARE(h.messages.Asked(), QStringList({"Confirmer suppression de la ligne N° 2"}));
        QCOMPARE(h.messages.entries.first().title, QStringLiteral("Confirmation"));
        QCOMPARE(h.messages.entries.first().icon, Messages::Icon::Question);
        QVERIFY(h.Db().HasRows("SELECT 1 FROM Memos WHERE Num = ?", {first}));
        QCOMPARE(h.Db().HasRows("SELECT 1 FROM Memos WHERE Num = ?", {second}), !yes);
        if (yes) {
            QCOMPARE(h.messages.Informed(), QStringList({"Suppression effectuée avec succès"}));
            QCOMPARE(h.messages.Last()->icon, Messages::Icon::Error);
            QCOMPARE(h.messages.Last()->title, QStringLiteral("Information"));
        } else {
            QVERIFY(h.messages.Informed().isEmpty());
        }
        QCOMPARE(h.Grid()->RowCount(), yes ? 1 : 2);
    }

    // With patient 0 listed, New opens nothing. With the actions hidden, the New button's picture
    // is hidden but its caption still shows. Clicking that caption, clicking or double-clicking
    // the row, or pressing Delete opens no panel, asks nothing and deletes nothing; once the
    // actions show again, Edit works.
    void ActionsDoNothingWithoutPatientOrReadOnly() {
        MemoHost h;
        QVERIFY(h.Show());
        h.Seed(7, "01/02/2024", {"70"});
        h.tab->ListMemos(0);
        h.Click("MemoNew");
        QVERIFY(!h.Panel()->isVisible());

        h.tab->ListMemos(7);
        h.tab->SetActionsVisible(false);
        auto* create = h.window.findChild<PictureButton*>("MemoNew");
        QVERIFY(!create->PictureLabel()->isVisible());
        QVERIFY(create->CaptionLabel()->isVisible());
        QTest::mouseClick(create->CaptionLabel(), Qt::LeftButton);
        const QPoint row = h.Grid()->visualRect(h.Grid()->model()->index(0, 0)).center();
        QTest::mouseClick(h.Grid()->viewport(), Qt::LeftButton, {}, row);
        QTest::mouseDClick(h.Grid()->viewport(), Qt::LeftButton, {}, row);
        h.Click("MemoDelete");
        QVERIFY(!h.Panel()->isVisible());
        QVERIFY(h.messages.entries.isEmpty());
        QCOMPARE(h.Count(), 1);

        h.tab->SetActionsVisible(true);
        h.Click("MemoEdit");
        QVERIFY(h.Panel()->isVisible());
    }

    // Header caption boxes (MemoCaption_n) move left and right and stop at either end. In the
    // panel, caption boxes move up and down, Enter goes down, Right goes to the value box of the
    // same index and Left stays put. The date box goes down to the first value. Value boxes move
    // up and down, the first value's Up returns to the date, and Left goes to its column's
    // caption.
    void ArrowsAndEnterMoveAlongTheBoxes_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("preset");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");
        auto row = [](const char* name, const QString& from, int key, const QString& to,
                      const QString& preset = {}) { QTest::newRow(name) << from << preset << key << to; };
        row("header right", "MemoCaption_0", Qt::Key_Right, "MemoCaption_1");
        row("header right from last", "MemoCaption_4", Qt::Key_Right, "MemoCaption_4");
        row("header left", "MemoCaption_3", Qt::Key_Left, "MemoCaption_2");
        row("header left from first", "MemoCaption_0", Qt::Key_Left, "MemoCaption_0");
        row("caption down", "MemoPanelCaption_0", Qt::Key_Down, "MemoPanelCaption_1");
        row("caption enter", "MemoPanelCaption_3", Qt::Key_Return, "MemoPanelCaption_4");
        row("caption enter from last", "MemoPanelCaption_4", Qt::Key_Return, "MemoPanelCaption_4");
        row("caption up", "MemoPanelCaption_2", Qt::Key_Up, "MemoPanelCaption_1");
        row("caption up from first", "MemoPanelCaption_0", Qt::Key_Up, "MemoPanelCaption_0");
        row("caption right", "MemoPanelCaption_2", Qt::Key_Right, "MemoValue_2");
        row("caption left", "MemoPanelCaption_2", Qt::Key_Left, "MemoPanelCaption_2");
        row("date down", "MemoDate", Qt::Key_Down, "MemoValue_0");
        row("date enter", "MemoDate", Qt::Key_Return, "MemoValue_0");
        row("date up", "MemoDate", Qt::Key_Up, "MemoDate");
        // A half-typed date, "12/0", keeps the focus on Enter and on Down and beeps.
        row("half date enter", "MemoDate", Qt::Key_Return, "MemoDate", "12/0");
        row("half date down", "MemoDate", Qt::Key_Down, "MemoDate", "12/0");
        row("value down", "MemoValue_2", Qt::Key_Down, "MemoValue_3");
        row("value enter", "MemoValue_2", Qt::Key_Enter, "MemoValue_3");
        row("value enter from last", "MemoValue_4", Qt::Key_Return, "MemoValue_4");
        row("value up", "MemoValue_2", Qt::Key_Up, "MemoValue_1");
        row("value up to date", "MemoValue_0", Qt::Key_Up, "MemoDate");
        row("value left", "MemoValue_3", Qt::Key_Left, "MemoPanelCaption_3");
    }
    void ArrowsAndEnterMoveAlongTheBoxes() {
        QFETCH(QString, from);
        QFETCH(QString, preset);
        QFETCH(int, key);
        QFETCH(QString, to);
        MemoHost h;
        QVERIFY(h.Show());
        h.tab->ListMemos(7);
        // Header caption boxes are reachable without a panel; every other starting box needs New
        // first.
        if (!from.startsWith("MemoCaption_")) h.Click("MemoNew");
        QLineEdit* box = h.Box(from);
        if (!preset.isNull()) box->setText(preset);
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        QTest::keyClick(box, Qt::Key(key));
        // QTRY_ waits until the focus change and the selection have arrived.
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), to);
        QLineEdit* target = h.Box(to);
        // The box reached has its whole text selected, so typing replaces it.
        QTRY_COMPARE(target->selectedText(), target->text());
        if (!preset.isNull()) {
            QCOMPARE(target->text(), key == Qt::Key_Down ? QString() : preset);  // left: refused and emptied
            QVERIFY(h.messages.Beeps() > 0);
        }
        // Moving between boxes never shows an informational message, even when a date is refused.
        QVERIFY(h.messages.Informed().isEmpty());
    }

    void ChartFollowsTheMemoRows() {
        MemoHost h;
        QVERIFY(h.Show());
        // Seeded out of date order for patient 7, plus a patient 9 memo that must not appear. No
        // MeasurementChart exists before the button's first press. Lines run in date order, the
        // third column (RAS, n/a) gets no line, and 13/8 splits into 13 on T.A max and 8 on T.A
        // min.
        h.Seed(7, "10/02/2024", {"73,5", "13/8", "RAS"});
        h.Seed(7, "05/01/2024", {"72", "12/8", "n/a"});
        h.Seed(9, "06/01/2024", {"99", "19/9"});
        h.tab->ListMemos(7);
        auto* button = h.window.findChild<PictureButton*>("MemoChart");
        QCOMPARE(button->Caption(), QStringLiteral("Courbe"));
        QCOMPARE(button->toolTip(), QStringLiteral("Afficher la courbe des mesures"));
        QVERIFY(!h.window.findChild<MeasurementChart*>());

        h.Click("MemoChart");
        MeasurementChart* chart = h.tab->Chart();
        QVERIFY(chart && chart->isVisible());
        QVERIFY(h.tab->ChartShown());
        QCOMPARE(LineTexts(chart), QStringList({"Poids: 05/01/2024=72, 10/02/2024=73.5",
                                                "T.A max: 05/01/2024=12, 10/02/2024=13",
                                                "T.A min: 05/01/2024=8, 10/02/2024=8"}));

        // Added through the panel.
        h.Click("MemoNew");
        // Saving from the panel updates the open chart: "74 kg" reads as 74 and "12,5/7,5" as 12.5
        // and 7.5.
        h.Type("MemoDate", "01032024");
        h.Type("MemoValue_0", "74 kg");
        h.Type("MemoValue_1", "12,5/7,5");
        h.Click("MemoOk");
        QCOMPARE(h.Count(), 4);
        QCOMPARE(LineTexts(chart), QStringList({"Poids: 05/01/2024=72, 10/02/2024=73.5, 01/03/2024=74",
                                                "T.A max: 05/01/2024=12, 10/02/2024=13, 01/03/2024=12.5",
                                                "T.A min: 05/01/2024=8, 10/02/2024=8, 01/03/2024=7.5"}));

        // A value changed to a word leaves its line, never as a 0.
        h.Grid()->SetCurrentRow(1);
        // Row 1 is the 10/02 memo in date order. Only its Poids point goes; its pressure points
        // stay.
        h.Click("MemoEdit");
        h.Type("MemoValue_0", "absent");
        h.Click("MemoOk");
        QCOMPARE(LineTexts(chart).first(), QStringLiteral("Poids: 05/01/2024=72, 01/03/2024=74"));

        // Deleted.
        h.Grid()->SetCurrentRow(1);
        // answers holds the reply to the confirmation. Deleting the 10/02 memo removes its points
        // from every line.
        h.messages.answers = {true};
        h.Click("MemoDelete");
        QCOMPARE(h.Count(), 3);
        QCOMPARE(LineTexts(chart), QStringList({"Poids: 05/01/2024=72, 01/03/2024=74",
                                                "T.A max: 05/01/2024=12, 01/03/2024=12.5",
                                                "T.A min: 05/01/2024=8, 01/03/2024=7.5"}));

        // The captions name the lines.
        h.Type("MemoCaption_1", "TA");
        // Typing into the header caption box renames the chart's second line at once.
        QCOMPARE(chart->Lines().at(1)->name(), QStringLiteral("TA max"));

        // A second press hides it; the file of another patient is what it shows next.
        h.Click("MemoChart");
        QVERIFY(!chart->isVisible());
        QCOMPARE(button->toolTip(), QStringLiteral("Afficher la courbe des mesures"));
        // Listing patient 9 while the chart is hidden, then showing it again, draws only patient
        // 9's memo. Listing patient 0 empties the lines.
        h.tab->ListMemos(9);
        h.Click("MemoChart");
        QCOMPARE(LineTexts(chart).first(), QStringLiteral("Poids: 06/01/2024=99"));
        h.tab->ListMemos(0);
        QVERIFY(chart->Lines().isEmpty());
    }

    void ChosenColumnsSetTheScale() {
        MemoHost h;
        QVERIFY(h.Show());
        h.Seed(7, "05/01/2024", {"72", "12/8", "", "", "37,2"});
        h.Seed(7, "10/02/2024", {"74", "14/9", "", "", "38,5"});
        h.tab->ListMemos(7);
        h.Click("MemoChart");
        MeasurementChart* chart = h.tab->Chart();
        // Checkboxes show only for columns that yield a series, so column 2, with nothing typed,
        // has a hidden one. Column 4, captioned "-", is named Mesure 5. At first only the first
        // column is checked.
        auto* weight = h.window.findChild<QCheckBox*>("MemoChartColumn_0");
        auto* pressure = h.window.findChild<QCheckBox*>("MemoChartColumn_1");
        auto* temperature = h.window.findChild<QCheckBox*>("MemoChartColumn_4");
        QVERIFY(weight->isVisible() && pressure->isVisible() && temperature->isVisible());
        QVERIFY(!h.window.findChild<QCheckBox*>("MemoChartColumn_2")->isVisible());
        QCOMPARE(temperature->text(), QStringLiteral("Mesure 5"));
        QVERIFY(weight->isChecked() && !pressure->isChecked());

        auto shown = [chart] {
            QStringList names;
            for (const QXYSeries* line : chart->Lines())
                if (line->isVisible()) names << line->name();
            return names;
        };
        // The first vertical axis; its range must cover the visible lines only.
        auto* axis = qobject_cast<QValueAxis*>(chart->Chart()->axes(Qt::Vertical).value(0));
        QCOMPARE(shown(), QStringList({"Poids"}));
        QVERIFY(axis->min() <= 72 && axis->max() >= 74);

        pressure->click();
        weight->click();
        QCOMPARE(shown(), QStringList({"T.A max", "T.A min"}));
        // Without the weight, the pressures fill the scale.
        QVERIFY(axis->min() <= 8 && axis->max() >= 14 && axis->max() < 72);

        // The choice survives a change of the rows.
        h.Click("MemoNew");
        h.Type("MemoValue_1", "13/8");
        h.Click("MemoOk");
        QCOMPARE(shown(), QStringList({"T.A max", "T.A min"}));
        // Lines() includes hidden lines. The second, T.A max, now has three points and is still
        // shown.
        QCOMPARE(chart->Lines().at(1)->count(), 3);
    }

    void ChartPrintsUnderTheLetterhead() {
        MemoHost h;
        QVERIFY(h.Show());
        h.session.PracticeIdentityTexts[0] = QStringLiteral("Cabinet Médical du Docteur Test");
        h.session.PracticeIdentityTexts[1] = QStringLiteral("Médecine générale");
        h.Seed(7, "05/01/2024", {"72"});
        // The practice identity texts make the letterhead and SetPatientName the title. The print
        // button opens a landscape preview named MemoChartPreview, found among the top-level
        // widgets.
        h.tab->SetPatientName(QStringLiteral("BENALI  Karim"));
        h.tab->ListMemos(7);
        h.Click("MemoChart");

        h.Click("MemoChartPrint");
        QPrintPreviewDialog* preview = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == QStringLiteral("MemoChartPreview"))
                preview = qobject_cast<QPrintPreviewDialog*>(widget);
        QVERIFY(preview);
        QVERIFY(preview->isVisible());
        QCOMPARE(preview->printer()->pageLayout().orientation(), QPageLayout::Landscape);
        preview->close();

        const QString path = h.folder.Path() + QStringLiteral("/courbe.pdf");
        {
            QPdfWriter pdf(path);
            pdf.setPageSize(QPageSize(QPageSize::A4));
            pdf.setPageOrientation(QPageLayout::Landscape);
            QPainter painter(&pdf);
            h.tab->Chart()->PaintPage(
                painter, QRectF(QPointF(0, 0), pdf.pageLayout().paintRectPixels(pdf.resolution()).size()));
        }
        // simplified() folds runs of blanks and line breaks into single spaces, so "BENALI  Karim"
        // and the two letterhead lines match with single spaces.
        const QString text = PdfText(path).simplified();
        QVERIFY2(text.contains("Cabinet Médical du Docteur Test Médecine générale"), qPrintable(text));
        QVERIFY2(text.contains("Courbe des mesures BENALI Karim"), qPrintable(text));
        QVERIFY2(text.contains("Poids"), qPrintable(text));
    }

    // On screen the chart is narrow and tall beside the grid; on a landscape page it takes the
    // page's width, and the screen's chart keeps its shape.
    void PrintedChartTakesThePageWidth() {
        MemoHost h;
        QVERIFY(h.Show());
        h.Seed(7, "05/01/2024", {"72"});
        h.Seed(7, "05/06/2024", {"75"});
        h.tab->ListMemos(7);
        h.Click("MemoChart");
        MeasurementChart* chart = h.tab->Chart();
        // A narrow, tall chart on screen. processEvents lets the resize reach the chart before its
        // size is taken.
        chart->resize(300, 520);
        QCoreApplication::processEvents();
        const QSizeF onScreen = chart->Chart()->size();

        // The page is painted into a white 1600 by 1100 image so that its pixels can be checked.
        QImage page(1600, 1100, QImage::Format_RGB32);
        page.fill(Qt::white);
        {
            QPainter painter(&page);
            chart->PaintPage(painter, QRectF(page.rect()));
        }
        // The rightmost drawn column below the headings: the chart's right edge.
        int right = 0;
        for (int y = page.height() / 3; y < page.height(); ++y)
            for (int x = page.width() - 1; x > right; --x)
                if (page.pixel(x, y) != qRgb(255, 255, 255)) {
                    right = x;
                    break;
                }
        QVERIFY2(right > page.width() * 8 / 10, qPrintable(QString::number(right)));
        // Painting the page must leave the on-screen chart's size as it was.
        QCOMPARE(chart->Chart()->size(), onScreen);
    }
};

ORVANE_TEST(MemoTabTest)
#include "memo_tab_test.moc"
