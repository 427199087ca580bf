#include "catalogue/ui/catalogue_import_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "catalogue/ui/drug_list_screen.h"
#include "screen_driving.h"
#include "shell/practice_files.h"
#include "shell_fixture.h"
#include "test_registry.h"

using namespace orvane;
using namespace orvane::test;

namespace {

// Twelve lines of the public drug database's file CIS_bdpm.txt as published (a drug not
// marketed on line 3, two lines whose denomination another line already brings on lines 9
// and 12, long names with accents), then a line cut short (line 13).
const QByteArray kPublicList =
    "61266250\tA 313 200 000 UI POUR CENT, pommade\tpommade\tcutanée\tAutorisation active\tProcédure "
    "nationale\tCommercialisée\t12/03/1998\t\t\t PHARMA DEVELOPPEMENT\tNon\n"
    "61876780\tABACAVIR ARROW 300 mg, comprimé pelliculé sécable\tcomprimé pelliculé "
    "sécable\torale\tAutorisation "
    "active\tProcédure décentralisée\tCommercialisée\t22/10/2019\t\t\t ARROW GENERIQUES\tNon\n"
    "68257528\tABACAVIR/LAMIVUDINE ACCORD 600 mg/300 mg, comprimé pelliculé\tcomprimé "
    "pelliculé\torale\tAutorisation "
    "active\tProcédure nationale\tNon commercialisée\t16/03/2017\tWarning disponibilité\t\t ACCORD "
    "HEALTHCARE "
    "FRANCE\tNon\n"
    "61104024\tACT-HIB 10 microgrammes/0,5 mL, poudre et solvant pour solution injectable en seringue "
    "préremplie. "
    "Vaccin conjugué de l'Haemophilus type b\tpoudre et  solvant pour solution "
    "injectable\tintramusculaire;sous-cutanée\tAutorisation active\tProcédure "
    "nationale\tCommercialisée\t06/02/"
    "1992\t\t\t SANOFI PASTEUR\tNon\n"
    "61558297\tALGINATE DE SODIUM/BICARBONATE DE SODIUM BIOGARAN CONSEIL 500 mg/267 mg, suspension buvable "
    "en "
    "sachet édulcorée à la saccharine sodique\tsuspension buvable\torale\tAutorisation active\tProcédure "
    "nationale\tCommercialisée\t26/09/2019\t\t\t BIOGARAN\tNon\n"
    "60366319\tAMOXICILLINE BIOGARAN 125 mg/5 ml, poudre pour suspension buvable\tpoudre pour suspension "
    "buvable\torale\tAutorisation active\tProcédure nationale\tCommercialisée\t23/02/1995\t\t\t "
    "GLAXOSMITHKLINE\tNon\n"
    "69118175\tAMOXICILLINE BIOGARAN 500 mg, gélule\tgélule\torale\tAutorisation active\tProcédure "
    "nationale\tCommercialisée\t23/02/1995\t\t\t GLAXOSMITHKLINE\tNon\n"
    "60234100\tDOLIPRANE 1000 mg, comprimé\tcomprimé\torale\tAutorisation active\tProcédure "
    "nationale\tCommercialisée\t09/07/2002\t\t\t OPELLA HEALTHCARE FRANCE\tNon\n"
    "69309629\tDOLIPRANE 1000 mg, gélule\tgélule\torale\tAutorisation active\tProcédure "
    "nationale\tCommercialisée\t25/02/2011\t\t\t OPELLA HEALTHCARE FRANCE\tNon\n"
    "62944693\tSPASFON LYOC 80 mg, lyophilisat oral\tlyophilisat\torale;sublinguale\tAutorisation "
    "active\tProcédure nationale\tCommercialisée\t18/02/1992\t\t\t TEVA SANTE\tNon\n"
    "68081368\tSPASFON, comprimé enrobé\tcomprimé enrobé\torale\tAutorisation active\tProcédure "
    "nationale\tCommercialisée\t01/12/1993\t\t\t TEVA SANTE\tNon\n"
    "65923640\tSPASFON, suppositoire\tsuppositoire\trectale\tAutorisation active\tProcédure "
    "nationale\tCommercialisée\t01/12/1993\t\t\t ACINO FRANCE\tNon\n"
    "60000000\tLIGNE COUPÉE, comprimé\tcomprimé\n";

// The drugs the list adds to the catalogue below, in the French order of their names.
const QStringList kAddedDrugs{"A 313 200 000 UI POUR CENT",
                              "ABACAVIR ARROW 300 mg",
                              "ACT-HIB 10 microgrammes/0,5 mL",
                              "ALGINATE DE SODIUM/BICARBONATE DE SODIUM",
                              "AMOXICILLINE BIOGARAN 125 mg/5 ml",
                              "AMOXICILLINE BIOGARAN 500 mg",
                              "SPASFON",
                              "SPASFON LYOC 80 mg"};

// A practice whose doctor typed two drugs (one of them in the list, in other capitals) and a
// presentation the list names with its accent.
struct Practice : PracticeFixture {
    Practice() {
        Db().Exec("INSERT INTO Presentation (Num, denom, Ordre) VALUES (2, 'GELULE', 2)");
        Db().Exec(
            "INSERT INTO Medicaments (Num, denom, posologie, cat, Presnt, Comment, Ordre) VALUES "
            "(5, 'Doliprane 1000 MG', '1 cp 3 fois par jour', 1, 1, '*', 1), "
            "(9, 'MA PRÉPARATION', 'selon avis', 1, 1, '*', 2)");
    }
    // Writes a list into the application folder and gives its path.
    QString WriteList(const QString& name, const QByteArray& bytes) {
        const QString path = folder.File(name);
        if (!WriteAll(path, bytes)) qFatal("cannot write %s", qPrintable(path));
        return path;
    }
    // Every row of the catalogue's tables, as text: equal before and after when nothing was
    // written (the write counter of the connection starts again when a safety copy reopens it).
    QStringList Catalogue() {
        QStringList rows;
        for (const char* sql :
             {"SELECT * FROM Medicaments ORDER BY Num", "SELECT * FROM Presentation ORDER BY Num",
              "SELECT * FROM Categories ORDER BY Num"}) {
            QSqlQuery q = Db().Exec(sql);
            while (q.next()) {
                QStringList cells;
                for (int i = 0; i < q.record().count(); ++i) cells << q.value(i).toString();
                rows << cells.join(u'|');
            }
        }
        return rows;
    }
    QString Presentation(int drug) {
        return Db()
            .Scalar(
                "SELECT p.denom FROM Medicaments m JOIN Presentation p ON p.Num = m.Presnt WHERE m.Num = ?",
                {drug})
            .toString();
    }
};

// File steps whose copy fails, as a full disk would, or whose reopening of the database does.
struct FailingSteps : FileSteps {
    bool failReopen = false;
    bool Copy(const QString& from, const QString& to, QString* error) override {
        if (!failReopen) {
            if (error) *error = QStringLiteral("disque plein");
            return false;
        }
        return FileSteps::Copy(from, to, error);
    }
    bool Reopen(Session& session, QString* error) override {
        if (failReopen) {
            if (error) *error = QStringLiteral("disque débranché");
            return false;
        }
        return FileSteps::Reopen(session, error);
    }
};

QPushButton* Button(QWidget& dialog, const char* name) { return Child<QPushButton>(dialog, name); }
QString Text(QWidget& dialog, const char* name) { return Child<QLabel>(dialog, name)->text(); }

// The counts of the preview: to add, to update, unchanged, skipped, new presentations.
QList<int> Counts(QWidget& dialog) {
    QList<int> counts;
    for (const char* name :
         {"Nombre_Ajouts", "Nombre_MisesAJour", "Nombre_Inchanges", "Nombre_Ignores", "Nombre_Presentations"})
        counts << Text(dialog, name).toInt();
    return counts;
}

// The lines of the preview list as "line action denomination|detail".
QStringList PreviewLines(QWidget& dialog) {
    auto* list = Child<QTableWidget>(dialog, "Liste_Apercu");
    QStringList lines;
    for (int row = 0; row < list->rowCount(); ++row)
        lines << QStringLiteral("%1 %2 %3|%4")
                     .arg(list->item(row, 0)->text(), list->item(row, 1)->text(), list->item(row, 2)->text(),
                          list->item(row, 3)->text());
    return lines;
}

// Opens the dialog's file through its "Choisir le fichier..." button.
void ChooseList(CatalogueImportDialog& dialog, const QString& path) {
    dialog.SetFileChooser([path](QWidget*) { return path; });
    QTest::mouseClick(Button(dialog, "Bouton_Fichier"), Qt::LeftButton);
}

// The safety copy named on the report's last line.
QString SafetyCopyOf(const QString& report) {
    const QString prefix = QStringLiteral("Copie de sécurité de la base : ");
    const QString last = report.split(u'\n').last();
    return last.startsWith(prefix) ? last.mid(prefix.size()) : QString();
}

}  // namespace

