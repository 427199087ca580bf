/*
 * Lists a period of the ledger, exports it to CSV and reads the file back for comparison with what
 * the screen shows. The journal selection is scripted through navigator.outcomes, which grants
 * February 2024. The CSV chooser is replaced so the file lands in a temporary folder. Each grid
 * row is then matched cell by cell against its CSV line: text cells compare directly, allowing for
 * the apostrophe the export puts before a leading "=" or "-", and amounts compare as cents. The
 * totals, previous balance and new balance come last and are matched against the screen's labels.
 */
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include "../common/csv_read_back.h"
#include "bank/money.h"
#include "bank/ui/ledger_screen.h"
#include "bank_fixture.h"
#include "screen_driving.h"
#include "shell/screen_names.h"
#include "test_registry.h"

using namespace orvane;
using namespace orvane::test;

namespace {

// Column indices shared by the grid and the CSV lines, which keep the same order.
enum { kOrdinal, kDate, kLabel, kDebit, kCredit, kObs, kNotified };

// The cents of a saved amount ("-1234,05"); empty counts 0.
Cents SavedCents(const QString& field) {
    // e.g. "-1234,05": the minus is stripped, "1234,05" parses to 123405, and the leading minus
    // makes it -123405. The parse result is dereferenced without a check.
    return field.isEmpty()
               ? 0
               : *ParseTypedCents(QString(field).remove(u'-')) * (field.startsWith(u'-') ? -1 : 1);
}
// Reads a total label, trimmed, through the same parser the screen's display uses.
Cents ShownCents(const QWidget& w, const char* label) {
    return *CentsFromShown(Child<QLabel>(w, QString::fromLatin1(label))->text().trimmed());
}

}  // namespace

class LedgerExportTest : public QObject {
    Q_OBJECT

private slots:
    // The movements of the period listed, cell for cell as the grid shows them (amounts to
    // the cent, without digit groups), then the totals and balances under the ledger.
    void savesThePeriodListedWithItsFigures() {
        BankFixture f;
        const int account = f.AddAccount("0012345");
        const int other = f.AddAccount("9988");
        f.AddMovement(account, QDate(2024, 1, 5), 20000, 1, "Avant");
        // The label starts with "=" and the observation holds Arabic text, so the export's quoting
        // and its handling of leading characters are both exercised; the negative amount falls in
        // Débit.
        f.AddMovement(account, QDate(2024, 2, 20), -150050, 1, "=1+2;\"x\"", "loyer مارس");
        f.AddMovement(account, QDate(2024, 2, 1), 123456789, 0, "Vente", "-note");
        f.AddMovement(account, QDate(2024, 2, 25), 0, 0, "Zéro");
        // A February movement on the other account, which must not appear in the export.
        f.AddMovement(other, QDate(2024, 2, 2), 999, 0, "Autre compte");
        f.navigator.outcomes[screens::kJournalSelection] = [&f] {
            f.session.DialogResult = DialogResultCode::Granted;
            f.session.JournalBounds = {QDate(2024, 2, 1), QDate(2024, 2, 29)};
            return 1;
        };
        QTemporaryDir dir;
        const QString path = dir.filePath("releve.csv");
        LedgerScreen w(f.session);
        w.SetCsvChooser([path](QWidget*, const QString&) { return path; });
        QVERIFY(ShowScreen(w));
        // Image1_3 opens the journal selection, whose scripted outcome lists February.
        QVERIFY(ClickPicture(w, "Image1_3"));
        QVERIFY(w.Period());
        QVERIFY(ClickPicture(w, "Image_Export"));

        bool ok = false;
        const QList<QStringList> saved = ReadCsvFile(path, &ok);
        QVERIFY(ok);
        QCOMPARE(saved,
                 (QList<QStringList>{{"N°", "Date", "Libellé", "Débit", "Crédit", "Observations", "Notif"},
                                     {"1", "01/02/2024", "Vente", "", "1234567,89", "'-note", ""},
                                     {"2", "20/02/2024", "'=1+2;\"x\"", "1500,50", "", "loyer مارس", "OUI"},
                                     {"3", "25/02/2024", "Zéro", "", "0,00", "", ""},
                                     {"", "", "Totaux", "1500,50", "1234567,89", "", ""},
                                     {"", "", "Solde Antérieur", "", "200,00", "", ""},
                                     {"", "", "Nouveau Solde", "", "1233267,39", "", ""}}));
        const RecordGrid* grid = Grid(w);
        // The CSV holds one header line, the grid rows, then three lines of totals and balances.
        QCOMPARE(saved.size(), grid->RowCount() + 4);
        for (int row = 0; row < grid->RowCount(); ++row) {
            const QStringList& line = saved.at(row + 1);
            for (int column : {kOrdinal, kDate, kLabel, kObs, kNotified}) {
                QString shown = grid->CellText(row, column);
                // The export prefixes a leading "=" or "-" with an apostrophe: "-note" is saved as
                // "'-note".
                if (shown.startsWith(u'=') || shown.startsWith(u'-')) shown.prepend(u'\'');
                QCOMPARE(line.at(column), shown);
            }
            for (int column : {kDebit, kCredit}) {
                QCOMPARE(line.at(column).isEmpty(), grid->CellText(row, column).isEmpty());
                QCOMPARE(SavedCents(line.at(column)), *CentsFromShown(grid->CellText(row, column).trimmed()));
            }
        }
        QCOMPARE(SavedCents(saved.at(4).at(kDebit)), ShownCents(w, "Label_TotalDebit"));
        QCOMPARE(SavedCents(saved.at(4).at(kCredit)), ShownCents(w, "Label_TotalCredit"));
        QCOMPARE(SavedCents(saved.at(5).at(kCredit)), ShownCents(w, "Label_Anterieur"));
        QCOMPARE(SavedCents(saved.at(6).at(kCredit)), ShownCents(w, "Label_NouveauSolde"));
        QVERIFY(f.messages.entries.isEmpty());
    }
};

ORVANE_TEST(LedgerExportTest)
#include "ledger_export_test.moc"
