#include "bank/ui/bank_accounts_screen.h"

#include <QDate>
#include <QLabel>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>

#include "bank_fixture.h"
#include "common/ui/overlay_panel.h"
#include "refused_writes.h"
#include "screen_driving.h"
#include "shell/screen_names.h"
#include "test_registry.h"

using namespace orvane;
using namespace orvane::test;

namespace {

bool Editing(const QWidget& w) { return Child<OverlayPanel>(w, "Frame_Edition")->isVisible(); }
QString EditTitle(const QWidget& w) { return Child<QLabel>(w, "Label_Titre")->text(); }
QString Today() { return QDate::currentDate().toString("dd/MM/yyyy"); }

// The edit panel's boxes, in order: number, institution, agency, opening date, two keys.
QLineEdit* EditBox(const QWidget& w, int i) { return Box(w, QStringLiteral("Text1_%1").arg(i)); }
void FillBoxes(const QWidget& w, const QStringList& texts) {
    for (int i = 0; i < texts.size(); ++i) Retype(EditBox(w, i), texts.at(i));
}

struct AccountsFixture : BankFixture {
    std::unique_ptr<BankAccountsScreen> Open() { return OpenScreen<BankAccountsScreen>(session); }

    // A stored account as "numero|etab|agence|d_ouverture|cle_1|cle_2|devise|Ordre", null
    // values shown as "<null>".
    QString Stored(int num) {
        QSqlQuery q =
            Bank().Exec(QStringLiteral("SELECT numero, etab, agence, d_ouverture, cle_1, cle_2, devise, "
                                       "Ordre FROM Comptes WHERE Num = ?"),
                        {num});
        if (!q.next()) return QStringLiteral("<none>");
        QStringList values;
        for (int i = 0; i < 8; ++i)
            values << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
        return values.join(u'|');
    }
    // "numero:Ordre" of every account, by Num.
    QStringList Orders() {
        QStringList out;
        QSqlQuery q = Bank().Exec(QStringLiteral("SELECT numero, Ordre FROM Comptes ORDER BY Num"));
        while (q.next())
            out << q.value(0).toString() + u':' +
                       (q.value(1).isNull() ? QStringLiteral("-") : q.value(1).toString());
        return out;
    }
    int LastNum() { return Bank().Scalar(QStringLiteral("SELECT max(Num) FROM Comptes")).toInt(); }
};

// The account numbers in grid order.
QStringList Listed(const QWidget& w) { return Column(Grid(w), 0); }

}  // namespace

