#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>
#include <memory>

#include "catalogue/ui/categories_screen.h"
#include "catalogue/ui/presentations_screen.h"
#include "common/ui/overlay_panel.h"
#include "common/ui/picture_button.h"
#include "common/ui/record_grid.h"
#include "screen_driving.h"
#include "shell/screen_names.h"
#include "shell_fixture.h"
#include "store/schema.h"
#include "test_registry.h"

using namespace orvane;
using namespace orvane::test;

namespace {

// Both lists are driven by the same cases; `categories` tells which one a row runs on.
struct CatalogueList : PracticeFixture {
    explicit CatalogueList(bool categories) : categories(categories) {}

    QString Table() const {
        return categories ? QStringLiteral("Categories") : QStringLiteral("Presentation");
    }
    QString DrugField() const { return categories ? QStringLiteral("cat") : QStringLiteral("Presnt"); }

    // Replaces the rows; row i gets Num 10 * (i + 1) and the given Ordre (i + 1 by default),
    // so that numbers and places never coincide. A category's abbreviation is its name's
    // first two letters in capitals.
    void SetRows(const QStringList& names, QList<int> ordres = {}) {
        Db().Exec(QStringLiteral("DELETE FROM %1").arg(Table()));
        for (int i = 0; i < names.size(); ++i) {
            const int ordre = i < ordres.size() ? ordres[i] : i + 1;
            if (categories)
                Db().Exec("INSERT INTO Categories (Num, Denom_abr, denom, Ordre) VALUES (?, ?, ?, ?)",
                          {10 * (i + 1), names[i].left(2).toUpper(), names[i], ordre});
            else
                Db().Exec("INSERT INTO Presentation (Num, denom, Ordre) VALUES (?, ?, ?)",
                          {10 * (i + 1), names[i], ordre});
        }
    }
    // Names in stored order, each with its Ordre: "A:1".
    QStringList Stored() { return StoredOrder(Table()); }
    void AddDrugUsing(int num) {
        Db().Exec(
            QStringLiteral("INSERT INTO Medicaments (Num, denom, posologie, cat, Presnt, Comment, Ordre) "
                           "VALUES (1, 'Doliprane', '1 cp 3 fois par jour', ?, ?, '*', 1)"),
            {categories ? num : 1, categories ? 1 : num});
    }
    std::unique_ptr<QDialog> Open() {
        std::unique_ptr<QDialog> screen;
        if (categories)
            screen = std::make_unique<CategoriesScreen>(session);
        else
            screen = std::make_unique<PresentationsScreen>(session);
        if (!ShowScreen(*screen)) qWarning("screen not active");
        return screen;
    }
    // The box holding the denomination, and the abbreviation's box (categories only).
    QLineEdit* NameBox(QWidget& w) const {
        return w.findChild<QLineEdit*>(categories ? QStringLiteral("Text1_1") : QStringLiteral("Text1"));
    }
    QLineEdit* AbbreviationBox(QWidget& w) const { return w.findChild<QLineEdit*>("Text1_0"); }
    // Fills the open edit panel as a user types: a category's abbreviation is the name's
    // first two letters in lower case.
    void Type(QWidget& w, const QString& name) {
        if (categories) {
            AbbreviationBox(w)->clear();
            QTest::keyClicks(AbbreviationBox(w), name.left(2).toLower());
        }
        NameBox(w)->clear();
        QTest::keyClicks(NameBox(w), name);
    }
    QString SavedText() const {
        return categories ? QStringLiteral("Catégorie enregistrée avec succès")
                          : QStringLiteral("Présentation enregistrée avec succès");
    }

    bool categories;
};

bool Editing(QWidget& w) { return Child<OverlayPanel>(w, "Frame_Edition")->isVisible(); }
QString EditTitle(QWidget& w) { return Child<QLabel>(w, "Label_Titre")->text(); }

// The denomination of each listed row, as the screen keeps it.
QStringList Listed(QWidget& w) { return Column(Grid(w), Grid(w)->Model()->columnCount() - 1); }

void AddBothKinds() {
    QTest::addColumn<bool>("categories");
    QTest::newRow("categories") << true;
    QTest::newRow("presentations") << false;
}

}  // namespace

