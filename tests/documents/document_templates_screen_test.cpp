/*
 * Drives the screen that lists the document templates of one kind, certificates or requests,
 * through widgets found by object name, and checks both what it shows and what the practice's
 * table holds afterwards. Each test builds a fixture that writes templates straight into the
 * table, opens a DocumentTemplatesScreen on the fixture's session, and acts on it with clicks,
 * keys and retyping. It then compares stored rows, grid columns and the messages the fixture
 * recorded. Most tests run once per kind through a data function, since the two kinds differ in
 * table, key, name field, box width and the observation column. Snapshots and the fixture's change
 * count, taken before the screen acts, let a test prove that nothing else was written.
 */
#include "documents/ui/document_templates_screen.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "document_template_test_support.h"
#include "screen_driving.h"
#include "test_registry.h"

using namespace orvane;
using namespace orvane::test;

namespace {

// A null QVariant typed as QString, so Add stores a real null in Obs rather than an empty text;
// the renames cases on row 1 depend on Repos having a null observation.
const QVariant kNull{QMetaType::fromType<QString>()};

// Three templates listed Aptitude, Repos, Vaccin. Certificate keys 1, 2, 5; request keys
// 10, 20 (null observation), 5. Repos's last line is stored longer than a box lets type.
struct Practice : DocumentTemplatesFixture {
    // For certificates the ordre argument is ignored because the key is the Ordre, and keys 1, 2,
    // 5 still sort as Aptitude, Repos, Vaccin. The used counts 3, 2, 1 give each template a
    // different number of filled lines.
    explicit Practice(DocumentKind kind) : DocumentTemplatesFixture(kind) {
        Add(Requests() ? 10 : 1, "Aptitude", "Adulte", 1, 3);
        Add(Requests() ? 20 : 2, "Repos", kNull, 2, 2);
        Add(5, "Vaccin", "Enfant", 3, 1);
        // Repos's tenth line gets 80 characters, past both box limits (65 for requests, 75 for
        // certificates). This lets tests check that a stored line wider than what may be typed is
        // shown whole and saved back unchanged.
        Db().Exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(Table(), LineField(10), Key()),
                  {LongLine(), Key2()});
    }
    int Key1() const { return Requests() ? 10 : 1; }
    int Key2() const { return Requests() ? 20 : 2; }
    QString LongLine() const { return QString(80, QLatin1Char('x')); }
    // Snapshot of the three rows in list order; two equal snapshots show that no template was
    // written in between.
    QList<QVariantMap> All() { return {Row(Key1()), Row(Key2()), Row(5)}; }
};

// Data rows that run a test once for each document kind.
void AddKinds() {
    QTest::addColumn<DocumentKind>("kind");
    QTest::newRow("certificates") << DocumentKind::Certificate;
    QTest::newRow("requests") << DocumentKind::Examination;
}

RecordGrid* Templates(QWidget& w) { return Grid(w, "Grille_Modeles"); }
QLineEdit* Name(QWidget& w) { return Box(w, "Text1_0"); }
QLineEdit* Obs(QWidget& w) { return Box(w, "Text1_1"); }
// Boxes are numbered 0..9, so Line(w, i) shows the stored field LineField(i + 1); for example, box
// 9 holds the long tenth line.
QLineEdit* Line(QWidget& w, int i) { return Box(w, QStringLiteral("Text_Ligne_%1").arg(i)); }
QStringList Lines(QWidget& w) {
    QStringList texts;
    for (int i = 0; i < 10; ++i) texts << Line(w, i)->text();
    return texts;
}
// A picture button counts as usable only when it is both shown and enabled, since the screen hides
// some commands and disables others.
bool Usable(QWidget& w, const char* picture) {
    auto* button = Child<PictureButton>(w, picture);
    return button->isVisible() && button->isEnabled();
}
// The screen is taken to be correcting a name when the name box accepts typing and the validate
// picture Image3_0 is usable.
bool Correcting(QWidget& w) { return Name(w)->isEnabled() && Usable(w, "Image3_0"); }

}  // namespace

