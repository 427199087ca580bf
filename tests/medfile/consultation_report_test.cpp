/*
 * Exercises the consultation report dialog against a practice database. Each slot builds a fresh
 * Report fixture, which seeds diagnoses and the session values handed over by the medical file. It
 * then opens the screen, drives its widgets through the Box, Retype and ClickPicture helpers, and
 * checks the dialog result, the recorded messages and the rows written. Consultation saves land in
 * the Ordonnances table and document saves in Exams. Each table is numbered separately, and every
 * save runs the same checks in a fixed order: age, then date, then lines. Data-driven slots pair a
 * _data slot that defines named columns with a slot that fetches those columns by the same names.
 */
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "common/document_header.h"
#include "common/ui/picture_button.h"
#include "medfile/ui/consultation_report_screen.h"
#include "patients/diagnosis_store.h"
#include "screen_driving.h"
#include "shell/screen_names.h"
#include "shell_fixture.h"
#include "test_registry.h"

using namespace orvane;
using namespace orvane::test;

namespace {

// A practice with three diagnoses (the blank database's first one, then "Grippe" and
// "Angine") and the values the medical file hands over for a 42-year-old man whose initial
// diagnosis is "Angine".
struct Report : PracticeFixture {
    // The two diagnoses follow the blank database's own first entry, so the combo holds that entry
    // at index 0, Grippe at 1 and Angine at 2, and diagnosisIndex 2 selects Angine. Name and first
    // name carry a leading space that the screen is expected to trim. ClockText "09:05:33" is what
    // later gives HH "09" and MN "05".
    Report() {
        DiagnosisStore diagnoses(Db());
        // The value Add returns is what the saved row's num_diagno is compared with, so it must be
        // kept rather than recomputed.
        grippe = diagnoses.Add(QStringLiteral("Grippe"), 2);
        angine = diagnoses.Add(QStringLiteral("Angine"), 3);
        session.SharedTexts.name = QStringLiteral(" BENALI");
        session.SharedTexts.firstName = QStringLiteral(" Samir");
        session.SharedTexts.age = QStringLiteral("42");
        session.SharedTexts.sexCode = 0;
        session.SharedTexts.diagnosisIndex = 2;
        session.CurrentNum = 7;
        session.ClockText = QStringLiteral("09:05:33");
        // The snapshot records "OK" only if PatientContext is already set when the navigator opens
        // a screen, which lets documentScreens prove the context is prepared before navigation. It
        // captures this, so the fixture must outlive every opening.
        navigator.snapshot = [this] { return QStringList{session.PatientContext ? "OK" : ""}; };
    }

    // Each call builds a new screen from the session as it stands, so tests change session fields
    // before calling Open, never after.
    std::unique_ptr<ConsultationReportScreen> Open() { return OpenScreen<ConsultationReportScreen>(session); }

    // Ids returned when the fixture seeded the diagnoses, kept for comparing with stored rows.
    int grippe = 0;
    int angine = 0;
};

}  // namespace

