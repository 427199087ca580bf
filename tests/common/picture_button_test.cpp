/*
 * Tests PictureButton, a button made of a picture label and a caption label that emits clicked on
 * a left click on either part, together with the StockIcon pictures it shows. Most cases put a
 * button in a shown window and drive it with mouse, enter and leave events. They check the clicked
 * signal, the highlight drawn on hover, the disabled state, and that clicking leaves keyboard
 * focus where it was. Other cases read the name a screen reader announces, taken from the caption
 * with the tooltip as fallback, including after later changes. StockIconsTest checks that each
 * listed name draws something at 32 by 32 and that an unknown name gives a null icon.
 */
#include "common/ui/picture_button.h"

#include <QAccessible>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "common/ui/form_builder.h"
#include "common/ui/stock_icons.h"
#include "screen_driving.h"
#include "test_registry.h"

using namespace orvane;

namespace {

// The name a screen reader announces for a widget.
QString SpokenName(QWidget& widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&widget);
    // A widget without an accessible interface gives an empty name, which compares like an unnamed
    // button.
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

}  // namespace

class PictureButtonTest : public QObject {
    Q_OBJECT

private slots:
    void ClickOnEitherPart_data() {
        QTest::addColumn<QString>("part");
        QTest::newRow("picture") << "picture";
        QTest::newRow("caption") << "caption";
        // An empty part means clicking the button itself rather than one of its labels.
        QTest::newRow("button") << "";
    }
    void ClickOnEitherPart() {
        QFETCH(QString, part);
        QWidget window;
        auto* layout = new QHBoxLayout(&window);
        auto* button = MakePictureButton(QStringLiteral("Image1_0"), QStringLiteral("validate"),
                                         QStringLiteral("Valider"));
        layout->addWidget(button);
        QVERIFY(test::ShowScreen(window));
        // The labels are found by object name, "picture" or "caption". The cast gives both
        // branches of the conditional the same type.
        QWidget* target = part.isEmpty() ? static_cast<QWidget*>(button) : button->findChild<QLabel*>(part);
        QVERIFY(target);
        QSignalSpy clicked(button, &PictureButton::clicked);
        QTest::mouseClick(target, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        QTest::mouseClick(target, Qt::RightButton);
        // A right click adds no click, so the count stays at 1.
        QCOMPARE(clicked.count(), 1);
    }

    void ReleasedOutsideIsNoClick() {
        QWidget window;
        auto* layout = new QHBoxLayout(&window);
        auto* button = new PictureButton(StockIcon(QStringLiteral("print")), QStringLiteral("Imprimer"));
        layout->addWidget(button);
        // The spacing leaves room to the right of the button, so the release point is still inside
        // the window.
        layout->addSpacing(200);
        QVERIFY(test::ShowScreen(window));
        QSignalSpy clicked(button, &PictureButton::clicked);
        QTest::mousePress(button, Qt::LeftButton);
        // Pressed inside and released 50 pixels past the right edge: the button emits nothing.
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(button->width() + 50, 5));
        QCOMPARE(clicked.count(), 0);
    }

