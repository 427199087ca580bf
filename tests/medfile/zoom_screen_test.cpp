/*
 * Exercises the zoom screen, which shows one stored entry (a consultation, a document or an
 * archived prescription) chosen by the session's ZoomKind and ZoomRecordNum. The Zoom fixture
 * seeds rows, pads the patient's names with spaces and sets a birth date. Open writes the kind,
 * number and title into the session before constructing the screen, because the constructor reads
 * them at once; a missing entry is reported during construction. The tests cover the displayed
 * lines, the age at the prescription date, the reprint (which writes an Ordonance row, the Textes
 * header fields and a PDF), refused reprints, and the close-on-missing path.
 */
#include "medfile/ui/zoom_screen.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "common/document_header.h"
#include "common/ui/picture_button.h"
#include "pdf_text.h"
#include "screen_driving.h"
#include "shell/screen_names.h"
#include "shell_fixture.h"
#include "test_registry.h"

using namespace orvane;
using namespace orvane::test;

namespace {

// Arabic practice texts that the reprint must carry into the Textes header fields and into the
// PDF.
const QString kArabicName = QStringLiteral("عيادة الدكتور كريم");
const QString kArabicLine1 = QStringLiteral("طب عام");
const QString kArabicLine2 = QStringLiteral("شارع ديدوش مراد");

// A practice with one consultation and one analyses document under the same Num (so that
// reading the wrong table shows), and an archived prescription of two lines with a third
// drug left past its count.
struct Zoom : PracticeFixture {
    // The prescription report template is put in the fixture's folder; reprintRefused deletes it
    // to reach the absent-template message.
    Zoom() : PracticeFixture({QStringLiteral("Ordonnce.RPT")}) {
        // L3 is left null, so the displayed line list gets an empty line between L2 and L4.
        Db().Exec(
            QStringLiteral("INSERT INTO Ordonnances (Num, Num_patient, Date, Commentaire, L1, L2, L4) "
                           "VALUES (5, 1, '2021-03-12', 'Toux sèche', 'Fièvre 39', 'Gorge rouge', "
                           "'Repos 3 jours')"));
        Db().Exec(
            QStringLiteral("INSERT INTO Exams (Num, Num_patient, Date, Commentaire, L1, L2, L4) "
                           "VALUES (5, 1, '2021-04-02', 'Bilan sanguin', 'Glycémie 1.05', 'Urée 0.30', "
                           "'Cholestérol 1.90')"));
        // nbre is 2 but M3 is filled. The screen lists the third drug, while the reprint neither
        // saves nor prints it.
        Db().Exec(QStringLiteral(
            "INSERT INTO Arch_Ordonce (Num, Date, Num_patient, nbre, M1, N1, P1, M2, N2, P2, M3) "
            "VALUES (3, '2020-05-10', 1, 2, 'AMOXICILLINE 1 G', '2', "
            "'1 comprimé matin et soir', 'PARACETAMOL 500', '1', '2 si douleur', "
            "'RESTE HORS COMPTE')"));
        // The names carry stray spaces; the reprinted Ordonance row stores them trimmed as BENALI
        // and Samir.
        session.ZoomName = QStringLiteral(" BENALI ");
        session.ZoomFirstName = QStringLiteral("Samir ");
        // A birth date in dd/MM/yyyy form, ten characters long; ageAtThePrescriptionDate varies
        // it.
        session.ZoomBirthDate = QStringLiteral("01/12/1980");
    }

    // The kind arrives as text and is cast through its integer: 0 for a consultation, 1 for a
    // document and 2 for a prescription, as the test rows use them.
    std::unique_ptr<ZoomScreen> Open(const QString& kind, int num, const QString& title) {
        session.ZoomKind = static_cast<ZoomEntry>(kind.toInt());
        session.ZoomRecordNum = num;
        session.PassedText = title;
        return std::make_unique<ZoomScreen>(session);
    }
    // The query has no WHERE clause, so it suits tables where the test expects a single row, as
    // Count confirms for Ordonance.
    QVariant Value(const QString& table, const QString& field) {
        // Names come from this test, not from input.
        return Db().Scalar(QStringLiteral("SELECT %1 FROM %2").arg(field, table));
    }
};

QString Label(QWidget& w, const QString& name) { return Child<QLabel>(w, name)->text(); }

}  // namespace

