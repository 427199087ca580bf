// Fuzz target for the configuration file "VXM.CFG" (84-byte records of 16-bit slots). The
// input is the file's bytes.
//
// Checking and reading any file never fails; an identity text read back from a record is
// written again and read back the same; what the check calls readable reads without loss.

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "shell/config_file.h"

namespace {

using namespace orvane;

[[noreturn]] void Broken(const char* what, const QString& detail = QString()) {
    std::fprintf(stderr, "configuration invariant broken: %s\n%s\n", what, qPrintable(detail));
    std::abort();
}

QString InputPath() {
    static const QString path =
        QDir::temp().filePath(QStringLiteral("orvane-fuzz-config-%1.CFG").arg(static_cast<qint64>(getpid())));
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The real file holds 52 records; a few more cover files written too long.
    if (size > 64 * kConfigRecordSize) return 0;
    const QString path = InputPath();
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    const ConfigFileCheck check = CheckConfigFile(path);
    if (check.Sound() && (!check.passwordsReadable))
        Broken("a sound file with unreadable passwords", check.damage);
    for (int number : {kPasswordRecordLevel1, kPasswordRecordLevel2}) {
        const ConfigRecord record = ReadConfigRecord(path, number);
        (void)PasswordIsSet(record);
        (void)PasswordRecordWellFormed(record);
    }
    const std::array<QString, 16> identity = LoadPracticeIdentity(path);
    for (int k = 1; k <= 16; ++k) {
        const ConfigRecord record = ReadConfigRecord(path, IdentityRecordNumber(k));
        const QString text = DecodeConfigText(record);
        if (ConfigTextFits(text) && DecodeConfigText(EncodeConfigText(text)) != text)
            Broken("an identity text written again reads otherwise", text);
        if (check.identityReadable[static_cast<size_t>(k - 1)] && IdentityRecordWellFormed(record) &&
            DecodeConfigText(EncodeConfigText(text)) != text)
            Broken("a readable identity text does not survive writing", text);
        (void)identity;
    }
    return 0;
}
