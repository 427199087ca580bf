#include "platform/xrandr_display.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>

namespace orvane {
namespace {

constexpr int kTimeoutMs = 5000;

// Runs the program with its arguments (no shell) and gives its standard output, or an
// empty text when it does not run to a clean end.
QString Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(kTimeoutMs)) {
        process.kill();
        process.waitForFinished(kTimeoutMs);
        return QString();
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) return QString();
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

}  // namespace

QSize XrandrDisplay::ScreenSize() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize();
}

void XrandrDisplay::SetMode(int width, int height) {
    if (QGuiApplication::platformName() != u"xcb") return;
    if (!ListedModes(Run(program_, {})).contains(QSize(width, height))) return;
    Run(program_, {QStringLiteral("-s"), QStringLiteral("%1x%2").arg(width).arg(height)});
}

QList<QSize> XrandrDisplay::ListedModes(const QString& xrandrOutput) {
    // Mode lines are indented and start with WIDTHxHEIGHT (sometimes followed by "i" for
    // interlaced modes); output and screen lines are not indented.
    static const QRegularExpression modeLine(QStringLiteral("^\\s+(\\d+)x(\\d+)i?(\\s|$)"));
    QList<QSize> modes;
    for (const QString& line : xrandrOutput.split(u'\n')) {
        const QRegularExpressionMatch match = modeLine.match(line);
        if (!match.hasMatch()) continue;
        const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
        if (!modes.contains(size)) modes.append(size);
    }
    return modes;
}

}  // namespace orvane
