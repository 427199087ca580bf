/*
 * Exercises the patient medical-file screen against a seeded practice database, driving its
 * widgets by object name and checking three outcomes: rows read back from the database, the
 * messages the fixture records, and the screens the fixture's navigator is asked to open. Each
 * slot builds its own MedicalFile, opens the screen in mode 0 (search panel first), 1 (editable
 * file on a card) or 2 (read-only recap), then clicks pictures, types into boxes or emits grid
 * signals. A snapshot lambda copies session state at every opening, so later assertions can check
 * exactly what the screen handed to the next screen.
 */
#include "medfile/ui/medical_file_screen.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <QXYSeries>
#include <memory>

#include "common/ui/picture_button.h"
#include "common/ui/record_grid.h"
#include "medfile/memo_store.h"
#include "medfile/ui/measurement_chart.h"
#include "patient_rows.h"
#include "patients/diagnosis_store.h"
#include "refused_writes.h"
#include "screen_driving.h"
#include "shell/screen_names.h"
#include "shell_fixture.h"
#include "test_registry.h"

using namespace orvane;
using namespace orvane::test;

namespace {

// A practice with three diagnoses (the blank database's first, then "Asthme" and "Diabète")
// and two patients: a woman with a full file and two consultations, and a man with a bare one.
struct MedicalFile : PracticeFixture {
    // Seeds two diagnoses, two patients and their history; the assertions below rely on these
    // exact values, so changing any one means updating every check that reads it.
    MedicalFile() {
        DiagnosisStore diagnoses(Db());
        // The diagnosis combo ends up holding Asthme at index 1 and Diabète at index 2, after the
        // database's first entry at index 0; later checks compare currentIndex against these
        // positions.
        asthme = diagnoses.Add(QStringLiteral("Asthme"), 2);
        diabete = diagnoses.Add(QStringLiteral("Diabète"), 3);
        // Nora's observation lines are stored in C6 to C15 and shown as Text_Obs_0 to Text_Obs_9,
        // so box i maps to column C(6+i): Text_Obs_4 goes to C10. TTR1 to TTR5 are the five
        // measurement captions, and a "-" caption draws no chart line.
        nora = AddPatientRow(Db(), {{"N_Carte", "101"},
                                    {"Nom", "HADJ"},
                                    {"Prenom", "Nora"},
                                    {"Sexe", 1},
                                    {"naiss", "1980-03-09"},
                                    {"tel", "0555 12"},
                                    {"adr", "rue des Oliviers"},
                                    {"ville", "Oran"},
                                    {"diagno", "Diabète"},
                                    {"num_diagno", diabete},
                                    {"info_a", "Pénicilline"},
                                    {"epouse", "KACI"},
                                    {"C6", "Obs 1"},
                                    {"C15", "Obs 10"},
                                    {"TTR1", "Kg"},
                                    {"TTR2", "TA"},
                                    {"TTR3", "Gly"},
                                    {"TTR4", "-"},
                                    {"TTR5", "-"}});
        // Omar has no phone, address, birth date or captions; checks use this to confirm that
        // saving Nora never touches his row and that his captions get defaults.
        omar = AddPatientRow(Db(), {{"N_Carte", "202"}, {"Nom", "BENALI"}, {"Prenom", "Omar"}, {"Sexe", 0}});
        // Nora's record 2 is dated earlier than record 1, which is why her consultation grid lists
        // {2, 1}: rows are ordered by date, not by record number.
        AddConsultationRow(Db(), 1, nora, "2024-03-01", "Contrôle");
        AddConsultationRow(Db(), 2, nora, "2023-01-15", "Néant");
        // Omar's consultation sits in the same table as Nora's, and the deletion check requires it
        // to survive when one of hers is deleted.
        AddConsultationRow(Db(), 3, omar, "2024-01-01", "Omar's");
        AddAnalysesRow(Db(), 1, nora, "2024-02-01", "NFS");
        // Record number 4, and the trailing 3 is the value the prescription grid shows in its
        // second column.
        AddPrescriptionRow(Db(), 4, nora, "2024-03-01", 3);
        // Called by the navigator at each opening. Positions 0-4 hold the shared patient (name,
        // first name, age, sex code, diagnosis index), 5 holds CurrentNum, and 6-11 hold the zoom
        // hand-over (kind, record, passed text, name, first name, birth date); zoom checks compare
        // mid(6) and report checks compare mid(0, 6).
        navigator.snapshot = [this] {
            QStringList values;
            const SharedPatient& p = session.SharedTexts;
            values << p.name << p.firstName << p.age << QString::number(p.sexCode)
                   << QString::number(p.diagnosisIndex);
            values << QString::number(session.CurrentNum)
                   << QString::number(static_cast<int>(session.ZoomKind))
                   << QString::number(session.ZoomRecordNum) << session.PassedText << session.ZoomName
                   << session.ZoomFirstName << session.ZoomBirthDate;
            return values;
        };
    }

    // The screen shown, opened in `mode` on the card number (modes 1 and 2).
    std::unique_ptr<MedicalFileScreen> Open(int mode = 0, const QString& card = {}) {
        // The mode travels in as the session's dialog result and the card as the passed text, and
        // both must be set before the screen is built because it reads them while opening. Mode 0
        // leaves the card unused and shows the search panel.
        session.DialogResult = static_cast<DialogResultCode>(mode);
        session.PassedText = card;
        return OpenScreen<MedicalFileScreen>(session);
    }

    // The column name is pasted into the SQL text, while the record number is bound as a
    // parameter; callers pass only literal column names.
    QVariant Field(int num, const QString& field) {
        return Db().Scalar(QStringLiteral("SELECT %1 FROM Patients WHERE Num = ?").arg(field), {num});
    }

