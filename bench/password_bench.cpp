// Checking a typed password against a hashed record of "VXM.CFG". A sound record costs one
// Argon2id hash, the reference; a record damaged in its layout or cost fields is refused
// without hashing at the passes or memory it claims, and a damaged hash byte costs one
// ordinary check (limit 1 s each, beside the sound check).
#include <QCoreApplication>
#include <cstdio>

#include "bench_report.h"
#include "shell/config_file.h"

using namespace orvane;

namespace {

constexpr double kLimitMs = 1000;

struct Damage {
    const char* what;
    size_t slot;
    quint16 value;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString password = QStringLiteral("ABC");
    const ConfigRecord sound = EncodePassword(password);
    bool matched = false;
    const double reference = bench::Slowest(3, [&] { matched = PasswordMatches(sound, password); });
    std::printf("sound record checked in %.1f ms (%s)\n\n", reference, matched ? "matches" : "NO MATCH");
    bool ok = matched;

    const Damage damages[] = {
        {"unknown layout refused", 1, 9},          {"huge passes refused", 3, 0x4000},
        {"huge memory refused", 5, 0x4000},        {"no memory refused", 5, 0},
        {"damaged hash byte refused", 20, 0x5A5A},
    };
    for (const Damage& damage : damages) {
        ConfigRecord record = sound;
        record[damage.slot] = damage.value;
        bool refused = false;
        const double ms = bench::Slowest(3, [&] { refused = !PasswordMatches(record, password); });
        ok &= refused;
        ok &= bench::ReportBeside(damage.what, ms, "sound check", reference, kLimitMs,
                                  refused ? QString() : QStringLiteral("ACCEPTED"));
    }
    return ok ? 0 : 1;
}
