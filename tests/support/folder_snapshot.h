#pragma once

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QString>

namespace orvane::test {

// Every file and folder under `root` (relative path -> SHA-256 of the bytes, "dir" for a
// folder), to show that a refused start or a failed operation changed nothing.
inline QMap<QString, QByteArray> FolderSnapshot(const QString& root) {
    QMap<QString, QByteArray> out;
    const QDir base(root);
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = base.relativeFilePath(path);
        if (it.fileInfo().isDir()) {
            out.insert(name, QByteArrayLiteral("dir"));
            continue;
        }
        QFile file(path);
        QCryptographicHash hash(QCryptographicHash::Sha256);
        if (file.open(QIODevice::ReadOnly)) hash.addData(&file);
        out.insert(name, file.isOpen() ? hash.result().toHex() : QByteArrayLiteral("unreadable"));
    }
    return out;
}

// The names whose content differs between two snapshots, for a readable failure.
inline QStringList SnapshotDifferences(const QMap<QString, QByteArray>& before,
                                       const QMap<QString, QByteArray>& after) {
    QStringList out;
    for (auto it = before.begin(); it != before.end(); ++it)
        if (after.value(it.key()) != it.value()) out << it.key();
    for (auto it = after.begin(); it != after.end(); ++it)
        if (!before.contains(it.key())) out << it.key() + QStringLiteral(" (new)");
    return out;
}

}  // namespace orvane::test
