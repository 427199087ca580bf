/*
 * Drives PrescriptionTemplatesScreen through its pictures, grids and keys on a practice whose
 * templates are written straight into Modeles, then checks both what the screen shows and what the
 * rows hold. The screen lists templates in display order and shows the current one's name,
 * observation and lines. It corrects the name and observation in one frame, and one line's
 * posology in an overlay panel; moves change only the screen until quitting writes Ordre. Scripted
 * messages stand in for message boxes: tests read what was said and set the answers to
 * confirmations in advance. Other desks, and removals behind the screen's back, are played by
 * writing rows directly.
 */
#include "documents/ui/prescription_templates_screen.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "common/ui/overlay_panel.h"
#include "template_test_support.h"
#include "test_registry.h"

using namespace orvane;
using namespace orvane::test;

namespace {

// A null variant typed as QString, so Insert stores NULL in Obs rather than an empty text.
const QVariant kNull{QMetaType::fromType<QString>()};

// Four templates; display order Angine, Grippe (both Ordre 1: by Num), Otite, Toux.
struct Practice : TemplatesFixture {
    // Grippe's Obs is NULL and Toux has four lines, the most of the four templates.
    Practice() {
        Insert(10, "Angine", "Adulte", 1, 3);
        Insert(20, "Grippe", kNull, 1, 2);
        Insert(5, "Otite", "Enfant", 2, 1);
        Insert(30, "Toux", "Sèche", 3, 4);
    }
    // Rows in Num order, not display order, so index 3 is Toux (Num 30) and index 0 is Otite (Num
    // 5).
    QList<QVariantMap> All() { return {Row(5), Row(10), Row(20), Row(30)}; }
};

// The grids, boxes, label and panel are found by object name, so renaming a widget breaks these
// helpers, not the screen.
RecordGrid* Templates(QWidget& w) { return Grid(w, "Grille_Modeles"); }
RecordGrid* Lines(QWidget& w) { return Grid(w, "Grille_Lignes"); }
QLineEdit* Name(QWidget& w) { return Box(w, "Text1_0"); }
QLineEdit* Obs(QWidget& w) { return Box(w, "Text1_1"); }
QLineEdit* Posology(QWidget& w) { return Box(w, "Text2"); }
QString Drug(QWidget& w) { return Child<QLabel>(w, "Label_Medicament")->text(); }
// The line panel counts as open only while it is visible.
bool LinePanel(QWidget& w) { return Child<OverlayPanel>(w, "Frame_Ligne")->isVisible(); }
// A picture counts as usable only when it is both visible and enabled; a hidden but enabled
// picture does not count.
bool Usable(QWidget& w, const char* picture) {
    auto* button = Child<PictureButton>(w, picture);
    return button->isVisible() && button->isEnabled();
}
// A correction is under way while the name and its Valider picture take input.
bool Correcting(QWidget& w) { return Name(w)->isEnabled() && Usable(w, "Image3_0"); }

}  // namespace