class CatalogueImportDialogTest : public QObject {
    Q_OBJECT

private slots:
    // The public database's file imported from the drug list: recognised, previewed, written
    // after a safety copy, listed; imported again it changes nothing.
    void importsThePublicListFromTheDrugList() {
        Practice f;
        const QString path = f.WriteList("CIS_bdpm.txt", kPublicList);
        DrugListScreen screen(f.session);
        QVERIFY(ShowScreen(screen));

        QList<int> previewCounts;
        QStringList previewLines;
        QString facts;
        bool recognised = false;
        bool columnsShown = true;
        screen.SetImportRun([&](CatalogueImportDialog& dialog) {
            if (!ShowScreen(dialog)) return -1;
            ChooseList(dialog, path);
            facts = Text(dialog, "Label_Lecture");
            recognised = Child<QLabel>(dialog, "Label_Reconnu")->isVisible();
            columnsShown = Child<QGroupBox>(dialog, "Frame_Colonnes")->isVisible();
            // Enter asks for the preview; the import takes its own button.
            QTest::keyClick(&dialog, Qt::Key_Return);
            previewCounts = Counts(dialog);
            previewLines = PreviewLines(dialog);
            QTest::mouseClick(Button(dialog, "Bouton_Importer"), Qt::LeftButton);
            return dialog.result();
        });
        QVERIFY(ClickPicture(screen, "Image1_Import"));

        QVERIFY(facts.contains(QStringLiteral("UTF-8")));
        QVERIFY(facts.contains(QStringLiteral("tabulation")));
        QVERIFY(facts.contains(QStringLiteral("12 lignes de 12 champs")));
        QVERIFY(facts.contains(QStringLiteral("1 ligne illisible")));
        QVERIFY(recognised);
        QVERIFY(!columnsShown);
        QCOMPARE(previewCounts, (QList<int>{8, 1, 0, 4, 8}));
        QCOMPARE(previewLines.size(), 13);
        QCOMPARE(previewLines.first(), QStringLiteral("1 Ajout A 313 200 000 UI POUR CENT|Pommade"));
        QVERIFY(previewLines.contains(QStringLiteral("8 Mise à jour DOLIPRANE 1000 mg|Comprimé")));
        QStringList skippedLines;
        for (const QString& line : previewLines)
            if (line.contains(QStringLiteral(" Ignorée "))) skippedLines << line.section(u' ', 0, 0);
        QCOMPARE(skippedLines, (QStringList{"3", "9", "12", "13"}));

        // The report, then the list read again: the doctor's drugs first, the new ones after
        // them in French order, in the first category, without posology.
        QCOMPARE(f.messages.entries.size(), 1);
        QCOMPARE(f.messages.Last()->title, QStringLiteral("Orvane"));
        QCOMPARE(f.messages.Last()->icon, Messages::Icon::Information);
        const QString report = f.messages.Last()->text;
        for (const char* line : {"Médicaments ajoutés : 8", "Médicaments mis à jour : 1",
                                 "Présentations ajoutées : 8", "Lignes ignorées : 4 (lignes 3, 9, 12, 13)"})
            QVERIFY2(report.contains(QString::fromUtf8(line)), qPrintable(report));
        QStringList listed;
        for (const QString& denom : Column(Grid(screen), 2)) listed << denom.trimmed();
        QCOMPARE(listed, QStringList({"Doliprane 1000 MG", "MA PRÉPARATION"}) + kAddedDrugs);
        QCOMPARE(Grid(screen)->RowCount(), 10);
        QCOMPARE(f.StoredOrder("Medicaments").mid(2, 2),
                 (QStringList{"A 313 200 000 UI POUR CENT:3", "ABACAVIR ARROW 300 mg:4"}));
        QCOMPARE(f.Db().Scalar("SELECT count(*) FROM Medicaments WHERE Num > 9 AND cat = 1").toInt(), 8);
        QCOMPARE(f.Db().Scalar("SELECT posologie FROM Medicaments WHERE Num = 5").toString(),
                 QStringLiteral("1 cp 3 fois par jour"));
        QCOMPARE(f.Presentation(5), QStringLiteral("Comprimé"));
        // The accented form found the doctor's presentation; the list offers the new ones.
        const int amoxicillin =
            f.Db().Scalar("SELECT Num FROM Medicaments WHERE denom = 'AMOXICILLINE BIOGARAN 500 mg'").toInt();
        QCOMPARE(f.Presentation(amoxicillin), QStringLiteral("GELULE"));
        QCOMPARE(f.Count("Presentation"), 10);
        QVERIFY(screen.findChild<QComboBox*>("Combo2_1")->findText(QStringLiteral("Lyophilisat")) > 0);
        QVERIFY(f.Db()
                    .Scalar("SELECT Comment FROM Medicaments WHERE denom = 'ACT-HIB 10 microgrammes/0,5 mL'")
                    .toString()
                    .endsWith(QStringLiteral("Vaccin conjugué de l'Haemophilus type b")));

        // The safety copy holds the catalogue as it was before the import. A practice on a
        // server has no file to copy: its report names no copy and none is written.
        const QString safety = SafetyCopyOf(report);
        if (f.Db().OnServer()) {
            QVERIFY2(safety.isEmpty(), qPrintable(report));
            QVERIFY(!report.contains(QStringLiteral("Copie de sécurité")));
            QVERIFY(QDir(f.folder.File("Archives")).entryList(QDir::Files).isEmpty());
        } else {
            QVERIFY2(QFileInfo(safety).isFile(), qPrintable(report));
            QCOMPARE(QFileInfo(safety).absolutePath(), QFileInfo(f.folder.File("Archives/x")).absolutePath());
            QVERIFY(CheckPracticeFile(safety).ok);
            {
                QString error;
                const auto copy = Database::Open(safety, &error, Database::Mode::ReadOnly);
                QVERIFY2(copy, qPrintable(error));
                QCOMPARE(copy->Scalar("SELECT count(*) FROM Medicaments").toInt(), 2);
            }
        }

        // The same file again: nothing to add or update, and the import cannot be run.
        f.messages.Clear();
        const int changes = f.Changes();
        bool importable = true;
        QString note;
        screen.SetImportRun([&](CatalogueImportDialog& dialog) {
            if (!ShowScreen(dialog)) return -1;
            ChooseList(dialog, path);
            QTest::mouseClick(Button(dialog, "Bouton_Apercu"), Qt::LeftButton);
            previewCounts = Counts(dialog);
            importable = Button(dialog, "Bouton_Importer")->isEnabled();
            note = Text(dialog, "Label_Apercu");
            QTest::keyClick(&dialog, Qt::Key_Escape);
            return dialog.result();
        });
        QVERIFY(ClickPicture(screen, "Image1_Import"));
        QCOMPARE(previewCounts, (QList<int>{0, 0, 9, 4, 0}));
        QVERIFY(!importable);
        QCOMPARE(note, QStringLiteral("Le catalogue est déjà à jour : rien à importer."));
        QVERIFY(f.messages.entries.isEmpty());
        QCOMPARE(f.Changes(), changes);
        QCOMPARE(Grid(screen)->RowCount(), 10);
    }

