/*
 * Drives DocumentEditorScreen, the editor for certificates and examination requests, through its
 * widgets on a practice that holds both printing templates. Documents opens the screen on the
 * fixture's session, optionally seeded as if a consultation report had handed a patient over; the
 * helpers retype boxes by object name. A print is judged by the report files recorded by the
 * fixture, whose PDF text is searched in order, and by what it leaves in the Textes and Ordonance
 * tables. A save as a template is judged by the Modele_C or Modele_D rows and the template grid.
 * Notices come from the scripted message record, so each test can assert exactly which messages
 * appeared, with their icon and title.
 */
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <memory>

#include "common/ui/overlay_panel.h"
#include "documents/ui/document_editor_screen.h"
#include "pdf_text.h"
#include "screen_driving.h"
#include "shell/screen_names.h"
#include "shell_fixture.h"
#include "test_registry.h"

using namespace orvane;
using namespace orvane::test;

namespace {

// The screen's notices are compared character for character, so these texts must stay exactly as
// the screen shows them.
const QString kCertificateBlank = QStringLiteral("Certficat vièrge ! ! !");
const QString kRequestBlank = QStringLiteral("Demande vièrge ! ! !");
const QString kIncomplete = QStringLiteral("Identification du patient incomplète");
const QString kSaved = QStringLiteral("Modèle enrigistré avec succès");

// A practice with both printing templates.
struct Documents : PracticeFixture {
    // Both template files are put in the practice folder; printChecksInOrder deletes one to reach
    // the missing-file check.
    Documents() : PracticeFixture({QStringLiteral("Certif1.RPT"), QStringLiteral("Exam1.RPT")}) {}

    // The values the consultation report hands over.
    void FromReport(int sexCode) {
        // PatientContext marks the hand-over. The texts carry stray blanks so that the tests can
        // see the screen trim them.
        session.PatientContext = true;
        session.SharedTexts.name = QStringLiteral(" HADDAD ");
        session.SharedTexts.firstName = QStringLiteral(" Leila");
        session.SharedTexts.age = QStringLiteral("35 ");
        // In these tests a sexCode of 1 stands for a woman and 0 for a man.
        session.SharedTexts.sexCode = sexCode;
    }

    std::unique_ptr<DocumentEditorScreen> Open(DocumentKind kind) {
        return OpenScreen<DocumentEditorScreen>(session, kind);
    }