// Every private slot is one QtTest case, and each one starts from its own Report, so no database
// rows or session state carry over between cases.
class ConsultationReportTest : public QObject {
    Q_OBJECT

private slots:
    // Sex code and position are given as strings and converted with toInt in the test. An empty
    // diagnosis means the expected selection is index 0.
    void opensOnThePatientOfTheMedicalFile_data() {
        QTest::addColumn<QString>("sexCode");
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QString>("diagnosis");
        QTest::newRow("man, initial diagnosis") << "0"
                                                << "2"
                                                << "M"
                                                << "Angine";
        QTest::newRow("woman, second entry") << "1"
                                             << "1"
                                             << "F"
                                             << "Grippe";
        // A diagnosis removed from the list since keeps the first entry selected.
        QTest::newRow("position past the list") << "0"
                                                << "9"
                                                << "M"
                                                << "";
    }
    // The fee is written into the practice settings before opening, so the Text_Honoraires box
    // showing "1500" shows that the screen reads the saved settings when it opens.
    void opensOnThePatientOfTheMedicalFile() {
        QFETCH(QString, sexCode);
        QFETCH(QString, position);
        QFETCH(QString, sex);
        QFETCH(QString, diagnosis);
        Report r;
        PracticeSettings settings = LoadPracticeSettings(r.Db());
        settings.honoraires = 1500;
        settings.honorairesNull = false;
        SavePracticeSettings(r.Db(), settings);
        r.session.SharedTexts.sexCode = sexCode.toInt();
        r.session.SharedTexts.diagnosisIndex = position.toInt();
        auto screen = r.Open();

        QCOMPARE(screen->objectName(), QStringLiteral("Rapp"));
        QCOMPARE(screen->windowTitle(), QStringLiteral(" "));
        QCOMPARE(screen->findChild<QLabel*>("Titre")->text(), QStringLiteral("Rapport"));
        // The session value " BENALI" has a leading space, so this checks the trimming as well as
        // the copy.
        QCOMPARE(Box(*screen, "Text_Nom")->text(), QStringLiteral("BENALI"));
        QVERIFY(Box(*screen, "Text_Nom")->isReadOnly());
        QCOMPARE(Box(*screen, "Text_Prenom")->text(), QStringLiteral("Samir"));
        QVERIFY(Box(*screen, "Text_Prenom")->isReadOnly());
        QCOMPARE(Box(*screen, "Text_Age")->text(), QStringLiteral("42"));
        QCOMPARE(Box(*screen, "Text_Sexe")->text(), sex);
        QCOMPARE(Box(*screen, "Text_Date")->text(), QDate::currentDate().toString("dd/MM/yyyy"));
        QCOMPARE(Box(*screen, "Text_Honoraires")->text(), QStringLiteral("1500"));
        auto* list = screen->findChild<QComboBox*>("Combo_Diagnostic");
        QCOMPARE(list->count(), 3);
        // With position 9 and only 3 entries, no match exists and index 0 is expected. Otherwise
        // the expected index is wherever the diagnosis text sits in the list.
        QCOMPARE(list->currentIndex(), diagnosis.isEmpty() ? 0 : list->findText(diagnosis));
        QCOMPARE(screen->findChild<QTabWidget*>("Onglets")->currentIndex(), 0);
    }