class BankAccountsScreenTest : public QObject {
    Q_OBJECT

private slots:
    // Without any account the screen opens on a new account; cancelling leaves an empty,
    // disabled list; a new account is stored trimmed, keys null, and listed at once.
    void firstAccount() {
        AccountsFixture f;
        auto screen = f.Open();
        QCOMPARE(screen->objectName(), screens::kBankAccounts);
        QCOMPARE(screen->windowTitle(), QStringLiteral(" "));
        QCOMPARE(Child<QLabel>(*screen, "Titre")->text(), QStringLiteral("Comptes"));
        QVERIFY(Editing(*screen));
        QCOMPARE(EditTitle(*screen), QStringLiteral("NOUVEAU COMPTE"));
        QCOMPARE(EditBox(*screen, 3)->text(), Today());
        QCOMPARE(FocusName(), QStringLiteral("Text1_0"));
        QVERIFY(Child<QRadioButton>(*screen, "Option1_0")->isChecked());

        QTest::keyClick(screen.get(), Qt::Key_Escape);
        QVERIFY(screen->isVisible());
        QVERIFY(!Editing(*screen));
        QCOMPARE(Grid(*screen)->RowCount(), 0);
        QVERIFY(!Grid(*screen)->isEnabled());
        // "Modifier" and "Supprimer" have nothing to act on.
        QVERIFY(ClickPicture(*screen, "Image1_1"));
        QVERIFY(ClickPicture(*screen, "Image1_2"));
        QVERIFY(!Editing(*screen));
        QVERIFY(f.messages.entries.isEmpty());

        QVERIFY(ClickPicture(*screen, "Image1_0"));
        QCOMPARE(EditTitle(*screen), QStringLiteral("NOUVEAU COMPTE"));
        // Enter walks the boxes; Enter in the last key box saves.
        QLineEdit* first = EditBox(*screen, 0);
        QTest::keyClicks(first, " 0012 345 ");
        QTest::keyClick(first, Qt::Key_Return);
        QCOMPARE(FocusName(), QStringLiteral("Text1_1"));
        QTest::keyClicks(EditBox(*screen, 1), " BEA ");
        QTest::keyClick(EditBox(*screen, 1), Qt::Key_Down);
        QTest::keyClicks(EditBox(*screen, 2), "Oran ");
        QTest::keyClick(EditBox(*screen, 2), Qt::Key_Up);
        QCOMPARE(FocusName(), QStringLiteral("Text1_1"));
        EditBox(*screen, 3)->clear();
        QTest::keyClicks(EditBox(*screen, 3), "05032021");
        QCOMPARE(EditBox(*screen, 3)->text(), QStringLiteral("05/03/2021"));
        QTest::mouseClick(Child<QRadioButton>(*screen, "Option1_1"), Qt::LeftButton);
        QTest::keyClick(EditBox(*screen, 5), Qt::Key_Return);

        QVERIFY(!Editing(*screen));
        QVERIFY(f.messages.entries.isEmpty());
        QCOMPARE(f.Stored(f.LastNum()),
                 QStringLiteral("0012 345|BEA|Oran|2021-03-05|<null>|<null>|1|<null>"));
        QVERIFY(Grid(*screen)->isEnabled());
        QCOMPARE(ShownRow(Grid(*screen), 0),
                 (QStringList{"0012 345", " BEA", " Oran", "05/03/2021", "Euro"}));
        QCOMPARE(
            Grid(*screen)->Model()->data(Grid(*screen)->Model()->index(0, 0), Qt::TextAlignmentRole).toInt(),
            int(Qt::AlignCenter));
    }

    // Without the bank database (the main window offers no entry then) the screen says so
    // rather than fail.
    void withoutBankDatabase() {
        // The bank lives in the server's "banque" schema, always there beside the practice:
        // only a practice in files can lack its BNK_ONE.MDB.
        if (TestOnServer()) QSKIP("a practice on a server always has its bank");
        PracticeFixture f;
        QVERIFY(!f.session.BankDB);
        auto screen = OpenScreen<BankAccountsScreen>(f.session);
        QCOMPARE(f.messages.Informed().size(), 1);
        QVERIFY(f.messages.Informed().first().startsWith("Erreur N° -1\nLa base de données (BNK_ONE.MDB)"));
        FillBoxes(*screen, {"111", "BNA", "Centre", "01/02/2020"});
        QVERIFY(ClickPicture(*screen, "Image3_0"));
        QCOMPARE(f.messages.Informed().size(), 2);
        QVERIFY(Editing(*screen));
    }

