/*
 * Checks that every picture button on three medical-file screens has a non-blank accessible name.
 * The data rows pick each screen by its object name, and each screen is built on a fresh practice
 * fixture's session. A failure names the object name of the button that lacks a name.
 */
#include <QTest>
#include <memory>

#include "common/ui/picture_button.h"
#include "medfile/ui/consultation_report_screen.h"
#include "medfile/ui/medical_file_screen.h"
#include "medfile/ui/zoom_screen.h"
#include "shell_fixture.h"
#include "test_registry.h"

using namespace orvane;
using namespace orvane::test;

// Every picture of the medical file's screens (the memo tab's panel and the pictures without
// a caption included) is announced by name to a screen reader.
class PictureNamesTest : public QObject {
    Q_OBJECT

private slots:
    void everyPictureHasAName_data() {
        QTest::addColumn<QString>("screen");
        QTest::newRow("medical file") << "M_Patient";
        QTest::newRow("consultation report") << "Rapp";
        QTest::newRow("zoom on a prescription") << "F_ZOOM";
    }
    void everyPictureHasAName() {
        QFETCH(QString, screen);
        PracticeFixture f;
        std::unique_ptr<QWidget> shown;
        if (screen == QStringLiteral("M_Patient")) {
            shown = std::make_unique<MedicalFileScreen>(f.session);
        } else if (screen == QStringLiteral("Rapp")) {
            shown = std::make_unique<ConsultationReportScreen>(f.session);
        } else {
            // The zoom screen's content depends on the kind of entry, and printing is shown only
            // for prescriptions, so the kind is set before building it.
            f.session.ZoomKind = ZoomEntry::Prescription;
            shown = std::make_unique<ZoomScreen>(f.session);
        }
        const QList<PictureButton*> pictures = shown->findChildren<PictureButton*>();
        // Requiring at least one picture keeps the loop below from passing with nothing to check.
        QVERIFY(!pictures.isEmpty());
        // The failure message carries the picture's object name, so the button without a name can
        // be found.
        for (const PictureButton* picture : pictures)
            QVERIFY2(!picture->accessibleName().trimmed().isEmpty(), qPrintable(picture->objectName()));
    }
};

ORVANE_TEST(PictureNamesTest)
#include "picture_names_test.moc"
