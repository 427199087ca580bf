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

}  // namespace orvane
