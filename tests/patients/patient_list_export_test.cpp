#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "../common/csv_read_back.h"
#include "common/scripted_messages.h"
#include "common/ui/picture_button.h"
#include "patients/ui/patient_list_screen.h"
#include "registry_test_support.h"
#include "shell_fixture.h"
#include "test_registry.h"

using namespace orvane;
using namespace orvane::test;

namespace {

// A patient list whose "Exporter" writes where the test says, recording the name proposed.
struct ExportFixture : PracticeFixture {
    std::unique_ptr<PatientListScreen> Open(const QString& target) {
        auto screen = OpenScreen<PatientListScreen>(session);
        screen->SetCsvChooser([this, target](QWidget*, const QString& proposed) {
            proposedName = proposed;
            return target;
        });
        return screen;
    }
    QString proposedName;
};

}  // namespace

class PatientListExportTest : public QObject {
    Q_OBJECT

private slots:
    // The file holds the rows the grid lists, in its order and filter, cell for cell; awkward
    // names come back whole and a leading "=" cannot run as a formula.
    void savesTheRowsShown() {
        ExportFixture f;
        InsertPatient(f.Db(), "7", "=SOMME(A1)", "مريم", 1, "1984-02-29", "Oran");
        InsertPatient(f.Db(), "3", "BEN;\"SAID\"", "Ali", 0, {}, "Tlemcen");
        InsertPatient(f.Db(), "5", "ARCHIVÉ", "Paul", 0, {}, {}, 1);
        // Beyond what the grid reads at once and what one statement binds.
        f.Db().Exec(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1200) "
            "INSERT INTO Patients (N_Carte, Nom, Prenom, Sexe, Flag_H) "
            "SELECT 'Z' || substr(CAST(10000 + i AS TEXT), 2), 'ZZ' || substr(CAST(10000 + i AS TEXT), 2), "
            "'P', 0, 0 "
            "FROM n");
        QTemporaryDir dir;
        const QString path = dir.filePath("liste.csv");
        auto screen = f.Open(path);
        // Men and women, current files, by card number.
        QVERIFY(ClickPicture(*screen, "Image1_3"));
        Child<QRadioButton>(*screen, "Option2_1")->setChecked(true);
        Child<QRadioButton>(*screen, "Option3_1")->setChecked(true);
        QVERIFY(ClickPicture(*screen, "Image4_0"));
        QCOMPARE(Child<PictureButton>(*screen, "Image_Export")->Caption(), QStringLiteral("Exporter"));
        QVERIFY(ClickPicture(*screen, "Image_Export"));
        QCOMPARE(f.proposedName, "Patients_" + QDate::currentDate().toString(Qt::ISODate) + ".csv");

        bool ok = false;
        const QList<QStringList> saved = ReadCsvFile(path, &ok);
        QVERIFY(ok);
        const RecordGrid* grid = Grid(*screen);
        QCOMPARE(grid->RowCount(), 1202);
        QCOMPARE(saved.size(), grid->RowCount() + 1);
        QCOMPARE(saved.first(), (QStringList{"N°", "Nom", "Prénom", "Sexe", "Né(e) le", "Tél", "Ville",
                                             "Diagno Initial", "N° Patient", "Arch."}));
        QCOMPARE(saved.at(1), (QStringList{"1", "BEN;\"SAID\"", "Ali", "M", "", "", "Tlemcen", "", "3", ""}));
        QCOMPARE(saved.at(2),
                 (QStringList{"2", "'=SOMME(A1)", "مريم", "F", "29/02/1984", "", "Oran", "", "7", ""}));
        QCOMPARE(saved.last().at(1), QStringLiteral("ZZ1200"));
        for (int row = 0; row < grid->RowCount(); ++row) {
            QStringList shown;
            for (int column = 0; column < grid->Model()->columnCount(); ++column)
                shown << grid->CellText(row, column);
            if (shown.at(1).startsWith(u'=')) shown[1].prepend(u'\'');
            QCOMPARE(saved.at(row + 1), shown);
        }
    }

    // Cancelling the dialog writes nothing; a folder that does not exist is told and leaves
    // no file.
    void cancelledOrFailedWriteLeavesNoFile() {
        ExportFixture f;
        InsertPatient(f.Db(), "1", "MARTIN", "Paul");
        auto screen = f.Open(QString());
        QVERIFY(ClickPicture(*screen, "Image_Export"));
        QCOMPARE(f.messages.entries.size(), 0);

        QTemporaryDir dir;
        const QString path = dir.filePath("absent/liste.csv");
        screen->SetCsvChooser([path](QWidget*, const QString&) { return path; });
        QVERIFY(ClickPicture(*screen, "Image_Export"));
        QVERIFY(!QFile::exists(path));
        QCOMPARE(f.messages.Informed().size(), 1);
        QVERIFY(f.messages.Informed().first().startsWith("Le fichier n'a pas pu être enregistré"));
    }
};

ORVANE_TEST(PatientListExportTest)
#include "patient_list_export_test.moc"
