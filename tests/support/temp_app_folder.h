#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace orvane::test {

// A temporary application folder holding copies of files from the staged installation
// (build/Orvane). By default the files a first start needs.
class TempAppFolder {
public:
    explicit TempAppFolder(const QStringList& files = {QStringLiteral("system.mdw"),
                                                       QStringLiteral("VXM_00.MDB"),
                                                       QStringLiteral("VXM.CFG")});
    QString Path() const { return dir_.path(); }
    QString File(const QString& name) const;
    bool Copy(const QString& stagedName);
    static QString StageDir();

private:
    QTemporaryDir dir_;
};

// The bytes of a file, empty when it cannot be read.
QByteArray ReadAll(const QString& path);
// Writes a whole file over any previous one; false when it cannot be written.
bool WriteAll(const QString& path, const QByteArray& bytes);

}  // namespace orvane::test