    QVariant Textes(const QString& field) {
        // Reads one column of the single Textes row, where a print leaves its values. The field
        // name is pasted into the SQL, so only column names are passed.
        return Db().Scalar(QStringLiteral("SELECT %1 FROM Textes LIMIT 1").arg(field));
    }
    // The row of a template table by its key, empty when none.
    QSqlRecord TemplateRow(DocumentKind kind, int key) {
        // A certificate template is keyed by Ordre and a request template by Num.
        QSqlQuery q = Db().Exec(kind == DocumentKind::Certificate
                                    ? QStringLiteral("SELECT * FROM Modele_C WHERE Ordre = ?")
                                    : QStringLiteral("SELECT * FROM Modele_D WHERE Num = ?"),
                                {key});
        // An empty record when no row matches, so callers can test isEmpty.
        return q.next() ? q.record() : QSqlRecord();
    }
};

// The ten typed line boxes and the ten preview boxes are numbered 0 to 9.
QString LineBox(int i) { return QStringLiteral("Text_Ligne_%1").arg(i); }
QString PreviewBox(int i) { return QStringLiteral("Text_Modele_%1").arg(i); }

QStringList TypedLines(const QWidget& w) {
    QStringList lines;
    // All ten boxes are read in order, empty ones included, so a comparison also catches a line
    // that should have been cleared.
    for (int i = 0; i < 10; ++i) lines << Box(w, LineBox(i))->text();
    return lines;
}

void TypeIdentity(QWidget& w, const QString& name, const QString& firstName, const QString& age) {
    Retype(w, "Text_Nom", name);
    Retype(w, "Text_Prenom", firstName);
    Retype(w, "Text_Age", age);
}

// Types lines by index (0 to 9).
void TypeLines(QWidget& w, const QMap<int, QString>& lines) {
    // QMap iterates in ascending key order, so lines are typed top to bottom. Boxes not in the map
    // are left as they are.
    for (auto it = lines.begin(); it != lines.end(); ++it) Retype(w, LineBox(it.key()), it.value());
}

// Modele_C stores lines in L1..L10 and Modele_D in C1..C10; these columns are numbered from 1
// while the boxes start at 0.
QString LinePrefix(DocumentKind kind) { return kind == DocumentKind::Certificate ? "L" : "C"; }

// Shared by the data functions, so that a slot runs once for certificates and once for requests.
void AddKinds() {
    QTest::addColumn<DocumentKind>("kind");
    QTest::newRow("certificate") << DocumentKind::Certificate;
    QTest::newRow("request") << DocumentKind::Examination;
}

// Text positions in a PDF text, in order, or a failure naming the first piece missing or out
// of place.
bool InOrder(const QString& text, const QStringList& pieces, QString* fault) {
    // Each search starts after the end of the previous match, so pieces must appear in order and
    // must not overlap. For example, "ab" then "b" fails in the text "ab", because the second
    // search starts at position 2.
    qsizetype at = 0;
    for (const QString& piece : pieces) {
        const qsizetype found = text.indexOf(piece, at);
        if (found < 0) {
            *fault = piece + QStringLiteral(" missing or out of order in\n") + text;
            return false;
        }
        // Advancing past the whole piece, rather than one character, is what stops overlapping
        // matches.
        at = found + piece.size();
    }
    return true;
}

}  // namespace

