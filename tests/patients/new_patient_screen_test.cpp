/*
 * Drives the new patient screen through its boxes, combos and pictures against a practice
 * database, with the fixture's navigator standing in for the screens it opens. The Registration
 * fixture makes the navigator record, at every opening, the session's CurrentNum, PassedText and
 * DialogResult, so a test can check what the medical file was handed. The search tests plug
 * ListOutcome in as the result list: it builds the real SearchResultScreen on the same session,
 * notes its rows, then accepts a row or cancels. Messages are read back from the fixture's
 * scripted messages, and the Patients table is queried to check what was saved or refused.
 */
#include "patients/ui/new_patient_screen.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>

#include "common/ui/date_box.h"
#include "common/ui/overlay_panel.h"
#include "common/ui/record_grid.h"
#include "patients/ui/search_result_screen.h"
#include "registry_test_support.h"
#include "shell/screen_names.h"
#include "shell_fixture.h"
#include "test_registry.h"

using namespace orvane;
using namespace orvane::test;

namespace {

struct Registration : PracticeFixture {
    Registration() {
        // Each opened screen is recorded with what it is handed.
        navigator.snapshot = [this] {
            return QStringList{QString::number(session.CurrentNum), session.PassedText,
                               QString::number(static_cast<int>(session.DialogResult))};
        };
    }
    QString Field(const QString& field, const QString& nom) {
        return Db()
            .Scalar(QStringLiteral("SELECT %1 FROM Patients WHERE Nom = ?").arg(field), {nom})
            .toString();
    }
};

QComboBox* Combo(QWidget& w, const QString& name) { return Child<QComboBox>(w, name); }
// The search panel is an overlay, and its visibility tells whether a search is in progress.
bool Searching(QWidget& w) { return Child<OverlayPanel>(w, "Frame_Recherche")->isVisible(); }

// The list screen as the navigator would run it: it fills, the test looks at it and picks.
struct ListOutcome {
    // Shared with the screen under test, so the list screen and the new patient screen work on one
    // session.
    Session& session;
    QList<QStringList> rows;  // Nom, Prénom of each row
    int pick = 0;             // row to accept, -1 to cancel

    // Rows are read before the list is shown, so they are what its constructor filled; columns 2
    // and 3 are taken as Nom and Prénom. If the screen cannot be shown, -1 is returned and nothing
    // is picked.
    int operator()() {
        SearchResultScreen list(session);
        RecordGrid* grid = Grid(list);
        rows.clear();
        for (int r = 0; r < grid->RowCount(); ++r)
            rows << QStringList{grid->CellText(r, 2), grid->CellText(r, 3)};
        if (!ShowScreen(list)) return -1;
        // A row index selects that row and clicks Image1_1; -1 clicks Image1_0 instead, which the
        // date test treats as a cancel.
        if (pick >= 0) {
            grid->SetCurrentRow(pick);
            ClickPicture(list, "Image1_1");
        } else {
            ClickPicture(list, "Image1_0");
        }
        return list.result();
    }
};

}  // namespace

class NewPatientTest : public QObject {
    Q_OBJECT

private slots:
    // The proposed card number follows the highest patient number, whatever cards were typed.
    void proposesTheNextNumber_data() {
        // With patients numbered 5 and 41 and carrying cards 905 and 941, the proposal is 42,
        // which shows that the number is followed and the cards are ignored; with no patients it
        // is 1.
        QTest::addColumn<QList<int>>("nums");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("empty table") << QList<int>{} << "1";
        QTest::newRow("up to 41") << QList<int>{5, 41} << "42";
    }
    void proposesTheNextNumber() {
        QFETCH(QList<int>, nums);
        QFETCH(QString, proposed);
        Registration f;
        for (int num : nums)
            InsertPatient(f.Db(), QString::number(900 + num), "NOM", QString::number(num), 0, {}, {}, 0, num);
        NewPatientScreen screen(f.session);
        QCOMPARE(Box(screen, "Text1_0")->text(), proposed);
        // No sex is chosen at first (index -1), while the diagnosis combo starts on its first
        // item.
        QCOMPARE(Combo(screen, "Combo1")->currentIndex(), -1);
        QCOMPARE(Combo(screen, "Combo2")->currentIndex(), 0);
    }

