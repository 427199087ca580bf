#include "temp_app_folder.h"

#include <QDir>
#include <QFile>

namespace orvane::test {

TempAppFolder::TempAppFolder(const QStringList& files) {
    for (const QString& f : files) Copy(f);
}

QString TempAppFolder::StageDir() { return QStringLiteral(ORVANE_STAGE_DIR); }

QString TempAppFolder::File(const QString& name) const { return QDir(dir_.path()).filePath(name); }

bool TempAppFolder::Copy(const QString& stagedName) {
    return QFile::copy(QDir(StageDir()).filePath(stagedName), File(stagedName));
}

}  // namespace orvane::test