    void MouseOverFramesAndFills() {
        PictureButton button(StockIcon(QStringLiteral("trash")), QStringLiteral("Supprimer"));
        // The events are sent directly, with no window shown. QEnterEvent takes the local, scene
        // and global positions.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(&button, &enter);
        QVERIFY(button.Highlighted());
        QCOMPARE(button.PictureLabel()->frameShape(), QFrame::Box);
        QVERIFY(button.CaptionLabel()->autoFillBackground());
        // On hover the caption is filled with the palette's highlight colour.
        QCOMPARE(button.CaptionLabel()->backgroundRole(), QPalette::Highlight);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&button, &leave);
        QVERIFY(!button.Highlighted());
        QCOMPARE(button.PictureLabel()->frameShape(), QFrame::NoFrame);
        QVERIFY(!button.CaptionLabel()->autoFillBackground());
        // The picture keeps its place whether framed or not.
        QCOMPARE(button.PictureLabel()->size(), button.PictureLabel()->minimumSize());
    }

    void DisabledButtonDoesNothing() {
        QWidget window;
        auto* layout = new QHBoxLayout(&window);
        auto* button = new PictureButton(StockIcon(QStringLiteral("plus")), QStringLiteral("Nouveau"));
        layout->addWidget(button);
        QVERIFY(test::ShowScreen(window));
        button->SetHighlighted(true);
        button->setEnabled(false);
        // Disabling clears a highlight that was set earlier.
        QVERIFY(!button->Highlighted());
        QSignalSpy clicked(button, &PictureButton::clicked);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicked.count(), 0);
    }

    void ClickKeepsTheFocusInTheBox() {
        QWidget window;
        auto* layout = new QHBoxLayout(&window);
        auto* box = new QLineEdit;
        auto* button = new PictureButton(StockIcon(QStringLiteral("search")), QStringLiteral("Chercher"));
        layout->addWidget(box);
        layout->addWidget(button);
        QVERIFY(test::ShowScreen(window));
        box->setFocus();
        QVERIFY(box->hasFocus());
        QTest::mouseClick(button->CaptionLabel(), Qt::LeftButton);
        // Clicking the caption leaves focus in the box, so the button does not take focus on
        // click.
        QVERIFY(box->hasFocus());
    }

    // Caption and tooltip given after the button is made, as screens give them.
    void NamedByCaptionOrElseTooltip_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("tooltip");
        QTest::addColumn<QString>("name");
        QTest::newRow("caption") << "Valider"
                                 << ""
                                 << "Valider";
        QTest::newRow("tooltip of a bare picture") << ""
                                                   << "Fermer"
                                                   << "Fermer";
        QTest::newRow("caption before tooltip") << "Valider"
                                                << "Valider (Alt+V)"
                                                << "Valider";
        QTest::newRow("neither") << ""
                                 << ""
                                 << "";
    }
    void NamedByCaptionOrElseTooltip() {
        QFETCH(QString, caption);
        QFETCH(QString, tooltip);
        QFETCH(QString, name);
        // The button is made with an empty caption, and the caption is given afterwards.
        PictureButton button(StockIcon(QStringLiteral("validate")), QString());
        button.SetCaption(caption);
        button.setToolTip(tooltip);
        QCOMPARE(SpokenName(button), name);
    }

    void NameFollowsLaterChanges() {
        QWidget window;
        auto* button =
            new PictureButton(StockIcon(QStringLiteral("plus")), QStringLiteral("Nouveau"), &window);
        button->setToolTip(QStringLiteral("Ajouter"));
        // With both a caption and a tooltip, the caption is spoken.
        QCOMPARE(SpokenName(*button), QStringLiteral("Nouveau"));
        button->SetCaption(QString());
        // Clearing the caption switches the name to the tooltip.
        QCOMPARE(SpokenName(*button), QStringLiteral("Ajouter"));
        // A key given to the button renames it with its tooltip.
        AddButtonKey(button, QKeySequence(Qt::Key_F2));
        // After AddButtonKey the tooltip starts with "Ajouter (", and since the caption is empty
        // the spoken name follows that new tooltip.
        QCOMPARE(SpokenName(*button), button->toolTip());
        QVERIFY(button->toolTip().startsWith(QStringLiteral("Ajouter (")));
        button->SetCaption(QStringLiteral("Ajouter une ligne"));
        // A caption set again takes back priority over the tooltip.
        QCOMPARE(SpokenName(*button), QStringLiteral("Ajouter une ligne"));
    }
};

class StockIconsTest : public QObject {
    Q_OBJECT

private slots:
    void EveryPictureRenders_data() {
        QTest::addColumn<QString>("name");
        // Each listed name becomes one row named after it.
        for (const char* name : {"validate", "cancel", "arrow_up", "arrow_down", "trash", "plus", "pencil",
                                 "search", "print", "exit", "analyse", "certificat", "ordonnance"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void EveryPictureRenders() {
        QFETCH(QString, name);
        const QIcon icon = StockIcon(name);
        QVERIFY(!icon.isNull());
        const QImage image = icon.pixmap(QSize(32, 32)).toImage();
        // The pixmap is asked for at 32 by 32, and its size is checked before the pixels are
        // scanned.
        QCOMPARE(image.size(), QSize(32, 32));
        // Something is drawn: not every pixel is transparent.
        bool drawn = false;
        // Both loops stop at the first pixel with a nonzero alpha.
        for (int y = 0; y < image.height() && !drawn; ++y)
            for (int x = 0; x < image.width() && !drawn; ++x) drawn = qAlpha(image.pixel(x, y)) > 0;
        QVERIFY(drawn);
    }

    // An unknown name gives a null icon rather than a blank picture.
    void UnknownNameGivesNoPicture() { QVERIFY(StockIcon(QStringLiteral("nothing")).isNull()); }
};

ORVANE_TEST(PictureButtonTest)
ORVANE_TEST(StockIconsTest)
#include "picture_button_test.moc"