    // Refusals come in this order: incomplete entry, card number used, same patient.
    void refusesIncompleteAndDuplicates_data() {
        // Each row breaks one rule, and only the first rule broken is reported. DUPONT MARIE with
        // the used card 100 gets the card message, not the patient message, so the card is checked
        // before the name.
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("prenom");
        QTest::addColumn<int>("sex");
        QTest::addColumn<QString>("message");
        const QString incomplete = "Saisie incomplète";
        QTest::newRow("no card") << " "
                                 << "MARTIN"
                                 << "Paul" << 0 << incomplete;
        QTest::newRow("no name") << "200"
                                 << "  "
                                 << "Paul" << 0 << incomplete;
        QTest::newRow("no first name") << "200"
                                       << "MARTIN"
                                       << "" << 0 << incomplete;
        QTest::newRow("no sex") << "200"
                                << "MARTIN"
                                << "Paul" << -1 << incomplete;
        QTest::newRow("card used, before the name") << "100"
                                                    << "DUPONT"
                                                    << "MARIE" << 1 << "Ce Numéro existe déjà";
        // A card of 100 with spaces around it matches card 100 once trimmed.
        QTest::newRow("card compared trimmed") << " 100 "
                                               << "MARTIN"
                                               << "Paul" << 0 << "Ce Numéro existe déjà";
        // A card holding an apostrophe is matched like any other card.
        QTest::newRow("card with a quote") << "1'2"
                                           << "MARTIN"
                                           << "Paul" << 0 << "Ce Numéro existe déjà";
        QTest::newRow("same name") << "200"
                                   << "DUPONT"
                                   << "MARIE" << 1 << "Ce Patient existe déjà";
        // Nom MARIE with Prénom DUPONT matches DUPONT MARIE, so Nom and Prénom are also compared
        // the other way round.
        QTest::newRow("names swapped") << "200"
                                       << "MARIE"
                                       << "DUPONT" << 1 << "Ce Patient existe déjà";
        QTest::newRow("swapped, other case") << "200"
                                             << "marie"
                                             << "Dupont" << 1 << "Ce Patient existe déjà";
        // Marié matches MARIE, so accents are folded before comparing.
        QTest::newRow("accents folded") << "200"
                                        << "DUPONT"
                                        << "Marié" << 1 << "Ce Patient existe déjà";
        QTest::newRow("apostrophe name") << "200"
                                         << "D'ALMEIDA"
                                         << "Sara" << 1 << "Ce Patient existe déjà";
    }
    void refusesIncompleteAndDuplicates() {
        QFETCH(QString, card);
        QFETCH(QString, nom);
        QFETCH(QString, prenom);
        QFETCH(int, sex);
        QFETCH(QString, message);
        Registration f;
        // Two patients to collide with: one plain, and one whose card and name both hold an
        // apostrophe.
        InsertPatient(f.Db(), "100", "DUPONT", "MARIE", 1);
        InsertPatient(f.Db(), "1'2", "D'ALMEIDA", "Sara", 1);
        NewPatientScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        Box(screen, "Text1_0")->setText(card);
        Box(screen, "Text1_1")->setText(nom);
        Box(screen, "Text1_2")->setText(prenom);
        Combo(screen, "Combo1")->setCurrentIndex(sex);
        // Image1_0 saves. Every refusal is an error under ATTENTION: nothing is inserted, no
        // screen is opened and this screen stays.
        QVERIFY(ClickPicture(screen, "Image1_0"));
        QCOMPARE(f.messages.Informed(), QStringList{message});
        QCOMPARE(f.messages.Last()->icon, Messages::Icon::Error);
        QCOMPARE(f.messages.Last()->title, QStringLiteral("ATTENTION"));
        QCOMPARE(f.Count("Patients"), 2);
        QVERIFY(f.navigator.openings.isEmpty());
        QVERIFY(screen.isVisible());
    }

