/*
 * Drives the recap screen through a period choice and its CSV export, then reads the saved file
 * back and checks it twice: against fixed expected rows, and against the grid's own cells and the
 * total label. The chooser hook stands in for the save dialog. It records the name the screen
 * proposes and returns a path in a temporary folder, so the export writes there without asking.
 */
#include <QFile>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "../common/csv_read_back.h"
#include "common/amount_format.h"
#include "reports/ui/recap_screen.h"
#include "screen_driving.h"
#include "shell_fixture.h"
#include "test_registry.h"

using namespace orvane;
using namespace orvane::test;

class RecapExportTest : public QObject {
    Q_OBJECT

private slots:
    // The lines of the period as the grid lists them, the fee to the cent and the total of
    // the fees as a last line; awkward names come back whole and cannot run as formulas.
    void savesTheLinesShownWithTheTotal() {
        PracticeFixture f;
        // The name has a separator, quotes and a trailing blank; the expected cell keeps the first
        // two and drops the blank.
        f.Db().Exec("INSERT INTO Diagno (Num, denom, Ordre) VALUES (11, 'Grippe; \"saison\" ', 1)");
        // One surname starts with '=' and comes back with a leading apostrophe, one holds the
        // separator and quotes, and the Arabic first name checks that non-Latin text survives.
        f.Db().Exec(
            "INSERT INTO Patients (Num, N_Carte, Nom, Prenom, Sexe) VALUES "
            "(1, '101', '=CMD|x', 'مريم', 1), (2, '102', 'BEN;\"SAID\"', 'Ali', 0)");
        // By date then number: 2, 1, 3 (a deleted patient and diagnosis); 4 is after the period.
        const auto add = [&f](int num, int patient, const char* date, const QVariant& hh, const QVariant& mn,
                              const QVariant& age, int diag, const QVariant& fee) {
            f.Db().Exec(
                "INSERT INTO Ordonnances (Num, Num_patient, Date, HH, MN, age, num_diagno, Honoraires) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                {num, patient, QString::fromLatin1(date), hh, mn, age, diag, fee});
        };
        add(1, 1, "2026-03-02", "09", "15", 34, 11, 1500.5);
        add(2, 2, "2026-03-01", "10", "05", 41, 11, QVariant());
        add(3, 9, "2026-03-02", QVariant(), QVariant(), QVariant(), 17, 1500);
        // Dated 03/03, after the period, so its 700 is neither listed nor added: total 1500.5 +
        // 1500 = 3000.50.
        add(4, 2, "2026-03-03", "10", "05", 41, 11, 700);

        QTemporaryDir dir;
        const QString path = dir.filePath("recap.csv");
        RecapScreen w(f.session);
        QString proposed;
        w.SetCsvChooser([&](QWidget*, const QString& name) {
            proposed = name;
            return path;
        });
        QVERIFY(ShowScreen(w));
        // Tab 1 is the period tab; dates are typed as ddMMyyyy.
        Child<QTabWidget>(w, "Onglets_Dates")->setCurrentIndex(1);
        Retype(w, "Text_Du", "01032026");
        Retype(w, "Text_Au", "02032026");
        QVERIFY(ClickPicture(w, "Image_OK_Periode"));
        // 2 is dated 01/03, then 1 and 3 share 02/03 and follow by number.
        QCOMPARE(Grid(w)->RecordNums(), (QList<int>{2, 1, 3}));
        QVERIFY(ClickPicture(w, "Image_Export"));
        // The proposed name carries today's ISO date.
        QCOMPARE(proposed, "Recap_consultations_" + QDate::currentDate().toString(Qt::ISODate) + ".csv");

        bool ok = false;
        const QList<QStringList> saved = ReadCsvFile(path, &ok);
        QVERIFY(ok);
        // The first column is the line's ordinal, not the consultation number; sex 0 reads "M" and
        // 1 "F"; fees use a comma and two decimals.
        QCOMPARE(
            saved,
            (QList<QStringList>{
                {"N°", "Nom", "Prénom", "Sexe", "Age", "Diagnostic", "Date", "Heure", "Mn", "Honor."},
                {"1", "BEN;\"SAID\"", "Ali", "M", "41", "Grippe; \"saison\"", "01/03/2026", "10", "05", ""},
                {"2", "'=CMD|x", "مريم", "F", "34", "Grippe; \"saison\"", "02/03/2026", "09", "15",
                 "1500,50"},
                {"3", "", "", "", "", "", "02/03/2026", "", "", "1500,00"},
                {"", "Total", "", "", "", "", "", "", "", "3000,50"}}));
        // The same lines as the grid shows them; the fees, shown rounded, to the unit.
        const RecordGrid* grid = Grid(w);
        // One header line and one total line around the grid's rows.
        QCOMPARE(saved.size(), grid->RowCount() + 2);
        for (int row = 0; row < grid->RowCount(); ++row) {
            for (int column = 0; column < 9; ++column) {
                QString shown = grid->CellText(row, column);
                // The export puts an apostrophe before a leading '=', so the shown text gets one
                // before comparing.
                if (shown.startsWith(u'=')) shown.prepend(u'\'');
                QCOMPARE(saved.at(row + 1).at(column), shown);
            }
            const QString fee = saved.at(row + 1).at(9);
            QCOMPARE(fee.isEmpty(), grid->CellText(row, 9).isEmpty());
            // The CSV fee is turned back into a number and formatted as the grid formats it; the
            // grid cell carries a trailing blank, hence the trim.
            QCOMPARE(FormatAmount(QString(fee).replace(u',', u'.').toDouble(), kWholeAmount),
                     grid->CellText(row, 9).trimmed());
        }
        const QString total = saved.last().last();
        // The total label ends with a blank, so one is appended to the formatted sum.
        QCOMPARE(FormatAmount(QString(total).replace(u',', u'.').toDouble(), kWholeAmountWide) + u' ',
                 w.TotalText());
        QVERIFY(f.messages.entries.isEmpty());
    }
};

ORVANE_TEST(RecapExportTest)
#include "recap_export_test.moc"