    // storedSex follows the session sex code, not the typed Sexe box: "man shown as F" still
    // stores 0.0. An empty or blank comment is stored as "Néant", surrounding spaces are trimmed,
    // an emptied fee stores 0, and a comma decimal such as "80,25" stores 80.25.
    void savesTheConsultation_data() {
        QTest::addColumn<QString>("sexCode");
        QTest::addColumn<QString>("sexShown");  // typed over the "Sexe" box
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QString>("fee");
        QTest::addColumn<double>("storedSex");
        QTest::addColumn<QString>("storedComment");
        QTest::addColumn<double>("storedFee");
        QTest::newRow("man shown as F, no comment") << "0"
                                                    << "F"
                                                    << ""
                                                    << "150.5" << 0.0 << "Néant" << 150.5;
        QTest::newRow("woman, fee emptied") << "1"
                                            << "M"
                                            << "  Contrôle  "
                                            << "" << 1.0 << "Contrôle" << 0.0;
        QTest::newRow("blank comment, comma fee") << "0"
                                                  << "M"
                                                  << "   "
                                                  << "80,25" << 0.0 << "Néant" << 80.25;
    }
    void savesTheConsultation() {
        QFETCH(QString, sexCode);
        QFETCH(QString, sexShown);
        QFETCH(QString, comment);
        QFETCH(QString, fee);
        QFETCH(double, storedSex);
        QFETCH(QString, storedComment);
        QFETCH(double, storedFee);
        Report r;
        r.session.SharedTexts.sexCode = sexCode.toInt();
        auto screen = r.Open();
        Retype(*screen, "Text_Sexe", sexShown);
        // After filtering, "4a2" leaves "42", which is stored as age 42.0.
        Retype(*screen, "Text_Age", "4a2");  // digits only
        // Eight typed digits are formatted as dd/MM/yyyy while typing, then stored as "2024-03-05"
        // with MM 3 and AA 2024.
        Retype(*screen, "Text_Date", "05032024");
        QCOMPARE(Box(*screen, "Text_Date")->text(), QStringLiteral("05/03/2024"));
        Box(*screen, "Text_Commentaire")->setText(comment);
        Box(*screen, "Text_Ligne_0")->setText("  Gorge rouge ");
        Box(*screen, "Text_Ligne_9")->setText("Revoir dans 8 jours");
        Retype(*screen, "Text_Honoraires", fee);
        QVERIFY(ClickPicture(*screen, "Image_Sauvegarde"));

        QCOMPARE(r.messages.Informed(), QStringList{"Consultation enregistrée avec succès"});
        QCOMPARE(r.messages.Last()->icon, Messages::Icon::Information);
        QCOMPARE(r.messages.Last()->title, QStringLiteral("Orvane"));
        // A successful save accepts and hides the dialog, and writes nothing to Exams.
        QCOMPARE(screen->result(), int(QDialog::Accepted));
        QVERIFY(!screen->isVisible());
        QCOMPARE(r.Count("Ordonnances"), 1);
        QCOMPARE(r.Count("Exams"), 0);
        const QSqlRecord row = r.Record("Ordonnances", 1);
        QCOMPARE(row.value("Num_patient").toInt(), 7);
        QCOMPARE(row.value("Date").toString(), QStringLiteral("2024-03-05"));
        QCOMPARE(row.value("MM").toInt(), 3);
        QCOMPARE(row.value("AA").toInt(), 2024);
        QCOMPARE(row.value("HH").toString(), QStringLiteral("09"));
        QCOMPARE(row.value("MN").toString(), QStringLiteral("05"));
        QCOMPARE(row.value("age").toDouble(), 42.0);
        QCOMPARE(row.value("Sexe").toDouble(), storedSex);
        QCOMPARE(row.value("num_diagno").toInt(), r.angine);
        QCOMPARE(row.value("L1").toString(), QStringLiteral("Gorge rouge"));
        QCOMPARE(row.value("L2").toString(), QString());
        QVERIFY(!row.value("L2").isNull());
        QCOMPARE(row.value("L10").toString(), QStringLiteral("Revoir dans 8 jours"));
        QCOMPARE(row.value("Commentaire").toString(), storedComment);
        QCOMPARE(row.value("Honoraires").toDouble(), storedFee);
    }

    // With ClockText empty the hour is taken from the time of day. The test reads the time both
    // before and after the click so that a minute rollover during the save still passes. The HH
    // text is zero-padded to two characters.
    void hourComesFromTheClockOrTheTimeOfDay() {
        Report r;
        r.session.ClockText.clear();  // opened without the main window
        auto screen = r.Open();
        Box(*screen, "Text_Ligne_0")->setText("Examen normal");
        const QTime before = QTime::currentTime();
        QVERIFY(ClickPicture(*screen, "Image_Sauvegarde"));
        const QTime after = QTime::currentTime();
        const QSqlRecord row = r.Record("Ordonnances", 1);
        const QTime stored(row.value("HH").toInt(), row.value("MN").toInt());
        QCOMPARE(row.value("HH").toString().size(), 2);
        QVERIFY(stored == QTime(before.hour(), before.minute()) ||
                stored == QTime(after.hour(), after.minute()));
    }

