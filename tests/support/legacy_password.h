#pragma once

#include <QString>

#include "shell/config_file.h"

namespace orvane::test {

// A password record as older installations wrote it, for the files they left: slot 0 holds
// the length, slots 1..n seven times the code of each letter (trimmed, in capitals).
inline ConfigRecord LegacyPasswordRecord(const QString& password) {
    const QString text = password.trimmed().toUpper().left(static_cast<qsizetype>(ConfigRecord().size()) - 1);
    ConfigRecord record{};
    record[0] = static_cast<quint16>(text.size());
    for (qsizetype i = 0; i < text.size(); ++i)
        record[static_cast<size_t>(i + 1)] = static_cast<quint16>(text.at(i).unicode() * 7);
    return record;
}

}  // namespace orvane::test
