/*
 * Fills a temporary folder, removed along with the object, with copies of staged installation
 * files, and gives whole-file read and write helpers for tests that compare bytes.
 */
#include "temp_app_folder.h"

#include <QDir>
#include <QFile>

namespace orvane::test {

TempAppFolder::TempAppFolder(const QStringList& files) {
    // Copy's result is not checked: a staged file that cannot be copied is simply absent from the
    // folder.
    for (const QString& f : files) Copy(f);
}

QString TempAppFolder::StageDir() { return QStringLiteral(ORVANE_STAGE_DIR); }

QString TempAppFolder::File(const QString& name) const { return QDir(dir_.path()).filePath(name); }

bool TempAppFolder::Copy(const QString& stagedName) {
    return QFile::copy(QDir(StageDir()).filePath(stagedName), File(stagedName));
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

}  // namespace orvane::test
