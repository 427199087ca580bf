#include "common/ui/center_form.h"
#include "test_registry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

using namespace orvane;

class CenterFormTest : public QObject {
    Q_OBJECT

private slots:
    void WindowEndsUpInTheMiddleOfTheScreen() {
        QWidget window;
        window.resize(300, 120);
        window.move(0, 0);
        CenterForm(&window);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QVERIFY(qAbs(window.geometry().center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(window.geometry().center().y() - screen.center().y()) <= 1);
    }
};

ORVANE_TEST(CenterFormTest)
#include "center_form_test.moc"