class DocumentTemplatesScreenTest : public QObject {
    Q_OBJECT

private slots:
    void listsTemplatesAndShowsTheChosenOne_data() { AddKinds(); }
    void listsTemplatesAndShowsTheChosenOne() {
        QFETCH(DocumentKind, kind);
        Practice f(kind);
        DocumentTemplatesScreen screen(f.session, kind);
        // The object name follows the kind, and the title is a single space.
        QCOMPARE(screen.objectName(),
                 f.Requests() ? QStringLiteral("F_ModExam") : QStringLiteral("F_ModCert"));
        QCOMPARE(screen.windowTitle(), QStringLiteral(" "));
        QVERIFY(ShowScreen(screen));
        // The first column numbers rows 1, 2, 3 rather than showing the key: certificate keys here
        // are 1, 2, 5.
        QCOMPARE(Column(Templates(screen), 0), (QStringList{"1", "2", "3"}));
        QCOMPARE(Column(Templates(screen), 1), (QStringList{"Aptitude", "Repos", "Vaccin"}));
        // Only requests have a third column and a box for the observation; only certificates have
        // the patient label.
        QCOMPARE(Templates(screen)->model()->columnCount(), f.Requests() ? 3 : 2);
        QCOMPARE(screen.findChild<QLineEdit*>("Text1_1") != nullptr, f.Requests());
        QCOMPARE(screen.findChild<QLabel*>("Label_Patient") != nullptr, !f.Requests());
        // Repos's null observation is shown as an empty cell.
        if (f.Requests()) QCOMPARE(Column(Templates(screen), 2), (QStringList{"Adulte", "", "Enfant"}));

        // On showing, the first row is chosen. Its name is read-only outside a correction, and
        // Aptitude's three used lines fill boxes 0..2 while box 3 stays empty.
        QCOMPARE(Name(screen)->text(), QStringLiteral("Aptitude"));
        QVERIFY(!Name(screen)->isEnabled());
        QCOMPARE(Lines(screen).mid(0, 4), (QStringList{"Aptitude 1", "Aptitude 2", "Aptitude 3", ""}));
        // The save-lines picture Image1_2 stays hidden until a line is changed.
        QVERIFY(!Child<PictureButton>(screen, "Image1_2")->isVisible());

        // A line stored longer than a box lets type is shown whole.
        ClickRow(Templates(screen), 1);
        QCOMPARE(Name(screen)->text(), QStringLiteral("Repos"));
        if (f.Requests()) QCOMPARE(Obs(screen)->text(), QString());
        QCOMPARE(Line(screen, 9)->text(), f.LongLine());
        // The box limits differ by kind: 65 for requests, 75 for certificates, both shorter than
        // the 80-character line shown above.
        QCOMPARE(Line(screen, 0)->maxLength(), f.Requests() ? 65 : 75);
        // Down on the grid moves to Vaccin, which has one used line, so the second box is empty.
        QTest::keyClick(Templates(screen), Qt::Key_Down);
        QCOMPARE(Lines(screen).mid(0, 2), (QStringList{"Vaccin 1", ""}));
        QVERIFY(f.messages.entries.isEmpty());
    }

