/*
 * Drives the prescription editor screen through its widgets, found by object name, against a
 * practice database and checks what it shows, asks, prints and stores. The Editor fixture seeds
 * extra categories and presentations, adds catalogue drugs and stored templates with plain SQL,
 * and can fill the session as the consultation report does before the screen opens. TypeLine and
 * Shown are the two helpers that write a line into the line panel and read any grid back as text.
 * Each test builds its own Editor, so nothing carries from one test to the next. Outcomes are read
 * from the recorded message log, the report files produced, and rows in Medicaments, Modeles,
 * Arch_Ordonce and Ordonance.
 */
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <memory>

#include "common/ui/overlay_panel.h"
#include "common/ui/picture_button.h"
#include "common/ui/record_grid.h"
#include "pdf_text.h"
#include "prescriptions/prescription_store.h"
#include "prescriptions/ui/prescription_editor_screen.h"
#include "screen_driving.h"
#include "shell/screen_names.h"
#include "shell_fixture.h"
#include "store/sql_placeholders.h"
#include "test_registry.h"

using namespace orvane;
using namespace orvane::test;

namespace {

using Line = PrescriptionLine;

// A practice with the printing template, two categories besides the blank database's first
// one ("**  Toutes catégories") and two presentations besides "Non précisée".
struct Editor : PracticeFixture {
    // Numbers 2 and 3 follow the blank database's first row, so combo position 1 of the category
    // filter is category 2 ("AB") and position 2 is category 3 ("AN"); the filter tests pick
    // categories by these positions.
    Editor() : PracticeFixture({QStringLiteral("Ordonnce.RPT")}) {
        Db().Exec(
            QStringLiteral("INSERT INTO Categories (Num, Denom_abr, denom, Ordre) VALUES "
                           "(2, 'AB', 'Antibiotiques', 2), (3, 'AN', 'Antalgiques', 3)"));
        // Presentation 2 is "Comprimés" and 3 is "Sirop"; catalogue rows show these names in their
        // last column.
        Db().Exec(
            QStringLiteral("INSERT INTO Presentation (Num, denom, Ordre) VALUES "
                           "(2, 'Comprimés', 2), (3, 'Sirop', 3)"));
    }

    // Category and presentation default to the blank database's first rows; the numbers are stored
    // as given, even ones with no matching row.
    int AddDrug(const QString& denom, const QString& posology, int category = 1, int presentation = 1) {
        // Ordre is set to the same number, so catalogue order by Ordre and by Num agree; the
        // screen still lists by denomination.
        const int num = NextNumber(Db(), QStringLiteral("Medicaments"));
        Db().Exec(
            QStringLiteral("INSERT INTO Medicaments (Num, denom, posologie, cat, Presnt, Comment, Ordre) "
                           "VALUES (?, ?, ?, ?, ?, '*', ?)"),
            {num, denom, posology, category, presentation, num});
        return num;
    }

    // A template written as the template screen keeps them.
    void AddTemplate(int num, const QString& denom, const QString& obs, int ordre, const QList<Line>& lines) {
        // The template row keeps nbre plus one group of Num/M/N/P columns per line, numbered from
        // 1; groups past nbre are left NULL.
        QString sql = QStringLiteral("INSERT INTO Modeles (Num, denom, Obs, Ordre, nbre");
        QVariantList values{num, denom, obs, ordre, static_cast<int>(lines.size())};
        // An empty list adds no column group and stores nbre 0, which the import test uses as a
        // template without lines.
        for (int i = 1; i <= lines.size(); ++i) {
            sql += QStringLiteral(", Num%1, M%1, N%1, P%1").arg(i);
            // The NumN column holds text such as "1)" rather than an integer; savingAsATemplate
            // checks that the screen writes the same form.
            values << QStringLiteral("%1)").arg(i) << lines[i - 1].drug << lines[i - 1].quantity
                   << lines[i - 1].posology;
        }
        // Column names and values grow together in the loop, so the placeholder list is sized from
        // values; for three lines that is 5 + 3×4 = 17 values.
        Db().ExecList(sql + QStringLiteral(") VALUES (%1)").arg(SqlPlaceholders(values.size())), values);
    }

    // The values the consultation report hands over.
    void FromReport(int sexCode = 0) {
        // The texts carry stray spaces on purpose; the screen shows them trimmed ("BENALI",
        // "Samira", "42"). CurrentNum 7 is the patient number that archiving files under.
        session.PatientContext = true;
        session.SharedTexts.name = QStringLiteral(" BENALI ");
        session.SharedTexts.firstName = QStringLiteral(" Samira");
        session.SharedTexts.age = QStringLiteral("42 ");
        session.SharedTexts.sexCode = sexCode;
        session.CurrentNum = 7;
    }

    // Each call builds a new screen on the same session, so session values must be set before
    // calling it.
    std::unique_ptr<PrescriptionEditorScreen> Open() { return OpenScreen<PrescriptionEditorScreen>(session); }
};

// Types a line into the line panel and adds it with Enter in "Nombre".
void TypeLine(QWidget& w, const Line& line) {
    // Retype replaces whatever the box held, so a leftover value such as the "1" that Nombre
    // resets to is overwritten.
    Retype(w, "Text_Medicament", line.drug);
    Retype(w, "Text_Posologie", line.posology);
    Retype(w, "Text_Nombre", line.quantity);
    // Enter in the number box is the add path; it goes through the same checks as the add picture.
    QTest::keyClick(Box(w, "Text_Nombre"), Qt::Key_Return);
}

// The prescription grid, one "N°|drug|number|posology" per row.
QStringList Shown(QWidget& w, const QString& grid = QStringLiteral("Grid_Ordonnance")) {
    // Every model column is read, so the row form follows the grid: N°|drug|number|posology for
    // the prescription, N°|drug|posology for template lines.
    const RecordGrid* g = Grid(w, grid);
    QStringList rows;
    for (int r = 0; r < g->RowCount(); ++r) {
        QStringList cells;
        // The N° column is the position in the grid, not the record number; the bulk test shows
        // row 0 reading "1" for a drug numbered 5000.
        for (int c = 0; c < g->model()->columnCount(); ++c) cells << g->CellText(r, c);
        rows << cells.join(u'|');
    }
    return rows;
}

// Fields are in the order drug, quantity, posology, which is why a line shows as "Amoxicilline 1
// g|2|1 matin et soir".
const QList<Line> kThree{
    {QStringLiteral("Amoxicilline 1 g"), QStringLiteral("2"), QStringLiteral("1 matin et soir")},
    {QStringLiteral("Paracétamol 500"), QStringLiteral("1"), QStringLiteral("2 si douleur")},
    {QStringLiteral("Vitamine C"), QStringLiteral("3"), QStringLiteral("1 par jour")}};

}  // namespace

