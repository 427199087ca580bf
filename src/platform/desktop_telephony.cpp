/*
 * Dials by opening a "tel:" URL of the number; an invalid URL fails before opening.
 */
#include "platform/desktop_telephony.h"

#include <QDesktopServices>
#include <QUrl>

namespace orvane {

bool DesktopTelephony::Dial(const QString& number) {
    const QUrl url(QStringLiteral("tel:") + number);
    if (!url.isValid()) return false;
    return QDesktopServices::openUrl(url);
}

}  // namespace orvane