    // The existing patient numbered 6 makes the proposed card 7. Diagno Num 7, Asthme, is the
    // diagnosis picked at combo index 1, and it is stored both by name and by number.
    void savesAndOpensTheMedicalFile() {
        Registration f;
        InsertPatient(f.Db(), "3", "ANCIEN", "Jean", 0, {}, {}, 0, 6);
        f.Db().Exec("INSERT INTO Diagno (Num, denom, Ordre) VALUES (7, 'Asthme', 2)");
        NewPatientScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        QCOMPARE(Box(screen, "Text1_0")->text(), QStringLiteral("7"));
        // Typed in lower case, the name is stored in capitals and the first name with only its
        // first letter raised: d'almeida gives D'ALMEIDA, jean-luc gives Jean-luc.
        QTest::keyClicks(Box(screen, "Text1_1"), "d'almeida");
        QTest::keyClicks(Box(screen, "Text1_2"), "jean-luc");
        Combo(screen, "Combo1")->setCurrentIndex(1);
        // Choosing index 1 shows the spouse box, which stays hidden otherwise.
        QVERIFY(Box(screen, "Text1_9")->isVisible());
        QTest::keyClicks(Box(screen, "Text1_9"), "Martin");
        // Typed as digits only, 05031975 is stored as 1975-03-05.
        QTest::keyClicks(Box(screen, "Text1_3"), "05031975");
        // Only the digits of the phone reach the table: 0555 12a is stored as 055512.
        QTest::keyClicks(Box(screen, "Text1_4"), "0555 12a");
        // Set directly with spaces around it, the address is stored trimmed, and oran below is
        // stored as Oran.
        Box(screen, "Text1_5")->setText("  3 rue des Oliviers ");
        QTest::keyClicks(Box(screen, "Text1_6"), "oran");
        Combo(screen, "Combo2")->setCurrentIndex(1);
        Box(screen, "Text1_7")->setText("Pénicilline");
        QVERIFY(ClickPicture(screen, "Image1_0"));

        QCOMPARE(f.messages.Informed(), QStringList{"Enregistrement effectué avec sucès"});
        QCOMPARE(f.messages.Last()->icon, Messages::Icon::Information);
        QCOMPARE(f.messages.Last()->title, QStringLiteral("Orvane"));
        QSqlQuery q = f.Db().Exec(
            "SELECT Num, N_Carte, Nom, Prenom, Sexe, epouse, naiss, tel, adr, ville, diagno, "
            "num_diagno, info_a, Flag_H FROM Patients WHERE Nom = ?",
            {"D'ALMEIDA"});
        QVERIFY(q.next());
        const int num = q.value(0).toInt();
        // Only checked to be above the existing 6, not for an exact value.
        QVERIFY(num > 6);
        QStringList stored;
        for (int i = 1; i < 14; ++i) stored << q.value(i).toString();
        QCOMPARE(stored, (QStringList{"7", "D'ALMEIDA", "Jean-luc", "1", "Martin", "1975-03-05", "055512",
                                      "3 rue des Oliviers", "Oran", "Asthme", "7", "Pénicilline", "0"}));
        // Saving opens only the medical file, which gets the new Num, card 7 and DialogResult 1;
        // then the screen closes as accepted.
        QCOMPARE(f.navigator.Screens(), QStringList{screens::kMedicalFile});
        QCOMPARE(f.navigator.openings.first().snapshot, (QStringList{QString::number(num), "7", "1"}));
        QCOMPARE(screen.result(), int(QDialog::Accepted));
        QVERIFY(!screen.isVisible());
    }