class PrescriptionEditorTest : public QObject {
    Q_OBJECT

private slots:
    // Three openings: from the report as a woman, from the report as a man, and from the menu with
    // a woman's sex code that must be ignored.
    void opensOnThePatientOfTheConsultation_data() {
        QTest::addColumn<bool>("fromReport");
        QTest::addColumn<int>("sexCode");
        QTest::addColumn<bool>("woman");
        QTest::newRow("report, woman") << true << 1 << true;
        QTest::newRow("report, man") << true << 0 << false;
        QTest::newRow("menu") << false << 1 << false;
    }
    void opensOnThePatientOfTheConsultation() {
        QFETCH(bool, fromReport);
        QFETCH(int, sexCode);
        QFETCH(bool, woman);
        Editor e;
        e.AddDrug(QStringLiteral("FLAGYL"), QStringLiteral("3 par jour"), 2, 2);
        e.AddDrug(QStringLiteral("éphédrine"), QStringLiteral("1 le soir"), 3, 3);
        // No category 9 or presentation 9 exists, so this drug shows with an empty abbreviation
        // and presentation rather than being left out.
        e.AddDrug(QStringLiteral("DOLIPRANE"), QStringLiteral("1 si fièvre"), 9,
                  9);  // category and presentation gone
        e.AddTemplate(1, QStringLiteral("Angine"), QStringLiteral("Adulte"), 1, kThree);
        if (fromReport) e.FromReport(sexCode);
        // The sex code is set in every row, including "menu", so that row proves the code is only
        // used when the screen is opened from a report.
        e.session.SharedTexts.sexCode = sexCode;
        auto screen = e.Open();

        QCOMPARE(screen->objectName(), QStringLiteral("F_Ordonn"));
        QCOMPARE(screen->windowTitle(), QStringLiteral("Ordonnances"));
        // The date box starts on today's date in dd/MM/yyyy form whatever the opening path.
        QCOMPARE(Box(*screen, "Text_Date")->text(),
                 QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        // Without a patient context the identity boxes stay empty.
        QCOMPARE(Box(*screen, "Text_Nom")->text(), fromReport ? QStringLiteral("BENALI") : QString());
        QCOMPARE(Box(*screen, "Text_Prenom")->text(), fromReport ? QStringLiteral("Samira") : QString());
        QCOMPARE(Box(*screen, "Text_Age")->text(), fromReport ? QStringLiteral("42") : QString());
        QCOMPARE(Child<QRadioButton>(*screen, "Option_Feminin")->isChecked(), woman);
        QCOMPARE(Child<QRadioButton>(*screen, "Option_Masculin")->isChecked(), !woman);
        // The spouse box and its label follow the sex option: visible only when "Féminin" is
        // checked.
        QCOMPARE(Box(*screen, "Text_Epouse")->isVisible(), woman);
        QCOMPARE(Child<QLabel>(*screen, "Label_Epouse")->isVisible(), woman);
        QVERIFY(Box(*screen, "Text_Epouse")->text().isEmpty());
        // Archiving needs a patient number, and the archive picture only appears when the screen
        // was opened from a report.
        QCOMPARE(Child<PictureButton>(*screen, "Image_Archiver")->isVisible(), fromReport);
        QCOMPARE(Child<PictureButton>(*screen, "Image_Archiver")->Caption(),
                 QStringLiteral("Enregistrer l'ordonnance"));

        // The catalogue in denomination order (accents folded), with abbreviations and presentations.
        QCOMPARE(Shown(*screen, "Grid_Medicaments"),
                 (QStringList{"1||DOLIPRANE|", "2|AN|éphédrine|Sirop", "3|AB|FLAGYL|Comprimés"}));
        // DOLIPRANE comes first even though its Num is 3, and "éphédrine" sorts between D and F
        // because accents are folded.
        QCOMPARE(Child<RecordGrid>(*screen, "Grid_Medicaments")->CurrentRow(), 0);
        // The first template is shown; the prescription is empty.
        QCOMPARE(Shown(*screen, "Grid_Modeles"), QStringList{"1|Angine|Adulte"});
        // The first template is shown with its three lines selected in the lower grid.
        QCOMPARE(Shown(*screen, "Grid_LignesModele").size(), 3);
        QVERIFY(Shown(*screen).isEmpty());
        auto* categories = Child<QComboBox>(*screen, "Combo_FiltreCateg");
        // One entry per Categories row: the blank database's first plus the two seeded, each as
        // abbreviation, two spaces and denomination.
        QCOMPARE(categories->count(), 3);
        QCOMPARE(categories->itemText(0), QStringLiteral("**  Toutes catégories"));
        QCOMPARE(categories->itemText(1), QStringLiteral("AB  Antibiotiques"));

        // Choosing "Féminin" by hand shows the spouse box.
        QTest::mouseClick(Child<QRadioButton>(*screen, "Option_Feminin"), Qt::LeftButton);
        // The click is what shows the box; in the "report, woman" row it was already visible, in
        // the others it was hidden.
        QVERIFY(Box(*screen, "Text_Epouse")->isVisible());

        // The header button opens the practice identification.
        QTest::mouseClick(Child<QPushButton>(*screen, "Command_Entete"), Qt::LeftButton);
        // The navigator records the requested screen; no message is raised on the way.
        QCOMPARE(e.navigator.Screens(), QStringList{screens::kIdentification});
        QVERIFY(e.messages.Informed().isEmpty());
    }

    // Ten is the limit: the tenth line is accepted with Enter, and an eleventh through the add
    // picture is refused.
    void tenLinesAndNoMore() {
        Editor e;
        auto screen = e.Open();
        // Line i carries quantity i, so the first and last rows show "1" and "10" in the number
        // column.
        for (int i = 1; i <= 10; ++i)
            TypeLine(*screen,
                     {QStringLiteral("Produit %1").arg(i), QString::number(i), QStringLiteral("1 par jour")});
        QVERIFY(e.messages.Informed().isEmpty());
        QStringList shown = Shown(*screen);
        QCOMPARE(shown.size(), 10);
        QCOMPARE(shown.first(), QStringLiteral("1|Produit 1|1|1 par jour"));
        QCOMPARE(shown.last(), QStringLiteral("10|Produit 10|10|1 par jour"));
        // The last line added is current; the boxes are ready for the next one.
        QCOMPARE(Child<RecordGrid>(*screen, "Grid_Ordonnance")->CurrentRow(), 9);
        // After an add the drug box is emptied and the number box goes back to "1", ready for the
        // next line.
        QVERIFY(Box(*screen, "Text_Medicament")->text().isEmpty());
        QCOMPARE(Box(*screen, "Text_Nombre")->text(), QStringLiteral("1"));
        // The add picture hides once the line is added and stays hidden until a drug is typed
        // again.
        QVERIFY(Child<PictureButton>(*screen, "Image_Ajouter")->isHidden());

        // Typing a drug name alone is enough to bring the add picture back.
        Retype(*screen, "Text_Medicament", QStringLiteral("Produit 11"));
        QVERIFY(!Child<PictureButton>(*screen, "Image_Ajouter")->isHidden());
        Retype(*screen, "Text_Posologie", QStringLiteral("1 par jour"));
        // ClickPicture reports whether the picture could be clicked; here the click itself
        // succeeds while the add is refused.
        QVERIFY(ClickPicture(*screen, "Image_Ajouter"));
        // The refusal is an error message titled "ATTENTION", and the grid stays at ten rows.
        QCOMPARE(e.messages.Informed(), QStringList{"10 produits maximum"});
        QCOMPARE(e.messages.Last()->icon, Messages::Icon::Error);
        QCOMPARE(e.messages.Last()->title, QStringLiteral("ATTENTION"));
        QCOMPARE(Shown(*screen).size(), 10);
    }

    // The add picture hides once a line is added; the boxes and the other pictures of the
    // line panel stay where they were.
    void linePanelKeepsItsShape() {
        Editor e;
        auto screen = e.Open();
        const QLineEdit* drug = Box(*screen, "Text_Medicament");
        const auto* clear = Child<PictureButton>(*screen, "Image_Vider");
        // Geometries are taken before the add so that hiding the add picture can be shown not to
        // move its neighbours.
        const QRect drugBefore = drug->geometry();
        const QRect clearBefore = clear->geometry();
        TypeLine(*screen, kThree.first());
        QVERIFY(Child<PictureButton>(*screen, "Image_Ajouter")->isHidden());
        // Pending layout requests are processed first; without this the geometries would be
        // compared before any relayout and the check could pass without testing anything.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCOMPARE(drug->geometry(), drugBefore);
        QCOMPARE(clear->geometry(), clearBefore);
    }

    void incompleteLineIsRefused_data() {
        QTest::addColumn<QString>("drug");
        QTest::addColumn<QString>("posology");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<bool>("added");
        // The number box keeps its default "1" in the first row, so only drug and posology need
        // typing for a line to be accepted.
        QTest::newRow("typed by hand, number left at 1") << "Sirop maison"
                                                         << "1 cuillère"
                                                         << "1" << true;
        QTest::newRow("no drug") << ""
                                 << "1 cuillère"
                                 << "1" << false;
        QTest::newRow("no posology") << "Sirop"
                                     << ""
                                     << "1" << false;
        QTest::newRow("no number") << "Sirop"
                                   << "1 cuillère"
                                   << "" << false;
    }
    void incompleteLineIsRefused() {
        QFETCH(QString, drug);
        QFETCH(QString, posology);
        QFETCH(QString, quantity);
        QFETCH(bool, added);
        Editor e;
        auto screen = e.Open();
        // Built in Line order, drug, quantity, posology, which differs from the order of the data
        // columns.
        TypeLine(*screen, {drug, quantity, posology});
        QCOMPARE(Shown(*screen).size(), added ? 1 : 0);
        QCOMPARE(e.messages.Informed(), added ? QStringList() : QStringList{"Saisie incomplète"});
        if (!added) QCOMPARE(e.messages.Last()->title, QStringLiteral("ATTENTION"));
    }

    void takingADrugFromTheCatalogue() {
        Editor e;
        e.AddDrug(QStringLiteral("AUGMENTIN 1 G"), QStringLiteral("1 matin et soir"), 2, 2);
        e.AddDrug(QStringLiteral("ZYRTEC"), QStringLiteral("1 le soir"), 3, 3);
        auto screen = e.Open();
        // A number typed before taking a drug does not survive: taking a drug resets the number to
        // "1".
        Retype(*screen, "Text_Nombre", QStringLiteral("4"));
        auto* grid = Child<RecordGrid>(*screen, "Grid_Medicaments");
        // Row 1 in name order is ZYRTEC, the second drug added.
        ClickRow(grid, 1);
        QVERIFY(ClickPicture(*screen, "Image_Prendre"));
        QCOMPARE(Box(*screen, "Text_Medicament")->text(), QStringLiteral("ZYRTEC"));
        QCOMPARE(Box(*screen, "Text_Posologie")->text(), QStringLiteral("1 le soir"));
        // The posology comes from the catalogue row, the number is reset.
        QCOMPARE(Box(*screen, "Text_Nombre")->text(), QStringLiteral("1"));
        // A double-click on a catalogue row takes that drug, the same as the take picture.
        DoubleClickRow(grid, 0);
        QCOMPARE(Box(*screen, "Text_Medicament")->text(), QStringLiteral("AUGMENTIN 1 G"));
        // The line is added with the catalogue's posology and the reset number of 1.
        QTest::keyClick(Box(*screen, "Text_Nombre"), Qt::Key_Return);
        QCOMPARE(Shown(*screen), QStringList{"1|AUGMENTIN 1 G|1|1 matin et soir"});
    }

    void editingTheSecondOfThreeLines() {
        Editor e;
        auto screen = e.Open();
        for (const Line& line : kThree) TypeLine(*screen, line);
        // Row 1 is the second line, "Paracétamol 500".
        ClickRow(Child<RecordGrid>(*screen, "Grid_Ordonnance"), 1);
        // Editing moves the line into the boxes and removes it from the grid; the remaining lines
        // are renumbered 1 and 2.
        QVERIFY(ClickPicture(*screen, "Image_Editer"));
        QCOMPARE(Box(*screen, "Text_Medicament")->text(), QStringLiteral("Paracétamol 500"));
        QCOMPARE(Box(*screen, "Text_Posologie")->text(), QStringLiteral("2 si douleur"));
        QCOMPARE(Box(*screen, "Text_Nombre")->text(), QStringLiteral("1"));
        // The edited line's number "1" comes back with it, not the box's default.
        QCOMPARE(Shown(*screen),
                 (QStringList{"1|Amoxicilline 1 g|2|1 matin et soir", "2|Vitamine C|3|1 par jour"}));

        Retype(*screen, "Text_Posologie", QStringLiteral("3 si douleur"));
        QVERIFY(ClickPicture(*screen, "Image_Ajouter"));
        QCOMPARE(Shown(*screen),
                 (QStringList{"1|Amoxicilline 1 g|2|1 matin et soir", "2|Vitamine C|3|1 par jour",
                              "3|Paracétamol 500|1|3 si douleur"}));
        // A double-click on a line edits it too.
        DoubleClickRow(Child<RecordGrid>(*screen, "Grid_Ordonnance"), 0);
        // The double-clicked line leaves the grid as well, leaving two rows; editing raises no
        // message at any point.
        QCOMPARE(Box(*screen, "Text_Medicament")->text(), QStringLiteral("Amoxicilline 1 g"));
        QCOMPARE(Shown(*screen).size(), 2);
        QVERIFY(e.messages.entries.isEmpty());
    }

    void deletingAndMovingLines() {
        Editor e;
        auto screen = e.Open();
        for (const Line& line : kThree) TypeLine(*screen, line);
        auto* grid = Child<RecordGrid>(*screen, "Grid_Ordonnance");

        // Moves carry the line and the selection; past either end nothing moves.
        ClickRow(grid, 0);
        // The first line cannot go up, so this click moves nothing and the following moves start
        // from rows A, P, V with row 0 current.
        QVERIFY(ClickPicture(*screen, "Image_Monter"));
        QVERIFY(ClickPicture(*screen, "Image_Descendre"));
        // Down on row 0 gives P, A, V with the selection following to row 1; the next down gives
        // P, V, A on row 2.
        QCOMPARE(grid->CurrentRow(), 1);
        QVERIFY(ClickPicture(*screen, "Image_Descendre"));
        QCOMPARE(grid->CurrentRow(), 2);
        // Down on the last row moves nothing, so the order stays P, V, A and the current row stays
        // 2.
        QVERIFY(ClickPicture(*screen, "Image_Descendre"));
        QCOMPARE(Shown(*screen), (QStringList{"1|Paracétamol 500|1|2 si douleur", "2|Vitamine C|3|1 par jour",
                                              "3|Amoxicilline 1 g|2|1 matin et soir"}));
        QCOMPARE(grid->CurrentRow(), 2);

        // "Non" keeps the line; "Oui" removes it and renumbers.
        e.messages.answers = {false, true};
        ClickRow(grid, 1);
        QVERIFY(ClickPicture(*screen, "Image_Supprimer"));
        QCOMPARE(Shown(*screen).size(), 3);
        QVERIFY(ClickPicture(*screen, "Image_Supprimer"));
        // The question names the line by its displayed number; the confirmation is titled
        // "Confirmation" and the result "Information".
        QCOMPARE(e.messages.Asked(), (QStringList{"Supprimer la ligne N° 2", "Supprimer la ligne N° 2"}));
        QCOMPARE(e.messages.entries.first().title, QStringLiteral("Confirmation"));
        QCOMPARE(e.messages.Informed(), QStringList{"Ligne supprimée"});
        QCOMPARE(e.messages.Last()->title, QStringLiteral("Information"));
        // After removal the remaining lines are renumbered from 1.
        QCOMPARE(Shown(*screen),
                 (QStringList{"1|Paracétamol 500|1|2 si douleur", "2|Amoxicilline 1 g|2|1 matin et soir"}));

        // Down to no line: printing and saving as a template have nothing to work on.
        e.messages.answers = {true, true};
        // Row 0 is selected again before each deletion, since the grid shrinks under the
        // selection.
        ClickRow(grid, 0);
        QVERIFY(ClickPicture(*screen, "Image_Supprimer"));
        ClickRow(grid, 0);
        QVERIFY(ClickPicture(*screen, "Image_Supprimer"));
        QVERIFY(Shown(*screen).isEmpty());
        e.messages.Clear();
        // With no line both print and save-as-template stop on the same message titled "Orvane",
        // before any panel or report.
        QVERIFY(ClickPicture(*screen, "Image_Imprimer"));
        QVERIFY(ClickPicture(*screen, "Image_EnregistrerModele"));
        QCOMPARE(e.messages.Informed(),
                 (QStringList{"Aucun médicament enregistré", "Aucun médicament enregistré"}));
        QCOMPARE(e.messages.Last()->title, QStringLiteral("Orvane"));
        // The new-template panel never opened and no report file was produced.
        QVERIFY(Child<OverlayPanel>(*screen, "Frame_NouveauModele")->isHidden());
        QVERIFY(e.reports.Files().isEmpty());
    }

    void importingATemplateReplacesTheLines() {
        Editor e;
        e.AddTemplate(1, QStringLiteral("Grippe"), QStringLiteral("Adulte"), 1,
                      {{QStringLiteral("Autre"), QStringLiteral("1"), QStringLiteral("1 par jour")}});
        e.AddTemplate(2, QStringLiteral("Angine"), QStringLiteral("Enfant"), 2, kThree);
        e.AddTemplate(3, QStringLiteral("Vide"), QString(), 3, {});
        auto screen = e.Open();
        // Five lines typed beforehand show that importing replaces the prescription rather than
        // appending to it: three lines remain afterwards.
        for (int i = 1; i <= 5; ++i)
            TypeLine(*screen, {QStringLiteral("Produit %1").arg(i), QStringLiteral("1"),
                               QStringLiteral("1 par jour")});

        // Escape closes the panel in front, not the editor.
        QVERIFY(ClickPicture(*screen, "Image_ImporterModele"));
        auto* panel = Child<OverlayPanel>(*screen, "Frame_Modeles");
        QVERIFY(panel->isVisible());
        // Escape is sent to the template grid inside the panel; it hides the panel and leaves the
        // editor visible.
        QTest::keyClick(Child<RecordGrid>(*screen, "Grid_Modeles"), Qt::Key_Escape);
        QVERIFY(panel->isHidden());
        QVERIFY(screen->isVisible());
        QVERIFY(ClickPicture(*screen, "Image_ImporterModele"));
        QVERIFY(panel->isVisible());
        // Meanwhile the prescription and its archive and print commands do not answer.
        QVERIFY(!Child<QWidget>(*screen, "Frame_Ordonnance")->isEnabled());
        // While a panel is open the prescription frame and its print picture are disabled, and
        // enabled again once the panel closes.
        QVERIFY(!Child<PictureButton>(*screen, "Image_Imprimer")->isEnabled());

        auto* templates = Child<RecordGrid>(*screen, "Grid_Modeles");
        // Templates are listed as N°|denomination|observation; "Vide" has no observation.
        QCOMPARE(Shown(*screen, "Grid_Modeles"),
                 (QStringList{"1|Grippe|Adulte", "2|Angine|Enfant", "3|Vide|"}));
        // A template without lines cannot be imported.
        ClickRow(templates, 2);
        // A template with nbre 0 shows no lines, and importing it is refused with the panel left
        // open.
        QVERIFY(Shown(*screen, "Grid_LignesModele").isEmpty());
        QVERIFY(ClickPicture(*screen, "Image_Importer"));
        QCOMPARE(e.messages.Informed(), QStringList{"Aucun modèle sélectionné"});
        QVERIFY(panel->isVisible());
        // A template removed since the list was read is not found.
        e.Db().Exec(QStringLiteral("DELETE FROM Modeles WHERE Num = 1"));
        // The list is not reread on click; selecting the deleted template looks it up in the
        // table, reports "Modèle introuvable" and leaves the line grid empty.
        ClickRow(templates, 0);
        QCOMPARE(e.messages.Informed().last(), QStringLiteral("Modèle introuvable"));
        QCOMPARE(e.messages.Last()->title, QStringLiteral("Orvane"));
        QVERIFY(Shown(*screen, "Grid_LignesModele").isEmpty());

        ClickRow(templates, 1);
        // The template line grid shows no number column; the quantities stored in the N columns
        // only reappear after import.
        QCOMPARE(Shown(*screen, "Grid_LignesModele"),
                 (QStringList{"1|Amoxicilline 1 g|1 matin et soir", "2|Paracétamol 500|2 si douleur",
                              "3|Vitamine C|1 par jour"}));
        QVERIFY(ClickPicture(*screen, "Image_Importer"));
        QCOMPARE(e.messages.Informed().last(), QStringLiteral("Modèle importé avec succès"));
        QCOMPARE(e.messages.Last()->title, QStringLiteral("Orvane"));
        QVERIFY(panel->isHidden());
        // The imported lines carry their stored quantities 2, 1 and 3 and the panel closes.
        QCOMPARE(Shown(*screen),
                 (QStringList{"1|Amoxicilline 1 g|2|1 matin et soir", "2|Paracétamol 500|1|2 si douleur",
                              "3|Vitamine C|3|1 par jour"}));
        QVERIFY(Child<QWidget>(*screen, "Frame_Ordonnance")->isEnabled());
        QVERIFY(Child<PictureButton>(*screen, "Image_Imprimer")->isEnabled());
        // The imported lines are the prescription's own: a fourth one follows them.
        TypeLine(*screen, {QStringLiteral("Sirop"), QStringLiteral("1"), QStringLiteral("1 cuillère")});
        QCOMPARE(Shown(*screen).size(), 4);
    }

    void savingAsATemplate() {
        Editor e;
        // The existing template has Num 3, so the one saved here is read back as Num 4.
        e.AddTemplate(3, QStringLiteral("Ancien"), QStringLiteral("Adulte"), 1, kThree.mid(0, 1));
        auto screen = e.Open();
        for (const Line& line : kThree) TypeLine(*screen, line);
        // The save panel disables the prescription and patient frames while it is open.
        QVERIFY(ClickPicture(*screen, "Image_EnregistrerModele"));
        auto* panel = Child<OverlayPanel>(*screen, "Frame_NouveauModele");
        QVERIFY(panel->isVisible());
        QVERIFY(!Child<QWidget>(*screen, "Frame_Ordonnance")->isEnabled());
        QVERIFY(!Child<QWidget>(*screen, "Frame_Patient")->isEnabled());

        // Only the denomination is given, with trailing spaces that the save trims.
        TypeText(Box(*screen, "Text_ModeleDenom"), QStringLiteral("angine de l'adulte  "));
        QVERIFY(ClickPicture(*screen, "Image_ModeleOK"));
        // Both fields are required: the panel stays open and the Modeles table keeps its single
        // row.
        QCOMPARE(e.messages.Informed(), QStringList{"Dénomination et observation requises"});
        QVERIFY(panel->isVisible());
        // Count reads the table directly, so this checks that nothing was written, not just what
        // the grid shows.
        QCOMPARE(e.Count(QStringLiteral("Modeles")), 1);

        TypeText(Box(*screen, "Text_ModeleObs"), QStringLiteral("penicilline"));
        // Enter in the observation box confirms the panel, like the OK picture.
        QTest::keyClick(Box(*screen, "Text_ModeleObs"), Qt::Key_Return);
        QCOMPARE(e.messages.Informed().last(), QStringLiteral("Modèle enregistré avec succès"));
        QCOMPARE(e.messages.Last()->icon, Messages::Icon::Information);
        QVERIFY(panel->isHidden());

        // Record looks the row up by its Num; 4 follows the existing template's 3.
        const QSqlRecord row = e.Record(QStringLiteral("Modeles"), 4);
        // Stored trimmed and with a capital first letter: "angine de l'adulte  " becomes "Angine
        // de l'adulte", "penicilline" becomes "Penicilline".
        QCOMPARE(row.value("denom").toString(), QStringLiteral("Angine de l'adulte"));
        QCOMPARE(row.value("Obs").toString(), QStringLiteral("Penicilline"));
        QCOMPARE(row.value("Ordre").toInt(), 1);
        QCOMPARE(row.value("nbre").toInt(), 3);
        for (int i = 1; i <= 3; ++i) {
            QCOMPARE(row.value(QStringLiteral("Num%1").arg(i)).toString(), QStringLiteral("%1)").arg(i));
            QCOMPARE(row.value(QStringLiteral("M%1").arg(i)).toString(), kThree[i - 1].drug);
            QCOMPARE(row.value(QStringLiteral("N%1").arg(i)).toString(), kThree[i - 1].quantity);
            QCOMPARE(row.value(QStringLiteral("P%1").arg(i)).toString(), kThree[i - 1].posology);
        }
        // Only three column groups are filled, so the fourth stays NULL.
        QVERIFY(row.value("Num4").isNull());
        QVERIFY(row.value("M4").isNull());
        // The list is read again and holds the new template; the prescription stays as it was.
        QCOMPARE(Shown(*screen, "Grid_Modeles"),
                 (QStringList{"1|Ancien|Adulte", "2|Angine de l'adulte|Penicilline"}));
        // The template grid is read again after saving, while the prescription keeps its three
        // lines.
        QCOMPARE(Shown(*screen).size(), 3);
    }

    void filterFindsTheTypedBeginning_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("category");  // position in the list
        QTest::addColumn<QStringList>("found");
        // "all" is the whole catalogue in name order; the "L_" row expects it because a search
        // with no result leaves the catalogue untouched.
        const QStringList all{"100% NATUREL", "1000 MG", "ASPIRINE", "L'ARGININE", "LA ROCHE"};
        // Lower case "l'a" finds L'ARGININE, so matching ignores case and the quote is taken as an
        // ordinary character.
        QTest::newRow("quote") << "l'a" << 0 << QStringList{"L'ARGININE"};
        // "100%" does not find "1000 MG", so the percent sign is matched literally rather than as
        // a wildcard.
        QTest::newRow("percent sign") << "100%" << 0 << QStringList{"100% NATUREL"};
        // "L_" finds nothing: "L'ARGININE" and "LA ROCHE" would both match if the underscore stood
        // for any one character.
        QTest::newRow("underscore matches itself only") << "L_" << 0 << all;
        QTest::newRow("first category: name only") << "" << 0 << all;
        // Position 1 is category 2 ("AB"), which holds LA ROCHE and ASPIRINE.
        QTest::newRow("a category") << "" << 1 << QStringList{"ASPIRINE", "LA ROCHE"};
        // Position 2 is category 3 ("AN"); with "l" this leaves L'ARGININE, while LA ROCHE is in
        // the other category.
        QTest::newRow("name and category") << "l" << 2 << QStringList{"L'ARGININE"};
        // "la" does not find L'ARGININE, so the quote is not skipped when comparing.
        QTest::newRow("name only") << "la" << 0 << QStringList{"LA ROCHE"};
    }
    void filterFindsTheTypedBeginning() {
        QFETCH(QString, typed);
        QFETCH(int, category);
        QFETCH(QStringList, found);
        Editor e;
        // Two drugs in category 2, one in category 3 and two left in the default category 1.
        e.AddDrug(QStringLiteral("LA ROCHE"), QStringLiteral("1"), 2);
        e.AddDrug(QStringLiteral("L'ARGININE"), QStringLiteral("1"), 3);
        e.AddDrug(QStringLiteral("100% NATUREL"), QStringLiteral("1"));
        e.AddDrug(QStringLiteral("1000 MG"), QStringLiteral("1"));
        e.AddDrug(QStringLiteral("ASPIRINE"), QStringLiteral("1"), 2);
        auto screen = e.Open();
        QVERIFY(ClickPicture(*screen, "Image_Filtre"));
        auto* panel = Child<OverlayPanel>(*screen, "Frame_Filtre");
        QVERIFY(panel->isVisible());
        QVERIFY(!Child<QWidget>(*screen, "Frame_Patient")->isEnabled());
        QVERIFY(!Child<QWidget>(*screen, "Frame_Ligne")->isEnabled());
        TypeText(Box(*screen, "Text_FiltreDenom"), typed);
        // Set directly rather than by clicking, which works the same way for any combo position.
        Child<QComboBox>(*screen, "Combo_FiltreCateg")->setCurrentIndex(category);
        QVERIFY(ClickPicture(*screen, "Image_FiltreOK"));

        QVERIFY(panel->isHidden());
        QVERIFY(Child<QWidget>(*screen, "Frame_Patient")->isEnabled());
        auto* grid = Child<RecordGrid>(*screen, "Grid_Medicaments");
        QStringList shown;
        for (int r = 0; r < grid->RowCount(); ++r) shown << grid->CellText(r, 2);
        // Only the "L_" row finds nothing; every other row finds at least one drug.
        const bool none = typed == QStringLiteral("L_");
        if (none) {
            // Nothing found: the catalogue stays as it was.
            QCOMPARE(e.messages.Informed(), QStringList{"Aucun produit rencontré ! ! ! "});
            QCOMPARE(e.messages.Last()->icon, Messages::Icon::Error);
            QCOMPARE(e.messages.Last()->title, QStringLiteral("ATTENTION"));
        } else {
            QVERIFY(e.messages.Informed().isEmpty());
            QCOMPARE(grid->CurrentRow(), 0);
        }
        QCOMPARE(shown, found);
        // Taking the first drug takes the one shown first.
        QVERIFY(ClickPicture(*screen, "Image_Prendre"));
        // In the "L_" case the first drug taken is "100% NATUREL", the first of the untouched
        // catalogue.
        QCOMPARE(Box(*screen, "Text_Medicament")->text(), found.first());
    }

