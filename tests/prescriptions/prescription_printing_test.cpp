/*
 * Tests PrintPrescription end to end, checking both what it leaves in the database and what it
 * prints. Each test builds a Fixture that sets up a temporary app folder holding the database and
 * the Ordonnce.RPT template, saves practice settings and sends prints to a PdfReportOutput that
 * keeps the PDFs it writes. The checks read the single Ordonance row (line count, ISO date,
 * numbered Num/M columns filled up to the line count) and the text taken from the last PDF. The
 * cases cover the Arabic header choice, the spouse line, empty and impossible dates, a second
 * print replacing the first, and a missing template.
 */
#include "prescriptions/prescription_printing.h"

#include <QFile>
#include <QTest>

#include "common/scripted_messages.h"
#include "pdf_text.h"
#include "reportengine/pdf_report_output.h"
#include "store/french_collation.h"
#include "temp_app_folder.h"
#include "test_registry.h"

using namespace orvane;
using namespace orvane::test;

namespace {

const QString kArabicName = QStringLiteral("الدكتور كريم بن علي");
const QString kArabicLine = QStringLiteral("طب عام");

}  // namespace

class PrescriptionPrintingTest : public QObject {
    Q_OBJECT

    struct Fixture {
        // The folder starts with these two files; the fixture opens the database from it, and the
        // print reads the template from it, which is why missingTemplateWritesNothing deletes the
        // template there.
        TempAppFolder folder{{QStringLiteral("VXM_00.MDB"), QStringLiteral("Ordonnce.RPT")}};
        std::unique_ptr<Database> db;
        ScriptedMessages messages;
        // PDFs are written into the app folder, and the output gets the same collation setup that
        // RenderReport needs for columns declared COLLATE FRENCH.
        PdfReportOutput output{folder.Path(), RegisterFrenchCollation};
        IdentityTexts identity;

        // bilingue defaults to 1, so a plain Fixture prints the Arabic header when a print follows
        // the setting.
        explicit Fixture(int bilingue = 1, const QString& tel2 = QString()) {
            QString error;
            db = Database::Open(folder.File(QStringLiteral("VXM_00.MDB")), &error);
            // The padding is kept in the stored identity; threeLinePrescription expects the name
            // without it in the PDF, so printing must trim it.
            identity[0] = QStringLiteral("  Docteur Karim BENALI ");
            identity[1] = QStringLiteral("Médecine générale");
            identity[8] = kArabicName;
            PracticeSettings s;
            s.ligne1 = QStringLiteral("Diplômé de la faculté d'Alger");
            s.tel1 = QStringLiteral("021 23 45 67");
            s.tel2 = tel2;
            s.adresse = QStringLiteral("12, rue Didouche Mourad - Alger");
            s.arabic1 = kArabicLine;
            s.bilingue = bilingue;
            // Settings are saved before any print, so PrintPrescription reads them from the
            // database rather than from the fixture.
            SavePracticeSettings(*db, s);
        }
        // A fresh context per call still points at the same folder, database, message log and
        // output, so successive prints in one test share all that state.
        PrintContext Context() { return PrintContext{folder.Path(), db.get(), identity, &messages, &output}; }
        // Gives an empty string when nothing was printed, so content checks fail rather than index
        // an empty list.
        QString LastPdf() { return output.Files().isEmpty() ? QString() : PdfText(output.Files().last()); }
        QVariant Ordonance(const QString& field) {
            // Field names come from this test, not from input.
            return db->Scalar(QStringLiteral("SELECT %1 FROM Ordonance").arg(field));
        }
    };

