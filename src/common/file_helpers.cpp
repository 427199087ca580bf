/*
 * Tests whether a file exists by plain name or by wildcard pattern, and copies a file so that the
 * target is replaced in a single rename after its bytes are synced to disk. The copy uses a
 * temporary file beside the target, along with POSIX fsync and rename.
 */
#include "common/file_helpers.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace orvane {

bool FileExists(const QString& path, int mask) {
    if (path.isEmpty()) return false;
    const bool folders = (mask & kEntryFolder) != 0;
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (!name.contains(u'*') && !name.contains(u'?')) return info.isFile() || (folders && info.isDir());

    // Hidden and system entries match as well. NoDotAndDotDot keeps "*" from matching "." and ".."
    // when folders are searched.
    QDir::Filters filters = QDir::Files | QDir::Hidden | QDir::System;
    if (folders) filters |= QDir::Dirs | QDir::NoDotAndDotDot;
    return !QDir(info.path()).entryList({name}, filters).isEmpty();
}

bool CopyFileDurably(const QString& source, const QString& target, QString* error) {
    // The temporary file sits in the target's folder, so the rename stays within one file system,
    // where std::rename can replace the target in one step.
    const QString temporary = target + QStringLiteral(".tmp");
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        QFile::remove(temporary);
        return false;
    };
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) return fail(in.errorString());
    // Removes a leftover from an earlier failed copy before it is truncated and reused.
    QFile::remove(temporary);
    QFile out(temporary);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return fail(out.errorString());
    constexpr qint64 kChunk = 1 << 20;
    while (!in.atEnd()) {
        const QByteArray bytes = in.read(kChunk);
        if (bytes.isEmpty() && in.error() != QFileDevice::NoError) return fail(in.errorString());
        if (out.write(bytes) != bytes.size()) return fail(out.errorString());
    }
    // The bytes reach the disk before the name changes: a crash then leaves the old copy.
    if (!out.flush() || ::fsync(out.handle()) != 0) return fail(out.errorString());
    out.close();
    // errno is read here because std::rename is a C call; QFile has no error string for it.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    // The rename itself is made durable by syncing the folder that holds the entry.
    const int folder = ::open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(), O_RDONLY);
    // A folder that cannot be opened or synced does not fail the copy, since the new contents are
    // already in place.
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

}  // namespace orvane