class CatalogueListsTest : public QObject {
    Q_OBJECT

private slots:
    // The blank database's first row is listed and fixed; a new row goes after it.
    void fixedFirstRowOnBlankDatabase_data() { AddBothKinds(); }
    void fixedFirstRowOnBlankDatabase() {
        QFETCH(bool, categories);
        CatalogueList f(categories);
        auto screen = f.Open();
        QCOMPARE(screen->objectName(), categories ? screens::kCategories : screens::kPresentations);
        QCOMPARE(screen->windowTitle(), QStringLiteral("  "));
        const QString first = QString::fromUtf8(categories ? kFirstCategory : kFirstPresentation);
        QCOMPARE(Listed(*screen), QStringList{first});
        if (categories)
            QCOMPARE(Grid(*screen)->CellText(0, 1), QString::fromUtf8(kFirstCategoryAbbreviation));
        QCOMPARE(Grid(*screen)->CurrentRow(), 0);

        // Neither "Modifier", a double-click, Enter nor "Supprimer" touch it; "Supprimer" says so.
        QVERIFY(ClickPicture(*screen, "Image1_1"));
        DoubleClickRow(Grid(*screen), 0);
        QTest::keyClick(Grid(*screen), Qt::Key_Return);
        QVERIFY(!Editing(*screen));
        QVERIFY(f.messages.Informed().isEmpty());
        QVERIFY(ClickPicture(*screen, "Image1_2"));
        QVERIFY(f.messages.Asked().isEmpty());
        QCOMPARE(f.messages.Informed(), QStringList{"Suppression non autorisée"});
        QCOMPARE(f.messages.Last()->title, QStringLiteral("ATTENTION"));
        QCOMPARE(f.messages.Last()->icon, Messages::Icon::Error);
        QCOMPARE(f.Stored(), QStringList{first + ":1"});
        f.messages.Clear();
        // A single row does not move.
        const int beeps = f.messages.Beeps();
        QVERIFY(ClickPicture(*screen, "Image2_0"));
        QCOMPARE(f.messages.Beeps(), beeps + 1);

        QVERIFY(ClickPicture(*screen, "Image1_0"));
        QVERIFY(Editing(*screen));
        QCOMPARE(EditTitle(*screen), QStringLiteral("Nouveau"));
        QVERIFY(!screen->findChild<PictureButton*>("Image1_3")->isEnabled());
        f.Type(*screen, "sirop");
        QVERIFY(ClickPicture(*screen, "Image3_0"));
        QVERIFY(!Editing(*screen));
        QCOMPARE(f.messages.Informed(), QStringList{f.SavedText()});
        QCOMPARE(f.messages.Last()->title, QStringLiteral("Orvane"));
        QCOMPARE(f.messages.Last()->icon, Messages::Icon::Information);
        QSqlQuery q =
            f.Db().Exec(QStringLiteral("SELECT Num, Ordre FROM %1 WHERE denom = 'Sirop'").arg(f.Table()));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 2);
        QCOMPARE(q.value(1).toInt(), 2);
        if (categories)
            QCOMPARE(f.Db().Scalar("SELECT Denom_abr FROM Categories WHERE Num = 2").toString(),
                     QStringLiteral("SI"));
        QCOMPARE(Listed(*screen), (QStringList{first, "Sirop"}));
        QCOMPARE(Grid(*screen)->CurrentRow(), 1);