    // Record numbers returned by the stores; zero until the constructor fills them.
    int asthme = 0;
    int diabete = 0;
    int nora = 0;
    int omar = 0;
};

// The text of a label or a box.
QString Text(QWidget& w, const QString& name) {
    // Labels win over boxes of the same name, so a name that matches neither falls through to
    // Box().
    if (auto* label = w.findChild<QLabel*>(name)) return label->text();
    return Box(w, name)->text();
}

// A failing QVERIFY inside this helper returns only from the helper, so the calling test keeps
// running after the failure is logged.
void SearchCard(QWidget& w, const QString& card) {
    Box(w, "Text_Recherche_Carte")->setText(card);
    QVERIFY(ClickPicture(w, "Image_Carte_OK"));
}

}  // namespace

// Each slot builds its own MedicalFile, so no database or session state carries from one test to
// the next. Slots ending in _data feed rows to the same-named slot through QFETCH.
class MedicalFileScreenTest : public QObject {
    Q_OBJECT

private slots:
    // Boxes show a leading blank before stored text (" 101") while the date box shows dd/MM/yyyy.
    // The consultation grid starts on row 0, the oldest visit.
    void openedOnACardShowsTheFile() {
        MedicalFile f;
        auto screen = f.Open(1, "101");
        QVERIFY(screen->PatientShown());
        QCOMPARE(f.session.CurrentNum, f.nora);
        QVERIFY(!screen->findChild<QWidget*>("Panneau_Recherche")->isVisible());
        QVERIFY(!Child<PictureButton>(*screen, "Image_Recherche")->isVisible());
        QCOMPARE(Text(*screen, "Label_Carte"), QStringLiteral(" 101"));
        QCOMPARE(Text(*screen, "Label_Nom"), QStringLiteral(" HADJ"));
        QVERIFY(Child<QRadioButton>(*screen, "Option_Feminin")->isChecked());
        QVERIFY(Box(*screen, "Text_Epouse")->isVisible());
        QCOMPARE(Text(*screen, "Text_Epouse"), QStringLiteral(" KACI"));
        QCOMPARE(Text(*screen, "Text_Naiss"), QStringLiteral("09/03/1980"));
        QCOMPARE(Text(*screen, "Text_Tel"), QStringLiteral(" 0555 12"));
        QCOMPARE(Text(*screen, "Text_Diagno"), QStringLiteral("Diabète"));
        QCOMPARE(Child<QComboBox>(*screen, "Combo_Diagno")->currentIndex(), 2);
        QCOMPARE(Text(*screen, "Text_Obs_0"), QStringLiteral("Obs 1"));
        QCOMPARE(Text(*screen, "Text_Obs_9"), QStringLiteral("Obs 10"));
        QCOMPARE(Text(*screen, "MemoCaption_2"), QStringLiteral("Gly"));
        QVERIFY(!Box(*screen, "Text_Tel")->isReadOnly());

        RecordGrid* consultations = Grid(*screen, "Grille_Consultations");
        QCOMPARE(consultations->RecordNums(), (QList<int>{2, 1}));
        QCOMPARE(consultations->CellText(0, 0), QStringLiteral("15/01/2023"));
        QCOMPARE(consultations->Model()->data(consultations->Model()->index(0, 1)).toString(),
                 QStringLiteral(" Néant"));
        QCOMPARE(consultations->CurrentRow(), 0);
        QCOMPARE(Grid(*screen, "Grille_Ordonnances")->CellText(0, 1), QStringLiteral("3"));
        QCOMPARE(Grid(*screen, "Grille_Analyses")->RecordNums(), (QList<int>{1}));
    }

