/*
 * Checks PatientStore::SearchByName against six patients whose names contain characters that are
 * special in SQL LIKE patterns (apostrophes, "%" and "_"). Each data row gives a sex code, name
 * and first-name prefixes, and the "NOM Prénom" list expected in name order. HasRows must agree
 * with whether ReadRows finds anything. A filled prefix only narrows the search: both prefixes
 * empty are never tried here.
 */
#include "patients/patient_store.h"

#include <QTest>

#include "registry_test_support.h"
#include "shell_fixture.h"
#include "test_registry.h"

using namespace orvane;
using namespace orvane::test;

class PatientStoreTest : public QObject {
    Q_OBJECT

private slots:
    // Typed texts are prefixes matched literally: quotes, "%" and "_" are plain characters.
    void searchByName_data() {
        QTest::addColumn<int>("sex");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("prenom");
        QTest::addColumn<QStringList>("found");
        // DUPOND sorts before DUPONT; DUPONT Marie is excluded because she is sex 1.
        QTest::newRow("name prefix, by name") << 0 << "DUPON"
                                              << "" << QStringList{"DUPOND Pierre", "DUPONT Jean"};
        QTest::newRow("any case") << 0 << "dupon"
                                  << "" << QStringList{"DUPOND Pierre", "DUPONT Jean"};
        // "Je" matches both Jean and Jeanne; D'ALMEIDA sorts before DUPONT.
        QTest::newRow("first name only") << 0 << ""
                                         << "Je" << QStringList{"D'ALMEIDA Jeanne", "DUPONT Jean"};
        QTest::newRow("both, other sex") << 1 << "DUPONT"
                                         << "Mar" << QStringList{"DUPONT Marie"};
        QTest::newRow("underscore") << 0 << "DU_"
                                    << "" << QStringList{"DU_PONT Luc"};
        QTest::newRow("percent") << 0 << "DU%"
                                 << "" << QStringList{"DU%RAND Max"};
        QTest::newRow("apostrophe") << 0 << "D'"
                                    << "" << QStringList{"D'ALMEIDA Jeanne"};
        // No name starts with O', so HasRows is false and no rows are read.
        QTest::newRow("quote finds nobody") << 0 << "O'"
                                            << "" << QStringList{};
    }
    void searchByName() {
        QFETCH(int, sex);
        QFETCH(QString, nom);
        QFETCH(QString, prenom);
        QFETCH(QStringList, found);
        PracticeFixture f;
        // Every patient gets card "1"; the search does not look at cards, so the duplicate card
        // does no harm.
        for (const auto& [n, p, s] : QList<std::tuple<QString, QString, int>>{{"DUPONT", "Marie", 1},
                                                                              {"DUPONT", "Jean", 0},
                                                                              {"DUPOND", "Pierre", 0},
                                                                              {"DU_PONT", "Luc", 0},
                                                                              {"DU%RAND", "Max", 0},
                                                                              {"D'ALMEIDA", "Jeanne", 0}})
            InsertPatient(f.Db(), "1", n, p, s);
        PatientStore store(f.Db());
        const PatientSearch selection = PatientStore::SearchByName(sex, nom, prenom);
        QCOMPARE(store.HasRows(selection), !found.isEmpty());
        QStringList names;
        for (const PatientRow& row : store.ReadRows(selection).rows) names << row.nom + u' ' + row.prenom;
        QCOMPARE(names, found);
    }
};

ORVANE_TEST(PatientStoreTest)
#include "patient_store_test.moc"