        // The new second row cannot pass above the first, nor the first go down.
        QVERIFY(ClickPicture(*screen, "Image2_1"));
        ClickRow(Grid(*screen), 0);
        QVERIFY(ClickPicture(*screen, "Image2_0"));
        QCOMPARE(Listed(*screen), (QStringList{first, "Sirop"}));
        QVERIFY(ClickPicture(*screen, "Image1_3"));
        QCOMPARE(f.Stored(), (QStringList{first + ":1", "Sirop:2"}));
    }

    // An empty table gives Num 1; a blank box is refused and the panel stays.
    void newRowOnEmptyTable_data() { AddBothKinds(); }
    void newRowOnEmptyTable() {
        QFETCH(bool, categories);
        CatalogueList f(categories);
        f.SetRows({});
        auto screen = f.Open();
        QCOMPARE(Grid(*screen)->RowCount(), 0);
        QVERIFY(!Grid(*screen)->isEnabled());
        QVERIFY(ClickPicture(*screen, "Image1_1"));
        QVERIFY(ClickPicture(*screen, "Image1_2"));
        QVERIFY(!Editing(*screen));

        QVERIFY(ClickPicture(*screen, "Image1_0"));
        QTest::keyClicks(f.NameBox(*screen), "   ");
        QVERIFY(ClickPicture(*screen, "Image3_0"));
        QCOMPARE(f.messages.Informed(), QStringList{"Saisie incomplète"});
        QCOMPARE(f.messages.Last()->title, QStringLiteral("ATTENTION"));
        QCOMPARE(f.messages.Last()->icon, Messages::Icon::Error);
        QVERIFY(Editing(*screen));
        if (categories) {
            // A name without its abbreviation is incomplete as well.
            f.NameBox(*screen)->setText("Comprimés");
            QVERIFY(ClickPicture(*screen, "Image3_0"));
            QCOMPARE(f.messages.Informed().size(), 2);
            QVERIFY(Editing(*screen));
        }
        QCOMPARE(f.Db().Scalar(QStringLiteral("SELECT count(*) FROM %1").arg(f.Table())).toInt(), 0);

        f.Type(*screen, "comprimes");
        QVERIFY(ClickPicture(*screen, "Image3_0"));
        QCOMPARE(f.Stored(), QStringList{"Comprimes:1"});
        QCOMPARE(f.Db().Scalar(QStringLiteral("SELECT Num FROM %1").arg(f.Table())).toInt(), 1);
        QVERIFY(Grid(*screen)->isEnabled());
        QCOMPARE(Grid(*screen)->CurrentRow(), 0);
    }

    // Renaming keeps the row's place and number; texts with quotes are kept as typed.
    void renamesARow_data() { AddBothKinds(); }
    void renamesARow() {
        QFETCH(bool, categories);
        CatalogueList f(categories);
        f.SetRows({"Toutes", "Gélules", "Sirop"});
        auto screen = f.Open();
        DoubleClickRow(Grid(*screen), 1);
        QVERIFY(Editing(*screen));
        QCOMPARE(EditTitle(*screen), QStringLiteral("Modifier"));
        QCOMPARE(f.NameBox(*screen)->text(), QStringLiteral("Gélules"));
        if (categories) QCOMPARE(f.AbbreviationBox(*screen)->text(), QStringLiteral("GÉ"));

        const QString name = QStringLiteral("Gouttes d'oreille \"2\"");
        f.Type(*screen, name + "  ");
        // Enter walks the boxes, and Enter in the last one saves.
        QTest::keyClick(f.NameBox(*screen), Qt::Key_Return);
        QVERIFY(!Editing(*screen));
        QCOMPARE(
            f.Db().Scalar(QStringLiteral("SELECT denom FROM %1 WHERE Num = 20").arg(f.Table())).toString(),
            name);
        if (categories)
            QCOMPARE(f.Db().Scalar("SELECT Denom_abr FROM Categories WHERE Num = 20").toString(),
                     QStringLiteral("GO"));
        QCOMPARE(f.Stored(), (QStringList{"Toutes:1", name + ":2", "Sirop:3"}));
        QCOMPARE(Listed(*screen), (QStringList{"Toutes", name, "Sirop"}));
        const RecordGridModel* model = Grid(*screen)->Model();
        QCOMPARE(model->data(model->index(1, model->columnCount() - 1)).toString(), u' ' + name);
        QCOMPARE(f.messages.Informed(), QStringList{f.SavedText()});

        // Escape leaves the panel without writing and keeps the screen open.
        ClickRow(Grid(*screen), 2);
        QTest::keyClick(Grid(*screen), Qt::Key_F2);
        QVERIFY(Editing(*screen));
        QTest::keyClicks(f.NameBox(*screen), "X");
        QTest::keyClick(f.NameBox(*screen), Qt::Key_Escape);
        QVERIFY(!Editing(*screen));
        QVERIFY(screen->isVisible());
        QCOMPARE(f.Stored(), (QStringList{"Toutes:1", name + ":2", "Sirop:3"}));
    }

    // Two desks on one server: a row opened before the other desk renamed it is refused, and
    // the list shows the row as the other desk left it; the moves not yet written stay.
    void correctionRefusedWhenAnotherDeskSavedTheRow_data() { AddBothKinds(); }
    void correctionRefusedWhenAnotherDeskSavedTheRow() {
        QFETCH(bool, categories);
        if (!TestOnServer()) QSKIP("only a server has another desk: one program holds a practice file");
        CatalogueList f(categories);
        f.SetRows({"Toutes", "Gélules", "Sirop"});
        auto screen = f.Open();
        ClickRow(Grid(*screen), 2);
        QVERIFY(ClickPicture(*screen, "Image2_1"));
        QCOMPARE(Listed(*screen), (QStringList{"Toutes", "Sirop", "Gélules"}));
        DoubleClickRow(Grid(*screen), 2);
        QVERIFY(Editing(*screen));
        QCOMPARE(f.NameBox(*screen)->text(), QStringLiteral("Gélules"));
        QCOMPARE(
            RunOnAnotherDesk(f.folder.Path(),
                             QStringLiteral("UPDATE %1 SET denom = 'Gouttes' WHERE Num = 20").arg(f.Table())),
            QString());
        f.Type(*screen, "Pommade");
        QVERIFY(ClickPicture(*screen, "Image3_0"));
        QCOMPARE(f.messages.Informed(), QStringList{"Ce dossier a été modifié sur un autre poste"});
        QVERIFY(!Editing(*screen));
        QCOMPARE(
            f.Db().Scalar(QStringLiteral("SELECT denom FROM %1 WHERE Num = 20").arg(f.Table())).toString(),
            QStringLiteral("Gouttes"));
        QCOMPARE(Listed(*screen), (QStringList{"Toutes", "Sirop", "Gouttes"}));
        // The abbreviation typed was not saved either.
        if (categories) QCOMPARE(Grid(*screen)->CellText(2, 1), QStringLiteral("GÉ"));

        // Opened again, the row takes a correction over the other desk's, even when that desk
        // has since put the list in another order (a row's place is not its record); leaving
        // writes the move made before.
        DoubleClickRow(Grid(*screen), 2);
        QCOMPARE(f.NameBox(*screen)->text(), QStringLiteral("Gouttes"));
        QCOMPARE(RunOnAnotherDesk(f.folder.Path(),
                                  QStringLiteral("UPDATE %1 SET Ordre = 10 - Ordre").arg(f.Table())),
                 QString());
        f.Type(*screen, "Pommade");
        QVERIFY(ClickPicture(*screen, "Image3_0"));
        QCOMPARE(f.messages.Informed().last(), f.SavedText());
        QVERIFY(ClickPicture(*screen, "Image1_3"));
        QCOMPARE(f.Stored(), (QStringList{"Toutes:1", "Sirop:2", "Pommade:3"}));
    }

    // A row gone from the table is reported, not recreated.
    void rowGoneMeanwhile_data() { AddBothKinds(); }
    void rowGoneMeanwhile() {
        QFETCH(bool, categories);
        CatalogueList f(categories);
        f.SetRows({"Toutes", "Gélules"});
        auto screen = f.Open();
        f.Db().Exec(QStringLiteral("DELETE FROM %1 WHERE Num = 20").arg(f.Table()));
        ClickRow(Grid(*screen), 1);
        QVERIFY(ClickPicture(*screen, "Image1_1"));
        QVERIFY(!Editing(*screen));
        QCOMPARE(f.messages.Informed(), QStringList{categories ? QStringLiteral("Catégorie introuvable")
                                                               : QStringLiteral("Présentation introuvable")});
        QCOMPARE(f.messages.Last()->title, QStringLiteral("ATTENTION"));
        f.messages.answers = {true};
        QVERIFY(ClickPicture(*screen, "Image1_2"));
        QCOMPARE(f.messages.Informed().last(), QStringLiteral("Enregistrement introuvable"));
        QCOMPARE(f.messages.Last()->icon, Messages::Icon::Error);
        QCOMPARE(f.Stored(), QStringList{"Toutes:1"});
    }

    // A row a drug refers to stays; an unused one goes after confirmation.
    void deletesOnlyUnusedRows_data() { AddBothKinds(); }
    void deletesOnlyUnusedRows() {
        QFETCH(bool, categories);
        CatalogueList f(categories);
        f.SetRows({"Toutes", "Gélules", "Sirop", "Pommade"});
        f.AddDrugUsing(20);
        auto screen = f.Open();
        ClickRow(Grid(*screen), 1);
        QVERIFY(ClickPicture(*screen, "Image1_2"));
        QCOMPARE(f.messages.Informed(), QStringList{"Suppression non autorisée"});
        QCOMPARE(f.messages.Last()->title, QStringLiteral("ATTENTION"));
        QCOMPARE(f.messages.Last()->icon, Messages::Icon::Error);
        QVERIFY(f.messages.Asked().isEmpty());
        QCOMPARE(Listed(*screen).size(), 4);

        // "Non" keeps the row; "Oui" deletes it.
        f.messages.answers = {false, true};
        ClickRow(Grid(*screen), 2);
        QVERIFY(ClickPicture(*screen, "Image1_2"));
        QCOMPARE(f.Stored().size(), 4);
        QTest::keyClick(Grid(*screen), Qt::Key_Delete);
        QCOMPARE(f.messages.Asked(), (QStringList{"Confirmer supression de la ligne N°  3",
                                                  "Confirmer supression de la ligne N°  3"}));
        const ScriptedMessages::Entry& question = f.messages.entries.at(f.messages.entries.size() - 2);
        QCOMPARE(question.title, QStringLiteral("Confirmation"));
        QCOMPARE(question.icon, Messages::Icon::Question);
        QCOMPARE(f.messages.Informed().last(), QStringLiteral("Ligne supprimée avec succès"));
        QCOMPARE(f.messages.Last()->title, QStringLiteral("Information"));
        QCOMPARE(f.messages.Last()->icon, Messages::Icon::Information);
        QCOMPARE(f.Stored(), (QStringList{"Toutes:1", "Gélules:2", "Pommade:4"}));
        QCOMPARE(Listed(*screen), (QStringList{"Toutes", "Gélules", "Pommade"}));
        QCOMPARE(Grid(*screen)->CurrentRow(), 0);

        // Once no drug uses it, the row can go.
        f.Db().Exec("DELETE FROM Medicaments");
        f.messages.answers = {true};
        ClickRow(Grid(*screen), 1);
        QVERIFY(ClickPicture(*screen, "Image1_2"));
        QCOMPARE(f.Stored(), (QStringList{"Toutes:1", "Pommade:4"}));
    }

    // Moves change only the screen; "Quitter" writes Ordre 1..n, and so do the close box
    // and Escape, which leave the screen as "Quitter" does.
    void movesAreWrittenByQuitter_data() {
        QTest::addColumn<bool>("categories");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("move");   // picture name, or "ctrl+down" / "ctrl+up"
        QTest::addColumn<QString>("leave");  // "quit", "close" or "escape"
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("beeps");
        const QStringList same{"A", "B", "C", "D"};
        const QStringList swapped{"A", "C", "B", "D"};
        QTest::newRow("second down") << true << 1 << "Image2_0"
                                     << "quit" << swapped << 2 << 0;
        QTest::newRow("third up") << false << 2 << "Image2_1"
                                  << "quit" << swapped << 1 << 0;
        QTest::newRow("ctrl+down") << true << 2 << "ctrl+down"
                                   << "quit" << QStringList{"A", "B", "D", "C"} << 3 << 0;
        QTest::newRow("ctrl+up") << false << 3 << "ctrl+up"
                                 << "quit" << QStringList{"A", "B", "D", "C"} << 2 << 0;
        QTest::newRow("second up") << true << 1 << "Image2_1"
                                   << "quit" << same << 1 << 0;
        QTest::newRow("first up") << false << 0 << "Image2_1"
                                  << "quit" << same << 0 << 0;
        QTest::newRow("first down") << true << 0 << "Image2_0"
                                    << "quit" << same << 0 << 0;
        QTest::newRow("last down") << false << 3 << "Image2_0"
                                   << "quit" << same << 3 << 1;
        QTest::newRow("closed by the close box") << true << 1 << "Image2_0"
                                                 << "close" << swapped << 2 << 0;
        QTest::newRow("closed by Escape") << false << 1 << "Image2_0"
                                          << "escape" << swapped << 2 << 0;
    }
    void movesAreWrittenByQuitter() {
        QFETCH(bool, categories);
        QFETCH(int, selected);
        QFETCH(QString, move);
        QFETCH(QString, leave);
        QFETCH(QStringList, order);
        QFETCH(int, current);
        QFETCH(int, beeps);
        CatalogueList f(categories);
        // Stored places with gaps: the written order is 1..n whatever they were.
        f.SetRows({"A", "B", "C", "D"}, {2, 5, 6, 9});
        const QStringList before = f.Stored();
        auto screen = f.Open();
        ClickRow(Grid(*screen), selected);
        if (move.startsWith("ctrl"))
            QTest::keyClick(Grid(*screen), move.endsWith("down") ? Qt::Key_Down : Qt::Key_Up,
                            Qt::ControlModifier);
        else
            QVERIFY(ClickPicture(*screen, move));
        QCOMPARE(Listed(*screen), order);
        QCOMPARE(Grid(*screen)->CurrentRow(), current);
        QCOMPARE(f.messages.Beeps(), beeps);
        // The ordinals stay in place.
        QCOMPARE(Grid(*screen)->CellText(current, 0), QString::number(current + 1));
        QCOMPARE(f.Stored(), before);

        const int changes = f.Changes();
        if (leave == "quit")
            QVERIFY(ClickPicture(*screen, "Image1_3"));
        else if (leave == "close")
            screen->close();
        else
            QTest::keyClick(Grid(*screen), Qt::Key_Escape);
        QVERIFY(!screen->isVisible());
        if (order == QStringList{"A", "B", "C", "D"}) {
            QCOMPARE(f.Stored(), before);
            QCOMPARE(f.Changes(), changes);
        } else {
            QStringList expected;
            for (int i = 0; i < order.size(); ++i)
                expected << QStringLiteral("%1:%2").arg(order[i]).arg(i + 1);
            QCOMPARE(f.Stored(), expected);
        }
    }

    // A new row is placed after every stored place; leaving after a save, by "Quitter" or
    // the close box, rewrites 1..n.
    void newRowIsPlacedLast_data() {
        QTest::addColumn<bool>("categories");
        QTest::addColumn<bool>("quit");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("categories, Quitter") << true << true << QStringList{"A:1", "B:2", "C:3", "Neuf:4"};
        QTest::newRow("categories, close box") << true << false << QStringList{"A:1", "B:2", "C:3", "Neuf:4"};
        QTest::newRow("presentations, Quitter")
            << false << true << QStringList{"A:1", "B:2", "C:3", "Neuf:4"};
        QTest::newRow("presentations, close box")
            << false << false << QStringList{"A:1", "B:2", "C:3", "Neuf:4"};
    }
    void newRowIsPlacedLast() {
        QFETCH(bool, categories);
        QFETCH(bool, quit);
        QFETCH(QStringList, stored);
        CatalogueList f(categories);
        f.SetRows({"A", "B", "C"}, {1, 4, 7});
        auto screen = f.Open();
        QTest::keyClick(Grid(*screen), Qt::Key_Insert);
        QVERIFY(Editing(*screen));
        f.Type(*screen, "neuf");
        if (categories) {
            // Enter goes from the abbreviation to the name; the name's Enter saves.
            QTest::keyClick(f.AbbreviationBox(*screen), Qt::Key_Return);
            QVERIFY(f.NameBox(*screen)->hasFocus());
        }
        QTest::keyClick(f.NameBox(*screen), Qt::Key_Return);
        QVERIFY(!Editing(*screen));
        QCOMPARE(
            f.Db().Scalar(QStringLiteral("SELECT Num FROM %1 WHERE denom = 'Neuf'").arg(f.Table())).toInt(),
            31);
        if (quit)
            QVERIFY(ClickPicture(*screen, "Image1_3"));
        else
            screen->close();
        QCOMPARE(f.Stored(), stored);
    }
};

ORVANE_TEST(CatalogueListsTest)
#include "catalogue_lists_test.moc"
