// The names the shared builders give: what the screens get without a line of their own.

#include <QAccessible>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include "common/ui/form_builder.h"
#include "common/ui/record_grid.h"
#include "test_registry.h"

namespace orvane::test {
namespace {

QString Announced(QWidget* w) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    return face ? face->text(QAccessible::Name) : QString();
}

class SharedNamingTest : public QObject {
    Q_OBJECT

private slots:
    void accessibleText_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("name");
        QTest::newRow("key mark and colon") << "&Nom :"
                                            << "Nom";
        QTest::newRow("blanks around") << " Ligne 1"
                                       << "Ligne 1";
        QTest::newRow("doubled blank inside") << "Diagno  Initial"
                                              << "Diagno Initial";
        QTest::newRow("a shown ampersand") << "Analyses && examens"
                                           << "Analyses & examens";
        QTest::newRow("key mark inside") << "Annuaire té&léphonique"
                                         << "Annuaire téléphonique";
    }
    void accessibleText() {
        QFETCH(QString, caption);
        QFETCH(QString, name);
        QCOMPARE(AccessibleText(caption), name);
    }

    // A caption row names its box after the caption, and a name the screen gave stays.
    void captionRowNamesItsBox() {
        QWidget form;
        auto* box = new QLineEdit;
        auto* named = new QLineEdit;
        named->setAccessibleName(QStringLiteral("Téléphone du travail"));
        auto* layout = new QVBoxLayout(&form);
        layout->addLayout(CaptionRow(QStringLiteral("Né(e) le :"), box));
        layout->addLayout(CaptionRow(QStringLiteral("Téléphone"), named));
        QCOMPARE(Announced(box), QStringLiteral("Né(e) le"));
        QCOMPARE(Announced(named), QStringLiteral("Téléphone du travail"));
    }

    // A grid is named, when first shown, after the frame or tab that holds it, else the
    // heading beside it, else its window's title; a name its screen gave stays.
    void gridNamedFromWhereItStands() {
        QDialog screen;
        screen.setWindowTitle(QStringLiteral("Fenêtre"));
        auto* layout = new QVBoxLayout(&screen);
        layout->addWidget(TitlePanel(QStringLiteral("Liste des patients"), &screen));
        auto* underTitle = new RecordGrid(&screen);
        layout->addWidget(underTitle);

        auto* frame = new QGroupBox(QStringLiteral("&Médicaments"), &screen);
        auto* inFrame = new RecordGrid(frame);
        (new QVBoxLayout(frame))->addWidget(inFrame);
        layout->addWidget(frame);

        auto* tabs = new QTabWidget(&screen);
        auto* page = new QWidget;
        auto* inTab = new RecordGrid(page);
        (new QVBoxLayout(page))->addWidget(inTab);
        tabs->addTab(new QWidget, QStringLiteral("Consultations"));
        tabs->addTab(page, QStringLiteral("&Ordonnances"));
        layout->addWidget(tabs);

        auto* named = new RecordGrid(&screen);
        named->setAccessibleName(QStringLiteral("Lignes du modèle"));
        layout->addWidget(named);

        screen.show();
        QCOMPARE(Announced(underTitle), QStringLiteral("Liste des patients"));
        QCOMPARE(Announced(inFrame), QStringLiteral("Médicaments"));
        QCOMPARE(Announced(named), QStringLiteral("Lignes du modèle"));
        // The grid of a tab not in front is named when its tab comes forward.
        tabs->setCurrentIndex(1);
        QCOMPARE(Announced(inTab), QStringLiteral("Ordonnances"));

        QDialog bare;
        bare.setWindowTitle(QStringLiteral("Etat de Rapprochement"));
        auto* alone = new RecordGrid(&bare);
        (new QVBoxLayout(&bare))->addWidget(alone);
        bare.show();
        QCOMPARE(Announced(alone), QStringLiteral("Etat de Rapprochement"));
    }
};

}  // namespace
}  // namespace orvane::test

using orvane::test::SharedNamingTest;
ORVANE_TEST(SharedNamingTest)

#include "shared_naming_test.moc"