class DocumentEditorTest : public QObject {
    Q_OBJECT

private slots:
    // The menu rows still call FromReport but then clear PatientContext, so shared texts exist
    // without being handed over and must not show.
    void opensOnThePatientHandedOver_data() {
        QTest::addColumn<DocumentKind>("kind");
        QTest::addColumn<bool>("fromReport");
        QTest::addColumn<int>("sexCode");
        QTest::newRow("certificate, report, woman") << DocumentKind::Certificate << true << 1;
        QTest::newRow("certificate, report, man") << DocumentKind::Certificate << true << 0;
        QTest::newRow("certificate, menu after a consultation") << DocumentKind::Certificate << false << 1;
        QTest::newRow("request, report, woman") << DocumentKind::Examination << true << 1;
        QTest::newRow("request, menu after a consultation") << DocumentKind::Examination << false << 1;
    }
    void opensOnThePatientHandedOver() {
        QFETCH(DocumentKind, kind);
        QFETCH(bool, fromReport);
        QFETCH(int, sexCode);
        Documents d;
        d.FromReport(sexCode);
        // Overrides the PatientContext set by FromReport; the shared texts stay filled either way.
        d.session.PatientContext = fromReport;
        auto screen = d.Open(kind);
        const bool certificate = kind == DocumentKind::Certificate;
        // Only a handed-over woman checks Feminin; every other row expects Masculin and a hidden
        // spouse box.
        const bool woman = fromReport && sexCode == 1;

        QCOMPARE(screen->objectName(), certificate ? screens::kCertificates : screens::kExaminations);
        QCOMPARE(screen->windowTitle(), certificate ? QStringLiteral("Certificats divers")
                                                    : QStringLiteral("Analyses et Examens Divers"));
        // The date box starts on today's date in dd/MM/yyyy form.
        QCOMPARE(Box(*screen, "Text_Date")->text(),
                 QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        QCOMPARE(Box(*screen, "Text_Nom")->text(), fromReport ? QStringLiteral("HADDAD") : QString());
        QCOMPARE(Box(*screen, "Text_Prenom")->text(), fromReport ? QStringLiteral("Leila") : QString());
        QCOMPARE(Box(*screen, "Text_Age")->text(), fromReport ? QStringLiteral("35") : QString());
        QCOMPARE(Child<QRadioButton>(*screen, "Option_Feminin")->isChecked(), woman);
        QCOMPARE(Child<QRadioButton>(*screen, "Option_Masculin")->isChecked(), !woman);
        QCOMPARE(Box(*screen, "Text_Epouse")->isVisible(), woman);
        QCOMPARE(Child<QLabel>(*screen, "Label_Epouse")->isVisible(), woman);
        // The two kinds build different widgets: a certificate has the title combo and the patient
        // label, a request has a free title box.
        QCOMPARE(screen->findChild<QComboBox*>("Combo_Titre") != nullptr, certificate);
        QCOMPARE(screen->findChild<QLabel*>("Label_Patient") != nullptr, certificate);
        QCOMPARE(screen->findChild<QLineEdit*>("Text_Titre") != nullptr, !certificate);
        if (certificate) {
            // The combo starts on Monsieur in every row, the woman rows included. The label joins
            // that title to the trimmed name and first name.
            QCOMPARE(Child<QComboBox>(*screen, "Combo_Titre")->currentText(), QStringLiteral("Monsieur"));
            QCOMPARE(Child<QLabel>(*screen, "Label_Patient")->text().trimmed(),
                     fromReport ? QStringLiteral("Monsieur HADDAD Leila") : QStringLiteral("Monsieur"));
        } else {
            // The request title starts with a leading blank, and the comparison includes it.
            QCOMPARE(Box(*screen, "Text_Titre")->text(), QStringLiteral(" Examen / Analyse"));
        }
        // Opened from a consultation, typing starts on the first line.
        QCOMPARE(FocusName(), fromReport ? LineBox(0) : QStringLiteral("Text_Nom"));
        // Opening the screen shows no message.
        QVERIFY(d.messages.entries.isEmpty());

        // The identification button asks the navigator for the identification screen.
        QTest::mouseClick(Child<QPushButton>(*screen, "Command_Identification"), Qt::LeftButton);
        QCOMPARE(d.navigator.Screens(), QStringList{screens::kIdentification});
    }

    // The patient line and the header's spouse are taken from what the screen shows when
    // printing, not from what was typed before.
    void certificatePrintsThePatientLineShown() {
        Documents d;
        auto screen = d.Open(DocumentKind::Certificate);
        // Index 1 gives "Madame", as the expected label shows. The lower-case identity is expected
        // back as "HADDAD Leila": the name in capitals and the first name capitalised.
        Child<QComboBox>(*screen, "Combo_Titre")->setCurrentIndex(1);
        TypeIdentity(*screen, "haddad", "leila", "35");
        QTest::mouseClick(Child<QRadioButton>(*screen, "Option_Feminin"), Qt::LeftButton);
        Retype(*screen, "Text_Epouse", "BENALI");
        TypeLines(*screen, {{0, "Je soussigne atteste avoir examine"},
                            {1, "  et atteste que son etat necessite  "},
                            {4, "un repos de trois jours."}});
        // The label is rebuilt as the screen changes, spouse included once Feminin is checked.
        QCOMPARE(Child<QLabel>(*screen, "Label_Patient")->text(),
                 QStringLiteral("Madame HADDAD Leila Epouse BENALI"));
        QVERIFY(ClickPicture(*screen, "Image_Imprimer"));
        // An empty Informed list means no check refused the print; the join shows any message if
        // one did.
        QVERIFY2(d.messages.Informed().isEmpty(), qPrintable(d.messages.Informed().join(u'\n')));
        QCOMPARE(d.reports.Files().size(), 1);
        QCOMPARE(d.reports.Requests().last().templatePath, d.folder.File("Certif1.RPT"));
        QString fault;
        const QString first = PdfText(d.reports.Files().last());
        // The patient line prints between the first and second typed lines.
        QVERIFY2(InOrder(first,
                         {"Je soussigne atteste avoir examine", "Madame HADDAD Leila Epouse BENALI",
                          "et atteste que son etat necessite", "un repos de trois jours."},
                         &fault),
                 qPrintable(fault));
        QVERIFY(PdfPageSize(d.reports.Files().last()).contains(QStringLiteral("(A5)")));
        // ch15 holds the spouse text and Ch21 to Ch30 hold line boxes 0 to 9. Ch22 is box 1,
        // trimmed, and Ch23 is the empty box 2.
        QCOMPARE(d.Textes("ch15").toString(), QStringLiteral("Epouse BENALI"));
        QCOMPARE(d.Textes("Ch22").toString(), QStringLiteral("et atteste que son etat necessite"));
        QCOMPARE(d.Textes("Ch23").toString(), QString());

        // Switched to "Masculin" without touching the spouse box: no spouse anywhere.
        QTest::mouseClick(Child<QRadioButton>(*screen, "Option_Masculin"), Qt::LeftButton);
        // Masculin is now checked but the combo still says Madame, so the patient line keeps
        // Madame and loses the spouse.
        QVERIFY(ClickPicture(*screen, "Image_Imprimer"));
        QCOMPARE(d.reports.Files().size(), 2);
        const QString second = PdfText(d.reports.Files().last());
        QVERIFY2(second.contains(QStringLiteral("Madame HADDAD Leila")), qPrintable(second));
        QVERIFY2(!second.contains(QStringLiteral("Epouse")), qPrintable(second));
        // ch20 holds the patient line as printed.
        QCOMPARE(d.Textes("ch20").toString(), QStringLiteral("Madame HADDAD Leila"));
        QCOMPARE(d.Textes("ch15").toString(), QString());
        // Printing leaves the screen open.
        QVERIFY(screen->isVisible());
    }

    void requestPrintsItsTitleAndTenLines() {
        Documents d;
        auto screen = d.Open(DocumentKind::Examination);
        TypeIdentity(*screen, "durand", "marie", "40");
        // A date typed as bare digits prints as "Le 05/03/2026" and is stored as 2026-03-05.
        Retype(*screen, "Text_Date", "05032026");
        Retype(*screen, "Text_Titre", "  Bilan sanguin ");
        QMap<int, QString> lines;
        // All ten lines are filled, so the PDF must carry each of them after the header.
        for (int i = 0; i < 10; ++i) lines.insert(i, QStringLiteral("Analyse numero %1").arg(i + 1));
        TypeLines(*screen, lines);
        QVERIFY(ClickPicture(*screen, "Image_Imprimer"));
        QVERIFY2(d.messages.Informed().isEmpty(), qPrintable(d.messages.Informed().join(u'\n')));
        QCOMPARE(d.reports.Files().size(), 1);
        QCOMPARE(d.reports.Requests().last().templatePath, d.folder.File("Exam1.RPT"));
        QStringList expected{"Le 05/03/2026", "DURAND Marie", "Age : 40 ans", "Bilan sanguin"};
        // QMap values come in key order, matching the line order on the page.
        expected << lines.values();
        QString fault;
        QVERIFY2(InOrder(PdfText(d.reports.Files().last()), expected, &fault), qPrintable(fault));
        QCOMPARE(d.Textes("ch19").toString(), QStringLiteral("Bilan sanguin"));
        // Ch30 holds the tenth box, which confirms that Ch21 to Ch30 follow boxes 0 to 9.
        QCOMPARE(d.Textes("Ch30").toString(), QStringLiteral("Analyse numero 10"));

        // Printed again: still the one row of the working table.
        QVERIFY(ClickPicture(*screen, "Image_Imprimer"));
        QCOMPARE(d.reports.Files().size(), 2);
        // A second print reuses the working row rather than adding one.
        QCOMPARE(d.Count("Ordonance"), 1);
        QSqlQuery q = d.Db().Exec("SELECT Date, Nom, Prenom, age FROM Ordonance");
        QVERIFY(q.next());
        // The identity is stored as displayed: the name in capitals and the first name
        // capitalised.
        QCOMPARE(q.value(0).toString(), QStringLiteral("2026-03-05"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("DURAND"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("Marie"));
        QCOMPARE(q.value(3).toString(), QStringLiteral("40"));
    }

    // Blank document first, then the identity, then the template file: each check speaks only
    // when those before it pass, and nothing is written before the last one.
    void printChecksInOrder_data() { AddKinds(); }
    void printChecksInOrder() {
        QFETCH(DocumentKind, kind);
        Documents d;
        const QString file = kind == DocumentKind::Certificate ? "Certif1.RPT" : "Exam1.RPT";
        // Without the template file the last check has something to refuse.
        QVERIFY(QFile::remove(d.folder.File(file)));
        auto screen = d.Open(kind);
        // The change count before any click; an unchanged count at the end shows that no check
        // wrote anything.
        const int changes = d.Changes();

        QVERIFY(ClickPicture(*screen, "Image_Imprimer"));
        TypeLines(*screen, {{6, "Seule la septieme ligne"}});
        QVERIFY(ClickPicture(*screen, "Image_Imprimer"));
        // A name and first name without an age still count as an incomplete identity.
        TypeIdentity(*screen, "DURAND", "Marie", "");
        QVERIFY(ClickPicture(*screen, "Image_Imprimer"));
        Retype(*screen, "Text_Age", "40");
        QVERIFY(ClickPicture(*screen, "Image_Imprimer"));

        const QString absent = QStringLiteral("Fichier '%1' absent").arg(file);
        QCOMPARE(d.messages.Informed(),
                 (QStringList{kind == DocumentKind::Certificate ? kCertificateBlank : kRequestBlank,
                              kIncomplete, kIncomplete, absent}));
        // Icon and title are collected per message. The first three are plain notices titled
        // Orvane; only the missing file uses the error icon.
        QStringList looks;
        for (const ScriptedMessages::Entry& e : d.messages.entries)
            looks << QStringLiteral("%1 %2").arg(static_cast<int>(e.icon)).arg(e.title);
        const QString none = QStringLiteral("%1 Orvane").arg(static_cast<int>(Messages::Icon::None));
        QCOMPARE(looks,
                 (QStringList{none, none, none,
                              QStringLiteral("%1 Orvane").arg(static_cast<int>(Messages::Icon::Error))}));
        // No attempt produced a report file.
        QVERIFY(d.reports.Files().isEmpty());
        QCOMPARE(d.Changes(), changes);
    }

    // A date still being typed (the focus never left the box) is checked before a print or a
    // save: it is refused, emptied, and the request then prints without a date.
    void uncheckedDateIsRefusedFirst() {
        Documents d;
        auto screen = d.Open(DocumentKind::Examination);
        TypeIdentity(*screen, "DURAND", "Marie", "40");
        TypeLines(*screen, {{0, "NFS"}});
        QLineEdit* date = Box(*screen, "Text_Date");
        // Focus is set before typing so that the date box is never left and its own check on
        // leaving does not run.
        date->setFocus();
        Retype(date, "0503");
        // Focus is still in the date box, so only the print's own date check can catch the partial
        // value.
        QCOMPARE(FocusName(), QStringLiteral("Text_Date"));
        QVERIFY(ClickPicture(*screen, "Image_Imprimer"));
        QCOMPARE(d.messages.Informed(), QStringList{"Date incorrecte"});
        QCOMPARE(d.messages.Last()->icon, Messages::Icon::Error);
        QCOMPARE(d.messages.Last()->title, QStringLiteral("ATTENTION"));
        QVERIFY(d.reports.Files().isEmpty());
        // The refused date is also cleared from the box.
        QVERIFY(date->text().isEmpty());

        QVERIFY(ClickPicture(*screen, "Image_Imprimer"));
        QCOMPARE(d.reports.Files().size(), 1);
        // The date column is NULL rather than an empty string.
        QVERIFY(d.Db().Scalar("SELECT Date FROM Ordonance").isNull());

        date->setFocus();
        // A second partial date, this time caught by the save.
        Retype(date, "3102");
        QVERIFY(ClickPicture(*screen, "Image_Enregistrer"));
        QCOMPARE(d.messages.Informed().last(), QStringLiteral("Date incorrecte"));
        // The refused save never opens the panel.
        QVERIFY(Child<OverlayPanel>(*screen, "Panneau_Enregistrer")->isHidden());
    }

    void savingAsATemplateAndCopyingBack_data() { AddKinds(); }
    void savingAsATemplateAndCopyingBack() {
        QFETCH(DocumentKind, kind);
        const bool certificate = kind == DocumentKind::Certificate;
        Documents d;
        auto screen = d.Open(kind);
        auto* panel = Child<OverlayPanel>(*screen, "Panneau_Enregistrer");

        // Saving with no typed lines is refused with the same blank-document message as a print.
        QVERIFY(ClickPicture(*screen, "Image_Enregistrer"));
        QCOMPARE(d.messages.Informed(), QStringList{certificate ? kCertificateBlank : kRequestBlank});
        QVERIFY(panel->isHidden());

        TypeLines(*screen, {{0, "  Premiere ligne "}, {1, "Deuxieme"}, {4, "Cinquieme"}});
        QVERIFY(ClickPicture(*screen, "Image_Enregistrer"));
        // The open panel disables the document and patient frames until it closes.
        QVERIFY(panel->isVisible());
        QVERIFY(!Child<QWidget>(*screen, "Frame_Document")->isEnabled());
        QVERIFY(!Child<QWidget>(*screen, "Frame_Patient")->isEnabled());
        // Refused: no name, then (request) a name without observation.
        QVERIFY(ClickPicture(*screen, "Image_Confirmer"));
        Retype(*screen, "Text_Denomination", "  Arret de travail ");
        if (!certificate) QVERIFY(ClickPicture(*screen, "Image_Confirmer"));
        const QString refusal = certificate ? QStringLiteral("Dénomination requise")
                                            : QStringLiteral("Dénomination et observation requises");
        // mid(1) skips the earlier blank-document message.
        QCOMPARE(d.messages.Informed().mid(1), QStringList(certificate ? 1 : 2, refusal));
        QCOMPARE(d.Count(certificate ? "Modele_C" : "Modele_D"), 0);

        if (!certificate) Retype(*screen, "Text_Observation", " Adulte ");
        // The save succeeds, the panel closes and the frames are enabled again.
        QVERIFY(ClickPicture(*screen, "Image_Confirmer"));
        QCOMPARE(d.messages.Informed().last(), kSaved);
        QVERIFY(panel->isHidden());
        QVERIFY(Child<QWidget>(*screen, "Frame_Document")->isEnabled());
        // The first template of an empty table: key 1 (and Ordre 0 for a request).
        const QSqlRecord row = d.TemplateRow(kind, 1);
        QVERIFY(!row.isEmpty());
        QCOMPARE(row.value(certificate ? "Titre" : "denom").toString(), QStringLiteral("Arret de travail"));
        if (!certificate) {
            QCOMPARE(row.value("Obs").toString(), QStringLiteral("Adulte"));
            QCOMPARE(row.value("Ordre").toInt(), 0);
        }
        const QString prefix = LinePrefix(kind);
        // Stored lines are trimmed, and column 1 is box 0. Empty boxes are stored as NULL, not as
        // empty text.
        QCOMPARE(row.value(prefix + "1").toString(), QStringLiteral("Premiere ligne"));
        QCOMPARE(row.value(prefix + "5").toString(), QStringLiteral("Cinquieme"));
        for (int i : {3, 4, 6, 10}) QVERIFY(row.value(prefix + QString::number(i)).isNull());
        // Grid column 1 lists names; a request also shows its observation in column 2.
        QCOMPARE(Column(Grid(*screen), 1), QStringList{"Arret de travail"});
        if (!certificate) QCOMPARE(Column(Grid(*screen), 2), QStringList{"Adulte"});

        // A second template: the next key; a request goes after the one listed.
        TypeLines(*screen, {{2, "Troisieme"}});
        QVERIFY(ClickPicture(*screen, "Image_Enregistrer"));
        Retype(*screen, "Text_Denomination", "Autre");
        if (!certificate) Retype(*screen, "Text_Observation", "Enfant");
        QVERIFY(ClickPicture(*screen, "Image_Confirmer"));
        // The next key is 2; a request's Ordre 1 places it after the template already listed.
        QVERIFY(!d.TemplateRow(kind, 2).isEmpty());
        if (!certificate) QCOMPARE(d.TemplateRow(kind, 2).value("Ordre").toInt(), 1);
        QCOMPARE(Grid(*screen)->RowCount(), 2);

        // Copied back over other lines: the ten lines as stored, empty ones included; a
        // request keeps its title.
        if (!certificate) Retype(*screen, "Text_Titre", "Radiologie");
        // Boxes 2 and 9 now hold text that the first template does not have.
        TypeLines(*screen, {{2, "Autre texte"}, {9, "Fin"}});
        // Selecting a row fills the preview boxes from that template.
        ClickRow(Grid(*screen), 0);
        QCOMPARE(Box(*screen, PreviewBox(0))->text(), QStringLiteral("Premiere ligne"));
        QVERIFY(ClickPicture(*screen, "Image_Copier"));
        // Boxes 2 and 9 are cleared, because all ten stored lines are copied, empty ones included.
        QCOMPARE(TypedLines(*screen),
                 (QStringList{"Premiere ligne", "Deuxieme", "", "", "Cinquieme", "", "", "", "", ""}));
        if (!certificate) QCOMPARE(Box(*screen, "Text_Titre")->text(), QStringLiteral("Radiologie"));
    }

    // The request list follows Ordre, templates sharing one in the order they were made; a
    // template gone since the list was read says so and leaves the typed lines alone.
    void missingTemplateCopiesNothing() {
        Documents d;
        // Bilan (Num 3) and Urines (Num 2) share Ordre 1. The expected Urines, Bilan, Radio order
        // sorts by Ordre, then by Num.
        d.Db().Exec(
            "INSERT INTO Modele_D (Num, denom, Obs, Ordre, C1) VALUES (3, 'Bilan', 'Adulte', 1, 'NFS'), "
            "(1, 'Radio', NULL, 2, 'Thorax'), (2, 'Urines', 'ECBU', 1, 'ECBU')");
        auto screen = d.Open(DocumentKind::Examination);
        QCOMPARE(Column(Grid(*screen), 1), (QStringList{"Urines", "Bilan", "Radio"}));
        // The third row shows Radio's name with a leading blank and an empty cell for its NULL
        // observation.
        QCOMPARE(ShownRow(Grid(*screen), 2), (QStringList{"3", " Radio", ""}));
        // The preview starts on the first listed template, Urines.
        QCOMPARE(Box(*screen, PreviewBox(0))->text(), QStringLiteral("ECBU"));

        // Bilan is deleted behind the screen, so the grid still lists it at row 1.
        d.Db().Exec("DELETE FROM Modele_D WHERE Num = 3");
        TypeLines(*screen, {{0, "Typed"}});
        ClickRow(Grid(*screen), 1);
        QCOMPARE(d.messages.Informed(), QStringList{"Modèle introuvable"});
        QCOMPARE(d.messages.Last()->icon, Messages::Icon::None);
        QCOMPARE(d.messages.Last()->title, QStringLiteral("Orvane"));
        // The failed lookup empties the preview.
        QVERIFY(Box(*screen, PreviewBox(0))->text().isEmpty());
        // Copier then leaves the typed lines untouched.
        QVERIFY(ClickPicture(*screen, "Image_Copier"));
        QCOMPARE(Box(*screen, LineBox(0))->text(), QStringLiteral("Typed"));
    }

    // With no template at all, Copier changes nothing and shows no message.
    void copyingWithNoTemplateKeepsTheLines() {
        Documents d;
        auto screen = d.Open(DocumentKind::Certificate);
        TypeLines(*screen, {{0, "Texte tape"}, {3, "Autre"}});
        QVERIFY(ClickPicture(*screen, "Image_Copier"));
        QCOMPARE(Box(*screen, LineBox(0))->text(), QStringLiteral("Texte tape"));
        QCOMPARE(Box(*screen, LineBox(3))->text(), QStringLiteral("Autre"));
        QVERIFY(d.messages.entries.isEmpty());
    }

    // A line stored at the template screen's 75 characters is shown, copied and printed whole.
    void longStoredLineIsNeverCut() {
        Documents d;
        // Seventy A's plus BCDE plus Z make the 75 characters checked below.
        const QString longLine = QStringLiteral("A").repeated(70) + QStringLiteral("BCDE");
        const QString full = longLine + QStringLiteral("Z");
        QCOMPARE(full.size(), 75);
        d.Db().Exec("INSERT INTO Modele_C (Ordre, Titre, L1, L2) VALUES (1, 'Long', ?, 'court')", {full});
        auto screen = d.Open(DocumentKind::Certificate);
        QCOMPARE(Box(*screen, PreviewBox(0))->text(), full);
        QVERIFY(ClickPicture(*screen, "Image_Copier"));
        QCOMPARE(Box(*screen, LineBox(0))->text(), full);
        QCOMPARE(Box(*screen, LineBox(1))->text(), QStringLiteral("court"));
        TypeIdentity(*screen, "DURAND", "Marie", "40");
        QVERIFY(ClickPicture(*screen, "Image_Imprimer"));
        QCOMPARE(d.reports.Files().size(), 1);
        // Ch21 holds box 0, stored whole.
        QCOMPARE(d.Textes("Ch21").toString(), full);
    }

    void keysMoveThroughTheBoxes() {
        Documents d;
        auto screen = d.Open(DocumentKind::Certificate);
        // Feminin shows the spouse box, so it can take focus later.
        QTest::mouseClick(Child<QRadioButton>(*screen, "Option_Feminin"), Qt::LeftButton);
        Box(*screen, "Text_Nom")->setFocus();
        // Up from Text_Nom goes back to the date. Two Returns then lead to Text_Prenom, and Down
        // reaches Text_Age.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(FocusName(), QStringLiteral("Text_Date"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(FocusName(), QStringLiteral("Text_Age"));
        // Down from the age box stays there even with the spouse box shown.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(FocusName(), QStringLiteral("Text_Age"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(FocusName(), LineBox(0));
        // Up from the first line stays on it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(FocusName(), LineBox(0));
        Box(*screen, "Text_Epouse")->setFocus();
        // Return from the spouse box goes to the first line.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(FocusName(), LineBox(0));
        Box(*screen, LineBox(8))->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Return from box 8 reaches box 9, and Down from the last box stays there.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(FocusName(), LineBox(9));

        // Escape closes the save panel first, then the screen.
        TypeLines(*screen, {{0, "Texte"}});
        QVERIFY(ClickPicture(*screen, "Image_Enregistrer"));
        // The first Escape closes only the panel; the second, from a line box, closes the screen.
        QTest::keyClick(Box(*screen, "Text_Denomination"), Qt::Key_Escape);
        QVERIFY(Child<OverlayPanel>(*screen, "Panneau_Enregistrer")->isHidden());
        QVERIFY(screen->isVisible());
        QTest::keyClick(Box(*screen, LineBox(0)), Qt::Key_Escape);
        QVERIFY(!screen->isVisible());
        // Escaping from the panel saved no template.
        QCOMPARE(d.Count("Modele_C"), 0);
    }
};

// The class declares Q_OBJECT inside a .cpp file, so the moc include that follows supplies its
// meta-object code.
ORVANE_TEST(DocumentEditorTest)
#include "document_editor_test.moc"