    // Mode 1 comes from the patient registry and mode 2 from the recap; both must reject an
    // unknown card in the same way.
    void unknownCardShowsNoPatient_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("from the registry") << 1;
        QTest::newRow("from the recap") << 2;
    }
    void unknownCardShowsNoPatient() {
        QFETCH(int, mode);
        MedicalFile f;
        // A sentinel current number that the failed lookup must leave untouched.
        f.session.CurrentNum = 55;
        auto screen = f.Open(mode, "999");
        QCOMPARE(f.messages.Informed(), QStringList{"Numéro inexistant"});
        QCOMPARE(f.messages.Last()->title, QStringLiteral("ATTENTION"));
        QCOMPARE(f.messages.Last()->icon, Messages::Icon::Error);
        QVERIFY(!screen->PatientShown());
        QVERIFY(screen->findChild<QWidget*>("Panneau_Recherche")->isVisible());
        QCOMPARE(Text(*screen, "Label_Nom"), QString());
        QCOMPARE(f.session.CurrentNum, 55);
        // Nothing to act on: no question, no screen, nothing written.
        const int before = f.Changes();
        QVERIFY(ClickPicture(*screen, "Image_Carte_Fermer"));
        QVERIFY(ClickPicture(*screen, "Image_Consult_Supprimer"));
        QVERIFY(ClickPicture(*screen, "Image_Consult_Nouveau"));
        QVERIFY(ClickPicture(*screen, "Image_Quitter"));
        QVERIFY(f.messages.Asked().isEmpty());
        QVERIFY(f.navigator.openings.isEmpty());
        QCOMPARE(f.Changes(), before);
    }

    // In recap mode each action button keeps its caption but hides its picture, so the list covers
    // every editing action on all three tabs and on the memo.
    void recapOpeningHidesTheActionPictures() {
        MedicalFile f;
        auto screen = f.Open(2, "101");
        QVERIFY(screen->PatientShown());
        for (const char* name : {"Image_Consult_Nouveau", "Image_Consult_Zoom", "Image_Consult_Supprimer",
                                 "Image_Ordonn_Zoom", "Image_Ordonn_Supprimer", "Image_Analyses_Zoom",
                                 "Image_Analyses_Supprimer", "MemoNew", "MemoEdit", "MemoDelete"}) {
            auto* button = Child<PictureButton>(*screen, name);
            QVERIFY2(button->PictureLabel()->isHidden(), name);
            QVERIFY2(!button->CaptionLabel()->isHidden(), name);
        }
        QVERIFY(!Child<PictureButton>(*screen, "Image_Recherche")->isVisible());
        // Read-only: the captions act no more...
        QVERIFY(ClickPicture(*screen, "Image_Consult_Supprimer"));
        QVERIFY(ClickPicture(*screen, "Image_Consult_Nouveau"));
        QVERIFY(ClickPicture(*screen, "Image_Consult_Zoom"));
        QVERIFY(f.messages.Asked().isEmpty());
        QVERIFY(f.navigator.openings.isEmpty());
        // ...but a double-click still zooms.
        RecordGrid* grid = Grid(*screen, "Grille_Consultations");
        // A double-click on a row bypasses the hidden zoom picture and still reaches the zoom
        // screen, unlike the caption clicks above.
        emit grid->rowDoubleClicked(0);
        QCOMPARE(f.navigator.Screens(), QStringList{screens::kZoom});
    }

    // Looking at the measurements writes nothing: the read-only file shows the chart too,
    // named after the patient's captions and titled with the patient's name.
    void readOnlyFileShowsTheMemoChart() {
        // Omar's memo row lets the chart prove it reads only the shown patient's measurements.
        MedicalFile f;
        MemoStore(f.Db()).Add(f.nora, {"05/01/2024", {"70", "12/8", "1,1"}});
        MemoStore(f.Db()).Add(f.omar, {"06/01/2024", {"90"}});
        auto screen = f.Open(2, "101");
        // The chart widget does not exist until the first MemoChart click creates it.
        QVERIFY(!screen->findChild<MeasurementChart*>());
        QVERIFY(ClickPicture(*screen, "MemoChart"));
        auto* chart = screen->findChild<MeasurementChart*>();
        QVERIFY(chart && chart->isVisible());
        QStringList names;
        for (const QXYSeries* line : chart->Lines())
            names << QStringLiteral("%1:%2").arg(line->name()).arg(line->count());
        // The "12/8" value under the TA caption becomes two lines, TA max and TA min. The TTR4 and
        // TTR5 captions are "-", so they draw no line, which leaves four series with one point
        // each.
        QCOMPARE(names, QStringList({"Kg:1", "TA max:1", "TA min:1", "Gly:1"}));
        QCOMPARE(chart->PrintTitle(), QStringList({"Courbe des mesures", "HADJ Nora"}));
        // A second click on the same picture hides the existing chart and does not create another.
        QVERIFY(ClickPicture(*screen, "MemoChart"));
        QVERIFY(!chart->isVisible());
    }

    void quitSavesOnlyAChangedFile_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("stored");
        // An empty box name means nothing is typed, so quitting must write nothing.
        QTest::newRow("unchanged") << ""
                                   << ""
                                   << "tel" << QVariant("0555 12");
        // Phone text is trimmed on save, while the observation row below keeps its leading blank;
        // the two rows pin down which fields are trimmed.
        QTest::newRow("telephone trimmed") << "Text_Tel"
                                           << "  021 33 "
                                           << "tel" << QVariant("021 33");
        QTest::newRow("observation as typed") << "Text_Obs_4"
                                              << " line 5"
                                              << "C10" << QVariant(" line 5");
        QTest::newRow("memo caption") << "MemoCaption_4"
                                      << "Pouls"
                                      << "TTR5" << QVariant("Pouls");
        // Typed as dd/MM/yyyy and stored as ISO yyyy-MM-dd.
        QTest::newRow("new birth date") << "Text_Naiss"
                                        << "05/06/1979"
                                        << "naiss" << QVariant("1979-06-05");
        // Clearing the birth date box keeps the stored date rather than writing an empty one.
        QTest::newRow("blank birth date kept") << "Text_Naiss"
                                               << ""
                                               << "naiss" << QVariant("1980-03-09");
        // Free text in the diagnosis box is not saved; only a choice from the list changes diagno.
        QTest::newRow("typed diagnosis not stored") << "Text_Diagno"
                                                    << "Grippe"
                                                    << "diagno" << QVariant("Diabète");
    }
    void quitSavesOnlyAChangedFile() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, field);
        QFETCH(QVariant, stored);
        MedicalFile f;
        auto screen = f.Open(1, "101");
        const int before = f.Changes();
        if (!box.isEmpty()) Box(*screen, box)->setText(typed);
        QVERIFY(ClickPicture(*screen, "Image_Quitter"));
        QCOMPARE(screen->result(), int(QDialog::Accepted));
        // The change counter must rise by exactly one for an edited file and by zero for an
        // untouched one, so quitting issues at most one write.
        QCOMPARE(f.Changes(), before + (box.isEmpty() ? 0 : 1));
        QCOMPARE(f.Field(f.nora, field).toString(), stored.toString());
        // Omar's phone staying null proves the save is keyed on Nora's record only.
        QVERIFY(f.Field(f.omar, "tel").isNull());
    }

    // A save that fails keeps the screen open with what was typed, whether the user leaves
    // by "Quitter" or by Escape; once the database takes writes again, leaving saves it.
    void failedSaveKeepsTheScreenAndTheEdits_data() {
        // Both exits must run the same save, and leave the screen open when that save fails.
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Quitter") << false;
        QTest::newRow("Escape") << true;
    }
    void failedSaveKeepsTheScreenAndTheEdits() {
        QFETCH(bool, byEscape);
        MedicalFile f;
        auto screen = f.Open(1, "101");
        // Installs a refusal named "refuse" that makes updates of Patients fail with the given
        // text, which the screen must then pass on in its message.
        RefuseWrites(f.Db(), "refuse", "UPDATE", "Patients", "disque plein");
        Box(*screen, "Text_Tel")->setText("021 99");
        // Escape is sent to the phone box itself, so the key travels through the focused widget as
        // a real user's would.
        auto leave = [&] {
            if (byEscape)
                QTest::keyClick(Box(*screen, "Text_Tel"), Qt::Key_Escape);
            else
                QVERIFY(ClickPicture(*screen, "Image_Quitter"));
        };
        leave();
        QVERIFY(screen->isVisible());
        QCOMPARE(Text(*screen, "Text_Tel"), QStringLiteral("021 99"));
        // The failed save produces exactly one message, and the screen stays visible instead of
        // closing.
        QCOMPARE(f.messages.entries.size(), 1);
        QVERIFY(f.messages.Last()->text.contains(QStringLiteral("disque plein")));
        QCOMPARE(f.Field(f.nora, "tel").toString(), QStringLiteral("0555 12"));

        // Removes the refusal by its name, so the same exit now succeeds and closes the screen.
        DropRefusal(f.Db(), "refuse", "Patients");
        leave();
        QVERIFY(!screen->isVisible());
        QCOMPARE(f.Field(f.nora, "tel").toString(), QStringLiteral("021 99"));
    }

    // A patient without a card number (an old or imported row), chosen in a search result,
    // opens by its record number.
    void patientWithoutCardOpensByRecordNumber() {
        // With an empty card, mode 1 falls back to session.CurrentNum, and no "missing number"
        // message may appear.
        MedicalFile f;
        const int nocard = AddPatientRow(f.Db(), {{"Nom", "SANS"}, {"Prenom", "Carte"}, {"Sexe", 0}});
        f.session.CurrentNum = nocard;
        auto screen = f.Open(1, QString());
        QVERIFY(screen->PatientShown());
        QCOMPARE(Text(*screen, "Label_Nom"), QStringLiteral(" SANS"));
        QVERIFY(f.messages.entries.isEmpty());
    }

    void fullLengthFieldsSurviveAnotherChange() {
        // Boxes show a blank before the value: a value as long as the field must not lose its
        // last character when the file is saved for another change.
        MedicalFile f;
        // Each value fills its column exactly: 20 for phone, city and spouse, 30 for address and
        // alert. Written directly in SQL so the screen never typed them.
        const QString tel(20, QLatin1Char('7')), adr(30, QLatin1Char('A')), ville(20, QLatin1Char('V'));
        const QString alert(30, QLatin1Char('!')), spouse(20, QLatin1Char('E'));
        f.Db().Exec(
            QStringLiteral(
                "UPDATE Patients SET tel = ?, adr = ?, ville = ?, info_a = ?, epouse = ? WHERE Num = ?"),
            {tel, adr, ville, alert, spouse, f.nora});
        auto screen = f.Open(1, "101");
        // Changing one observation forces a save that rewrites every field, including the
        // full-length ones shown with a leading blank.
        Box(*screen, "Text_Obs_0")->setText(QStringLiteral("Nouvelle observation"));
        QVERIFY(ClickPicture(*screen, "Image_Quitter"));
        QCOMPARE(f.Field(f.nora, "C6").toString(), QStringLiteral("Nouvelle observation"));
        QCOMPARE(f.Field(f.nora, "tel").toString(), tel);
        QCOMPARE(f.Field(f.nora, "adr").toString(), adr);
        QCOMPARE(f.Field(f.nora, "ville").toString(), ville);
        QCOMPARE(f.Field(f.nora, "info_a").toString(), alert);
        QCOMPARE(f.Field(f.nora, "epouse").toString(), spouse);
    }

    void spouseStaysStoredWhenSwitchedToMasculin() {
        MedicalFile f;
        auto screen = f.Open(1, "101");
        // Switching to Masculin hides the spouse box, but its stored value must survive the save.
        Child<QRadioButton>(*screen, "Option_Masculin")->click();
        QVERIFY(!Box(*screen, "Text_Epouse")->isVisible());
        QVERIFY(ClickPicture(*screen, "Image_Quitter"));
        QCOMPARE(f.Field(f.nora, "Sexe").toInt(), 0);
        QCOMPARE(f.Field(f.nora, "epouse").toString(), QStringLiteral("KACI"));
    }

    void defaultCaptionsAreStoredWithTheFirstSave() {
        MedicalFile f;
        auto screen = f.Open(1, "202");
        // A file with no captions shows defaults: Poids, then T.A, down to "-" for the fifth.
        QCOMPARE(Text(*screen, "MemoCaption_0"), QStringLiteral("Poids"));
        Box(*screen, "Text_Ville")->setText("Alger");
        QVERIFY(ClickPicture(*screen, "Image_Quitter"));
        QCOMPARE(f.Field(f.omar, "TTR1").toString(), QStringLiteral("Poids"));
        QCOMPARE(f.Field(f.omar, "TTR2").toString(), QStringLiteral("T.A"));
        QCOMPARE(f.Field(f.omar, "TTR5").toString(), QStringLiteral("-"));
        QCOMPARE(f.Field(f.omar, "ville").toString(), QStringLiteral("Alger"));
        // Its birth date was never typed and stays empty.
        QVERIFY(f.Field(f.omar, "naiss").isNull());
    }

    void diagnosisComesFromTheList() {
        MedicalFile f;
        // A diagnosis removed from the list since.
        f.Db().Exec("UPDATE Patients SET diagno = 'Ancien', num_diagno = 42 WHERE Num = ?", {f.omar});
        auto screen = f.Open(1, "202");
        QCOMPARE(Text(*screen, "Text_Diagno"), QStringLiteral("Ancien"));
        QCOMPARE(Child<QComboBox>(*screen, "Combo_Diagno")->currentIndex(), -1);
        // An unrelated edit forces a save, which must leave both diagnosis columns as they were.
        Box(*screen, "Text_Adr")->setText("rue 2");
        QVERIFY(ClickPicture(*screen, "Image_Quitter"));
        QCOMPARE(f.Field(f.omar, "diagno").toString(), QStringLiteral("Ancien"));
        QCOMPARE(f.Field(f.omar, "num_diagno").toInt(), 42);

        // Choosing an entry writes it.
        auto again = f.Open(1, "202");
        // Image_Diagno_Liste swaps the text box for the combo, and Image_Diagno_Texte swaps them
        // back.
        QVERIFY(ClickPicture(*again, "Image_Diagno_Liste"));
        auto* list = Child<QComboBox>(*again, "Combo_Diagno");
        QVERIFY(list->isVisible());
        QVERIFY(!Box(*again, "Text_Diagno")->isVisible());
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);  // from none to the first entry
        // The second Down moves from the first entry (index 0) to Asthme at index 1; choosing it
        // also fills the text box.
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentIndex(), 1);
        QCOMPARE(Text(*again, "Text_Diagno"), QStringLiteral("Asthme"));
        QVERIFY(ClickPicture(*again, "Image_Diagno_Texte"));
        QVERIFY(Box(*again, "Text_Diagno")->isVisible());
        QVERIFY(ClickPicture(*again, "Image_Quitter"));
        QCOMPARE(f.Field(f.omar, "diagno").toString(), QStringLiteral("Asthme"));
        // num_diagno takes the id returned when Asthme was added, not the combo index.
        QCOMPARE(f.Field(f.omar, "num_diagno").toInt(), f.asthme);
    }

    void ageCountsTheYearsOnly() {
        MedicalFile f;
        f.Db().Exec("UPDATE Patients SET naiss = '2000-12-31' WHERE Num = ?", {f.omar});
        auto screen = f.Open();
        // Fixes "today" so the age does not depend on the clock. It must be set before the search
        // fills the age.
        screen->SetToday(QDate(2001, 1, 1));
        SearchCard(*screen, "202");
        // Born 2000-12-31 and seen 2001-01-01: only the calendar years are subtracted, giving 1
        // although the patient is one day old.
        QCOMPARE(Text(*screen, "Label_Age"), QStringLiteral("1"));
        // Retyped, the age follows once the box is left.
        auto* birth = Box(*screen, "Text_Naiss");
        birth->setFocus();
        birth->setText("01/01/1990");
        Box(*screen, "Text_Tel")->setFocus();
        // 2001 - 1990 = 11. QTRY polls because the age updates only after the focus change has
        // been processed.
        QTRY_COMPARE(Text(*screen, "Label_Age"), QStringLiteral("11"));
    }

    void blankBirthDateGivesNoAge() {
        MedicalFile f;
        auto screen = f.Open(1, "202");
        QCOMPARE(Text(*screen, "Label_Age"), QString());
        QVERIFY(ClickPicture(*screen, "Image_Consult_Nouveau"));
        QCOMPARE(f.navigator.openings.size(), 1);
        // Snapshot position 2 is the age, so a missing birth date hands an empty age to the
        // consultation report.
        QCOMPARE(f.navigator.openings[0].snapshot.at(2), QString());
    }

    void newConsultationHandsThePatientToTheReport() {
        MedicalFile f;
        // Stands in for the report screen: it adds consultation 10 for whichever patient is
        // current, then moves CurrentNum away, and returns 0 as that screen's result.
        f.navigator.outcomes[screens::kConsultationReport] = [&] {
            AddConsultationRow(f.Db(), 10, f.session.CurrentNum, "2024-06-01", "Nouvelle");
            f.session.CurrentNum = f.omar;  // a screen further on moved it
            return 0;
        };
        auto screen = f.Open();
        screen->SetToday(QDate(2024, 6, 1));
        SearchCard(*screen, "101");
        Box(*screen, "Text_Alerte")->setText("Aspirine");
        QVERIFY(ClickPicture(*screen, "Image_Consult_Nouveau"));

        // Saved first, then handed over.
        QCOMPARE(f.Field(f.nora, "info_a").toString(), QStringLiteral("Aspirine"));
        QCOMPARE(f.navigator.Screens(), QStringList{screens::kConsultationReport});
        const QStringList handed = f.navigator.openings[0].snapshot;
        // Expected hand-over: boxed name and first name with their blanks, age 44 (2024 - 1980),
        // sex code 1, diagnosis index 2 (Diabète), then Nora's record number.
        QCOMPARE(handed.mid(0, 6), (QStringList{" HADJ", " Nora", "44", "1", "2", QString::number(f.nora)}));
        // Back from the report, the new consultation is listed and the file stays on its patient.
        QCOMPARE(Grid(*screen, "Grille_Consultations")->RecordNums(), (QList<int>{2, 1, 10}));
        // The screen puts CurrentNum back on its own patient even though the report moved it to
        // Omar.
        QCOMPARE(f.session.CurrentNum, f.nora);
        // Nothing changed since: leaving writes nothing more.
        const int before = f.Changes();
        QVERIFY(ClickPicture(*screen, "Image_Quitter"));
        QCOMPARE(f.Changes(), before);
        // A change made after the report goes to the patient shown.
        auto again = f.Open(1, "101");
        // This outcome only moves CurrentNum, so the next save shows whether the screen writes to
        // its shown patient or to the session's.
        f.navigator.outcomes[screens::kConsultationReport] = [&] {
            f.session.CurrentNum = f.omar;
            return 0;
        };
        QVERIFY(ClickPicture(*again, "Image_Consult_Nouveau"));
        Box(*again, "Text_Ville")->setText("Annaba");
        QVERIFY(ClickPicture(*again, "Image_Quitter"));
        QCOMPARE(f.Field(f.nora, "ville").toString(), QStringLiteral("Annaba"));
        // Omar's city staying null confirms the edit went to Nora.
        QVERIFY(f.Field(f.omar, "ville").isNull());
    }

    void zoomHandsTheEntryOver_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("button");
        // Prescriptions hand over name, first name and birth date, while consultations and
        // analyses hand over blanks. The kind codes are 0, 2 and 1 respectively.
        QTest::addColumn<QStringList>("handed");  // kind, record, title, name, first name, birth
        QTest::newRow("consultation")
            << 0 << "Image_Consult_Zoom" << QStringList{"0", "2", "Consultation", "", "", ""};
        QTest::newRow("prescription") << 1 << "Image_Ordonn_Zoom"
                                      << QStringList{"2", "4", "Ordonnance", " HADJ", " Nora", "09/03/1980"};
        QTest::newRow("analyses") << 2 << "Image_Analyses_Zoom"
                                  << QStringList{"1", "1", "Analyse", "", "", ""};
    }
    void zoomHandsTheEntryOver() {
        QFETCH(int, tab);
        QFETCH(QString, button);
        QFETCH(QStringList, handed);
        MedicalFile f;
        auto screen = f.Open(1, "101");
        // The tab must be made current first, because each zoom picture acts on its own tab's
        // grid.
        Child<QTabWidget>(*screen, "Onglets")->setCurrentIndex(tab);
        QVERIFY(ClickPicture(*screen, button));
        QCOMPARE(f.navigator.Screens(), QStringList{screens::kZoom});
        QCOMPARE(f.navigator.openings[0].snapshot.mid(6), handed);
    }

    void zoomWaitsForItsScreen() {
        MedicalFile f;
        // Only the report screen is available, so every zoom picture is disabled while creating a
        // consultation stays enabled.
        f.navigator.available = {screens::kConsultationReport};
        auto screen = f.Open(1, "101");
        for (const char* name : {"Image_Consult_Zoom", "Image_Ordonn_Zoom", "Image_Analyses_Zoom"})
            QVERIFY2(!Child<PictureButton>(*screen, name)->isEnabled(), name);
        QVERIFY(Child<PictureButton>(*screen, "Image_Consult_Nouveau")->isEnabled());
        // A double-click is refused as well when the zoom screen is unavailable.
        emit Grid(*screen, "Grille_Consultations")->rowDoubleClicked(0);
        QVERIFY(f.navigator.openings.isEmpty());
    }

    void deleteAsksThenDeletesTheCurrentRow() {
        MedicalFile f;
        auto screen = f.Open(1, "101");
        RecordGrid* grid = Grid(*screen, "Grille_Consultations");
        // Row 1 holds record 1. The question quotes the 1-based row number ("N° 2"), not the
        // record number.
        grid->SetCurrentRow(1);
        // Answers are consumed in order, one per question; false declines, and all three
        // consultation rows remain.
        f.messages.answers = {false};
        QVERIFY(ClickPicture(*screen, "Image_Consult_Supprimer"));
        QCOMPARE(f.messages.Asked(), QStringList{"Confirmer suppression de la ligne N° 2"});
        QCOMPARE(f.messages.entries.last().title, QStringLiteral("Confirmation"));
        QCOMPARE(f.Db().Scalar("SELECT count(*) FROM Ordonnances").toInt(), 3);

        f.messages.answers = {true};
        QVERIFY(ClickPicture(*screen, "Image_Consult_Supprimer"));
        QCOMPARE(f.messages.Last()->text, QStringLiteral("Suppression effectuée avec succès"));
        QCOMPARE(f.messages.Last()->title, QStringLiteral("Information"));
        // The deleted record's number is left in the session's zoom record.
        QCOMPARE(f.session.ZoomRecordNum, 1);
        QVERIFY(!f.Db().HasRows("SELECT 1 FROM Ordonnances WHERE Num = 1"));
        QCOMPARE(grid->RecordNums(), QList<int>{2});
        // Record 3 belongs to Omar and shares the table, so the delete must target only the chosen
        // record.
        QVERIFY(f.Db().HasRows("SELECT 1 FROM Ordonnances WHERE Num = 3"));  // another patient's
    }

    void deletingTheOnlyRowLeavesNothingToDelete() {
        MedicalFile f;
        auto screen = f.Open(1, "101");
        Child<QTabWidget>(*screen, "Onglets")->setCurrentIndex(2);
        // A second answer is queued so that any unwanted second question would consume it.
        f.messages.answers = {true, true};
        QVERIFY(ClickPicture(*screen, "Image_Analyses_Supprimer"));
        QCOMPARE(Grid(*screen, "Grille_Analyses")->RowCount(), 0);
        QCOMPARE(f.Db().Scalar("SELECT count(*) FROM Exams").toInt(), 0);
        QVERIFY(ClickPicture(*screen, "Image_Analyses_Supprimer"));
        QCOMPARE(f.messages.Asked().size(), 1);
        // The unconsumed answer proves the click on an empty grid asked nothing.
        QCOMPARE(f.messages.answers.size(), 1);
    }

    void deletingARowGoneMeanwhileIsReported() {
        MedicalFile f;
        auto screen = f.Open(1, "101");
        Child<QTabWidget>(*screen, "Onglets")->setCurrentIndex(1);
        // Empties the prescription archive behind the screen's back, while its grid still lists
        // the row.
        f.Db().Exec("DELETE FROM Arch_Ordonce");
        f.messages.answers = {true};
        QVERIFY(ClickPicture(*screen, "Image_Ordonn_Supprimer"));
        QCOMPARE(f.messages.Last()->text, QStringLiteral("Enregistrement introuvable"));
        QCOMPARE(f.messages.Last()->title, QStringLiteral("ATTENTION"));
        // After the failed delete the grid is reloaded, so it shows the emptied table.
        QCOMPARE(Grid(*screen, "Grille_Ordonnances")->RowCount(), 0);
    }

    void failedSearchesLeaveTheShownPatient_data() {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown") << "999"
                                 << "Numéro inexistant";
        QTest::newRow("empty") << ""
                               << "N° Omis";
    }
    void failedSearchesLeaveTheShownPatient() {
        QFETCH(QString, card);
        QFETCH(QString, message);
        MedicalFile f;
        auto screen = f.Open();
        SearchCard(*screen, "101");
        Box(*screen, "Text_Ville")->setText("Tlemcen");
        // Opening the search saves pending edits, then disables Quitter and the tabs and moves
        // focus to the card box until the search closes.
        QVERIFY(ClickPicture(*screen, "Image_Recherche"));
        // "Recherche" saved the change and holds the screen.
        QCOMPARE(f.Field(f.nora, "ville").toString(), QStringLiteral("Tlemcen"));
        QVERIFY(!Child<PictureButton>(*screen, "Image_Quitter")->isEnabled());
        QVERIFY(!Child<QTabWidget>(*screen, "Onglets")->isEnabled());
        QCOMPARE(QApplication::focusWidget(), Box(*screen, "Text_Recherche_Carte"));

        SearchCard(*screen, card);
        // An unknown card and an empty card get different messages, and neither replaces the
        // patient shown.
        QCOMPARE(f.messages.Last()->text, message);
        QCOMPARE(f.session.CurrentNum, f.nora);
        QCOMPARE(Text(*screen, "Label_Nom"), QStringLiteral(" HADJ"));
        QVERIFY(ClickPicture(*screen, "Image_Carte_Fermer"));
        QVERIFY(Child<PictureButton>(*screen, "Image_Quitter")->isEnabled());
        // The save goes to the patient still shown.
        Box(*screen, "Text_Adr")->setText("Autre rue");
        // The save still targets Nora, and Omar's address stays null.
        QVERIFY(ClickPicture(*screen, "Image_Quitter"));
        QCOMPARE(f.Field(f.nora, "adr").toString(), QStringLiteral("Autre rue"));
        QVERIFY(f.Field(f.omar, "adr").isNull());
    }

    void secondPatientTakesNothingFromTheFirst() {
        MedicalFile f;
        auto screen = f.Open();
        SearchCard(*screen, "101");
        // Opening the search between the two lookups exercises switching patients within one
        // screen.
        QVERIFY(ClickPicture(*screen, "Image_Recherche"));
        SearchCard(*screen, "202");
        QCOMPARE(f.session.CurrentNum, f.omar);
        // Every box that Nora had filled must come up empty for Omar rather than keep her text.
        for (const char* name : {"Text_Tel", "Text_Adr", "Text_Ville", "Text_Alerte", "Text_Naiss",
                                 "Text_Epouse", "Text_Obs_0", "Text_Obs_9"})
            QVERIFY2(Text(*screen, name).isEmpty(), name);
        QCOMPARE(Text(*screen, "MemoCaption_0"), QStringLiteral("Poids"));
        QCOMPARE(Text(*screen, "MemoCaption_1"), QStringLiteral("T.A"));
        QVERIFY(Child<QRadioButton>(*screen, "Option_Masculin")->isChecked());
        QCOMPARE(Grid(*screen, "Grille_Consultations")->RecordNums(), QList<int>{3});
        QCOMPARE(Grid(*screen, "Grille_Ordonnances")->RowCount(), 0);
    }

    void nameSearchGoesThroughTheResultPanel() {
        MedicalFile f;
        // Flag_H set to 1 marks this file; it appears only because "Ensemble" is chosen, and the
        // results show it as "OUI".
        AddPatientRow(f.Db(), {{"N_Carte", "303"},
                               {"Nom", "HADJAJ"},
                               {"Prenom", "Lina"},
                               {"Sexe", 1},
                               {"Flag_H", 1},
                               {"naiss", "2001-02-03"},
                               {"ville", "Blida"}});
        // Ali matches the name but is male, so the Feminin filter drops him.
        AddPatientRow(f.Db(), {{"N_Carte", "404"}, {"Nom", "HADJ"}, {"Prenom", "Ali"}, {"Sexe", 0}});
        auto screen = f.Open();
        SearchCard(*screen, "202");
        QVERIFY(ClickPicture(*screen, "Image_Recherche"));
        Child<QTabWidget>(*screen, "Onglets_Recherche")->setCurrentIndex(1);
        Box(*screen, "Text_Recherche_Nom")->setText("HADJ");
        Child<QRadioButton>(*screen, "Option_Sexe_Feminin")->click();
        Child<QRadioButton>(*screen, "Option_Dossiers_Ensemble")->click();
        auto* prenom = Box(*screen, "Text_Recherche_Prenom");
        prenom->setFocus();
        // Return in the first-name box starts the name search.
        QTest::keyClick(prenom, Qt::Key_Return);

        // Results replace the main area instead of opening a file.
        QVERIFY(Child<QWidget>(*screen, "Panneau_Resultats")->isVisible());
        QVERIFY(!Child<QWidget>(*screen, "Zone_Principale")->isVisible());
        RecordGrid* results = Grid(*screen, "Grille_Resultats");
        QCOMPARE(results->RowCount(), 2);
        // Columns: row number, name, first name, birth date, sex, phone, city, card, flag. "HADJ"
        // matches both HADJ and HADJAJ.
        const QStringList firstRow{"1", "HADJ", "Nora", "09/03/1980", "F", "0555 12", "Oran", "101", ""};
        const QStringList secondRow{"2", "HADJAJ", "Lina", "03/02/2001", "F", "", "Blida", "303", "OUI"};
        for (int c = 0; c < 9; ++c) {
            QCOMPARE(results->CellText(0, c), firstRow[c]);
            QCOMPARE(results->CellText(1, c), secondRow[c]);
        }
        // Listing fills the card box with 101, the card of Nora, the first listed row.
        QCOMPARE(Text(*screen, "Text_Recherche_Carte"), QStringLiteral("101"));
        // Listed is not shown: the patient of the file is still the one searched before.
        QCOMPARE(f.session.CurrentNum, f.omar);
        // Choosing a row and then closing the results does not open that patient: the file stays
        // on Omar.
        results->SetCurrentRow(1);
        QVERIFY(ClickPicture(*screen, "Image_Resultat_Fermer"));
        QVERIFY(Child<QWidget>(*screen, "Zone_Principale")->isVisible());
        QCOMPARE(f.session.CurrentNum, f.omar);
        QCOMPARE(Text(*screen, "Label_Nom"), QStringLiteral(" BENALI"));

        // Searched again and opened from the list.
        QVERIFY(ClickPicture(*screen, "Image_Recherche"));
        Child<QTabWidget>(*screen, "Onglets_Recherche")->setCurrentIndex(1);
        // The name tab's criteria from the earlier search are still in place, so clicking OK lists
        // the same two rows in the reused grid.
        QVERIFY(ClickPicture(*screen, "Image_Nom_OK"));
        results->SetCurrentRow(1);
        // Only a double-click opens a listed patient, and the opened file is editable.
        emit results->rowDoubleClicked(1);
        QCOMPARE(Text(*screen, "Label_Nom"), QStringLiteral(" HADJAJ"));
        QCOMPARE(f.session.CurrentNum,
                 f.Db().Scalar("SELECT Num FROM Patients WHERE N_Carte = '303'").toInt());
        QVERIFY(!Box(*screen, "Text_Tel")->isReadOnly());
    }

    void nameSearchRefusals_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("message");
        // Spaces alone count as nothing typed.
        QTest::newRow("nothing typed") << "  "
                                       << "Critères Omis";
        QTest::newRow("nobody") << "ZZZ"
                                << "Aucun enregistrement selon ces critères";
        // A quote in the name still yields the ordinary no-match message, leaving the search panel
        // open.
        QTest::newRow("quote typed") << "D'A"
                                     << "Aucun enregistrement selon ces critères";
    }
    void nameSearchRefusals() {
        QFETCH(QString, nom);
        QFETCH(QString, message);
        MedicalFile f;
        auto screen = f.Open();
        Child<QTabWidget>(*screen, "Onglets_Recherche")->setCurrentIndex(1);
        Box(*screen, "Text_Recherche_Nom")->setText(nom);
        QVERIFY(ClickPicture(*screen, "Image_Nom_OK"));
        QCOMPARE(f.messages.Informed(), QStringList{message});
        QCOMPARE(f.messages.Last()->title, QStringLiteral("ATTENTION"));
        QVERIFY(screen->findChild<QWidget*>("Panneau_Recherche")->isVisible());
        QVERIFY(!Child<QWidget>(*screen, "Panneau_Resultats")->isVisible());
    }

    void cardBoxTakesDigitsOnly() {
        MedicalFile f;
        auto screen = f.Open();
        auto* card = Box(*screen, "Text_Recherche_Carte");
        card->setFocus();
        // Letters and the quote are dropped as typed, so only the digits 1, 0 and 1 remain.
        QTest::keyClicks(card, "1a0'1");
        QCOMPARE(card->text(), QStringLiteral("101"));
        // Return in the card box runs the same search as the OK picture.
        QTest::keyClick(card, Qt::Key_Return);
        QVERIFY(screen->PatientShown());
    }

    void keyboardMovesThroughTheIdentityBlock_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");
        QTest::newRow("date down") << "Text_Naiss" << int(Qt::Key_Down) << "Text_Tel";
        // Up from the birth date stays put, so the identity block has no box above it.
        QTest::newRow("date up") << "Text_Naiss" << int(Qt::Key_Up) << "Text_Naiss";
        // Return from the city skips the diagnosis box and lands on the alert.
        QTest::newRow("city enter skips the diagnosis")
            << "Text_Ville" << int(Qt::Key_Return) << "Text_Alerte";
        QTest::newRow("alert down") << "Text_Alerte" << int(Qt::Key_Down) << "Text_Obs_0";
        QTest::newRow("line 1 up") << "Text_Obs_0" << int(Qt::Key_Up) << "Text_Alerte";
        QTest::newRow("line 10 down") << "Text_Obs_9" << int(Qt::Key_Down) << "Text_Obs_9";
        QTest::newRow("spouse up") << "Text_Epouse" << int(Qt::Key_Up) << "Text_Obs_9";
        QTest::newRow("spouse enter") << "Text_Epouse" << int(Qt::Key_Return) << "Text_Epouse";
    }
    void keyboardMovesThroughTheIdentityBlock() {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, to);
        MedicalFile f;
        auto screen = f.Open(1, "101");
        QLineEdit* box = Box(*screen, from);
        box->setFocus();
        QTest::keyClick(box, Qt::Key(key));
        QCOMPARE(FocusName(), to);
    }

    void longHistoryListsAtOnce() {
        MedicalFile f;
        {
            // One transaction holds the 1,600 inserts, keeping setup fast.
            Transaction t(f.Db());
            for (int i = 0; i < 800; ++i) {
                // Dates start at 2000-01-01, one per day, so all 800 come before Omar's 2024
                // consultation.
                const QString date = QDate(2000, 1, 1).addDays(i).toString(Qt::ISODate);
                AddConsultationRow(f.Db(), 100 + i, f.omar, date, QStringLiteral("Visite %1").arg(i));
                AddAnalysesRow(f.Db(), 100 + i, f.omar, date, QStringLiteral("Doc %1").arg(i));
            }
            t.Commit();
        }
        auto screen = f.Open(1, "202");
        RecordGrid* grid = Grid(*screen, "Grille_Consultations");
        // 800 added plus Omar's seeded one makes 801. Row 799 is the last added visit, and row 800
        // is the 2024 one.
        QCOMPARE(grid->RowCount(), 801);
        QCOMPARE(grid->CellText(799, 1), QStringLiteral("Visite 799"));
        // Omar had no analyses before, so exactly the 800 added rows are listed.
        QCOMPARE(Grid(*screen, "Grille_Analyses")->RowCount(), 800);
    }
};

// Registers the class with the suite's registry. The moc include must follow it, because Q_OBJECT
// is declared in this source file.
ORVANE_TEST(MedicalFileScreenTest)
#include "medical_file_screen_test.moc"