    // Each row gives the kind, the grid row to correct, the typed name and observation, the
    // expected message (empty for none), whether correction mode remains, and what the table then
    // holds for that template.
    void renames_data() {
        QTest::addColumn<DocumentKind>("kind");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("obs");  // requests only
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("stillCorrecting");
        QTest::addColumn<QString>("storedName");
        QTest::addColumn<QString>("storedObs");
        const auto cert = DocumentKind::Certificate;
        const auto req = DocumentKind::Examination;
        // Surrounding spaces are trimmed before the name is stored.
        QTest::newRow("certificate changed") << cert << 0 << "  Aptitude au sport "
                                             << ""
                                             << "" << false << "Aptitude au sport"
                                             << "";
        // A name of spaces alone counts as empty: it is refused and the correction stays open.
        QTest::newRow("certificate empty") << cert << 0 << "   "
                                           << ""
                                           << "Saisie incomplète" << true << "Aptitude"
                                           << "";
        // Typing the same name leaves the correction with a note and writes nothing.
        QTest::newRow("certificate unchanged") << cert << 0 << "Aptitude"
                                               << ""
                                               << "Aucune modification" << false << "Aptitude"
                                               << "";
        // The observation is trimmed as well.
        QTest::newRow("request changed") << req << 0 << "Bilan d'entrée"
                                         << " Adulte "
                                         << "" << false << "Bilan d'entrée"
                                         << "Adulte";
        QTest::newRow("request empty name") << req << 0 << ""
                                            << "Adulte"
                                            << "Saisie incomplète" << true << "Aptitude"
                                            << "Adulte";
        QTest::newRow("request unchanged") << req << 0 << "Aptitude"
                                           << "Adulte"
                                           << "Aucune modification" << false << "Aptitude"
                                           << "Adulte";
        // A null observation: the name is corrected only with an observation typed.
        QTest::newRow("request null obs, name alone") << req << 1 << "Repos long"
                                                      << ""
                                                      << "Saisie incomplète" << true << "Repos"
                                                      << "";
        // With both boxes filled, the null observation is replaced and the name is stored.
        QTest::newRow("request null obs, both") << req << 1 << "Repos long"
                                                << "Adulte"
                                                << "" << false << "Repos long"
                                                << "Adulte";
    }
    void renames() {
        QFETCH(DocumentKind, kind);
        QFETCH(int, row);
        QFETCH(QString, name);
        QFETCH(QString, obs);
        QFETCH(QString, message);
        QFETCH(bool, stillCorrecting);
        QFETCH(QString, storedName);
        QFETCH(QString, storedObs);
        Practice f(kind);
        // Row 0 is Aptitude and row 1 is Repos, whose keys differ by kind.
        const int key = row == 0 ? f.Key1() : f.Key2();
        // Vaccin's row must come through any correction untouched.
        const QVariantMap other = f.Row(5);
        DocumentTemplatesScreen screen(f.session, kind);
        QVERIFY(ShowScreen(screen));
        ClickRow(Templates(screen), row);
        // Counted after showing and choosing the row, so only the correction's writes are
        // measured.
        const int before = f.Changes();

        // Image1_1 starts the name correction.
        QVERIFY(ClickPicture(screen, "Image1_1"));
        QVERIFY(Correcting(screen));
        // While correcting, the delete, quit, correct and both move commands are unusable and the
        // grid is locked.
        for (const char* unavailable : {"Image1_1", "Image1_0", "Image1_3", "Image2_0", "Image2_1"})
            QVERIFY2(!Usable(screen, unavailable), unavailable);
        QVERIFY(!Templates(screen)->isEnabled());
        // A request's lines wait during the correction; a certificate's do not.
        QCOMPARE(Line(screen, 0)->isEnabled(), !f.Requests());

        Retype(Name(screen), name);
        if (f.Requests()) Retype(Obs(screen), obs);
        QVERIFY(ClickPicture(screen, "Image3_0"));
        // Informed() lists the informational messages shown; a stored rename shows none.
        QCOMPARE(f.messages.Informed(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty()) {
            // A refusal is an error titled ATTENTION, while "Aucune modification" is a plain note
            // under the program's title; in both cases nothing is written.
            const bool refused = message == "Saisie incomplète";
            QCOMPARE(f.messages.Last()->icon, refused ? Messages::Icon::Error : Messages::Icon::None);
            QCOMPARE(f.messages.Last()->title,
                     refused ? QStringLiteral("ATTENTION") : QStringLiteral("Orvane"));
            QCOMPARE(f.Changes(), before);
        }
        QCOMPARE(Correcting(screen), stillCorrecting);
        const QVariantMap stored = f.Row(key);
        QCOMPARE(stored.value(f.NameField()).toString(), storedName);
        if (f.Requests()) QCOMPARE(stored.value("Obs").toString(), storedObs);
        // The other template must be unchanged whatever happened to the corrected one.
        QCOMPARE(f.Row(5), other);
        // Once the correction is left, the grid row shows the stored values and the commands come
        // back.
        if (!stillCorrecting) {
            QCOMPARE(Templates(screen)->CellText(row, 1), storedName);
            if (f.Requests()) QCOMPARE(Templates(screen)->CellText(row, 2), storedObs);
            for (const char* available : {"Image1_1", "Image1_0", "Image1_3", "Image2_0"})
                QVERIFY2(Usable(screen, available), available);
            QVERIFY(Templates(screen)->isEnabled() && Line(screen, 0)->isEnabled());
        }
    }

    // Escape and "Annuler" leave the correction without writing, and the screen stays.
    void cancelsTheCorrection_data() { AddKinds(); }
    // Image3_1 cancels the correction, and Escape in the name box cancels it too without closing
    // the screen.
    void cancelsTheCorrection() {
        QFETCH(DocumentKind, kind);
        Practice f(kind);
        const QList<QVariantMap> before = f.All();
        DocumentTemplatesScreen screen(f.session, kind);
        QVERIFY(ShowScreen(screen));
        QVERIFY(ClickPicture(screen, "Image1_1"));
        Retype(Name(screen), "Brouillon");
        QVERIFY(ClickPicture(screen, "Image3_1"));
        QVERIFY(!Correcting(screen));
        QVERIFY(ClickPicture(screen, "Image1_1"));
        QTest::keyClick(Name(screen), Qt::Key_Escape);
        QVERIFY(!Correcting(screen));
        QVERIFY(screen.isVisible());
        QCOMPARE(f.All(), before);
    }

    // "Enregistrer" appears once a line is changed and writes the ten lines, trimmed, empty
    // ones as empty texts; a longer stored line left alone goes back unchanged.
    void savesTheLines_data() { AddKinds(); }
    void savesTheLines() {
        QFETCH(DocumentKind, kind);
        Practice f(kind);
        const QList<QVariantMap> before = f.All();
        DocumentTemplatesScreen screen(f.session, kind);
        QVERIFY(ShowScreen(screen));
        // Repos has two used lines and the long tenth one.
        ClickRow(Templates(screen), 1);
        QVERIFY(!Usable(screen, "Image1_2"));
        // Typing any change shows Image1_2; the surrounding spaces are trimmed when it saves.
        Retype(Line(screen, 0), "  Repos de 3 jours ");
        QVERIFY(Usable(screen, "Image1_2"));
        // A line of spaces is saved as an empty text.
        Retype(Line(screen, 1), "   ");
        QVERIFY(ClickPicture(screen, "Image1_2"));
        // Saving hides the button again until the next change.
        QVERIFY(!Child<PictureButton>(screen, "Image1_2")->isVisible());

        QVariantMap expected = before[1];
        expected[f.LineField(1)] = "Repos de 3 jours";
        for (int i = 2; i <= 9; ++i) expected[f.LineField(i)] = "";
        const QVariantMap stored = f.Row(f.Key2());
        QCOMPARE(stored, expected);
        for (int i = 2; i <= 9; ++i) QVERIFY(!stored.value(f.LineField(i)).isNull());
        // The 80-character line, left untouched, goes back whole even though a box could not
        // accept it.
        QCOMPARE(stored.value(f.LineField(10)).toString(), f.LongLine());
        // Aptitude and Vaccin are untouched.
        QCOMPARE((QList<QVariantMap>{f.Row(f.Key1()), f.Row(5)}), (QList<QVariantMap>{before[0], before[2]}));
        QVERIFY(f.messages.entries.isEmpty());
    }

    // Two desks on one server: a template shown before the other desk saved it is not saved
    // over, be it the name's correction or the lines; the screen shows the template as the
    // other desk left it, and saves it once shown again. The screen's own saves, one after the
    // other, go through. A certificate template is found by its Ordre.
    void saveRefusedWhenAnotherDeskSavedTheTemplate_data() {
        QTest::addColumn<DocumentKind>("kind");
        QTest::addColumn<bool>("lines");  // false: the name's correction
        QTest::newRow("certificate name") << DocumentKind::Certificate << false;
        QTest::newRow("certificate lines") << DocumentKind::Certificate << true;
        QTest::newRow("request name") << DocumentKind::Examination << false;
        QTest::newRow("request lines") << DocumentKind::Examination << true;
    }
    void saveRefusedWhenAnotherDeskSavedTheTemplate() {
        // Another desk only exists when the practice lives on a server.
        if (!TestOnServer()) QSKIP("only a server has another desk: one program holds a practice file");
        QFETCH(DocumentKind, kind);
        QFETCH(bool, lines);
        Practice f(kind);
        DocumentTemplatesScreen screen(f.session, kind);
        QVERIFY(ShowScreen(screen));
        // The screen first renames Repos and then saves a line, one after the other, and both must
        // pass.
        ClickRow(Templates(screen), 1);
        QVERIFY(ClickPicture(screen, "Image1_1"));
        Retype(Name(screen), "Repos court");
        if (f.Requests()) Retype(Obs(screen), "Adulte");
        QVERIFY(ClickPicture(screen, "Image3_0"));
        Retype(Line(screen, 0), "Repos de 2 jours");
        QVERIFY(ClickPicture(screen, "Image1_2"));
        QVERIFY(f.messages.entries.isEmpty());
        QCOMPARE(f.Row(f.Key2()).value(f.NameField()).toString(), QStringLiteral("Repos court"));
        QCOMPARE(f.Row(f.Key2()).value(f.LineField(1)).toString(), QStringLiteral("Repos de 2 jours"));

        QCOMPARE(RunOnAnotherDesk(f.folder.Path(),
                                  QStringLiteral("UPDATE %1 SET %2 = 'Repos long', %3 = 'Repos de 8 jours' "
                                                 "WHERE %4 = ?")
                                      .arg(f.Table(), f.NameField(), f.LineField(1), f.Key()),
                                  {f.Key2()}),
                 QString());
        // Box 1 is the stored field LineField(2).
        if (lines) {
            Retype(Line(screen, 1), "À domicile");
            QVERIFY(ClickPicture(screen, "Image1_2"));
        } else {
            QVERIFY(ClickPicture(screen, "Image1_1"));
            Retype(Name(screen), "Repos complet");
            QVERIFY(ClickPicture(screen, "Image3_0"));
        }
        // Whichever save is tried, the newer write by the other desk is reported.
        QCOMPARE(f.messages.Informed(), QStringList{"Ce dossier a été modifié sur un autre poste"});
        QVariantMap stored = f.Row(f.Key2());
        QCOMPARE(stored.value(f.NameField()).toString(), QStringLiteral("Repos long"));
        QCOMPARE(stored.value(f.LineField(1)).toString(), QStringLiteral("Repos de 8 jours"));
        QCOMPARE(stored.value(f.LineField(2)).toString(), QStringLiteral("Repos 2"));
        // After the refusal the screen leaves any correction, hides the save button, and reloads
        // the template on the same row as the other desk left it.
        QVERIFY(!Correcting(screen));
        QVERIFY(!Usable(screen, "Image1_2"));
        QCOMPARE(Templates(screen)->CurrentRow(), 1);
        QCOMPARE(Templates(screen)->CellText(1, 1), QStringLiteral("Repos long"));
        QCOMPARE(Name(screen)->text(), QStringLiteral("Repos long"));
        QCOMPARE(Lines(screen).mid(0, 3), (QStringList{"Repos de 8 jours", "Repos 2", ""}));

        f.messages.Clear();
        Retype(Line(screen, 1), "À domicile");
        QVERIFY(ClickPicture(screen, "Image1_2"));
        QVERIFY(f.messages.entries.isEmpty());
        stored[f.LineField(2)] = "À domicile";
        QCOMPARE(f.Row(f.Key2()), stored);
    }

    // Changed lines are dropped without a word when another template is shown.
    void unsavedLinesAreDropped_data() { AddKinds(); }
    void unsavedLinesAreDropped() {
        QFETCH(DocumentKind, kind);
        Practice f(kind);
        const QList<QVariantMap> before = f.All();
        DocumentTemplatesScreen screen(f.session, kind);
        QVERIFY(ShowScreen(screen));
        // Box 2 of Aptitude holds "Aptitude 3" before this change.
        Retype(Line(screen, 2), "changé");
        QVERIFY(Usable(screen, "Image1_2"));
        // Choosing another template drops the change, and the save button goes with it.
        ClickRow(Templates(screen), 2);
        QVERIFY(!Usable(screen, "Image1_2"));
        ClickRow(Templates(screen), 0);
        // Coming back shows the stored text, not the dropped one.
        QCOMPARE(Line(screen, 2)->text(), QStringLiteral("Aptitude 3"));
        // Quitting writes nothing for the dropped change.
        QVERIFY(ClickPicture(screen, "Image1_3"));
        QCOMPARE(f.All(), before);
        QVERIFY(f.messages.entries.isEmpty());
    }

    // Enter and Down go to the next line, Up to the previous one, never past the ends;
    // entering a line selects its first 70 characters.
    void linesWalkedByKeys() {
        Practice f(DocumentKind::Certificate);
        DocumentTemplatesScreen screen(f.session, f.kind);
        QVERIFY(ShowScreen(screen));
        ClickRow(Templates(screen), 1);
        Line(screen, 0)->setFocus();
        // Up on the first box keeps the focus there.
        QTest::keyClick(Line(screen, 0), Qt::Key_Up);
        QCOMPARE(FocusName(), QStringLiteral("Text_Ligne_0"));
        // Return moves to the next box and selects it; "Repos 2" is shorter than 70 characters, so
        // all of it is selected.
        QTest::keyClick(Line(screen, 0), Qt::Key_Return);
        QCOMPARE(FocusName(), QStringLiteral("Text_Ligne_1"));
        QCOMPARE(Line(screen, 1)->selectedText(), QStringLiteral("Repos 2"));
        // Eight Downs from box 1 reach box 9.
        for (int i = 1; i < 9; ++i) QTest::keyClick(Line(screen, i), Qt::Key_Down);
        QCOMPARE(FocusName(), QStringLiteral("Text_Ligne_9"));
        // Box 9 holds 80 characters, and only the first 70 are selected.
        QCOMPARE(Line(screen, 9)->selectedText(), f.LongLine().left(70));
        // Return on the last box keeps the focus there.
        QTest::keyClick(Line(screen, 9), Qt::Key_Return);
        QCOMPARE(FocusName(), QStringLiteral("Text_Ligne_9"));
        QTest::keyClick(Line(screen, 9), Qt::Key_Up);
        QCOMPARE(FocusName(), QStringLiteral("Text_Ligne_8"));
    }

    // Five templates reversed by moves: nothing is written until the screen is left, then
    // Ordre runs 1..5 as shown and every template keeps its lines. Certificate templates are
    // keyed by Ordre 1..5, so each renumbering step lands on a key in use.
    void reversalWrittenOnQuit_data() {
        // Two kinds times three ways of leaving give six rows.
        QTest::addColumn<DocumentKind>("kind");
        QTest::addColumn<QString>("leave");
        for (const auto& [name, kind] : {std::pair{"certificates", DocumentKind::Certificate},
                                         std::pair{"requests", DocumentKind::Examination}})
            for (const char* leave : {"Quitter", "Escape", "close box"})
                QTest::addRow("%s, %s", name, leave) << kind << QString(leave);
    }
    void reversalWrittenOnQuit() {
        QFETCH(DocumentKind, kind);
        QFETCH(QString, leave);
        DocumentTemplatesFixture f(kind);
        const QStringList names{"A", "B", "C", "D", "E"};
        // Key, Ordre and used lines are all i + 1, so A has one line and E has five; for
        // certificates the key is the Ordre itself.
        for (int i = 0; i < names.size(); ++i) f.Add(i + 1, names[i], "Obs", i + 1, i + 1);
        // ByName leaves out Ordre, which for certificates is also the key, so it compares only
        // what the renumbering must keep.
        const auto before = f.ByName();
        const QStringList storedBefore = f.Stored();
        DocumentTemplatesScreen screen(f.session, kind);
        QVERIFY(ShowScreen(screen));
        const int changes = f.Changes();
        // Each pass takes the last template up to the place after those already reversed.
        for (int done = 0; done < 4; ++done) {
            ClickRow(Templates(screen), 4);
            // Image2_1 moves the chosen template up one row, and the choice follows it. Trace:
            // pass 0 lifts E from row 4 to 0, giving E A B C D; pass 1 lifts D to row 1, giving E
            // D A B C; after pass 3 the order is E D C B A.
            for (int step = 4; step > done; --step) QVERIFY(ClickPicture(screen, "Image2_1"));
            QCOMPARE(Templates(screen)->CurrentRow(), done);
            QCOMPARE(Name(screen)->text(), names[4 - done]);
            QCOMPARE(Line(screen, 0)->text(), names[4 - done] + " 1");
        }
        QCOMPARE(Column(Templates(screen), 1), (QStringList{"E", "D", "C", "B", "A"}));
        // The first column renumbers as the rows move.
        QCOMPARE(Column(Templates(screen), 0), (QStringList{"1", "2", "3", "4", "5"}));
        // Moves are kept on the screen only: no write and no stored Ordre change yet.
        QCOMPARE(f.Changes(), changes);
        QCOMPARE(f.Stored(), storedBefore);

        // The three ways of leaving must all write the new order.
        if (leave == "Quitter")
            QVERIFY(ClickPicture(screen, "Image1_3"));
        else if (leave == "Escape")
            QTest::keyClick(Templates(screen), Qt::Key_Escape);
        else
            QVERIFY(screen.close());
        QVERIFY(!screen.isVisible());
        // Stored Ordre now follows the shown order. For certificates, E goes from key 5 to 1 while
        // A still held 1.
        QCOMPARE(f.Stored(), (QStringList{"E:1", "D:2", "C:3", "B:4", "A:5"}));
        // Names, observations and lines all stay with their templates.
        QCOMPARE(f.ByName(), before);
        QVERIFY(f.messages.entries.isEmpty());
    }

    // A move that cannot be made beeps and changes nothing, on the screen or on leaving.
    void impossibleMovesBeep_data() { AddKinds(); }
    void impossibleMovesBeep() {
        QFETCH(DocumentKind, kind);
        Practice f(kind);
        const QStringList stored = f.Stored();
        DocumentTemplatesScreen screen(f.session, kind);
        QVERIFY(ShowScreen(screen));
        const int changes = f.Changes();
        // Row 0 is chosen on showing, so moving it up is impossible.
        QVERIFY(ClickPicture(screen, "Image2_1"));  // first up
        ClickRow(Templates(screen), 2);
        QVERIFY(ClickPicture(screen, "Image2_0"));  // last down
        // Beeps() counts the beeps the fixture recorded: one per impossible move.
        QCOMPARE(f.messages.Beeps(), 2);
        QCOMPARE(Column(Templates(screen), 1), (QStringList{"Aptitude", "Repos", "Vaccin"}));
        // Leaving after impossible moves writes nothing.
        QVERIFY(ClickPicture(screen, "Image1_3"));
        QCOMPARE(f.Changes(), changes);
        QCOMPARE(f.Stored(), stored);
    }

    void deletesAfterConfirmation_data() {
        QTest::addColumn<DocumentKind>("kind");
        QTest::addColumn<bool>("yes");
        QTest::newRow("certificates, no") << DocumentKind::Certificate << false;
        QTest::newRow("certificates, yes") << DocumentKind::Certificate << true;
        QTest::newRow("requests, no") << DocumentKind::Examination << false;
        QTest::newRow("requests, yes") << DocumentKind::Examination << true;
    }
    void deletesAfterConfirmation() {
        QFETCH(DocumentKind, kind);
        QFETCH(bool, yes);
        Practice f(kind);
        const QList<QVariantMap> before = f.All();
        DocumentTemplatesScreen screen(f.session, kind);
        QVERIFY(ShowScreen(screen));
        ClickRow(Templates(screen), 1);
        // The queued answer replies to the next question the screen asks.
        f.messages.answers = {yes};
        QVERIFY(ClickPicture(screen, "Image1_0"));
        // The question shows the grid row number, here row index 1 plus 1.
        QCOMPARE(f.messages.Asked(), QStringList{"Confirmer supression de la ligne N°  2"});
        QCOMPARE(f.messages.entries.first().title, QStringLiteral("Confirmation"));
        QCOMPARE(f.messages.entries.first().icon, Messages::Icon::Question);
        if (!yes) {
            QCOMPARE(f.All(), before);
            // Refusing keeps both the table and the grid as they were, with no note shown.
            QCOMPARE(Templates(screen)->RowCount(), 3);
            QVERIFY(f.messages.Informed().isEmpty());
            return;
        }
        // On yes, only Repos's row is deleted.
        QVERIFY(f.Row(f.Key2()).isEmpty());
        QCOMPARE((QList<QVariantMap>{f.Row(f.Key1()), f.Row(5)}), (QList<QVariantMap>{before[0], before[2]}));
        // The remaining rows are renumbered 1, 2.
        QCOMPARE(Column(Templates(screen), 0), (QStringList{"1", "2"}));
        QCOMPARE(Column(Templates(screen), 1), (QStringList{"Aptitude", "Vaccin"}));
        // After the deletion the first template is shown.
        QCOMPARE(Name(screen)->text(), QStringLiteral("Aptitude"));
        QCOMPARE(f.messages.Informed(), QStringList{"Ligne supprimée avec succès"});
        QCOMPARE(f.messages.Last()->icon, Messages::Icon::Information);
        QCOMPARE(f.messages.Last()->title, QStringLiteral("Information"));
    }

    // The only template deleted, the grid is empty and the commands find nothing to act on.
    void onlyTemplateDeleted_data() { AddKinds(); }
    void onlyTemplateDeleted() {
        QFETCH(DocumentKind, kind);
        DocumentTemplatesFixture f(kind);
        // One template with the defaults: observation "Obs", Ordre 1 and three used lines.
        f.Add(1, "Aptitude");
        DocumentTemplatesScreen screen(f.session, kind);
        QVERIFY(ShowScreen(screen));
        f.messages.answers = {true};
        QVERIFY(ClickPicture(screen, "Image1_0"));
        QCOMPARE(f.Stored(), QStringList());
        QVERIFY(screen.isVisible());
        QCOMPARE(Templates(screen)->RowCount(), 0);
        QCOMPARE(Name(screen)->text(), QString());
        // With no row left, the name and all ten boxes are cleared.
        QCOMPARE(Lines(screen), QStringList(10, QString()));
        f.messages.Clear();
        // Delete and correct find no template: no question is asked and no correction starts.
        QVERIFY(ClickPicture(screen, "Image1_0"));
        QVERIFY(ClickPicture(screen, "Image1_1"));
        QVERIFY(f.messages.Asked().isEmpty());
        QVERIFY(!Correcting(screen));
        // Quitting still closes the screen.
        QVERIFY(ClickPicture(screen, "Image1_3"));
        QVERIFY(!screen.isVisible());
    }

    // A template removed behind the screen's back is reported on showing and on deleting.
    void templateGoneMeanwhile() {
        Practice f(DocumentKind::Examination);
        DocumentTemplatesScreen screen(f.session, f.kind);
        QVERIFY(ShowScreen(screen));
        // Repos's request row is removed directly, while the screen's grid still lists it.
        f.Db().Exec("DELETE FROM Modele_D WHERE Num = 20");
        ClickRow(Templates(screen), 1);
        QCOMPARE(f.messages.Informed(), QStringList{"Modèle introuvable"});
        QCOMPARE(f.messages.Last()->icon, Messages::Icon::None);
        QCOMPARE(f.messages.Last()->title, QStringLiteral("Orvane"));
        // The missing template leaves every box empty.
        QCOMPARE(Lines(screen), QStringList(10, QString()));

        f.messages.Clear();
        f.messages.answers = {true};
        // Confirmed deletion of the missing row is reported as an error.
        QVERIFY(ClickPicture(screen, "Image1_0"));
        QCOMPARE(f.messages.Informed(), QStringList{"Enregistrement introuvable"});
        QCOMPARE(f.messages.Last()->icon, Messages::Icon::Error);
        QCOMPARE(f.messages.Last()->title, QStringLiteral("ATTENTION"));
        // The grid keeps all three rows after the failed deletion.
        QCOMPARE(Templates(screen)->RowCount(), 3);
    }
};

ORVANE_TEST(DocumentTemplatesScreenTest)
#include "document_templates_screen_test.moc"
