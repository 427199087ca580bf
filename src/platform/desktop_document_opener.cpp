/*
 * Opens an existing file in the desktop's default application. It returns false and fills the
 * optional error text when the file is missing or no application opens it.
 */
#include "platform/desktop_document_opener.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace orvane {

bool DesktopDocumentOpener::Open(const QString& path, QString* error) {
    const QFileInfo info(path);
    if (!info.isFile()) {
        if (error) *error = QStringLiteral("Fichier %1 absent").arg(path);
        return false;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()))) {
        if (error) *error = QStringLiteral("Aucune application n'a pu ouvrir le fichier %1").arg(path);
        return false;
    }
    return true;
}

}  // namespace orvane