    // A date left half typed is emptied (and the entry waits); an empty date and an empty
    // diagnosis list save nulls and zero.
    void savesWithoutDateOrDiagnosis() {
        Registration f;
        f.Db().Exec("DELETE FROM Diagno");
        NewPatientScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        // With Diagno emptied, the diagnosis combo has no items.
        QCOMPARE(Combo(screen, "Combo2")->count(), 0);
        Box(screen, "Text1_1")->setText("BRUN");
        Box(screen, "Text1_2")->setText("Eva");
        Combo(screen, "Combo1")->setCurrentIndex(0);
        Box(screen, "Text1_3")->setFocus();
        QTest::keyClicks(Box(screen, "Text1_3"), "1205");
        // Separators are inserted while digits are typed: 1205 shows as 12/05/.
        QCOMPARE(Box(screen, "Text1_3")->text(), QStringLiteral("12/05/"));
        // The first save only empties the half-typed date and beeps; no patient is inserted.
        QVERIFY(ClickPicture(screen, "Image1_0"));
        QCOMPARE(Box(screen, "Text1_3")->text(), QString());
        QVERIFY(f.messages.Beeps() > 0);
        QCOMPARE(f.Count("Patients"), 0);

        // The second save goes through without a date.
        QVERIFY(ClickPicture(screen, "Image1_0"));
        QSqlQuery q = f.Db().Exec("SELECT naiss, diagno, num_diagno, N_Carte FROM Patients");
        QVERIFY(q.next());
        QVERIFY(q.value(0).isNull());
        QVERIFY(!q.value(1).isNull());  // an empty diagnosis, not a missing one
        QCOMPARE(q.value(1).toString(), QString());
        QCOMPARE(q.value(2).toDouble(), 0.0);
        // The card is 1, proposed from the empty Patients table.
        QCOMPARE(q.value(3).toString(), QStringLiteral("1"));
    }

    // Enter and Down move to the next box and Up to the previous one, while each box filters and
    // reshapes what is typed.
    void keysWalkTheBoxes() {
        Registration f;
        NewPatientScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        QLineEdit* card = Box(screen, "Text1_0");
        card->setFocus();
        QCOMPARE(card->selectedText(), QStringLiteral("1"));  // entering a box selects its text
        // Only digits are kept: a1b2 typed over the selected 1 leaves 12.
        QTest::keyClicks(card, "a1b2");
        QCOMPARE(card->text(), QStringLiteral("12"));
        QTest::keyClick(card, Qt::Key_Return);
        QVERIFY(Box(screen, "Text1_1")->hasFocus());
        QTest::keyClicks(Box(screen, "Text1_1"), "le gall");
        // The name box raises everything: le gall becomes LE GALL.
        QCOMPARE(Box(screen, "Text1_1")->text(), QStringLiteral("LE GALL"));
        QTest::keyClick(Box(screen, "Text1_1"), Qt::Key_Down);
        QTest::keyClicks(Box(screen, "Text1_2"), "anne");
        QCOMPARE(Box(screen, "Text1_2")->text(), QStringLiteral("Anne"));
        QTest::keyClick(Box(screen, "Text1_2"), Qt::Key_Return);
        QLineEdit* date = Box(screen, "Text1_3");
        QVERIFY(date->hasFocus());
        // 120 is only part of a date, so Enter keeps the focus.
        QTest::keyClicks(date, "120");
        QTest::keyClick(date, Qt::Key_Return);
        QVERIFY(date->hasFocus());  // half typed: Enter is refused
        // Completing with 51990 gives 12/05/1990, and Enter then moves on.
        QTest::keyClicks(date, "51990");
        QTest::keyClick(date, Qt::Key_Return);
        QVERIFY(Box(screen, "Text1_4")->hasFocus());
        QTest::keyClick(Box(screen, "Text1_4"), Qt::Key_Up);
        QVERIFY(date->hasFocus());
        QCOMPARE(date->selectedText(), QStringLiteral("12/05/1990"));
        // Enter in Text1_7 keeps the focus there and does not save, since no screen is opened.
        Box(screen, "Text1_7")->setFocus();
        QTest::keyClick(Box(screen, "Text1_7"), Qt::Key_Return);
        QVERIFY(Box(screen, "Text1_7")->hasFocus());
        QVERIFY(f.navigator.openings.isEmpty());
    }

    // The sex combo drives two things: the spouse box Text1_9 shows only for index 1, and the
    // search radio moves to Option1_1 for index 1 and back to Option1_0 for index 0.
    void chosenSexShowsSpouseAndSetsTheSearch() {
        Registration f;
        NewPatientScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        QVERIFY(!Box(screen, "Text1_9")->isVisible());
        QVERIFY(screen.findChild<QRadioButton*>("Option1_0")->isChecked());
        Combo(screen, "Combo1")->setCurrentIndex(1);
        QVERIFY(Box(screen, "Text1_9")->isVisible());
        QVERIFY(screen.findChild<QRadioButton*>("Option1_1")->isChecked());
        Combo(screen, "Combo1")->setCurrentIndex(0);
        QVERIFY(!Box(screen, "Text1_9")->isVisible());
        QVERIFY(screen.findChild<QRadioButton*>("Option1_0")->isChecked());
    }

