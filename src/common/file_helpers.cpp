#include "common/file_helpers.h"

#include <QDir>
#include <QFileInfo>

namespace orvane {

bool FileExists(const QString& path, int mask) {
    if (path.isEmpty()) return false;
    const bool folders = (mask & kEntryFolder) != 0;
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (!name.contains(u'*') && !name.contains(u'?')) return info.isFile() || (folders && info.isDir());

    QDir::Filters filters = QDir::Files | QDir::Hidden | QDir::System;
    if (folders) filters |= QDir::Dirs | QDir::NoDotAndDotDot;
    return !QDir(info.path()).entryList({name}, filters).isEmpty();
}

}  // namespace orvane