class PrescriptionTemplatesScreenTest : public QObject {
    Q_OBJECT

private slots:
    // Opens the screen, checks the list and the first template's details, then moves the selection
    // by click and by keyboard.
    void listsTemplatesAndShowsTheChosenOne() {
        Practice f;
        PrescriptionTemplatesScreen screen(f.session);
        // Object name and a one-space title are checked as part of the screen's contract.
        QCOMPARE(screen.objectName(), QStringLiteral("F_ModOrd"));
        QCOMPARE(screen.windowTitle(), QStringLiteral(" "));
        QVERIFY(ShowScreen(screen));
        // Column 0 holds the display position 1..4, not Num: Angine shows 1 though its Num is 10.
        QCOMPARE(Column(Templates(screen), 0), (QStringList{"1", "2", "3", "4"}));
        QCOMPARE(Column(Templates(screen), 1), (QStringList{"Angine", "Grippe", "Otite", "Toux"}));
        // Grippe's NULL observation shows as an empty cell.
        QCOMPARE(Column(Templates(screen), 2), (QStringList{"Adulte", "", "Enfant", "Sèche"}));

        // The first template is shown; lines after nbre are not.
        QCOMPARE(Templates(screen)->CurrentRow(), 0);
        QCOMPARE(Name(screen)->text(), QStringLiteral("Angine"));
        QCOMPARE(Obs(screen)->text(), QStringLiteral("Adulte"));
        // The name box stays read-only until a correction is opened.
        QVERIFY(!Name(screen)->isEnabled());
        QCOMPARE(Column(Lines(screen), 0), (QStringList{"1", "2", "3"}));
        QCOMPARE(Column(Lines(screen), 1), (QStringList{"Angine M1", "Angine M2", "Angine M3"}));
        QCOMPARE(Column(Lines(screen), 2), (QStringList{"Angine P1", "Angine P2", "Angine P3"}));
        // The first line is selected and its drug fills the label above the posology.
        QCOMPARE(Lines(screen)->CurrentRow(), 0);
        QCOMPARE(Drug(screen), QStringLiteral("Angine M1"));

        // A template with a null observation, by click; the next one by the keyboard.
        ClickRow(Templates(screen), 1);
        QCOMPARE(Name(screen)->text(), QStringLiteral("Grippe"));
        // A NULL observation fills the box with an empty text, not the previous template's one.
        QCOMPARE(Obs(screen)->text(), QString());
        QCOMPARE(Column(Lines(screen), 1), (QStringList{"Grippe M1", "Grippe M2"}));
        // Key_Down from Grippe reaches Otite, whose single line shows that the detail follows the
        // keyboard too.
        QTest::keyClick(Templates(screen), Qt::Key_Down);
        QCOMPARE(Name(screen)->text(), QStringLiteral("Otite"));
        QCOMPARE(Lines(screen)->RowCount(), 1);
        // Browsing alone must raise no message.
        QVERIFY(f.messages.entries.isEmpty());
    }

