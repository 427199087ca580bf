/*
 * Tests XrandrDisplay: reading xrandr's listing into a list of mode sizes, reporting the primary
 * screen's size, and not running the program at all on a platform other than xcb.
 */
#include "platform/xrandr_display.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include "test_registry.h"

using namespace orvane;

class XrandrDisplayTest : public QObject {
    Q_OBJECT

private slots:
    void ListedModes() {
        const QString output = QStringLiteral(
            "Screen 0: minimum 320 x 200, current 1920 x 1080, maximum 16384 x 16384\n"
            "HDMI-1 connected primary 1920x1080+0+0 (normal left inverted right x axis y axis) 527mm x "
            "296mm\n"
            "   1920x1080     60.00*+  50.00    59.94  \n"
            "   1280x1024     60.02  \n"
            "   1024x768      60.00  \n"
            "   1920x1080i    60.00    50.00  \n"
            "   800x600       60.32    56.25  \n"
            "DP-1 disconnected (normal left inverted right x axis y axis)\n"
            "  1024x768 (0x4a) 65.000MHz -HSync -VSync\n"
            "        h: width  1024 start 1048 end 1184 total 1344 skew    0 clock  48.36KHz\n");
        // The interlaced 1920x1080i line and the lines under the disconnected DP-1 add no entries,
        // and 1920x1080 appears once, in listed order.
        const QList<QSize> expected = {QSize(1920, 1080), QSize(1280, 1024), QSize(1024, 768),
                                       QSize(800, 600)};
        QCOMPARE(XrandrDisplay::ListedModes(output), expected);
        // Empty input gives an empty list.
        QVERIFY(XrandrDisplay::ListedModes(QString()).isEmpty());
    }

    void ScreenSizeOfThePrimaryScreen() {
        XrandrDisplay display;
        QVERIFY(QGuiApplication::primaryScreen());
        QCOMPARE(display.ScreenSize(), QGuiApplication::primaryScreen()->size());
    }

    void NoModeChangeOutsideX11() {
        // On xcb a mode change may really run the program, so the check only holds elsewhere.
        if (QGuiApplication::platformName() == u"xcb") QSKIP("runs on a display without XRandR only");
        // A stand-in for xrandr that leaves a trace when it is run.
        QTemporaryDir dir;
        const QString trace = dir.filePath(QStringLiteral("trace"));
        const QString program = dir.filePath(QStringLiteral("xrandr"));
        QFile script(program);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The script appends its arguments to the trace file and prints one mode line, so any run
        // leaves the trace behind.
        script.write(
            QStringLiteral("#!/bin/sh\necho \"$@\" >> '%1'\necho '   1024x768 60.00'\n").arg(trace).toUtf8());
        script.close();
        // Without the owner's execute permission the file could not be started as a program.
        QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        XrandrDisplay display(program);
        display.SetMode(1024, 768);
        // No trace file means SetMode never started the program.
        QVERIFY(!QFile::exists(trace));
    }
};

ORVANE_TEST(XrandrDisplayTest)
#include "xrandr_display_test.moc"