    // The second line holds <, > and &, which must come out literally in the PDF text.
    static PrescriptionPrint ThreeLines() {
        PrescriptionPrint p;
        p.date = QStringLiteral("12/12/2026");
        p.name = QStringLiteral("DURAND");
        p.firstName = QStringLiteral("Marie");
        p.age = QStringLiteral("40");
        p.lines = {
            {QStringLiteral("AMOXICILLINE 1 G"), QStringLiteral("2"),
             QStringLiteral("1 comprimé matin et soir")},
            {QStringLiteral("PARACETAMOL <500> & CO"), QStringLiteral("1"), QStringLiteral("2 si douleur")},
            {QStringLiteral("VITAMINE C"), QStringLiteral("3"), QStringLiteral("1 par jour")}};
        return p;
    }

private slots:
    void threeLinePrescription() {
        Fixture f;
        QVERIFY(PrintPrescription(f.Context(), ThreeLines()));
        QVERIFY(f.messages.entries.isEmpty());
        // nbre holds the number of lines printed.
        QCOMPARE(f.Ordonance(QStringLiteral("nbre")).toInt(), 3);
        // The dd/MM/yyyy input is stored in ISO form: 12/12/2026 becomes 2026-12-12.
        QCOMPARE(f.Ordonance(QStringLiteral("Date")).toString(), QStringLiteral("2026-12-12"));
        // There are ten slots; with three lines, Num1 to Num3 hold "1)" to "3)", and Num4 to Num10
        // and M4 to M10 stay null.
        for (int i = 1; i <= 10; ++i) {
            const QVariant num = f.Ordonance(QStringLiteral("Num%1").arg(i));
            QCOMPARE(num.isNull(), i > 3);
            if (i <= 3) QCOMPARE(num.toString(), QStringLiteral("%1)").arg(i));
            QCOMPARE(f.Ordonance(QStringLiteral("M%1").arg(i)).isNull(), i > 3);
        }
        const QString text = f.LastPdf();
        const QStringList expected{"Docteur Karim BENALI",
                                   "Médecine générale",
                                   "Diplômé de la faculté d'Alger",
                                   "Le 12/12/2026",
                                   "ORDONNANCE",
                                   "DURAND Marie",
                                   "Age : 40 ans",
                                   "1)",
                                   "AMOXICILLINE 1 G",
                                   "Nbre : 2",
                                   "1 comprimé matin et soir",
                                   "2)",
                                   "PARACETAMOL <500> & CO",
                                   "2 si douleur",
                                   "3)",
                                   "VITAMINE C",
                                   "Nbre : 3",
                                   "1 par jour",
                                   "Tél : 021 23 45 67",
                                   "12, rue Didouche Mourad - Alger"};
        for (const QString& piece : expected) QVERIFY2(text.contains(piece), qPrintable(piece + "\n" + text));
        // No fourth number is printed for a three-line prescription.
        QVERIFY(!text.contains(QStringLiteral("4)")));
        // ThreeLines sets no married name, so no spouse line appears.
        QVERIFY(!text.contains(QStringLiteral("Epouse")));
        // Lines come in their order, each with its posology under it.
        QVERIFY(text.indexOf(QStringLiteral("AMOXICILLINE")) < text.indexOf(QStringLiteral("1 comprimé")));
        QVERIFY(text.indexOf(QStringLiteral("1 comprimé")) < text.indexOf(QStringLiteral("PARACETAMOL")));
        QVERIFY(text.indexOf(QStringLiteral("PARACETAMOL")) < text.indexOf(QStringLiteral("VITAMINE")));
        // The prescription template prints on A5.
        QVERIFY(PdfPageSize(f.output.Files().last()).contains(QStringLiteral("(A5)")));
    }

    // With the setting on, the header is Arabic; with it off, there is none, unless the print
    // forces it with Always.
    void arabicHeaderFollowsTheSettingOrIsForced_data() {
        QTest::addColumn<int>("bilingue");
        QTest::addColumn<bool>("always");
        QTest::addColumn<bool>("arabic");
        QTest::newRow("bilingual") << 1 << false << true;
        QTest::newRow("plain") << 0 << false << false;
        QTest::newRow("plain, reprint") << 0 << true << true;
    }

    void arabicHeaderFollowsTheSettingOrIsForced() {
        QFETCH(int, bilingue);
        QFETCH(bool, always);
        QFETCH(bool, arabic);
        Fixture f(bilingue);
        PrescriptionPrint p = ThreeLines();
        // Always overrides the saved bilingue value; FollowSetting uses it.
        p.arabic = always ? ArabicHeader::Always : ArabicHeader::FollowSetting;
        QVERIFY(PrintPrescription(f.Context(), p));
        const QString text = f.LastPdf();
        QCOMPARE(HasArabic(text), arabic);
        if (arabic) {
            // The PDF holds shaped glyphs; folded back they are the stored Arabic words.
            const QString folded = text.normalized(QString::NormalizationForm_KC);
            QVERIFY2(folded.contains(kArabicLine), qPrintable(folded));
            // The name is checked word by word, so only each word, not the spacing between them,
            // has to survive text extraction.
            for (const QString& word : kArabicName.split(QLatin1Char(' '))) QVERIFY(folded.contains(word));
        }
        // The Latin header is printed in every case.
        QVERIFY(text.contains(QStringLiteral("Docteur Karim BENALI")));
    }