    // Each row gives the typed name and observation and the expected outcome. That outcome is the
    // message, icon and title, if any; whether the correction stays open; and what row Num 10
    // holds afterwards.
    void correctsNameAndObservation_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("obs");
        QTest::addColumn<QString>("message");  // empty: none
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("stillCorrecting");
        QTest::addColumn<QString>("storedName");
        QTest::addColumn<QString>("storedObs");
        const int none = int(Messages::Icon::None);
        const int error = int(Messages::Icon::Error);
        QTest::newRow("apostrophes") << "Sirop d'hiver"
                                     << "Toux d'irritation"
                                     << "" << none << "" << false << "Sirop d'hiver"
                                     << "Toux d'irritation";
        QTest::newRow("trimmed") << "  Angine aiguë "
                                 << " Adulte "
                                 << "" << none << "" << false << "Angine aiguë"
                                 << "Adulte";
        // An empty name or a blank observation is refused with an error, and the frame stays open
        // so that the entry can be finished.
        QTest::newRow("empty name") << ""
                                    << "Adulte"
                                    << "Saisie incomplète" << error << "ATTENTION" << true << "Angine"
                                    << "Adulte";
        QTest::newRow("blank observation") << "Angine"
                                           << "   "
                                           << "Saisie incomplète" << error << "ATTENTION" << true << "Angine"
                                           << "Adulte";
        // Saving the same texts raises an informational note, closes the frame and writes nothing.
        QTest::newRow("unchanged") << "Angine"
                                   << "Adulte"
                                   << "Aucune modification" << none << "Orvane" << false << "Angine"
                                   << "Adulte";
    }
    void correctsNameAndObservation() {
        QFETCH(QString, name);
        QFETCH(QString, obs);
        QFETCH(QString, message);
        QFETCH(int, icon);
        QFETCH(QString, title);
        QFETCH(bool, stillCorrecting);
        QFETCH(QString, storedName);
        QFETCH(QString, storedObs);
        Practice f;
        // Grippe's row, compared at the end so that a correction on Angine cannot spill onto
        // another template.
        const QVariantMap other = f.Row(20);
        PrescriptionTemplatesScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        // Change count taken after the screen is shown, so that loading does not count toward the
        // comparison below.
        const int before = f.Changes();

        // Image1_1 opens the correction on the current template, Angine (Num 10, row 0).
        QVERIFY(ClickPicture(screen, "Image1_1"));
        QVERIFY(Correcting(screen));
        QVERIFY(Name(screen)->isEnabled() && Obs(screen)->isEnabled());
        QVERIFY(Usable(screen, "Image3_0") && Usable(screen, "Image3_1"));
        // While correcting, the only usable pictures are Valider and cancel; both grids are also
        // disabled, so no other template can be chosen mid-edit.
        QVERIFY(!Usable(screen, "Image1_1"));
        for (const char* unavailable : {"Image1_0", "Image1_2", "Image1_3", "Image2_0", "Image2_1"})
            QVERIFY2(!Usable(screen, unavailable), unavailable);
        QVERIFY(!Templates(screen)->isEnabled() && !Lines(screen)->isEnabled());

        // The typed texts are kept as given; the screen must trim them before it stores them.
        Retype(Name(screen), name);
        Retype(Obs(screen), obs);
        QVERIFY(ClickPicture(screen, "Image3_0"));
        if (message.isEmpty()) {
            QVERIFY(f.messages.entries.isEmpty());
        } else {
            QCOMPARE(f.messages.Informed(), QStringList{message});
            QCOMPARE(int(f.messages.Last()->icon), icon);
            QCOMPARE(f.messages.Last()->title, title);
        }
        // A refused entry keeps the frame open; an accepted or unchanged one closes it.
        QCOMPARE(Correcting(screen), stillCorrecting);
        const QVariantMap row = f.Row(10);
        QCOMPARE(row.value("denom").toString(), storedName);
        QCOMPARE(row.value("Obs").toString(), storedObs);
        QCOMPARE(f.Row(20), other);
        // The count is checked only where no write is expected, because an accepted save changes
        // the row.
        if (message == "Aucune modification" || stillCorrecting) QCOMPARE(f.Changes(), before);
        if (!stillCorrecting) {
            // After the frame closes, row 0 of the grid shows the stored texts, so the list and
            // the row agree.
            QCOMPARE(Templates(screen)->CellText(0, 1), storedName);
            QCOMPARE(Templates(screen)->CellText(0, 2), storedObs);
            QVERIFY(!Name(screen)->isEnabled());
            // Every picture except Image2_1 is usable again. Image2_1 is not checked here, since
            // row 0 cannot move up.
            for (const char* available : {"Image1_0", "Image1_1", "Image1_2", "Image1_3", "Image2_0"})
                QVERIFY2(Usable(screen, available), available);
            QVERIFY(!Usable(screen, "Image3_0"));
            QVERIFY(Templates(screen)->isEnabled() && Lines(screen)->isEnabled());
        }
    }

    // Cancel writes nothing and leaves the typed text until the template is shown again;
    // Enter moves from the name to the observation, and saves from there.
    void cancelAndEnterInTheNameFrame() {
        // Cancelling, Escape and saving by Enter, all on the name frame.
        Practice f;
        PrescriptionTemplatesScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        const QList<QVariantMap> before = f.All();
        QVERIFY(ClickPicture(screen, "Image1_1"));
        Retype(Name(screen), "Brouillon");
        // Image3_1 cancels: the frame closes but keeps "Brouillon" until the template is reloaded.
        QVERIFY(ClickPicture(screen, "Image3_1"));
        QVERIFY(!Correcting(screen));
        QCOMPARE(Name(screen)->text(), QStringLiteral("Brouillon"));
        QCOMPARE(f.All(), before);
        // Clicking the row again reloads it from the store, and "Angine" replaces the draft.
        ClickRow(Templates(screen), 0);
        QCOMPARE(Name(screen)->text(), QStringLiteral("Angine"));

        // Escape leaves the correction, not the screen.
        QVERIFY(ClickPicture(screen, "Image1_1"));
        // Escape in the name box closes only the correction; the screen stays visible, unlike
        // Escape on the grid, which quits.
        QTest::keyClick(Name(screen), Qt::Key_Escape);
        QVERIFY(!Correcting(screen));
        QVERIFY(screen.isVisible());

        // The template whose observation is null gets one.
        ClickRow(Templates(screen), 1);
        QVERIFY(ClickPicture(screen, "Image1_1"));
        // Return in the name box moves focus to the observation instead of saving.
        QTest::keyClick(Name(screen), Qt::Key_Return);
        QVERIFY(Obs(screen)->hasFocus());
        QTest::keyClicks(Obs(screen), "Enfant");
        // Return in the observation box saves, exactly as Valider does, without raising a message.
        QTest::keyClick(Obs(screen), Qt::Key_Return);
        QVERIFY(!Correcting(screen));
        QCOMPARE(f.Row(20).value("Obs").toString(), QStringLiteral("Enfant"));
        // The grid cell of Grippe (display row 1) updates at once.
        QCOMPARE(Templates(screen)->CellText(1, 2), QStringLiteral("Enfant"));
        QVERIFY(f.messages.entries.isEmpty());
    }

    // A corrected posology rewrites P1..Pn of that template from its lines, each trimmed;
    // drugs, numbers, labels and the fields after nbre stay as they are.
    void correctsThePosologyOfOneLine() {
        // Tests posology editing on Toux, which has four lines and six stale line fields.
        Practice f;
        f.Db().Exec("UPDATE Modeles SET P1 = '  Toux P1 ' WHERE Num = 30");
        const QList<QVariantMap> before = f.All();
        PrescriptionTemplatesScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        // Display row 3 is Toux, Num 30.
        ClickRow(Templates(screen), 3);
        QCOMPARE(Lines(screen)->RowCount(), 4);

        // The line picture opens the panel on the current line; cancel writes nothing and
        // the next opening shows the stored posology again.
        QVERIFY(ClickPicture(screen, "Image1_2"));
        QVERIFY(LinePanel(screen));
        QCOMPARE(Drug(screen), QStringLiteral("Toux M1"));
        // The panel shows "Toux P1" without the padding stored in the row.
        QCOMPARE(Posology(screen)->text(), QStringLiteral("Toux P1"));
        QVERIFY(!Templates(screen)->isEnabled() && !Lines(screen)->isEnabled());
        // While the panel is open, quitting and the name correction are unavailable.
        QVERIFY(!Usable(screen, "Image1_3") && !Usable(screen, "Image1_1"));
        QTest::keyClicks(Posology(screen), "xyz");
        // Image4_1 cancels: "xyz" is dropped and every row stays as before.
        QVERIFY(ClickPicture(screen, "Image4_1"));
        QVERIFY(!LinePanel(screen));
        QCOMPARE(f.All(), before);
        // Closing the panel enables the grids and pictures again.
        QVERIFY(Templates(screen)->isEnabled() && Usable(screen, "Image1_3"));

        // A double-click opens the line clicked.
        DoubleClickRow(Lines(screen), 1);
        QVERIFY(LinePanel(screen));
        QCOMPARE(Drug(screen), QStringLiteral("Toux M2"));
        QCOMPARE(Posology(screen)->text(), QStringLiteral("Toux P2"));

        // A posology of blanks only must be refused.
        Retype(Posology(screen), "   ");
        QVERIFY(ClickPicture(screen, "Image4_0"));
        // The refusal is an error titled "Orvane", and the panel stays open for the posology to be
        // retyped.
        QCOMPARE(f.messages.Informed(), QStringList{"Posologie omise"});
        QCOMPARE(f.messages.Last()->icon, Messages::Icon::Error);
        QCOMPARE(f.messages.Last()->title, QStringLiteral("Orvane"));
        QVERIFY(LinePanel(screen));
        QCOMPARE(f.All(), before);

        Retype(Posology(screen), " 1 c. à s. 3 fois/j jusqu'à guérison ");
        // Return in the posology box saves, as Image4_0 does.
        QTest::keyClick(Posology(screen), Qt::Key_Return);
        QVERIFY(!LinePanel(screen));
        QCOMPARE(Lines(screen)->CellText(1, 2), QStringLiteral("1 c. à s. 3 fois/j jusqu'à guérison"));

        QVariantMap expected = before[3];
        expected["P1"] = "Toux P1";
        expected["P2"] = "1 c. à s. 3 fois/j jusqu'à guérison";
        QCOMPARE(f.Row(30), expected);
        // Nbre is 4, so P5 keeps the fixture's stale text.
        QCOMPARE(f.Row(30).value("P5").toString(), QStringLiteral("stale P5"));
        // The other three templates are untouched.
        QCOMPARE(f.All().mid(0, 3), before.mid(0, 3));
    }

    // Two desks on one server: a template shown before the other desk saved it is not saved
    // over, be it the name's correction or a line's posology; the screen shows the template as
    // the other desk left it, and saves it once shown again. The screen's own saves, one after
    // the other, go through.
    void saveRefusedWhenAnotherDeskSavedTheTemplate_data() {
        QTest::addColumn<bool>("posology");  // false: the name's correction
        QTest::newRow("name") << false;
        QTest::newRow("posology") << true;
    }
    void saveRefusedWhenAnotherDeskSavedTheTemplate() {
        // Needs a server, because a practice file is held by one program only.
        if (!TestOnServer()) QSKIP("only a server has another desk: one program holds a practice file");
        QFETCH(bool, posology);
        Practice f;
        PrescriptionTemplatesScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        ClickRow(Templates(screen), 3);
        QVERIFY(ClickPicture(screen, "Image1_1"));
        Retype(Obs(screen), "Grasse");
        // The screen saves the observation and then a posology in a row; neither save may be
        // refused as conflicting with the screen's own earlier save.
        QVERIFY(ClickPicture(screen, "Image3_0"));
        QVERIFY(ClickPicture(screen, "Image1_2"));
        Retype(Posology(screen), "2 c. à c./j");
        QVERIFY(ClickPicture(screen, "Image4_0"));
        QVERIFY(f.messages.entries.isEmpty());
        QCOMPARE(f.Row(30).value("Obs").toString(), QStringLiteral("Grasse"));
        QCOMPARE(f.Row(30).value("P1").toString(), QStringLiteral("2 c. à c./j"));

        // The other desk changes denom and P2 of the same template; an empty string back means its
        // update ran.
        QCOMPARE(RunOnAnotherDesk(f.folder.Path(),
                                  "UPDATE Modeles SET denom = 'Toux sèche', P2 = 'le soir' WHERE Num = 30"),
                 QString());
        // The second edit, either a posology or the name, is made on the template as shown before
        // the other desk saved it.
        if (posology) {
            QVERIFY(ClickPicture(screen, "Image1_2"));
            Retype(Posology(screen), "1 sachet");
            QVERIFY(ClickPicture(screen, "Image4_0"));
        } else {
            QVERIFY(ClickPicture(screen, "Image1_1"));
            Retype(Name(screen), "Toux grasse");
            QVERIFY(ClickPicture(screen, "Image3_0"));
        }
        // The save is refused with this one message.
        QCOMPARE(f.messages.Informed(), QStringList{"Ce dossier a été modifié sur un autre poste"});
        QVariantMap stored = f.Row(30);
        // The row keeps the other desk's denom and P2 and the screen's earlier Obs and P1; the
        // refused edit wrote nothing.
        QCOMPARE(stored.value("denom").toString(), QStringLiteral("Toux sèche"));
        QCOMPARE(stored.value("Obs").toString(), QStringLiteral("Grasse"));
        QCOMPARE(stored.value("P1").toString(), QStringLiteral("2 c. à c./j"));
        QCOMPARE(stored.value("P2").toString(), QStringLiteral("le soir"));
        // The refusal closes the open frame or panel, then reloads the same template, so the
        // screen shows the other desk's name and P2.
        QVERIFY(!Correcting(screen) && !LinePanel(screen));
        QCOMPARE(Templates(screen)->CurrentRow(), 3);
        QCOMPARE(Templates(screen)->CellText(3, 1), QStringLiteral("Toux sèche"));
        QCOMPARE(Name(screen)->text(), QStringLiteral("Toux sèche"));
        QCOMPARE(Column(Lines(screen), 2), (QStringList{"2 c. à c./j", "le soir", "Toux P3", "Toux P4"}));

        // Once reloaded, the same edit goes through, and only P1 changes.
        f.messages.Clear();
        QVERIFY(ClickPicture(screen, "Image1_2"));
        Retype(Posology(screen), "1 sachet");
        QVERIFY(ClickPicture(screen, "Image4_0"));
        QVERIFY(f.messages.entries.isEmpty());
        stored["P1"] = "1 sachet";
        QCOMPARE(f.Row(30), stored);
    }

    // Moves change only the screen; "Quitter" (or Escape) writes Ordre 1..n as shown, and
    // nothing when nothing moved.
    void movesAreWrittenOnQuit_data() {
        // Each row gives the display row selected, the pictures clicked (Image2_0 down, Image2_1
        // up), whether quitting uses Escape, and the order shown. It also gives the row left
        // current and the number of beeps.
        QTest::addColumn<int>("selected");
        QTest::addColumn<QStringList>("moves");
        QTest::addColumn<bool>("byEscape");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("beeps");
        const QStringList same{"Angine", "Grippe", "Otite", "Toux"};
        QTest::newRow("second down") << 1 << QStringList{"Image2_0"} << false
                                     << QStringList{"Angine", "Otite", "Grippe", "Toux"} << 2 << 0;
        QTest::newRow("third up") << 2 << QStringList{"Image2_1"} << false
                                  << QStringList{"Angine", "Otite", "Grippe", "Toux"} << 1 << 0;
        // Toux starts at row 3. The first click on Image2_1 moves it to row 2, the second to row
        // 1, giving Angine, Toux, Grippe, Otite with row 1 current.
        QTest::newRow("last up twice, Escape") << 3 << QStringList{"Image2_1", "Image2_1"} << true
                                               << QStringList{"Angine", "Toux", "Grippe", "Otite"} << 1 << 0;
        // Moving the first template up or the last one down beeps once and changes nothing.
        QTest::newRow("first up") << 0 << QStringList{"Image2_1"} << false << same << 0 << 1;
        QTest::newRow("last down") << 3 << QStringList{"Image2_0"} << false << same << 3 << 1;
    }
    void movesAreWrittenOnQuit() {
        QFETCH(int, selected);
        QFETCH(QStringList, moves);
        QFETCH(bool, byEscape);
        QFETCH(QStringList, order);
        QFETCH(int, current);
        QFETCH(int, beeps);
        // Observations by name: a moved row must carry its observation with it, and Grippe's NULL
        // shows as "".
        const QMap<QString, QString> obsOf{
            {"Angine", "Adulte"}, {"Grippe", ""}, {"Otite", "Enfant"}, {"Toux", "Sèche"}};
        Practice f;
        // Stored order and Ordre before the screen opens, compared where no move happened.
        const QStringList storedBefore = f.Stored();
        PrescriptionTemplatesScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        const int before = f.Changes();
        ClickRow(Templates(screen), selected);
        for (const QString& move : moves) QVERIFY(ClickPicture(screen, move));

        QCOMPARE(f.messages.Beeps(), beeps);
        // Positions are renumbered 1..4 after the move, so column 0 never changes.
        QCOMPARE(Column(Templates(screen), 0), (QStringList{"1", "2", "3", "4"}));
        QCOMPARE(Column(Templates(screen), 1), order);
        QStringList obs;
        for (const QString& name : order) obs << obsOf[name];
        QCOMPARE(Column(Templates(screen), 2), obs);
        QCOMPARE(Templates(screen)->CurrentRow(), current);
        // The moved template stays current and its name and first line are shown.
        QCOMPARE(Name(screen)->text(), order[current]);
        QCOMPARE(Lines(screen)->CellText(0, 1), order[current] + " M1");
        // Moves alone write nothing before quitting.
        QCOMPARE(f.Changes(), before);

        if (byEscape)
            QTest::keyClick(Templates(screen), Qt::Key_Escape);
        else
            QVERIFY(ClickPicture(screen, "Image1_3"));
        QVERIFY(!screen.isVisible());
        // Escape quits the same way the Quitter picture does, with Accepted.
        QCOMPARE(screen.result(), int(QDialog::Accepted));
        // When only beeps occurred, nothing moved, so quitting leaves the stored Ordre as it was
        // (1, 1, 2, 3).
        if (beeps > 0) {
            QCOMPARE(f.Changes(), before);
            QCOMPARE(f.Stored(), storedBefore);
        } else {
            QStringList expected;
            // Otherwise Ordre is rewritten 1..n in display order; for "second down" the result is
            // Angine:1, Otite:2, Grippe:3, Toux:4.
            for (int i = 0; i < order.size(); ++i)
                expected << QStringLiteral("%1:%2").arg(order[i]).arg(i + 1);
            QCOMPARE(f.Stored(), expected);
        }
    }

    void deletesAfterConfirmation_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("no") << false;
        QTest::newRow("yes") << true;
    }
    void deletesAfterConfirmation() {
        QFETCH(bool, yes);
        Practice f;
        const QList<QVariantMap> before = f.All();
        PrescriptionTemplatesScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        ClickRow(Templates(screen), 2);
        // The scripted answer to the confirmation, consumed by the next question asked.
        f.messages.answers = {yes};
        QVERIFY(ClickPicture(screen, "Image1_0"));
        // The question names the display position, 3 for Otite in row 2, not its Num 5.
        QCOMPARE(f.messages.Asked(), QStringList{"Confirmer supression de la ligne N°  3"});
        QCOMPARE(f.messages.entries.first().title, QStringLiteral("Confirmation"));
        QCOMPARE(f.messages.entries.first().icon, Messages::Icon::Question);
        // Answering no leaves rows, list and shown template as they were, and raises no further
        // note.
        if (!yes) {
            QCOMPARE(f.All(), before);
            QCOMPARE(Column(Templates(screen), 1), (QStringList{"Angine", "Grippe", "Otite", "Toux"}));
            QCOMPARE(Name(screen)->text(), QStringLiteral("Otite"));
            QVERIFY(f.messages.Informed().isEmpty());
            return;
        }
        // Only Otite's row (Num 5) is gone, and the three other rows are untouched.
        QVERIFY(f.Row(5).isEmpty());
        QCOMPARE((QList<QVariantMap>{f.Row(10), f.Row(20), f.Row(30)}), before.mid(1));
        QCOMPARE(Column(Templates(screen), 0), (QStringList{"1", "2", "3"}));
        QCOMPARE(Column(Templates(screen), 1), (QStringList{"Angine", "Grippe", "Toux"}));
        // After deleting, the list is reread, numbered 1..3, and row 0 becomes current.
        QCOMPARE(Templates(screen)->CurrentRow(), 0);
        QCOMPARE(Name(screen)->text(), QStringLiteral("Angine"));
        QCOMPARE(f.messages.Informed(), QStringList{"Ligne supprimée avec succès"});
        QCOMPARE(f.messages.Last()->icon, Messages::Icon::Information);
        QCOMPARE(f.messages.Last()->title, QStringLiteral("Information"));
    }

    // A deletion reads the list again without losing the moves not yet written.
    void deletionKeepsPendingMoves() {
        Practice f;
        PrescriptionTemplatesScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        ClickRow(Templates(screen), 3);
        // Toux moves up without being written: Angine, Grippe, Toux, Otite.
        QVERIFY(ClickPicture(screen, "Image2_1"));
        ClickRow(Templates(screen), 0);
        f.messages.answers = {true};
        // Angine is deleted; the reread list still shows the pending move, Toux before Otite.
        QVERIFY(ClickPicture(screen, "Image1_0"));
        QCOMPARE(Column(Templates(screen), 1), (QStringList{"Grippe", "Toux", "Otite"}));
        QVERIFY(ClickPicture(screen, "Image1_3"));
        // Quitting writes Ordre from the list as shown after the deletion.
        QCOMPARE(f.Stored(), (QStringList{"Grippe:1", "Toux:2", "Otite:3"}));
    }

    // The last template deleted, the screen stays with nothing to act on.
    void lastTemplateDeleted() {
        TemplatesFixture f;
        // A single template with no line.
        f.Insert(7, "Angine", "Adulte", 1, 0);
        PrescriptionTemplatesScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        // With no line, the line picture opens no panel.
        QVERIFY(ClickPicture(screen, "Image1_2"));  // no line to correct
        QVERIFY(!LinePanel(screen));
        QVERIFY(ClickPicture(screen, "Image2_0"));
        QVERIFY(ClickPicture(screen, "Image2_1"));
        // With one template, both moving up and moving down beep.
        QCOMPARE(f.messages.Beeps(), 2);

        f.messages.answers = {true};
        // Deleting the last template leaves Modeles empty but keeps the screen open.
        QVERIFY(ClickPicture(screen, "Image1_0"));
        QCOMPARE(f.Stored(), QStringList());
        QVERIFY(screen.isVisible());
        QCOMPARE(Templates(screen)->RowCount(), 0);
        QCOMPARE(Name(screen)->text(), QString());
        f.messages.Clear();
        // With no template left, delete asks nothing and correction opens no frame.
        QVERIFY(ClickPicture(screen, "Image1_0"));
        QVERIFY(ClickPicture(screen, "Image1_1"));
        QVERIFY(f.messages.Asked().isEmpty());
        QVERIFY(!Correcting(screen));
        // Quitting still closes the screen.
        QVERIFY(ClickPicture(screen, "Image1_3"));
        QVERIFY(!screen.isVisible());
    }

    // A template removed behind the screen's back is reported, and nothing else is touched.
    void templateGoneMeanwhile() {
        Practice f;
        PrescriptionTemplatesScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        // Grippe (Num 20, display row 1) is removed behind the screen's back.
        f.Db().Exec("DELETE FROM Modeles WHERE Num = 20");
        const QList<QVariantMap> rest{f.Row(5), f.Row(10), f.Row(30)};
        ClickRow(Templates(screen), 1);
        // Choosing the missing template reports it without an icon, under the title "Orvane".
        QCOMPARE(f.messages.Informed(), QStringList{"Modèle introuvable"});
        QCOMPARE(f.messages.Last()->icon, Messages::Icon::None);
        QCOMPARE(f.messages.Last()->title, QStringLiteral("Orvane"));
        // The name and lines are cleared rather than left showing the previous template.
        QCOMPARE(Name(screen)->text(), QString());
        QCOMPARE(Lines(screen)->RowCount(), 0);

        f.messages.Clear();
        f.messages.answers = {true};
        // Deleting the missing template, even when confirmed, reports an error titled "ATTENTION".
        QVERIFY(ClickPicture(screen, "Image1_0"));
        QCOMPARE(f.messages.Informed(), QStringList{"Enregistrement introuvable"});
        QCOMPARE(f.messages.Last()->icon, Messages::Icon::Error);
        QCOMPARE(f.messages.Last()->title, QStringLiteral("ATTENTION"));
        // The failed deletion leaves the list unreread at four rows, and the other three rows
        // untouched.
        QCOMPARE(Templates(screen)->RowCount(), 4);
        QCOMPARE((QList<QVariantMap>{f.Row(5), f.Row(10), f.Row(30)}), rest);
    }
};

ORVANE_TEST(PrescriptionTemplatesScreenTest)
#include "prescription_templates_screen_test.moc"
