#include <QLineEdit>
#include <QTest>

#include "common/ui/form_builder.h"
#include "test_registry.h"

using namespace orvane;

class ShowStoredTest : public QObject {
    Q_OBJECT

private slots:
    // A stored value longer than the box's typing limit is shown whole, from its start, and
    // read back unchanged; a later value that fits gives the box its typing limit back.
    void longerValueShownWholeThenLimitBack() {
        QLineEdit box;
        box.setMaxLength(10);
        const QString stored = QStringLiteral("Je soussigné, docteur en médecine");
        ShowStored(&box, stored);
        QCOMPARE(box.text(), stored);
        QCOMPARE(box.cursorPosition(), 0);

        ShowStored(&box, QStringLiteral("court"));
        QCOMPARE(box.text(), QStringLiteral("court"));
        QCOMPARE(box.maxLength(), 10);
        box.end(false);
        QTest::keyClicks(&box, QStringLiteral("123456789"));
        QCOMPARE(box.text(), QStringLiteral("court12345"));
    }
};

ORVANE_TEST(ShowStoredTest)
#include "show_stored_test.moc"
