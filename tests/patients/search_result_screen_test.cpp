/*
 * Checks SearchResultScreen, which reads the selection from session.PassedSearch when it is
 * constructed and fills an eight-column grid in name order. It writes the current row's Num and
 * trimmed card back into session.CurrentNum and session.PassedText, and sets session.SearchResult
 * when it closes. Because the screen reads the session in its constructor, every test sets the
 * selection before building the screen. Accepting by button, double-click or Enter gives Accepted.
 * Cancelling by button or Escape gives Cancelled but keeps the last clicked row. An empty
 * selection informs the user and closes as cancelled. A very large selection is cut at a fixed row
 * count.
 */
#include "patients/ui/search_result_screen.h"

#include <QLabel>
#include <QTest>

#include "common/ui/record_grid.h"
#include "patients/patient_store.h"
#include "registry_test_support.h"
#include "shell_fixture.h"
#include "test_registry.h"

using namespace orvane;
using namespace orvane::test;

namespace {

struct ResultList : PracticeFixture {
    // Three patients, listed by name: DURAND (archived, no card, no town), MARTIN, PETIT.
    void AddPatients() {
        InsertPatient(Db(), "12", "MARTIN", "Paul", 0, "1980-03-14", "Oran");
        InsertPatient(Db(), kNullText, "DURAND", "Anne", 1, {}, {}, 1);
        InsertPatient(Db(), "7", "PETIT", "Léa", 1, "2001-11-02", "Blida");
    }
    // Must run before the screen is built, because the constructor reads the selection.
    void Select(const PatientSearch& s) { session.PassedSearch = s; }
    // A default PatientSearch selects every patient, whatever their sex or archive flag.
    void SelectAll() { Select(PatientSearch{}); }
};

}  // namespace

class SearchResultTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheEightColumns() {
        ResultList f;
        f.AddPatients();
        f.SelectAll();
        SearchResultScreen screen(f.session);
        RecordGrid* grid = Grid(screen);
        QCOMPARE(grid->RowCount(), 3);
        QStringList headers;
        for (int c = 0; c < grid->Model()->columnCount(); ++c)
            headers << grid->Model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(headers,
                 (QStringList{"N°", "Carte N°", "Nom", "Prénom", "Sexe", "Né(e) le", "Ville", "Ach"}));
        // DURAND sorts first. A null card, a missing birth date and an empty town show as empty
        // cells, and archived shows as OUI.
        QCOMPARE(ShownRow(grid, 0), (QStringList{"1", "", " DURAND", " Anne", "F", "", "", "OUI"}));
        QCOMPARE(ShownRow(grid, 1),
                 (QStringList{"2", "12", " MARTIN", " Paul", "M", "14/03/1980", " Oran", ""}));
        QCOMPARE(ShownRow(grid, 2),
                 (QStringList{"3", "7", " PETIT", " Léa", "F", "02/11/2001", " Blida", ""}));
        // N°, card, sex and Ach columns are centred; the test ignores vertical alignment.
        for (int c : {0, 1, 4, 7})
            QCOMPARE(grid->Model()->Alignment(c) & Qt::AlignHorizontal_Mask, Qt::Alignment(Qt::AlignHCenter));
        QVERIFY(f.messages.entries.isEmpty());
    }

    void firstRowIsCurrentAtOpening() {
        ResultList f;
        // The card is stored with spaces, and PassedText receives it trimmed as "55".
        InsertPatient(f.Db(), "  55 ", "SEUL", "Marc", 0);
        const int num = f.Db().Scalar("SELECT Num FROM Patients").toInt();
        f.Select(PatientStore::SearchByName(0, "SE", {}));
        SearchResultScreen screen(f.session);
        QCOMPARE(Grid(screen)->CurrentRow(), 0);
        QCOMPARE(f.session.CurrentNum, num);
        QCOMPARE(f.session.PassedText, QStringLiteral("55"));
        // Label1 shows the current patient as name and first name, each after a leading space.
        QCOMPARE(screen.findChild<QLabel*>("Label1")->text(), QStringLiteral(" SEUL  Marc"));
    }

    // Each way of accepting gives the chosen row back with SearchResult 22.
    void acceptsTheChosenRow_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Accepter") << "button";
        QTest::newRow("double-click") << "double";
        QTest::newRow("Enter") << "enter";
    }
    void acceptsTheChosenRow() {
        QFETCH(QString, how);
        ResultList f;
        f.AddPatients();
        const int petit = f.Db().Scalar("SELECT Num FROM Patients WHERE Nom = 'PETIT'").toInt();
        f.SelectAll();
        SearchResultScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        RecordGrid* grid = Grid(screen);
        if (how == "double") {
            // The third argument is the column clicked; here the row is PETIT's.
            DoubleClickRow(grid, 2, 2);
        } else {
            ClickRow(grid, 2, 2);
            QCOMPARE(grid->CurrentRow(), 2);
            if (how == "button")
                QVERIFY(ClickPicture(screen, "Image1_1"));
            else
                QTest::keyClick(grid, Qt::Key_Return);
        }
        // Whichever way the row is accepted, the session carries PETIT's Num and card and the
        // dialog is closed as Accepted.
        QCOMPARE(f.session.SearchResult, SearchCode::Accepted);
        QCOMPARE(f.session.CurrentNum, petit);
        QCOMPARE(f.session.PassedText, QStringLiteral("7"));
        QCOMPARE(screen.result(), int(QDialog::Accepted));
        QVERIFY(!screen.isVisible());
    }

    void cancelKeepsTheClickedRow_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Annuler") << false;
        QTest::newRow("Escape") << true;
    }
    void cancelKeepsTheClickedRow() {
        QFETCH(bool, escape);
        ResultList f;
        f.AddPatients();
        const int martin = f.Db().Scalar("SELECT Num FROM Patients WHERE Nom = 'MARTIN'").toInt();
        f.SelectAll();
        SearchResultScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        RecordGrid* grid = Grid(screen);
        // Clicking MARTIN's row before cancelling makes him current. Cancelling does not undo that
        // choice.
        ClickRow(grid, 1, 3);
        if (escape)
            QTest::keyClick(grid, Qt::Key_Escape);
        else
            QVERIFY(ClickPicture(screen, "Image1_0"));
        QCOMPARE(f.session.SearchResult, SearchCode::Cancelled);
        QCOMPARE(f.session.CurrentNum, martin);
        QCOMPARE(f.session.PassedText, QStringLiteral("12"));
        QCOMPARE(screen.result(), int(QDialog::Rejected));
        QVERIFY(!screen.isVisible());
    }

    void emptySelectionClosesAsCancelled() {
        ResultList f;
        f.AddPatients();
        f.Select(PatientStore::SearchByName(0, "ZZ", {}));
        // Preset to Accepted so the test shows that the empty selection itself resets the result
        // to Cancelled.
        f.session.SearchResult = SearchCode::Accepted;
        SearchResultScreen screen(f.session);
        // The message is shown inside the constructor, before any exec().
        QCOMPARE(f.messages.Informed(), QStringList{"Aucun patient ne répond à ces critères ! ! !"});
        QCOMPARE(f.messages.Last()->title, QStringLiteral("Vestra"));
        QCOMPARE(f.messages.Last()->icon, Messages::Icon::Information);
        QCOMPARE(f.session.SearchResult, SearchCode::Cancelled);
        // exec() does not wait for a user: the list is already closed.
        QCOMPARE(screen.exec(), int(QDialog::Rejected));
    }

    // The list stops at 16351 rows and says so; 16350 rows fill without a message.
    void rowLimit_data() {
        QTest::addColumn<int>("patients");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("message");
        QTest::newRow("16350") << 16350 << 16350 << false;
        QTest::newRow("16400") << 16400 << 16351 << true;
    }
    void rowLimit() {
        QFETCH(int, patients);
        QFETCH(int, shown);
        QFETCH(bool, message);
        ResultList f;
        {
            // All the inserts run in one transaction, committed before the screen reads them.
            Transaction t(f.Db());
            for (int i = 1; i <= patients; ++i)
                InsertPatient(f.Db(), QString::number(i), QStringLiteral("NOM%1").arg(i, 5, 10, QChar('0')),
                              "Prénom", i % 2, "1990-01-01", "Ville");
            t.Commit();
        }
        f.SelectAll();
        SearchResultScreen screen(f.session);
        QCOMPARE(Grid(screen)->RowCount(), shown);
        // The last cell of column 2 shows that the kept rows are the first ones in name order.
        QCOMPARE(Grid(screen)->CellText(shown - 1, 2), QStringLiteral("NOM%1").arg(shown, 5, 10, QChar('0')));
        QCOMPARE(f.messages.Informed(),
                 message ? QStringList{"Limite maximum d'affichage (16350) atteinte"} : QStringList());
    }
};

ORVANE_TEST(SearchResultTest)
#include "search_result_screen_test.moc"