    // Ordonnances and Exams keep their own numbering, and within a table the numbers run across
    // all patients rather than per patient.
    void numbersAreSharedByAllPatients() {
        Report r;
        // A fresh screen is opened for each save, with CurrentNum set first because Open reads the
        // session.
        auto saveFor = [&r](int patient, const QString& button, const QString& line) {
            r.session.CurrentNum = patient;
            auto screen = r.Open();
            Box(*screen, line)->setText("Observation");
            QVERIFY(ClickPicture(*screen, button));
        };
        saveFor(7, "Image_Sauvegarde", "Text_Ligne_0");
        saveFor(9, "Image_Sauvegarde", "Text_Ligne_0");
        // Although Ordonnances already holds two rows, this first document is expected as Exams
        // record 1.
        saveFor(9, "Image_SauvegardeDoc", "Text_DocLigne_0");
        QCOMPARE(r.Record("Ordonnances", 1).value("Num_patient").toInt(), 7);
        QCOMPARE(r.Record("Ordonnances", 2).value("Num_patient").toInt(), 9);
        // Documents are numbered on their own table.
        QCOMPARE(r.Record("Exams", 1).value("Num_patient").toInt(), 9);

        // After a gap the highest number counts, not the number of rows.
        r.Db().Exec("DELETE FROM Ordonnances WHERE Num = 1");
        // After Num 1 is deleted only Num 2 remains. Counting rows would give 2 again, clashing
        // with the existing row, while the highest number plus one gives 3.
        saveFor(3, "Image_Sauvegarde", "Text_Ligne_0");
        QCOMPARE(r.Record("Ordonnances", 3).value("Num_patient").toInt(), 3);
    }

    void savesTheDocument() {
        Report r;
        auto screen = r.Open();
        Retype(*screen, "Text_Date", "29022024");
        // What is typed on the consultation tab is not part of the document.
        Box(*screen, "Text_Ligne_0")->setText("Consultation");
        Box(*screen, "Text_Honoraires")->setText("900");
        Box(*screen, "Text_DocLigne_1")->setText(" NFS normale ");
        QVERIFY(ClickPicture(*screen, "Image_SauvegardeDoc"));

        QCOMPARE(r.messages.Informed(), QStringList{"Document enregistré avec succès"});
        QCOMPARE(r.messages.Last()->icon, Messages::Icon::Information);
        QCOMPARE(r.messages.Last()->title, QStringLiteral("Orvane"));
        QCOMPARE(screen->result(), int(QDialog::Accepted));
        QCOMPARE(r.Count("Ordonnances"), 0);
        const QSqlRecord row = r.Record("Exams", 1);
        QCOMPARE(row.value("Num_patient").toInt(), 7);
        QCOMPARE(row.value("Date").toString(), QStringLiteral("2024-02-29"));
        QCOMPARE(row.value("MM").toInt(), 2);
        QCOMPARE(row.value("AA").toInt(), 2024);
        QCOMPARE(row.value("age").toDouble(), 42.0);
        QCOMPARE(row.value("L1").toString(), QString());
        QCOMPARE(row.value("L2").toString(), QStringLiteral("NFS normale"));
        QCOMPARE(row.value("Commentaire").toString(), QStringLiteral("Néant"));
    }