    void archivingFilesThePrescription_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("stored");
        // Eight typed digits are read as day, month, year and stored as an ISO date; an emptied
        // box stores NULL.
        QTest::newRow("dated") << "05032026" << QVariant(QStringLiteral("2026-03-05"));
        QTest::newRow("date emptied") << "" << QVariant();
    }
    void archivingFilesThePrescription() {
        QFETCH(QString, typed);
        QFETCH(QVariant, stored);
        Editor e;
        // A row with Num 4 already exists, so the new archive is read back as Num 5 and the count
        // starts at 1.
        e.Db().Exec(
            QStringLiteral("INSERT INTO Arch_Ordonce (Num, Num_patient, nbre, M1) VALUES (4, 2, 1, 'X')"));
        e.FromReport();
        auto screen = e.Open();
        // Archiving with no line is refused with the same message as print and leaves the table at
        // one row.
        QVERIFY(ClickPicture(*screen, "Image_Archiver"));
        QCOMPARE(e.messages.Informed(), QStringList{"Aucun médicament enregistré"});
        QCOMPARE(e.Count(QStringLiteral("Arch_Ordonce")), 1);

        // Only the first two lines are typed, so nbre is 2 and the third column group stays NULL.
        for (const Line& line : kThree.mid(0, 2)) TypeLine(*screen, line);
        // Retype replaces the date the screen filled in with today's.
        Retype(*screen, "Text_Date", typed);
        QVERIFY(ClickPicture(*screen, "Image_Archiver"));
        QCOMPARE(e.messages.Informed().last(), QStringLiteral("Ordonnance archivée avec succès"));
        QCOMPARE(e.messages.Last()->icon, Messages::Icon::Information);
        QCOMPARE(e.messages.Last()->title, QStringLiteral("Orvane"));
        // A successful archive closes the editor with Accepted and produces no report file.
        QVERIFY(!screen->isVisible());
        QCOMPARE(screen->result(), int(QDialog::Accepted));

        // Num 5 follows the existing row's 4.
        const QSqlRecord row = e.Record(QStringLiteral("Arch_Ordonce"), 5);
        QCOMPARE(row.value("Date").isNull(), stored.isNull());
        if (!stored.isNull()) QCOMPARE(row.value("Date").toString(), stored.toString());
        // The patient number is the session's CurrentNum from FromReport.
        QCOMPARE(row.value("Num_patient").toInt(), 7);
        QCOMPARE(row.value("nbre").toInt(), 2);
        for (int i = 1; i <= 2; ++i) {
            QCOMPARE(row.value(QStringLiteral("M%1").arg(i)).toString(), kThree[i - 1].drug);
            QCOMPARE(row.value(QStringLiteral("N%1").arg(i)).toString(), kThree[i - 1].quantity);
            QCOMPARE(row.value(QStringLiteral("P%1").arg(i)).toString(), kThree[i - 1].posology);
        }
        QVERIFY(row.value("M3").isNull());
        QVERIFY(e.reports.Files().isEmpty());
    }

    void halfTypedDateIsNotArchivedAsNoDate() {
        Editor e;
        e.FromReport();
        auto screen = e.Open();
        TypeLine(*screen, kThree[0]);
        // Four digits are neither empty nor a full date.
        Retype(*screen, "Text_Date", QStringLiteral("0503"));
        QVERIFY(ClickPicture(*screen, "Image_Archiver"));
        // The partial date is refused instead of being filed as no date, and the editor stays
        // open.
        QCOMPARE(e.messages.Informed(), QStringList{"Date incorrecte"});
        QCOMPARE(e.Count(QStringLiteral("Arch_Ordonce")), 0);
        QVERIFY(screen->isVisible());
        // The refusal also empties the date box, so the next archive goes through as an undated
        // one.
        QVERIFY(Box(*screen, "Text_Date")->text().isEmpty());
        // Asked again, the prescription is filed without a date.
        QVERIFY(ClickPicture(*screen, "Image_Archiver"));
        // The table was empty, so the first archive is Num 1 and its Date is NULL.
        QCOMPARE(e.Count(QStringLiteral("Arch_Ordonce")), 1);
        QVERIFY(e.Record(QStringLiteral("Arch_Ordonce"), 1).value("Date").isNull());
    }

    void printNeedsTheIdentity_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QString>("age");
        QTest::newRow("no name") << ""
                                 << "Marie"
                                 << "40";
        // Spaces alone count as no name, so the check is made on trimmed text.
        QTest::newRow("blank name") << "   "
                                    << "Marie"
                                    << "40";
        QTest::newRow("no first name") << "DURAND"
                                       << ""
                                       << "40";
        QTest::newRow("no age") << "DURAND"
                                << "Marie"
                                << "";
    }
    void printNeedsTheIdentity() {
        QFETCH(QString, name);
        QFETCH(QString, firstName);
        QFETCH(QString, age);
        Editor e;
        auto screen = e.Open();
        Retype(*screen, "Text_Nom", name);
        Retype(*screen, "Text_Prenom", firstName);
        Retype(*screen, "Text_Age", age);
        TypeLine(*screen, kThree[0]);
        // A line is present so the refusal can only come from the identity check.
        QVERIFY(ClickPicture(*screen, "Image_Imprimer"));
        QCOMPARE(e.messages.Informed(), QStringList{"Identification du patient incomplète"});
        // This message has no icon, unlike the "ATTENTION" errors.
        QCOMPARE(e.messages.Last()->icon, Messages::Icon::None);
        QCOMPARE(e.messages.Last()->title, QStringLiteral("Orvane"));
        QVERIFY(e.reports.Files().isEmpty());
        // Nothing is printed and no row is written to Ordonance, which a successful print fills.
        QCOMPARE(e.Count(QStringLiteral("Ordonance")), 0);
    }

    void printsThePrescription_data() {
        QTest::addColumn<bool>("woman");
        QTest::addColumn<QString>("spouse");
        QTest::addColumn<bool>("spouseLine");
        // "haddad" is printed as typed, lower case, after "Epouse".
        QTest::newRow("woman with a married name") << true << "haddad" << true;
        // A spouse name of spaces only prints no spouse line.
        QTest::newRow("woman, no married name") << true << "  " << false;
        // The spouse name is typed while "Féminin" is checked, then "Masculin" is chosen, so the
        // typed name must not reach the print.
        QTest::newRow("man") << false << "HADDAD" << false;
    }
    void printsThePrescription() {
        QFETCH(bool, woman);
        QFETCH(QString, spouse);
        QFETCH(bool, spouseLine);
        Editor e;
        auto screen = e.Open();
        TypeText(Box(*screen, "Text_Nom"), QStringLiteral("durand"));
        TypeText(Box(*screen, "Text_Prenom"), QStringLiteral("marie"));
        // The printed age is "40 ans", so the "x" typed in the middle does not reach the print.
        TypeText(Box(*screen, "Text_Age"), QStringLiteral("4x0"));
        // Eight digits typed as day, month, year; the print shows "Le 12/12/2026".
        Retype(*screen, "Text_Date", QStringLiteral("12122026"));
        QTest::mouseClick(Child<QRadioButton>(*screen, "Option_Feminin"), Qt::LeftButton);
        TypeText(Box(*screen, "Text_Epouse"), spouse);
        // In the "man" row the sex changes after the spouse name is typed.
        if (!woman) QTest::mouseClick(Child<QRadioButton>(*screen, "Option_Masculin"), Qt::LeftButton);
        for (const Line& line : kThree) TypeLine(*screen, line);
        QVERIFY(ClickPicture(*screen, "Image_Imprimer"));

        QVERIFY2(e.messages.Informed().isEmpty(), qPrintable(e.messages.Informed().join(u'\n')));
        QCOMPARE(e.reports.Files().size(), 1);
        // PdfText extracts the text of the last report file for the checks below.
        const QString text = PdfText(e.reports.Files().last());
        const QStringList expected{"DURAND Marie",
                                   "Age : 40 ans",
                                   "Le 12/12/2026",
                                   "1)",
                                   "Amoxicilline 1 g",
                                   "Nbre : 2",
                                   "1 matin et soir",
                                   "2)",
                                   "Paracétamol 500",
                                   "2 si douleur",
                                   "3)",
                                   "Vitamine C",
                                   "Nbre : 3",
                                   "1 par jour"};
        for (const QString& piece : expected) QVERIFY2(text.contains(piece), qPrintable(piece + "\n" + text));
        QVERIFY(text.indexOf(QStringLiteral("Amoxicilline")) < text.indexOf(QStringLiteral("Paracétamol")));
        QVERIFY(text.indexOf(QStringLiteral("Paracétamol")) < text.indexOf(QStringLiteral("Vitamine")));
        // "Epouse" is absent when spouseLine is false, so no empty spouse line is printed either.
        QCOMPARE(text.contains(QStringLiteral("Epouse haddad")), spouseLine);
        QCOMPARE(text.contains(QStringLiteral("Epouse")), spouseLine);
        // Printing writes one Ordonance row holding the three lines.
        QCOMPARE(e.Db().Scalar(QStringLiteral("SELECT nbre FROM Ordonance")).toInt(), 3);
        // Printing keeps the editor open and files nothing.
        QVERIFY(screen->isVisible());
        QCOMPARE(e.Count(QStringLiteral("Arch_Ordonce")), 0);
    }

    void bulkCatalogueOpensInOneGo() {
        Editor e;
        {
            Transaction t(e.Db());
            // Names run backwards from "DRUG 5000" to "DRUG 0001" as Num rises, so name order is
            // the reverse of number order; categories and presentations cycle through 1, 2 and 3.
            for (int i = 1; i <= 5000; ++i)
                e.Db().Exec(
                    QStringLiteral("INSERT INTO Medicaments (Num, denom, posologie, cat, Presnt, Ordre) "
                                   "VALUES (?, ?, '1 par jour', ?, ?, ?)"),
                    {i, QStringLiteral("DRUG %1").arg(5001 - i, 4, 10, QLatin1Char('0')), 1 + i % 3,
                     1 + i % 3, i});
            for (int i = 1; i <= 200; ++i)
                e.AddTemplate(i, QStringLiteral("Modèle %1").arg(i), QString(), i, kThree);
            t.Commit();
        }
        // The screen is built and shown directly, then one round of events is processed, so the
        // grids must be full as soon as the screen is up.
        PrescriptionEditorScreen screen(e.session);
        screen.show();
        QCoreApplication::processEvents();
        auto* grid = Child<RecordGrid>(screen, "Grid_Medicaments");
        QCOMPARE(grid->RowCount(), 5000);
        // "DRUG 0001" is inserted last, with Num 5000, and comes first by name.
        QCOMPARE(grid->CellText(0, 2), QStringLiteral("DRUG 0001"));
        // RecordNum gives the record behind a row: Num 5000 for row 0.
        QCOMPARE(grid->RecordNum(0), 5000);
        // Column 0 is the display position, so the last row reads "5000" although its drug is Num
        // 1.
        QCOMPARE(grid->CellText(4999, 0), QStringLiteral("5000"));
        QCOMPARE(Child<RecordGrid>(screen, "Grid_Modeles")->RowCount(), 200);
    }

    // A catalogue of several pages, listed by name (not in the numbers' order): a row far down
    // shows its own drug and gives its own posology, before and after a filter.
    void rowsFarDownTakeTheirOwnDrug() {
        Editor e;
        {
            Transaction t(e.Db());
            // Drug i is named "DRUG (451 − i)" with posology "i par jour"; odd i goes to category
            // 3 ("AN"), even i to category 2 ("AB").
            for (int i = 1; i <= 450; ++i)
                e.Db().Exec(
                    QStringLiteral("INSERT INTO Medicaments (Num, denom, posologie, cat, Presnt, Ordre) "
                                   "VALUES (?, ?, ?, ?, 2, ?)"),
                    {i, QStringLiteral("DRUG %1").arg(451 - i, 3, 10, QLatin1Char('0')),
                     QStringLiteral("%1 par jour").arg(i), i % 2 ? 3 : 2, i});
            t.Commit();
        }
        auto screen = e.Open();
        auto* grid = Child<RecordGrid>(*screen, "Grid_Medicaments");
        QCOMPARE(grid->RowCount(), 450);
        // Row 430 by name is "DRUG 431", which is Num 451 − 431 = 20: even, so category "AB" and
        // posology "20 par jour".
        QCOMPARE(ShownRow(grid, 430), (QStringList{"431", "AB", " DRUG 431", " Comprimés"}));
        // The row is made current directly, without a click, before taking the drug.
        grid->SetCurrentRow(430);
        QVERIFY(ClickPicture(*screen, "Image_Prendre"));
        QCOMPARE(Box(*screen, "Text_Medicament")->text(), QStringLiteral("DRUG 431"));
        QCOMPARE(Box(*screen, "Text_Posologie")->text(), QStringLiteral("20 par jour"));

        // Category "AN" (odd numbers) and names from "DRUG 4": DRUG 400, 402 ... 450.
        QVERIFY(ClickPicture(*screen, "Image_Filtre"));
        Retype(*screen, "Text_FiltreDenom", QStringLiteral("DRUG 4"));
        Child<QComboBox>(*screen, "Combo_FiltreCateg")->setCurrentIndex(2);
        QVERIFY(ClickPicture(*screen, "Image_FiltreOK"));
        // Odd Num i gives an even name 451 − i, and the even names from 400 to 450 are 26 drugs.
        QCOMPARE(grid->RowCount(), 26);
        // "DRUG 450" is Num 1, odd and so in "AN", with posology "1 par jour".
        QCOMPARE(ShownRow(grid, 25), (QStringList{"26", "AN", " DRUG 450", " Comprimés"}));
        grid->SetCurrentRow(25);
        QVERIFY(ClickPicture(*screen, "Image_Prendre"));
        QCOMPARE(Box(*screen, "Text_Medicament")->text(), QStringLiteral("DRUG 450"));
        QCOMPARE(Box(*screen, "Text_Posologie")->text(), QStringLiteral("1 par jour"));
    }
};

// ORVANE_TEST registers the test class, and the moc include is needed because a Q_OBJECT class is
// declared in this .cpp file.
ORVANE_TEST(PrescriptionEditorTest)
#include "prescription_editor_test.moc"