    void diagnosisListReloadsTheChoice() {
        Registration f;
        // The diagnosis screen's outcome inserts Zona with Ordre 0 and returns 1; once the screen
        // closes, the combo is reloaded with Zona first and selected.
        f.navigator.outcomes[screens::kDiagnoses] = [&] {
            f.Db().Exec("INSERT INTO Diagno (Num, denom, Ordre) VALUES (5, 'Zona', 0)");
            return 1;
        };
        NewPatientScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        QVERIFY(ClickPicture(screen, "Image1_2"));
        QCOMPARE(f.navigator.Screens(), QStringList{screens::kDiagnoses});
        QCOMPARE(Combo(screen, "Combo2")->itemText(0), QStringLiteral("Zona"));
        QCOMPARE(Combo(screen, "Combo2")->currentIndex(), 0);

        // Without the list screen its picture is off.
        Registration g;
        // A second fixture whose navigator offers only the medical file and the search result: the
        // diagnosis picture is disabled from the start.
        g.navigator.available = {screens::kMedicalFile, screens::kSearchResult};
        NewPatientScreen other(g.session);
        QVERIFY(!other.findChild<PictureButton*>("Image1_2")->isEnabled());
    }

    // The search by name runs the result list on a bound selection, then opens the chosen
    // patient's file and closes the screen.
    void searchByNameOpensTheChosenFile() {
        Registration f;
        InsertPatient(f.Db(), "10", "DALTON", "Joe", 0);
        InsertPatient(f.Db(), "11", "D'ALMEIDA", "Sara", 1);
        const int jean = InsertPatient(f.Db(), "12", "D'ALMEIDA", "Jean", 0);
        InsertPatient(f.Db(), "13", "D'ALMEIDA", "Albert", 0);
        // Picks row 1 of the result list, which is Jean once the rows are sorted.
        ListOutcome list{f.session, {}, 1};
        f.navigator.outcomes[screens::kSearchResult] = [&] { return list(); };
        NewPatientScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        // The entry's name box seeds the search, so D'AL appears in Text2_0.
        Box(screen, "Text1_1")->setText("D'AL");
        QVERIFY(ClickPicture(screen, "Image1_3"));
        QVERIFY(Searching(screen));
        // While the search runs, the entry frame is disabled.
        QVERIFY(!screen.findChild<QWidget*>("Frame_Saisie")->isEnabled());
        QLineEdit* name = Box(screen, "Text2_0");
        QCOMPARE(name->text(), QStringLiteral("D'AL"));
        QVERIFY(name->hasFocus());
        QTest::keyClick(name, Qt::Key_Return);

        // Only the D'ALMEIDA men match D'AL with the radio on Option1_0: DALTON fails the prefix
        // and Sara the sex. They come sorted by first name, Albert before Jean.
        QCOMPARE(list.rows, (QList<QStringList>{{"D'ALMEIDA", "Albert"}, {"D'ALMEIDA", "Jean"}}));
        QCOMPARE(f.navigator.Screens(), (QStringList{screens::kSearchResult, screens::kMedicalFile}));
        // The second opening is the medical file, which gets Jean's number and card 12.
        QCOMPARE(f.navigator.openings[1].snapshot, (QStringList{QString::number(jean), "12", "1"}));
        QCOMPARE(screen.result(), int(QDialog::Accepted));
        QVERIFY(!screen.isVisible());
    }