    // The rows rely on the order of the checks. "age first" leaves everything empty but only the
    // age message appears, and a valid age with an empty or half-typed date reports the date
    // before any line is looked at.
    void checksStopTheSave_data() {
        QTest::addColumn<QString>("save");
        QTest::addColumn<QString>("age");
        QTest::addColumn<QString>("date");  // typed key by key
        QTest::addColumn<QString>("line");  // put in the save's tab, line 5
        QTest::addColumn<QString>("message");
        const QString consult = QStringLiteral("Image_Sauvegarde");
        const QString document = QStringLiteral("Image_SauvegardeDoc");
        QTest::newRow("age first") << consult << ""
                                   << ""
                                   << ""
                                   << "Age omis ! ! !";
        QTest::newRow("age blank") << document << "  "
                                   << "01012024"
                                   << "Vu"
                                   << "Age omis ! ! !";
        QTest::newRow("date") << consult << "42"
                              << ""
                              << ""
                              << "Date omise ! ! !";
        // A date left half typed is not stored without its month or year.
        QTest::newRow("half-typed date") << consult << "42"
                                         << "1205"
                                         << "Vu"
                                         << "Date omise ! ! !";
        QTest::newRow("consultation lines") << consult << "42"
                                            << "01012024"
                                            << "   "
                                            << "Ordonnance vide ! ! !";
        QTest::newRow("document lines") << document << "42"
                                        << "01012024"
                                        << ""
                                        << "Document vide ! ! !";
    }
    // Every rejected save must show exactly one "ATTENTION" message, leave the dialog visible and
    // write to neither table.
    void checksStopTheSave() {
        QFETCH(QString, save);
        QFETCH(QString, age);
        QFETCH(QString, date);
        QFETCH(QString, line);
        QFETCH(QString, message);
        Report r;
        auto screen = r.Open();
        Box(*screen, "Text_Age")->setText(age);
        Retype(*screen, "Text_Date", date);
        // The comments alone do not make an entry, nor do the other tab's lines.
        Box(*screen, "Text_Commentaire")->setText("Contrôle");
        Box(*screen, "Text_DocCommentaire")->setText("Bilan");
        // The tab to fill is chosen from the button name: the document save's name ends in "Doc".
        const bool document = save.endsWith("Doc");
        Box(*screen, document ? "Text_DocLigne_4" : "Text_Ligne_4")->setText(line);
        Box(*screen, document ? "Text_Ligne_0" : "Text_DocLigne_0")->setText("Autre onglet");
        // Clearing here keeps any messages from opening or typing out of the comparison, so only
        // the click's messages are checked.
        r.messages.Clear();
        QVERIFY(ClickPicture(*screen, save));

        QCOMPARE(r.messages.Informed(), QStringList{message});
        QCOMPARE(r.messages.Last()->icon, Messages::Icon::Information);
        QCOMPARE(r.messages.Last()->title, QStringLiteral("ATTENTION"));
        QVERIFY(screen->isVisible());
        QCOMPARE(r.Count("Ordonnances"), 0);
        QCOMPARE(r.Count("Exams"), 0);
    }

    // Clicking the prescription and certificate pictures first shows that neither one saves or
    // informs. Fermer then rejects the dialog, discarding the typed lines of both tabs.
    void closePictureWritesNothing() {
        Report r;
        auto screen = r.Open();
        Box(*screen, "Text_Ligne_0")->setText("Gorge rouge");
        Box(*screen, "Text_DocLigne_0")->setText("NFS normale");
        QVERIFY(ClickPicture(*screen, "Image_Ordonnance"));
        QVERIFY(ClickPicture(*screen, "Image_Certificat"));
        QVERIFY(ClickPicture(*screen, "Image_Fermer"));
        QCOMPARE(screen->result(), int(QDialog::Rejected));
        QVERIFY(!screen->isVisible());
        QCOMPARE(r.Count("Ordonnances"), 0);
        QCOMPARE(r.Count("Exams"), 0);
        QVERIFY(r.messages.Informed().isEmpty());
    }

