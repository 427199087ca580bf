/*
 * Checks CenterForm and CenterOnFirstShow against the available geometry of the primary screen. A
 * window with a fixed size is centred within a pixel. A window whose layout has not yet sized it
 * is centred by its layout's size, within a few pixels once shown. First-show centring is not
 * repeated after the user has moved the window. A window taller than the screen is shrunk, and its
 * top stays on the screen.
 */
#include "common/ui/center_form.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "test_registry.h"

using namespace orvane;

class CenterFormTest : public QObject {
    Q_OBJECT

private slots:
    void WindowEndsUpInTheMiddleOfTheScreen() {
        QWidget window;
        window.resize(300, 120);
        // Starting in the corner makes a CenterForm that did nothing fail the checks below.
        window.move(0, 0);
        CenterForm(&window);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // One pixel is allowed because halving an odd difference in size rounds.
        QVERIFY(qAbs(window.geometry().center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(window.geometry().center().y() - screen.center().y()) <= 1);
    }

    void AScreenCentredBeforeItIsShownUsesItsOwnSize() {
        // Screens centre themselves in their constructor, before their layout sized them.
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* content = new QWidget(&window);
        content->setMinimumSize(500, 300);
        layout->addWidget(content);
        CenterForm(&window);
        window.show();
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // The width comes from the content's minimum of 500, so CenterForm used the layout's size
        // and not a default size.
        QVERIFY(window.width() >= 500);
        // The frame is known only once shown: a few pixels of difference remain.
        QVERIFY(qAbs(window.geometry().center().x() - screen.center().x()) <= 4);
        QVERIFY(qAbs(window.geometry().center().y() - screen.center().y()) <= 4);
    }

    void CentredOnTheFirstShowOnly() {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* content = new QWidget(&window);
        content->setMinimumSize(400, 200);
        layout->addWidget(content);
        // Centring waits for the show, so there is no CenterForm call here.
        CenterOnFirstShow(&window);
        window.show();
        // Waiting for exposure lets the window system place the window before its geometry is
        // read.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(window.width() >= 400);
        QVERIFY(qAbs(window.geometry().center().x() - screen.center().x()) <= 4);
        QVERIFY(qAbs(window.geometry().center().y() - screen.center().y()) <= 4);
        // Moved by the user, shown again: it stays where it was put.
        window.move(screen.topLeft() + QPoint(10, 10));
        const QPoint moved = window.pos();
        window.hide();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.pos(), moved);
    }

    void ATallScreenIsKeptOnTheScreen() {
        QWidget window;
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // The window is 400 pixels taller than the available area.
        window.resize(300, screen.height() + 400);
        CenterForm(&window);
        QVERIFY(window.height() <= screen.height());
        // Shrinking alone is not enough: the top must also not sit above the available area.
        QVERIFY(window.geometry().top() >= screen.top());
    }
};

ORVANE_TEST(CenterFormTest)
#include "center_form_test.moc"
