#include <QLabel>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>

#include "common/amount_format.h"
#include "common/ui/overlay_panel.h"
#include "common/ui/record_grid.h"
#include "pdf_text.h"
#include "reports/recap_store.h"
#include "reports/ui/recap_screen.h"
#include "screen_driving.h"
#include "shell/screen_names.h"
#include "shell_fixture.h"
#include "test_registry.h"

using namespace orvane;
using namespace orvane::test;

namespace {

const QString kTemplate = QStringLiteral("RCP_List.RPT");

// Grid columns.
enum { kOrdinal, kName, kFirstName, kSex, kAge, kDiagnosis, kDate, kHour, kMinute, kFee };

// Two patients and two diagnoses; consultations numbered out of date order. On Monday
// 12/03/2007: 5 (Lina, 09:15, 1 500), 3 (Karim, no fee), 4 (a deleted patient and a deleted
// diagnosis, no age or time, 800). Sunday 11/03: 2 (2 500); Tuesday 13/03: 1 (1 000);
// Wednesday 14/03: 6 (outside the week's period); Thursday 15/03: 7 and 8, fees 0 and none.
struct Recap : PracticeFixture {
    explicit Recap(const QStringList& extraFiles = {kTemplate}) : PracticeFixture(extraFiles) {
        Db().Exec("INSERT INTO Diagno (Num, denom, Ordre) VALUES (11, 'Grippe  ', 11), (12, 'Angine', 12)");
        Db().Exec(
            "INSERT INTO Patients (Num, N_Carte, Nom, Prenom, Sexe) VALUES "
            "(1, '101', 'HADDAD', 'Karim', 0), (2, '102', 'MANSOURI', 'Lina', 1)");
        Add(5, 2, "2007-03-12", "09", "15", 34, 12, 1500);
        Add(3, 1, "2007-03-12", "10", "05", 41, 11, QVariant());
        Add(4, 9, "2007-03-12", QVariant(), QVariant(), QVariant(), 17, 800);
        Add(1, 1, "2007-03-13", "08", "30", 41, 12, 1000);
        Add(2, 2, "2007-03-11", "11", "00", 34, 11, 2500);
        Add(6, 1, "2007-03-14", "12", "00", 41, 11, 99999);
        Add(7, 1, "2007-03-15", "12", "00", 41, 11, 0);
        Add(8, 2, "2007-03-15", "12", "30", 34, 11, QVariant());
    }
    void Add(int num, int patient, const QVariant& date, const QVariant& hh, const QVariant& mn,
             const QVariant& age, int diag, const QVariant& fee) {
        Db().Exec(
            "INSERT INTO Ordonnances (Num, Num_patient, Date, HH, MN, age, num_diagno, Honoraires) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {num, patient, date, hh, mn, age, diag, fee});
    }
};

QString Caption(QWidget& w) { return Child<QLabel>(w, "Label_Selection")->text(); }
QString Total(QWidget& w) { return Child<QLabel>(w, "Label_Total")->text(); }

// Asks for a day or (with `to`) a period through the date panel, shown first when hidden.
void Choose(QWidget& w, const QString& from, const QString& to = {}) {
    if (!Child<OverlayPanel>(w, "Frame_Choix")->isVisible()) QVERIFY(ClickPicture(w, "Image1_0"));
    if (to.isEmpty()) {
        Child<QTabWidget>(w, "Onglets_Dates")->setCurrentIndex(0);
        Retype(w, "Text_Jour", from);
        QVERIFY(ClickPicture(w, "Image_OK_Jour"));
    } else {
        Child<QTabWidget>(w, "Onglets_Dates")->setCurrentIndex(1);
        Retype(w, "Text_Du", from);
        Retype(w, "Text_Au", to);
        QVERIFY(ClickPicture(w, "Image_OK_Periode"));
    }
}

// The consultation numbers the grid lists, top to bottom.
QList<int> Listed(QWidget& w) { return Grid(w)->RecordNums(); }

}  // namespace

class RecapTest : public QObject {
    Q_OBJECT

private slots:
    // A day is listed by consultation number, a period by date then number; the total leaves
    // out null fees and stays empty when every fee is null or 0.
    void listsADayOrAPeriod_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");  // empty: one day
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QList<int>>("nums");
        QTest::addColumn<QString>("total");
        QTest::newRow("day") << "12032007" << QString() << "Journée du Lundi  12/03/2007"
                             << QList<int>{3, 4, 5} << "2 300 ";
        QTest::newRow("period") << "11032007"
                                << "13032007"
                                << "Période du  11/03/2007 au 13/03/2007" << QList<int>{2, 3, 4, 5, 1}
                                << "5 800 ";
        QTest::newRow("no fee to add")
            << "15032007" << QString() << "Journée du Jeudi  15/03/2007" << QList<int>{7, 8} << QString();
    }
    void listsADayOrAPeriod() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        Recap f;
        RecapScreen screen(f.session);
        QCOMPARE(screen.objectName(), screens::kRecap);
        QVERIFY(ShowScreen(screen));
        QCOMPARE(Total(screen), QStringLiteral("/"));
        Choose(screen, from, to);
        QVERIFY2(f.messages.entries.isEmpty(), qPrintable(f.messages.Informed().join('\n')));
        QVERIFY(!Child<OverlayPanel>(screen, "Frame_Choix")->isVisible());
        QTEST(Caption(screen), "caption");
        QTEST(Listed(screen), "nums");
        QTEST(Total(screen), "total");
        QCOMPARE(Grid(screen)->CurrentRow(), 0);
        QCOMPARE(Grid(screen)->CellText(0, kOrdinal), QStringLiteral("1"));
    }

    // The cells of a day; a consultation whose patient and diagnosis are gone keeps its other
    // values, a null fee leaves its cell empty.
    void showsTheCellsOfEachLine() {
        Recap f;
        RecapScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        Choose(screen, "12032007");
        const RecordGrid* grid = Grid(screen);
        QCOMPARE(grid->RowCount(), 3);
        QStringList rows;
        for (int row = 0; row < 3; ++row) {
            QStringList cells;
            for (int column = kName; column <= kFee; ++column) cells << grid->CellText(row, column);
            rows << cells.join('|');
        }
        QCOMPARE(rows, (QStringList{"HADDAD|Karim|M|41|Grippe|12/03/2007|10|05|", "|||||12/03/2007|||800 ",
                                    "MANSOURI|Lina|F|34|Angine|12/03/2007|09|15|1 500 "}));
        // Text columns are shown after a blank.
        QCOMPARE(ShownRow(grid, 0).at(kName), QStringLiteral(" HADDAD"));
    }

    // A choice that finds nothing keeps the list and caption shown, and the panel stays up. A
    // period ending the day before it starts is such a choice, not an inverted one.
    void anEmptyChoiceKeepsTheList_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("message");
        QTest::newRow("day") << "20032007" << QString() << "Aucune consultation durant cette périonde";
        QTest::newRow("period") << "16032007"
                                << "31032007"
                                << "Aucune consultation durant cette période";
        QTest::newRow("ends the day before") << "13032007"
                                             << "12032007"
                                             << "Aucune consultation durant cette période";
    }
    void anEmptyChoiceKeepsTheList() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        Recap f;
        RecapScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        Choose(screen, "12032007");
        Choose(screen, from, to);
        QFETCH(QString, message);
        QCOMPARE(f.messages.Informed(), QStringList{message});
        QCOMPARE(f.messages.Last()->title, kTitleOrvane);
        QCOMPARE(f.messages.Last()->icon, Messages::Icon::Error);
        QVERIFY(Child<OverlayPanel>(screen, "Frame_Choix")->isVisible());
        QCOMPARE(Listed(screen), (QList<int>{3, 4, 5}));
        QCOMPARE(Caption(screen), QStringLiteral("Journée du Lundi  12/03/2007"));
        QCOMPARE(Total(screen), QStringLiteral("2 300 "));
    }

    // The total is that of every consultation of the period, not only of the lines the grid
    // has read so far, and the listing is not cut to a page.
    void totalCoversTheWholePeriod() {
        Recap f;
        double expected = 0;
        {
            Transaction transaction(f.Db());
            for (int i = 0; i < 1500; ++i) {
                const QString date = QDate(2008, 1, 1).addDays(i % 300).toString(Qt::ISODate);
                const QVariant fee = i % 7 == 0 ? QVariant() : QVariant(100 + i);
                if (!fee.isNull()) expected += fee.toDouble();
                f.Add(100 + i, 1 + i % 2, date, "09", "00", 30, 11, fee);
            }
            transaction.Commit();
        }
        RecapScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        Choose(screen, "01012008", "31122008");
        QCOMPARE(Grid(screen)->RowCount(), 1500);
        QCOMPARE(RecapStore(f.Db()).List(QDate(2008, 1, 1), QDate(2008, 12, 31)).total, expected);
        QCOMPARE(Total(screen), FormatAmount(expected, kWholeAmountWide) + u' ');
        // The last line is read on demand, by date then number.
        QCOMPARE(Grid(screen)->CellText(1499, kDate), QStringLiteral("26/10/2008"));
        QCOMPARE(Grid(screen)->RecordNum(1499), 100 + 1499);
    }

    // "ZOOM" and a double click open the line's medical file read-only; a line whose patient
    // is gone opens nothing, nor does "ZOOM" or "Imprimer" before any list.
    void zoomOpensTheMedicalFileReadOnly() {
        Recap f;
        f.navigator.snapshot = [&f] {
            return QStringList{QString::number(static_cast<int>(f.session.DialogResult)),
                               f.session.PassedText, QString::number(f.session.CurrentNum)};
        };
        RecapScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        QVERIFY(ClickPicture(screen, "Image_Annuler_Jour"));
        QVERIFY(ClickPicture(screen, "Image1_1"));
        QVERIFY(ClickPicture(screen, "Image1_2"));
        QVERIFY(f.navigator.openings.isEmpty());
        QVERIFY(f.reports.Files().isEmpty());

        Choose(screen, "12032007");
        DoubleClickRow(Grid(screen), 2);
        QCOMPARE(f.navigator.Screens(), QStringList{screens::kMedicalFile});
        QCOMPARE(f.navigator.openings.last().snapshot, (QStringList{"2", "102", "2"}));
        QCOMPARE(Grid(screen)->CurrentRow(), 2);

        ClickRow(Grid(screen), 1);
        QVERIFY(ClickPicture(screen, "Image1_1"));
        QCOMPARE(f.navigator.openings.size(), 1);

        ClickRow(Grid(screen), 0);
        QVERIFY(ClickPicture(screen, "Image1_1"));
        QCOMPARE(f.navigator.openings.size(), 2);
        QCOMPARE(f.navigator.openings.last().snapshot, (QStringList{"2", "101", "1"}));
        QVERIFY(f.messages.entries.isEmpty());
    }

    // The print writes the lines shown into Prov (only those of the last print) and the
    // caption and total into the header, and the template prints them with the names.
    void printsTheListShown() {
        Recap f;
        RecapScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        Choose(screen, "11032007", "13032007");
        QVERIFY(ClickPicture(screen, "Image1_2"));
        Choose(screen, "12032007");
        QVERIFY(ClickPicture(screen, "Image1_2"));
        QVERIFY2(f.messages.entries.isEmpty(), qPrintable(f.messages.Informed().join('\n')));
        QCOMPARE(f.reports.Files().size(), 2);

        QStringList prov;
        QSqlQuery q = f.Db().Exec("SELECT Num, C1, diag, Date, rang, Page, Obs FROM Prov ORDER BY rowid");
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < 7; ++i) cells << q.value(i).toString();
            prov << cells.join('|');
        }
        QCOMPARE(prov, (QStringList{"1|41|Grippe|12/03/2007|10|5|", "9|0||12/03/2007|0|0|800",
                                    "2|34|Angine|12/03/2007|9|15|1 500"}));
        QCOMPARE(f.Db().Scalar("SELECT ch4 FROM Textes").toString(),
                 QStringLiteral("Journée du Lundi  12/03/2007"));
        QCOMPARE(f.Db().Scalar("SELECT ch5 FROM Textes").toString(), QStringLiteral("2 300"));

        const QString text = PdfText(f.reports.Files().last());
        const QStringList inOrder{f.session.PracticeIdentity(1).trimmed(),
                                  "Récap des consultations",
                                  "Journée du Lundi",
                                  "Diagnostic",
                                  "HADDAD Karim",
                                  "Grippe",
                                  "10:05",
                                  "800",
                                  "MANSOURI Lina",
                                  "09:15",
                                  "1 500",
                                  "3 consultations",
                                  "2 300"};
        qsizetype at = 0;
        for (const QString& piece : inOrder) {
            const qsizetype found = text.indexOf(piece, at);
            QVERIFY2(found >= 0, qPrintable(piece + "\n" + text));
            at = found + piece.size();
        }
        QVERIFY(!text.contains("11/03/2007"));
    }

    void printRefusedWithoutTemplate() {
        Recap f(QStringList{});
        RecapScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        Choose(screen, "12032007");
        const int changes = f.Changes();
        QVERIFY(ClickPicture(screen, "Image1_2"));
        QCOMPARE(f.messages.Informed(), QStringList{"Fichier RCP_List.RPT absent"});
        QCOMPARE(f.messages.Last()->title, kTitleOrvane);
        QCOMPARE(f.messages.Last()->icon, Messages::Icon::Information);
        QCOMPARE(f.Changes(), changes);
        QVERIFY(f.reports.Files().isEmpty());
    }
};

ORVANE_TEST(RecapTest)
#include "recap_test.moc"