    // By birth date, for the sex chosen; a cancelled list leaves the panel open.
    void searchByDateStaysWhenCancelled() {
        Registration f;
        InsertPatient(f.Db(), "20", "PETIT", "Léa", 1, "2001-11-02");
        InsertPatient(f.Db(), "21", "PETIT", "Luc", 0, "2001-11-02");
        InsertPatient(f.Db(), "22", "GRAND", "Ines", 1, "2001-11-03");
        // A pick of -1 makes the list cancel.
        ListOutcome list{f.session, {}, -1};
        f.navigator.outcomes[screens::kSearchResult] = [&] { return list(); };
        NewPatientScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        Combo(screen, "Combo1")->setCurrentIndex(1);
        QVERIFY(ClickPicture(screen, "Image1_3"));
        // Tab 1 is the date search, and switching to it focuses Text2_2.
        screen.findChild<QTabWidget*>("Tab_Recherche")->setCurrentIndex(1);
        QLineEdit* date = Box(screen, "Text2_2");
        QVERIFY(date->hasFocus());
        QTest::keyClicks(date, "02112001");
        QTest::keyClick(date, Qt::Key_Return);

        // Only Léa matches: Luc has the same date but the other sex, and Ines has another date.
        QCOMPARE(list.rows, QList<QStringList>{(QStringList{"PETIT", "Léa"})});
        QCOMPARE(f.navigator.Screens(), QStringList{screens::kSearchResult});
        // The cancel is left in the session's SearchResult, while the screen and its search panel
        // stay open.
        QCOMPARE(f.session.SearchResult, SearchCode::Cancelled);
        QVERIFY(screen.isVisible());
        QVERIFY(Searching(screen));

        // Escape closes the panel, and the entry is back.
        QTest::keyClick(date, Qt::Key_Escape);
        QVERIFY(!Searching(screen));
        QVERIFY(screen.isVisible());
        QVERIFY(screen.findChild<QWidget*>("Frame_Saisie")->isEnabled());
    }

    // Sara D'ALMEIDA, sex 1, born 2001-11-02, is the only patient, and the radio starts on
    // Option1_0. Sa finds nobody because Sara is of the other sex. O' finds nobody, and its quote
    // causes no error. 12/05/20 is too short and 31/02/2020 is not a date. 01/01/2000 is valid,
    // but nobody was born then.
    void searchRefusals_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("prenom");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("message");
        QTest::newRow("no criteria") << 0 << " "
                                     << ""
                                     << ""
                                     << "Critères omis";
        QTest::newRow("nobody, quote typed") << 0 << "O'"
                                             << ""
                                             << ""
                                             << "Aucun enregistrement selon ces critères";
        QTest::newRow("first name of the other sex") << 0 << ""
                                                     << "Sa"
                                                     << ""
                                                     << "Aucun enregistrement selon ces critères";
        QTest::newRow("short date") << 1 << ""
                                    << ""
                                    << "12/05/20"
                                    << "Date incorrecte";
        QTest::newRow("impossible date") << 1 << ""
                                         << ""
                                         << "31/02/2020"
                                         << "Date incorrecte";
        QTest::newRow("nobody born then") << 1 << ""
                                          << ""
                                          << "01/01/2000"
                                          << "Aucun enregistrement selon ces critères";
    }
    void searchRefusals() {
        QFETCH(int, tab);
        QFETCH(QString, nom);
        QFETCH(QString, prenom);
        QFETCH(QString, date);
        QFETCH(QString, message);
        Registration f;
        InsertPatient(f.Db(), "11", "D'ALMEIDA", "Sara", 1, "2001-11-02");
        NewPatientScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        QVERIFY(ClickPicture(screen, "Image1_3"));
        screen.findChild<QTabWidget*>("Tab_Recherche")->setCurrentIndex(tab);
        Box(screen, "Text2_0")->setText(nom);
        Box(screen, "Text2_1")->setText(prenom);
        Box(screen, "Text2_2")->setText(date);
        // Tab 0 searches with Image2_0 and tab 1 with Image2_2.
        QVERIFY(ClickPicture(screen, tab == 0 ? "Image2_0" : "Image2_2"));
        QCOMPARE(f.messages.Informed(), QStringList{message});
        QCOMPARE(f.messages.Last()->icon, Messages::Icon::Error);
        QCOMPARE(f.messages.Last()->title, QStringLiteral("ATTENTION"));
        QVERIFY(f.navigator.openings.isEmpty());
        // Every refusal keeps the search panel open.
        QVERIFY(Searching(screen));
    }
};

ORVANE_TEST(NewPatientTest)
#include "new_patient_screen_test.moc"