    // Nothing is written while a required box is blank or the opening day is not a real
    // day; the panel keeps what was typed.
    void refusedSave_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("number blank") << 0 << "   "
                                      << "Saisie incomplète";
        QTest::newRow("institution blank") << 1 << ""
                                           << "Saisie incomplète";
        QTest::newRow("agency blank") << 2 << " "
                                      << "Saisie incomplète";
        QTest::newRow("date empty") << 3 << ""
                                    << "Saisie incomplète";
        QTest::newRow("date half typed") << 3 << "12/0"
                                         << "Date incorrecte";
        QTest::newRow("day that does not exist") << 3 << "31/04/2021"
                                                 << "Date incorrecte";
    }
    void refusedSave() {
        QFETCH(int, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        AccountsFixture f;
        auto screen = f.Open();
        FillBoxes(*screen, {"111", "BNA", "Centre", "01/02/2020"});
        EditBox(*screen, box)->setText(text);
        const int changes = f.BankChanges();
        QVERIFY(ClickPicture(*screen, "Image3_0"));
        QCOMPARE(f.messages.Informed(), QStringList{message});
        QCOMPARE(f.messages.Last()->icon, Messages::Icon::Error);
        QCOMPARE(f.messages.Last()->title, QStringLiteral("ATTENTION"));
        QVERIFY(Editing(*screen));
        QCOMPARE(EditBox(*screen, box)->text(), text);
        QCOMPARE(f.BankChanges(), changes);
        QCOMPARE(f.BankCount("Comptes"), 0);
    }

    // A failed write is reported and keeps the panel with what was typed.
    void failedWriteKeepsTheBoxes() {
        AccountsFixture f;
        RefuseWrites(f.Bank(), "refuse", "INSERT", "Comptes", "disque plein");
        auto screen = f.Open();
        FillBoxes(*screen, {"111", "BNA", "Centre", "01/02/2020"});
        QVERIFY(ClickPicture(*screen, "Image3_0"));
        QCOMPARE(f.messages.Informed().size(), 1);
        QVERIFY(f.messages.Informed().first().startsWith("Erreur N° "));
        QVERIFY(Editing(*screen));
        QCOMPARE(EditBox(*screen, 0)->text(), QStringLiteral("111"));
        QCOMPARE(Grid(*screen)->RowCount(), 0);
    }

    // "Modifier" (and a double-click) loads the account; an account without keys shows
    // empty key boxes after one with keys, and keeps them null. Keys are stored as typed.
    void modify() {
        AccountsFixture f;
        const int keyed = f.AddAccount("100", "BNA", "Centre", Currency::Euro);
        f.Bank().Exec(QStringLiteral("UPDATE Comptes SET cle_1 = 'K1', cle_2 = 'K2' WHERE Num = ?"), {keyed});
        const int plain = f.AddAccount("200", "CPA", "Gare");
        auto screen = f.Open();
        QCOMPARE(Listed(*screen), (QStringList{"100", "200"}));
        QCOMPARE(Grid(*screen)->CurrentRow(), 0);
        QCOMPARE(f.messages.entries.size(), 0);
        QVERIFY(!Editing(*screen));

        DoubleClickRow(Grid(*screen), 0);
        QVERIFY(Editing(*screen));
        QCOMPARE(EditTitle(*screen), QStringLiteral("MODIFICATION"));
        QCOMPARE(FocusName(), QStringLiteral("Text1_1"));
        QStringList loaded;
        for (int i = 0; i < 6; ++i) loaded << EditBox(*screen, i)->text();
        QCOMPARE(loaded, (QStringList{"100", "BNA", "Centre", "02/01/2020", "K1", "K2"}));
        QVERIFY(Child<QRadioButton>(*screen, "Option1_1")->isChecked());
        QVERIFY(ClickPicture(*screen, "Image3_1"));
        QVERIFY(!Editing(*screen));

        ClickRow(Grid(*screen), 1);
        QVERIFY(ClickPicture(*screen, "Image1_1"));
        QCOMPARE(EditBox(*screen, 4)->text(), QString());
        QCOMPARE(EditBox(*screen, 5)->text(), QString());
        QVERIFY(Child<QRadioButton>(*screen, "Option1_0")->isChecked());
        Retype(EditBox(*screen, 2), "  Port ");
        QVERIFY(ClickPicture(*screen, "Image3_0"));
        QCOMPARE(f.Stored(plain), QStringLiteral("200|CPA|Port|2020-01-02|<null>|<null>|0|<null>"));
        QCOMPARE(ShownRow(Grid(*screen), 1), (QStringList{"200", " CPA", " Port", "02/01/2020", "Dinar"}));
        QCOMPARE(Grid(*screen)->RowCount(), 2);

        ClickRow(Grid(*screen), 1);
        QVERIFY(ClickPicture(*screen, "Image1_1"));
        Retype(EditBox(*screen, 4), " 07 ");
        QTest::mouseClick(Child<QRadioButton>(*screen, "Option1_1"), Qt::LeftButton);
        QVERIFY(ClickPicture(*screen, "Image3_0"));
        QCOMPARE(f.Stored(plain), QStringLiteral("200|CPA|Port|2020-01-02| 07 |<null>|1|<null>"));
        QCOMPARE(Grid(*screen)->CellText(1, 4), QStringLiteral("Euro"));
        // The other account is untouched.
        QCOMPARE(f.Stored(keyed), QStringLiteral("100|BNA|Centre|2020-01-02|K1|K2|1|<null>"));
    }

    // Two desks on one server: an account loaded for correction before the other desk saved
    // it is refused, and the list shows the other desk's save.
    void correctionRefusedWhenAnotherDeskSavedTheAccount() {
        if (!TestOnServer()) QSKIP("only a server has another desk: one program holds a practice file");
        AccountsFixture f;
        const int num = f.AddAccount("100", "BNA", "Centre");
        f.AddAccount("200", "CPA", "Gare");
        auto screen = f.Open();
        DoubleClickRow(Grid(*screen), 0);
        QVERIFY(Editing(*screen));
        QCOMPARE(RunOnAnotherDesk(f.folder.Path(), "UPDATE Comptes SET agence = 'Hydra' WHERE Num = ?", {num},
                                  DatabaseKind::Bank),
                 QString());
        Retype(EditBox(*screen, 2), "Port");
        QVERIFY(ClickPicture(*screen, "Image3_0"));
        QCOMPARE(f.messages.Informed(), QStringList{"Ce dossier a été modifié sur un autre poste"});
        QCOMPARE(f.Stored(num), QStringLiteral("100|BNA|Hydra|2020-01-02|<null>|<null>|0|<null>"));
        QVERIFY(!Editing(*screen));
        QCOMPARE(ShownRow(Grid(*screen), 0), (QStringList{"100", " BNA", " Hydra", "02/01/2020", "Dinar"}));
        QCOMPARE(Listed(*screen), (QStringList{"100", "200"}));
    }

    // Moves change the screen only; leaving writes Ordre 0..n-1 in grid order, whether by
    // "Quitter", Escape or the close box. Moves survive a correction and a new account.
    void movesWrittenOnLeaving_data() {
        QTest::addColumn<int>("way");
        QTest::newRow("Quitter") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("close box") << 2;
    }
    void movesWrittenOnLeaving() {
        QFETCH(int, way);
        AccountsFixture f;
        f.AddAccount("A");
        f.AddAccount("B");
        f.AddAccount("C");
        auto screen = f.Open();
        // Up on the first row and down on the last do nothing.
        QVERIFY(ClickPicture(*screen, "Image2_1"));
        ClickRow(Grid(*screen), 2);
        QVERIFY(ClickPicture(*screen, "Image2_0"));
        QCOMPARE(Listed(*screen), (QStringList{"A", "B", "C"}));

        ClickRow(Grid(*screen), 0);
        QVERIFY(ClickPicture(*screen, "Image2_0"));
        QVERIFY(ClickPicture(*screen, "Image2_0"));
        QCOMPARE(Listed(*screen), (QStringList{"B", "C", "A"}));
        QCOMPARE(Grid(*screen)->CurrentRow(), 2);
        QVERIFY(ClickPicture(*screen, "Image2_1"));
        QCOMPARE(Listed(*screen), (QStringList{"B", "A", "C"}));

        // A correction keeps the moves; so does a new account, listed last.
        QVERIFY(ClickPicture(*screen, "Image1_1"));
        Retype(EditBox(*screen, 1), "CPA");
        QVERIFY(ClickPicture(*screen, "Image3_0"));
        QVERIFY(ClickPicture(*screen, "Image1_0"));
        FillBoxes(*screen, {"D", "BEA", "Oran"});
        QVERIFY(ClickPicture(*screen, "Image3_0"));
        QCOMPARE(Listed(*screen), (QStringList{"B", "A", "C", "D"}));
        QCOMPARE(f.Orders(), (QStringList{"A:-", "B:-", "C:-", "D:-"}));

        // Escape first closes an open panel, the screen staying.
        QVERIFY(ClickPicture(*screen, "Image1_1"));
        QTest::keyClick(EditBox(*screen, 1), Qt::Key_Escape);
        QVERIFY(!Editing(*screen));
        QVERIFY(screen->isVisible());

        if (way == 0)
            QVERIFY(ClickPicture(*screen, "Image1_3"));
        else if (way == 1)
            QTest::keyClick(Grid(*screen), Qt::Key_Escape);
        else
            screen->close();
        QVERIFY(!screen->isVisible());
        QCOMPARE(f.Orders(), (QStringList{"A:1", "B:0", "C:2", "D:3"}));
    }

    // Leaving without a move writes nothing, even after a new account and a correction.
    void leavingWithoutMovesWritesNothing() {
        AccountsFixture f;
        f.AddAccount("A");
        auto screen = f.Open();
        QVERIFY(ClickPicture(*screen, "Image1_0"));
        FillBoxes(*screen, {"B", "BEA", "Oran"});
        QVERIFY(ClickPicture(*screen, "Image3_0"));
        QVERIFY(ClickPicture(*screen, "Image1_1"));
        QVERIFY(ClickPicture(*screen, "Image3_0"));
        const int changes = f.BankChanges();
        QVERIFY(ClickPicture(*screen, "Image1_3"));
        QVERIFY(!screen->isVisible());
        QCOMPARE(f.BankChanges(), changes);
        QCOMPARE(f.Orders(), (QStringList{"A:-", "B:-"}));
    }

    // An account with movements is never deleted (and no question is asked); another is
    // deleted on "Oui" only, after the question with its line number.
    void deletion() {
        AccountsFixture f;
        const int used = f.AddAccount("A");
        const int unused = f.AddAccount("B");
        f.AddMovement(used, QDate(2024, 1, 5), 1000);
        auto screen = f.Open();

        QVERIFY(ClickPicture(*screen, "Image1_2"));
        QCOMPARE(f.messages.Informed(),
                 QStringList{"Ce compte est mouvementé,\n\nIl ne peut être supprimé ! ! !"});
        QCOMPARE(f.messages.Last()->icon, Messages::Icon::Error);
        QCOMPARE(f.messages.Last()->title, QStringLiteral("ATTENTION"));
        QVERIFY(f.messages.Asked().isEmpty());
        QCOMPARE(f.BankCount("Comptes"), 2);
        f.messages.Clear();

        ClickRow(Grid(*screen), 1);
        f.messages.answers = {false};
        QVERIFY(ClickPicture(*screen, "Image1_2"));
        QCOMPARE(f.messages.Asked(), QStringList{"Confirmer supression de ligne N°  2"});
        QCOMPARE(f.messages.Last()->title, QStringLiteral("Confirmation"));
        QCOMPARE(f.messages.Last()->icon, Messages::Icon::Question);
        QCOMPARE(f.BankCount("Comptes"), 2);

        f.messages.answers = {true};
        QVERIFY(ClickPicture(*screen, "Image1_2"));
        QCOMPARE(f.Stored(unused), QStringLiteral("<none>"));
        QCOMPARE(f.Stored(used).left(2), QStringLiteral("A|"));
        QCOMPARE(Listed(*screen), QStringList{"A"});
        QCOMPARE(Grid(*screen)->CurrentRow(), 0);
        QCOMPARE(f.messages.Informed(), QStringList());
    }

    // Deleting the only account leaves an empty, disabled list; "Nouveau" works afterwards.
    void deletingTheOnlyAccount() {
        AccountsFixture f;
        f.AddAccount("A");
        auto screen = f.Open();
        f.messages.answers = {true};
        QVERIFY(ClickPicture(*screen, "Image1_2"));
        QCOMPARE(f.BankCount("Comptes"), 0);
        QCOMPARE(Grid(*screen)->RowCount(), 0);
        QVERIFY(!Grid(*screen)->isEnabled());
        QVERIFY(ClickPicture(*screen, "Image1_1"));
        QVERIFY(!Editing(*screen));

        QVERIFY(ClickPicture(*screen, "Image1_0"));
        QCOMPARE(EditTitle(*screen), QStringLiteral("NOUVEAU COMPTE"));
        QCOMPARE(EditBox(*screen, 3)->text(), Today());
        FillBoxes(*screen, {"B", "BEA", "Oran"});
        QVERIFY(ClickPicture(*screen, "Image3_0"));
        QCOMPARE(Listed(*screen), QStringList{"B"});
        QVERIFY(Grid(*screen)->isEnabled());
        QCOMPARE(f.BankCount("Comptes"), 1);
    }
};

ORVANE_TEST(BankAccountsScreenTest)

#include "bank_accounts_screen_test.moc"
