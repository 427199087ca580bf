#pragma once

#include <QString>

namespace orvane {

// Attribute masks of FileExists.
inline constexpr int kEntryFile = 0;
inline constexpr int kEntryFolder = 16;

// True when the file system holds an entry for `path` under `mask`: with kEntryFile an
// ordinary file, with kEntryFolder a folder or a file (the folder bit widens the search,
// it does not narrow it). The last part of the path may hold the wildcards "*" and "?",
// as in "/practice/Archives/*.VXM": the test is then whether any entry matches.
bool FileExists(const QString& path, int mask);

// Copies `source` over `target` so that `target` is always either the old file or the whole
// new one: the bytes go to a temporary file beside the target, are flushed to the disk, and
// only then is the temporary file renamed over the target. On failure the old target is
// kept, the temporary file removed, and *error tells why.
bool CopyFileDurably(const QString& source, const QString& target, QString* error);

}  // namespace orvane