    // Pairs each navigation picture with the screen name the navigator must be asked for.
    void documentScreens_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("screen");
        QTest::newRow("prescription") << "Image_Ordonnance" << screens::kPrescription;
        QTest::newRow("certificate") << "Image_Certificat" << screens::kCertificates;
        QTest::newRow("examinations") << "Image_Radios" << screens::kExaminations;
    }
    void documentScreens() {
        QFETCH(QString, button);
        QFETCH(QString, screen);
        Report r;
        // Not part of the program yet: picture and caption unavailable, the click does nothing.
        r.navigator.available = {screens::kZoom};
        {
            // Only the zoom screen is available here, so this picture's target is not. The click
            // still reports as handled, but it opens nothing and leaves PatientContext unset. The
            // scope destroys this screen before the second one opens.
            auto report = r.Open();
            auto* picture = report->findChild<PictureButton*>(button);
            QVERIFY(!picture->isEnabled());
            QVERIFY(!picture->PictureLabel()->isEnabled());
            QVERIFY(!picture->CaptionLabel()->isEnabled());
            QVERIFY(ClickPicture(*report, button));
            QVERIFY(r.navigator.openings.isEmpty());
            QVERIFY(!r.session.PatientContext);
        }

        r.navigator.available = {screen};
        auto report = r.Open();
        QVERIFY(report->findChild<PictureButton*>(button)->isEnabled());
        Box(*report, "Text_Ligne_0")->setText("Gorge rouge");
        QVERIFY(ClickPicture(*report, button));
        QCOMPARE(r.navigator.Screens(), QStringList{screen});
        // "OK" shows PatientContext was already set at the moment the document screen was opened.
        QCOMPARE(r.navigator.openings.first().snapshot, QStringList{"OK"});
        // Back from the document screen the report is still open and nothing is written.
        QVERIFY(report->isVisible());
        QCOMPARE(Box(*report, "Text_Ligne_0")->text(), QStringLiteral("Gorge rouge"));
        QCOMPARE(r.Count("Ordonnances"), 0);
    }

    // focusAfter gives a box focus, sends one key and returns the name of whichever widget then
    // holds focus. Return moves forward through the fields, except that Return on the date goes
    // back to the age. Left and Up move back, and keys at the ends of the chain leave focus where
    // it is.
    void keyboardMoves() {
        Report r;
        auto screen = r.Open();
        auto focusAfter = [&](const char* from, Qt::Key key) {
            Box(*screen, from)->setFocus();
            QTest::keyClick(Box(*screen, from), key);
            return FocusName();
        };
        QCOMPARE(focusAfter("Text_Age", Qt::Key_Return), QStringLiteral("Text_Date"));
        QCOMPARE(focusAfter("Text_Age", Qt::Key_Right), QStringLiteral("Text_Date"));
        QCOMPARE(focusAfter("Text_Date", Qt::Key_Return), QStringLiteral("Text_Age"));
        QCOMPARE(focusAfter("Text_Date", Qt::Key_Left), QStringLiteral("Text_Age"));
        QCOMPARE(focusAfter("Text_Commentaire", Qt::Key_Return), QStringLiteral("Text_Ligne_0"));
        QCOMPARE(focusAfter("Text_Commentaire", Qt::Key_Up), QStringLiteral("Text_Commentaire"));
        QCOMPARE(focusAfter("Text_Ligne_9", Qt::Key_Return), QStringLiteral("Text_Honoraires"));
        QCOMPARE(focusAfter("Text_Honoraires", Qt::Key_Return), QStringLiteral("Text_Honoraires"));
        QCOMPARE(focusAfter("Text_Honoraires", Qt::Key_Up), QStringLiteral("Text_Ligne_9"));

        // A half-typed date refuses Enter with a beep; an invalid one is emptied on leaving
        // and keeps the focus.
        Retype(*screen, "Text_Date", "1205");
        r.messages.Clear();
        QCOMPARE(focusAfter("Text_Date", Qt::Key_Return), QStringLiteral("Text_Date"));
        QCOMPARE(r.messages.Beeps(), 1);
        Box(*screen, "Text_Date")->setText("31/04/2021");
        QCOMPARE(focusAfter("Text_Date", Qt::Key_Left), QStringLiteral("Text_Age"));
        QCOMPARE(Box(*screen, "Text_Date")->text(), QString());
        QTRY_COMPARE(FocusName(), QStringLiteral("Text_Date"));

        // The document tab must be current for its lines to take focus. Down moves between
        // document lines, and Return on the last one keeps focus there.
        screen->findChild<QTabWidget*>("Onglets")->setCurrentIndex(1);
        QCOMPARE(focusAfter("Text_DocLigne_8", Qt::Key_Down), QStringLiteral("Text_DocLigne_9"));
        QCOMPARE(focusAfter("Text_DocLigne_9", Qt::Key_Return), QStringLiteral("Text_DocLigne_9"));
    }
};

ORVANE_TEST(ConsultationReportTest)
#include "consultation_report_test.moc"