    void spouseLineAndEmptyDate() {
        Fixture f;
        PrescriptionPrint p = ThreeLines();
        // An empty date stores a null Date and prints no "Le" line.
        p.date.clear();
        // The padded married name should print trimmed after "Epouse".
        p.marriedName = QStringLiteral(" HADDAD ");
        QVERIFY(PrintPrescription(f.Context(), p));
        QVERIFY(f.Ordonance(QStringLiteral("Date")).isNull());
        QString text = f.LastPdf();
        QVERIFY(text.contains(QStringLiteral("Epouse HADDAD")));
        QVERIFY(!text.contains(QStringLiteral("Le ")));
        // A reprint without a married name carries no spouse line.
        p.marriedName.reset();
        p.date = QStringLiteral("31/02/2026");  // not a day: no date
        QVERIFY(PrintPrescription(f.Context(), p));
        text = f.LastPdf();
        QVERIFY(!text.contains(QStringLiteral("Epouse")));
        // An impossible day is treated like an empty date: Date stays null.
        QVERIFY(f.Ordonance(QStringLiteral("Date")).isNull());
    }

    // A second print replaces the first: one row is left, holding the second patient, one line and
    // a null M2.
    void twoPrintsLeaveTheSecondOnly() {
        Fixture f;
        QVERIFY(PrintPrescription(f.Context(), ThreeLines()));
        PrescriptionPrint second;
        second.date = QStringLiteral("01/01/2027");
        second.name = QStringLiteral("L'HUILLIER");
        second.firstName = QStringLiteral("Zoé");
        second.age = QStringLiteral("7");
        second.lines = {{QStringLiteral("SIROP"), QStringLiteral("1"), QStringLiteral("1 cuillère")}};
        QVERIFY(PrintPrescription(f.Context(), second));
        QCOMPARE(f.db->Scalar(QStringLiteral("SELECT count(*) FROM Ordonance")).toInt(), 1);
        QCOMPARE(f.Ordonance(QStringLiteral("Nom")).toString(), QStringLiteral("L'HUILLIER"));
        QCOMPARE(f.Ordonance(QStringLiteral("nbre")).toInt(), 1);
        QVERIFY(f.Ordonance(QStringLiteral("M2")).isNull());
        const QString text = f.LastPdf();
        QVERIFY(text.contains(QStringLiteral("L'HUILLIER Zoé")));
        QVERIFY(!text.contains(QStringLiteral("AMOXICILLINE")));
    }

    // After one good print the template is deleted, so the next print must fail without touching
    // the database or the output.
    void missingTemplateWritesNothing() {
        Fixture f;
        QVERIFY(PrintPrescription(f.Context(), ThreeLines()));
        QVERIFY(QFile::remove(f.folder.File(QStringLiteral("Ordonnce.RPT"))));
        PrescriptionPrint other = ThreeLines();
        other.name = QStringLiteral("AUTRE");
        QVERIFY(!PrintPrescription(f.Context(), other));
        // The message names the missing file and is shown as an error with the application title.
        QCOMPARE(f.messages.Informed(), QStringList{QStringLiteral("Fichier 'Ordonnce.RPT' absent")});
        QCOMPARE(f.messages.Last()->icon, Messages::Icon::Error);
        QCOMPARE(f.messages.Last()->title, QStringLiteral("Orvane"));
        // The row from the first print is untouched: the failed print wrote nothing before giving
        // up.
        QCOMPARE(f.Ordonance(QStringLiteral("Nom")).toString(), QStringLiteral("DURAND"));
        // Only the first print reached the output.
        QCOMPARE(f.output.Requests().size(), 1);
    }
};

ORVANE_TEST(PrescriptionPrintingTest)
#include "prescription_printing_test.moc"