    // "Annuler" or Escape while the import runs stops it at its first progress step: nothing
    // is written, the dialog stays open, and the import can be run again.
    void cancelledImportWritesNothing_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Annuler") << false;
        QTest::newRow("Escape") << true;
    }
    void cancelledImportWritesNothing() {
        QFETCH(bool, escape);
        Practice f;
        const QString path = f.WriteList("CIS_bdpm.txt", kPublicList);
        CatalogueImportDialog dialog(f.session);
        QVERIFY(ShowScreen(dialog));
        ChooseList(dialog, path);
        QTest::mouseClick(Button(dialog, "Bouton_Apercu"), Qt::LeftButton);
        const QStringList before = f.Catalogue();

        // Runs inside the import, at the first events it lets through.
        bool progressShown = false;
        QTimer::singleShot(0, &dialog, [&] {
            progressShown = Child<QProgressBar>(dialog, "Progression")->isVisible();
            if (escape)
                QTest::keyClick(&dialog, Qt::Key_Escape);
            else
                QTest::mouseClick(Button(dialog, "Bouton_Annuler"), Qt::LeftButton);
        });
        Button(dialog, "Bouton_Importer")->click();

        QVERIFY(progressShown);
        QCOMPARE(f.messages.Informed(),
                 QStringList{QStringLiteral("Importation annulée : le catalogue n'a pas été modifié.")});
        QCOMPARE(f.Catalogue(), before);
        QVERIFY(dialog.isVisible());
        QVERIFY(!dialog.LastReport());
        QVERIFY(!Child<QProgressBar>(dialog, "Progression")->isVisible());

        // The preview still stands: "Importer" runs it to the end.
        QVERIFY(Button(dialog, "Bouton_Importer")->isEnabled());
        f.messages.Clear();
        Button(dialog, "Bouton_Importer")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(dialog.LastReport() && dialog.LastReport()->completed);
        QCOMPARE(f.Count("Medicaments"), 10);
    }

    // A list the program does not know (";", Latin-1, CRLF, a title line): the user picks
    // its columns from examples, and only the marketed drugs are imported.
    void importsAListMappedByHand() {
        Practice f;
        const QString path = f.WriteList(
            "liste.csv",
            QStringLiteral(
                "Code;Nom;Forme;État\r\n"
                "3400;ÉPHÉDRINE AGUETTANT 30 mg/10 ml, solution injectable;solution injectable;Vendu\r\n"
                "3401;ASPIRINE UPSA 1000 mg, comprimé effervescent;comprimé effervescent;Arrêté\r\n"
                "3402;Doliprane 1000 MG, comprimé;comprimé;VENDU\r\n"
                "3403;SÉRUM PHYSIOLOGIQUE 0,9 %, solution;;Vendu\r\n")
                .toLatin1());
        CatalogueImportDialog dialog(f.session);
        QVERIFY(ShowScreen(dialog));
        ChooseList(dialog, path);

        const QString facts = Text(dialog, "Label_Lecture");
        QVERIFY2(facts.contains(QStringLiteral("Latin-1")), qPrintable(facts));
        QVERIFY2(facts.contains(QStringLiteral("« ; »")), qPrintable(facts));
        QVERIFY(!Child<QLabel>(dialog, "Label_Reconnu")->isVisible());
        QVERIFY(Child<QGroupBox>(dialog, "Frame_Colonnes")->isVisible());
        QVERIFY(Child<QCheckBox>(dialog, "Check_Titres")->isChecked());
        auto* denom = Child<QComboBox>(dialog, "Combo_Denomination");
        auto* form = Child<QComboBox>(dialog, "Combo_Forme");
        auto* status = Child<QComboBox>(dialog, "Combo_Statut");
        auto* marketed = Child<QComboBox>(dialog, "Combo_Commercialise");
        QCOMPARE(denom->count(), 4);
        QCOMPARE(denom->itemText(0), QStringLiteral("Colonne 1 : Code"));
        QCOMPARE(denom->currentText(), QStringLiteral("Colonne 2 : Nom"));
        QCOMPARE(form->itemText(0), QStringLiteral("(aucune)"));
        QCOMPARE(form->currentIndex(), 0);
        QVERIFY(!marketed->isEnabled());

        form->setCurrentIndex(3);
        status->setCurrentIndex(4);
        QVERIFY(marketed->isEnabled());
        // The values of the column, the most frequent first.
        QCOMPARE(marketed->count(), 3);
        QCOMPARE(marketed->currentData().toString(), QStringLiteral("Vendu"));
        QTest::mouseClick(Button(dialog, "Bouton_Apercu"), Qt::LeftButton);
        QCOMPARE(Counts(dialog), (QList<int>{2, 1, 0, 1, 2}));

        // A changed mapping makes the preview stale.
        status->setCurrentIndex(0);
        QVERIFY(!Button(dialog, "Bouton_Importer")->isEnabled());
        QCOMPARE(Text(dialog, "Nombre_Ajouts"), QStringLiteral("-"));
        status->setCurrentIndex(4);
        QTest::mouseClick(Button(dialog, "Bouton_Apercu"), Qt::LeftButton);
        QTest::mouseClick(Button(dialog, "Bouton_Importer"), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));

        QCOMPARE(f.Count("Medicaments"), 4);
        const int ephedrine =
            f.Db()
                .Scalar("SELECT Num FROM Medicaments WHERE denom = 'ÉPHÉDRINE AGUETTANT 30 mg/10 ml'")
                .toInt();
        QVERIFY(ephedrine > 9);
        QCOMPARE(f.Presentation(ephedrine), QStringLiteral("Solution injectable"));
        // The names are compared here: LIKE is refused on the server's case-insensitive
        // collation of denom.
        QStringList names;
        for (QSqlQuery q = f.Db().Exec("SELECT denom FROM Medicaments"); q.next();)
            names << q.value(0).toString();
        auto begins = [&](const QString& prefix) {
            return std::any_of(names.begin(), names.end(),
                               [&](const QString& n) { return n.startsWith(prefix); });
        };
        QVERIFY2(begins(QStringLiteral("SÉRUM PHYSIOLOGIQUE")), qPrintable(names.join(u'|')));
        QVERIFY(!begins(QStringLiteral("ASPIRINE")));
        QVERIFY(!f.Db().HasRows("SELECT 1 FROM Medicaments WHERE denom IN ('Nom', 'Code')"));
        QCOMPARE(f.Presentation(5), QStringLiteral("Comprimé"));
    }

    // Files that give no drug are refused with a message and leave nothing to preview.
    void refusesAFileWithoutDrugs_data() {
        QTest::addColumn<bool>("present");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << false << QByteArray() << "illisible";
        QTest::newRow("only blank lines")
            << true << QByteArray("\r\n  \n\n") << "ne contient aucune ligne de médicament";
    }
    void refusesAFileWithoutDrugs() {
        QFETCH(bool, present);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        Practice f;
        const QString path = present ? f.WriteList("vide.txt", bytes) : f.folder.File("absent.txt");
        CatalogueImportDialog dialog(f.session);
        QVERIFY(ShowScreen(dialog));
        ChooseList(dialog, path);
        QCOMPARE(f.messages.Informed().size(), 1);
        QVERIFY2(f.messages.Last()->text.endsWith(message), qPrintable(f.messages.Last()->text));
        QCOMPARE(f.messages.Last()->title, QStringLiteral("ATTENTION"));
        QVERIFY(!Button(dialog, "Bouton_Apercu")->isEnabled());
        QVERIFY(!Button(dialog, "Bouton_Importer")->isEnabled());
    }

    // Without its safety copy the import writes nothing and says why; when the database
    // cannot be opened again after the copy, the program ends. A practice on a server has no
    // file: the import never calls the file steps (failing ones here) and goes through in its
    // one transaction.
    void failedSafetyCopyStopsTheImport_data() {
        QTest::addColumn<bool>("failReopen");
        QTest::addColumn<QString>("why");
        QTest::newRow("copy fails") << false << "disque plein";
        QTest::newRow("database not reopened") << true << "disque débranché";
    }
    void failedSafetyCopyStopsTheImport() {
        QFETCH(bool, failReopen);
        QFETCH(QString, why);
        Practice f;
        const QString path = f.WriteList("CIS_bdpm.txt", kPublicList);
        FailingSteps steps;
        steps.failReopen = failReopen;
        CatalogueImportDialog dialog(f.session, steps);
        QList<int> ended;
        dialog.SetProgramEnd([&](int code) { ended << code; });
        QVERIFY(ShowScreen(dialog));
        ChooseList(dialog, path);
        QTest::mouseClick(Button(dialog, "Bouton_Apercu"), Qt::LeftButton);
        const QStringList before = f.Catalogue();
        QTest::mouseClick(Button(dialog, "Bouton_Importer"), Qt::LeftButton);
        if (f.Db().OnServer()) {
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QVERIFY(dialog.LastReport() && dialog.LastReport()->completed);
            QCOMPARE(f.messages.Last()->icon, Messages::Icon::Information);
            QVERIFY(ended.isEmpty());
            QCOMPARE(f.Count("Medicaments"), 10);
            return;
        }
        QCOMPARE(f.messages.Informed().size(), 1);
        QVERIFY2(f.messages.Last()->text.contains(why), qPrintable(f.messages.Last()->text));
        QCOMPARE(f.messages.Last()->icon, Messages::Icon::Error);
        QVERIFY(!dialog.LastReport());
        QCOMPARE(dialog.isVisible(), !failReopen);
        QCOMPARE(ended, failReopen ? QList<int>{1} : QList<int>{});
        if (!failReopen) QCOMPARE(f.Catalogue(), before);
    }
};

ORVANE_TEST(CatalogueImportDialogTest)
#include "catalogue_import_dialog_test.moc"
