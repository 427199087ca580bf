#include "common/ui/dialog_messages.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QStyle>
#include <QTest>

#include "test_registry.h"

using namespace orvane;

class DialogMessagesTest : public QObject {
    Q_OBJECT

private slots:
    // A short text under a longer title: the box leaves the title its whole width beside the
    // title bar's icon and buttons, whatever the fonts of the machine (measured with the
    // same fonts the box uses).
    void boxIsWideEnoughForItsTitle_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("short title, short text") << "Orvane"
                                                 << "Aucune modification";
        QTest::newRow("long title, short text") << "Aucune modification"
                                                << "Or";
        QTest::newRow("very long title") << "Initialisation des présentations requise pour continuer"
                                         << "OK";
    }
    void boxIsWideEnoughForItsTitle() {
        QFETCH(QString, title);
        QFETCH(QString, text);
        auto box = MakeMessageBox(Messages::Icon::Information, title, text, nullptr);
        box->addButton(QMessageBox::Ok);
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        QFont font = QApplication::font("QMdiSubWindowTitleBar");
        font.setBold(true);
        const int titleBar = box->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, box.get());
        // The icon and three buttons take a title bar's height each.
        const int needed = QFontMetrics(font).horizontalAdvance(title) + 4 * titleBar;
        QVERIFY2(box->width() >= needed, qPrintable(QStringLiteral("%1 < %2").arg(box->width()).arg(needed)));
        QCOMPARE(box->windowTitle(), title);
        QCOMPARE(box->text(), text);
    }
};

ORVANE_TEST(DialogMessagesTest)
#include "dialog_messages_test.moc"