class ZoomScreenTest : public QObject {
    Q_OBJECT

private slots:
    // Both rows open Num 5, which exists in Ordonnances and in Exams, so reading the wrong table
    // shows up as the other comment and date.
    void showsConsultationOrDocument_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("consultation")
            << "0"
            << "Consultation"
            << "Observations"
            << "12/03/2021" << QStringList{" Toux sèche", " Fièvre 39", " Gorge rouge", "", " Repos 3 jours"};
        QTest::newRow("document") << "1"
                                  << "Analyse"
                                  << "Radios et Analyses"
                                  << "02/04/2021"
                                  << QStringList{" Bilan sanguin", " Glycémie 1.05", " Urée 0.30", "",
                                                 " Cholestérol 1.90"};
    }
    void showsConsultationOrDocument() {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(QString, caption);
        QFETCH(QString, date);
        QFETCH(QStringList, lines);
        Zoom z;
        auto screen = z.Open(kind, 5, title);
        screen->show();
        QVERIFY(z.messages.entries.isEmpty());
        QCOMPARE(screen->objectName(), QStringLiteral("F_ZOOM"));
        // The window title is a single space, not an empty string.
        QCOMPARE(screen->windowTitle(), QStringLiteral(" "));
        QCOMPARE(Label(*screen, "Titre"), title);
        QCOMPARE(Label(*screen, "Label_Entete"), caption);
        // The stored ISO date is shown as day/month/year: 2021-03-12 becomes 12/03/2021.
        QCOMPARE(Box(*screen, "Text_Date")->text(), date);
        // The comment and every line are shown with one leading space.
        QCOMPARE(Box(*screen, "Text_Commentaire")->text(), lines.at(0));
        QVERIFY(Box(*screen, "Text_Commentaire")->isVisible());
        QVERIFY(Box(*screen, "Text_Commentaire")->isReadOnly());
        // A null line shows empty and the lines after it keep their places.
        for (int k = 0; k < 10; ++k)
            QCOMPARE(Label(*screen, QStringLiteral("Label_Ligne_%1").arg(k)), lines.value(k + 1));
        // The age box and the print picture belong to prescriptions only.
        QVERIFY(!Box(*screen, "Text_Age")->isVisible());
        QVERIFY(!screen->findChild<PictureButton*>("Image_Imprimer")->isVisible());
    }

    void showsTheDrugsOfAnArchivedPrescription() {
        Zoom z;
        auto screen = z.Open(QStringLiteral("2"), 3, QStringLiteral("Ordonnance"));
        screen->show();
        QVERIFY(z.messages.entries.isEmpty());
        QCOMPARE(Label(*screen, "Titre"), QStringLiteral("Ordonnance"));
        QCOMPARE(Label(*screen, "Label_Entete"), QStringLiteral("Ordonnance"));
        QCOMPARE(Box(*screen, "Text_Date")->text(), QStringLiteral("10/05/2020"));
        // A prescription has no comment, so both the box and its label are hidden.
        QVERIFY(!Box(*screen, "Text_Commentaire")->isVisible());
        QVERIFY(!screen->findChild<QLabel*>("Label_Commentaire")->isVisible());
        // All three drug names fill the first three labels, including the one past nbre.
        const QStringList expected{" AMOXICILLINE 1 G", " PARACETAMOL 500", " RESTE HORS COMPTE"};
        for (int k = 0; k < 10; ++k)
            QCOMPARE(Label(*screen, QStringLiteral("Label_Ligne_%1").arg(k)), expected.value(k));
        QVERIFY(Box(*screen, "Text_Age")->isVisible());
        // The age box accepts at most four characters.
        QCOMPARE(Box(*screen, "Text_Age")->maxLength(), 4);
        QVERIFY(screen->findChild<PictureButton*>("Image_Imprimer")->isVisible());

        // The header button opens the practice identification while that screen exists.
        auto* header = screen->findChild<QPushButton*>("Command_Entete");
        QCOMPARE(header->text(), QStringLiteral("En_tête de l'odonnance"));
        QVERIFY(header->isEnabled());
        QTest::mouseClick(header, Qt::LeftButton);
        // The click asks the navigator for the identification screen and nothing else.
        QCOMPARE(z.navigator.Screens(), QStringList{screens::kIdentification});
        // Once only the zoom screen is available, a newly built screen disables the header button,
        // so availability is checked when the screen is built.
        z.navigator.available = {screens::kZoom};
        auto without = z.Open(QStringLiteral("2"), 3, QStringLiteral("Ordonnance"));
        QVERIFY(!without->findChild<QPushButton*>("Command_Entete")->isEnabled());
    }

    void ageAtThePrescriptionDate_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("birth");
        QTest::addColumn<QString>("age");
        // Day and month are ignored: born in December, 40 in the May before.
        QTest::newRow("years only") << "2020-05-10"
                                    << "01/12/1980"
                                    << "40";
        // A blank birth date gives a blank age.
        QTest::newRow("blank birth date") << "2020-05-10"
                                          << ""
                                          << "";
        // A birth date one character short gives no age, so the full dd/MM/yyyy length is needed.
        QTest::newRow("birth date short") << "2020-05-10"
                                          << "1/12/1980"
                                          << "";
        // A null prescription date gives no age and, as checked below, an empty date box.
        QTest::newRow("undated prescription") << QString() << "01/12/1980"
                                              << "";
        // A birth year after the prescription year gives a blank age rather than a negative one.
        QTest::newRow("born after the prescription") << "2020-05-10"
                                                     << "03/03/2021"
                                                     << "";
    }
    void ageAtThePrescriptionDate() {
        QFETCH(QString, stored);
        QFETCH(QString, birth);
        QFETCH(QString, age);
        Zoom z;
        z.Db().Exec(QStringLiteral("UPDATE Arch_Ordonce SET Date = ? WHERE Num = 3"),
                    {stored.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(stored)});
        z.session.ZoomBirthDate = birth;
        auto screen = z.Open(QStringLiteral("2"), 3, QStringLiteral("Ordonnance"));
        QCOMPARE(Box(*screen, "Text_Age")->text(), age);
        if (stored.isNull()) QCOMPARE(Box(*screen, "Text_Date")->text(), QString());
    }

    void reprintWritesTheArabicHeaderAndNoSpouseLine() {
        Zoom z;
        PracticeSettings settings = LoadPracticeSettings(z.Db());
        settings.ligne1 = QStringLiteral("Diplômé de la faculté d'Alger");
        settings.arabic1 = kArabicLine1;
        settings.arabic2 = kArabicLine2;
        settings.arabic3.clear();
        // Even with bilingue at 0, the reprint is expected to write the Arabic texts into the
        // header and the PDF.
        settings.bilingue = 0;
        SavePracticeSettings(z.Db(), settings);
        // Identity text 8 is padded with spaces; ch6 is expected to hold it trimmed.
        z.session.PracticeIdentityTexts[8] = QStringLiteral("  ") + kArabicName + QStringLiteral(" ");
        // The header as the last print of a married woman left it.
        FillDocumentHeader(z.Db(), z.session.PracticeIdentityTexts, QStringLiteral("HADDAD"));
        // The spouse line left by that print must be cleared by the reprint.
        QCOMPARE(z.Value("Textes", "ch15").toString(), QStringLiteral("Epouse HADDAD"));

        auto screen = z.Open(QStringLiteral("2"), 3, QStringLiteral("Ordonnance"));
        screen->show();
        // The age can be corrected before printing; the box's is printed.
        Box(*screen, "Text_Age")->clear();
        QTest::keyClicks(Box(*screen, "Text_Age"), QStringLiteral("41"));
        QVERIFY(ClickPicture(*screen, "Image_Imprimer"));

        // On failure, the informed messages are printed to explain the refusal.
        QVERIFY2(z.messages.entries.isEmpty(), qPrintable(z.messages.Informed().join('\n')));
        QCOMPARE(z.reports.Files().size(), 1);
        // The screen stays open after printing.
        QVERIFY(screen->isVisible());
        QCOMPARE(z.Value("Textes", "ch6").toString(), kArabicName);
        QCOMPARE(z.Value("Textes", "ch7").toString(), kArabicLine1);
        QCOMPARE(z.Value("Textes", "ch8").toString(), kArabicLine2);
        // arabic3 was cleared, so ch9 ends up empty.
        QCOMPARE(z.Value("Textes", "ch9").toString(), QString());
        QCOMPARE(z.Value("Textes", "ch15").toString(), QString());

        // The reprint copies the archived prescription into one Ordonance row: the ISO date,
        // trimmed names, the typed age 41 instead of the computed 40, nbre 2, and no M3, since it
        // lies past the count.
        QCOMPARE(z.Count("Ordonance"), 1);
        QCOMPARE(z.Value("Ordonance", "Date").toString(), QStringLiteral("2020-05-10"));
        QCOMPARE(z.Value("Ordonance", "Nom").toString(), QStringLiteral("BENALI"));
        QCOMPARE(z.Value("Ordonance", "Prenom").toString(), QStringLiteral("Samir"));
        QCOMPARE(z.Value("Ordonance", "age").toString(), QStringLiteral("41"));
        QCOMPARE(z.Value("Ordonance", "nbre").toInt(), 2);
        QCOMPARE(z.Value("Ordonance", "N1").toString(), QStringLiteral("2"));
        QCOMPARE(z.Value("Ordonance", "P2").toString(), QStringLiteral("2 si douleur"));
        QVERIFY(z.Value("Ordonance", "M3").isNull());

        const QString text = PdfText(z.reports.Files().last());
        for (const QString& piece : {QStringLiteral("Le 10/05/2020"), QStringLiteral("BENALI Samir"),
                                     QStringLiteral("Age : 41 ans"), QStringLiteral("AMOXICILLINE 1 G"),
                                     QStringLiteral("Nbre : 2"), QStringLiteral("1 comprimé matin et soir"),
                                     QStringLiteral("PARACETAMOL 500"), QStringLiteral("2 si douleur")})
            QVERIFY2(text.contains(piece), qPrintable(piece + "\n" + text));
        // The drug past nbre stays out of the printed text, as does the spouse line.
        QVERIFY(!text.contains(QStringLiteral("RESTE HORS COMPTE")));
        QVERIFY(!text.contains(QStringLiteral("Epouse")));
        QVERIFY(HasArabic(text));
        // Extracted Arabic can come out as presentation forms; NFKC folds them back so the plain
        // line can be matched.
        QVERIFY2(text.normalized(QString::NormalizationForm_KC).contains(kArabicLine1), qPrintable(text));
    }

    void reprintRefused_data() {
        QTest::addColumn<bool>("clearAge");
        QTest::addColumn<bool>("removeTemplate");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("title");
        // An age of only spaces counts as omitted. It raises an error titled ATTENTION, while a
        // missing template is titled with the application name.
        QTest::newRow("age omitted") << true << false << "Age omis ! ! !" << int(Messages::Icon::Error)
                                     << "ATTENTION";
        QTest::newRow("template absent")
            << false << true << "Fichier 'Ordonnce.RPT' absent" << int(Messages::Icon::Error) << "Orvane";
    }
    void reprintRefused() {
        QFETCH(bool, clearAge);
        QFETCH(bool, removeTemplate);
        QFETCH(QString, message);
        QFETCH(int, icon);
        QFETCH(QString, title);
        Zoom z;
        if (removeTemplate) QVERIFY(QFile::remove(z.folder.File(QStringLiteral("Ordonnce.RPT"))));
        auto screen = z.Open(QStringLiteral("2"), 3, QStringLiteral("Ordonnance"));
        screen->show();
        if (clearAge) Box(*screen, "Text_Age")->setText(QStringLiteral("  "));
        QVERIFY(ClickPicture(*screen, "Image_Imprimer"));
        QCOMPARE(z.messages.Informed(), QStringList{message});
        QCOMPARE(int(z.messages.Last()->icon), icon);
        QCOMPARE(z.messages.Last()->title, title);
        // A refused reprint writes no file and no Ordonance row and leaves the screen open.
        QVERIFY(z.reports.Files().isEmpty());
        QCOMPARE(z.Count("Ordonance"), 0);
        QVERIFY(screen->isVisible());
    }

    // Num 3 exists only in Arch_Ordonce, 99 exists nowhere, and 5 exists only in Ordonnances and
    // Exams; an empty number converts to 0.
    void entryNoLongerThere_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("recordNum");
        QTest::newRow("consultation") << "0"
                                      << "3";  // a Num of the other tables only
        QTest::newRow("document") << "1"
                                  << "99";
        QTest::newRow("prescription") << "2"
                                      << "5";
        QTest::newRow("no number") << "2"
                                   << "";
    }
    void entryNoLongerThere() {
        QFETCH(QString, kind);
        QFETCH(QString, recordNum);
        Zoom z;
        z.session.ZoomKind = static_cast<ZoomEntry>(kind.toInt());
        z.session.ZoomRecordNum = recordNum.toInt();
        z.session.PassedText = QStringLiteral("Consultation");
        // The screen is only constructed, not shown, and the constructor alone reports the missing
        // entry.
        ZoomScreen screen(z.session);
        QCOMPARE(z.messages.Informed(), QStringList{QStringLiteral("Document introuvable")});
        // The message has no icon and carries the application name as its title.
        QCOMPARE(z.messages.Last()->icon, Messages::Icon::None);
        QCOMPARE(z.messages.Last()->title, QStringLiteral("Orvane"));
        // Run as the navigator runs it, it returns at once; shown, it closes itself.
        QCOMPARE(screen.exec(), int(QDialog::Rejected));
        screen.show();
        QTRY_VERIFY(!screen.isVisible());
        // Neither exec nor show repeats the message.
        QCOMPARE(z.messages.entries.size(), 1);
    }
};

ORVANE_TEST(ZoomScreenTest)
#include "zoom_screen_test.moc"
