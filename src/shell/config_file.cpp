/*
 * Stores configuration records as fixed-size blocks of 16-bit little-endian slots in one file,
 * with record n at offset (n - 1) times the record size. Texts keep each character code times 7 in
 * a slot and the length times 7 in slot 41. A password record is either an older length-plus-codes
 * record or a hashed record holding a marker, a layout version, Argon2id costs, a salt and the
 * hash. Writes rebuild the whole file in memory and replace it through QSaveFile, while
 * CheckConfigFile and the WellFormed checks report which password and identity records of an
 * existing file can be read.
 */
#include "shell/config_file.h"

#include <sodium.h>

#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <algorithm>
#include <stdexcept>

namespace orvane {

namespace {

// Each slot takes two bytes.
constexpr int kSlots = kConfigRecordSize / 2;
constexpr int kLengthSlot = 41;           // identity records: 7 x the length
// With the factor 7, a code above 0xFFFF / 7 would overflow the 16-bit slot; ConfigTextFits
// refuses such texts.
constexpr int kMaxSlotCode = 0xFFFF / 7;  // the largest character code 7 times which fits a slot

// Hashed password record, byte offsets inside the 84 bytes. Slot 0 holds the marker, slot 1
// the layout version; the cost parameters are kept so that records written with other costs
// stay readable.
constexpr quint16 kHashLayoutVersion = 1;
// Bytes 0 to 3 are slots 0 and 1, so the costs start at byte 4.
constexpr int kOpsOffset = 4;    // quint32, Argon2 passes
constexpr int kMemOffset = 8;    // quint32, memory in KiB
constexpr int kSaltOffset = 12;  // crypto_pwhash_SALTBYTES (16) bytes
constexpr int kHashOffset = 28;  // kHashBytes bytes
constexpr int kHashBytes = 32;
// The salt ends exactly where the hash starts, and the hash must fit inside the record.
static_assert(kSaltOffset + crypto_pwhash_SALTBYTES == kHashOffset);
static_assert(kHashOffset + kHashBytes <= kConfigRecordSize);

// Costs read back from a record are bounded, so that a damaged file cannot make the program
// allocate gigabytes or spin for minutes.
constexpr quint32 kMaxOps = 64;
// One GiB expressed in KiB.
constexpr quint32 kMaxMemKiB = 1024 * 1024;

// Initialises libsodium once per process; a failure is remembered and thrown again on every later
// call.
void EnsureSodium() {
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw std::runtime_error("libsodium could not be initialised");
}

// Little-endian: a slot holding 0x1234 becomes the bytes 0x34, 0x12.
QByteArray RecordBytes(const ConfigRecord& record) {
    QByteArray bytes(kConfigRecordSize, '\0');
    for (int i = 0; i < kSlots; ++i) {
        const quint16 v = record[static_cast<size_t>(i)];
        bytes[2 * i] = static_cast<char>(v & 0xFF);
        bytes[2 * i + 1] = static_cast<char>(v >> 8);
    }
    return bytes;
}

ConfigRecord RecordFromBytes(const char* bytes) {
    ConfigRecord record{};
    for (int i = 0; i < kSlots; ++i) {
        const auto lo = static_cast<quint8>(bytes[2 * i]);
        const auto hi = static_cast<quint8>(bytes[2 * i + 1]);
        record[static_cast<size_t>(i)] = static_cast<quint16>(lo | (hi << 8));
    }
    return record;
}

// Records are numbered from 1. A number below 1, a failed seek or a short read gives an all-zero
// record, which reads as no password and as an empty text.
ConfigRecord ReadRecordFrom(QFile& file, int number) {
    if (number < 1) return {};
    QByteArray bytes(kConfigRecordSize, '\0');
    if (!file.seek(static_cast<qint64>(number - 1) * kConfigRecordSize)) return {};
    if (file.read(bytes.data(), kConfigRecordSize) != kConfigRecordSize) return {};
    return RecordFromBytes(bytes.constData());
}

// Little-endian, the reverse of WriteU32.
quint32 ReadU32(const QByteArray& bytes, int offset) {
    quint32 v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<quint8>(bytes[offset + i]);
    return v;
}

void WriteU32(QByteArray& bytes, int offset, quint32 v) {
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The form in which a password is stored and compared.
QByteArray PasswordKey(const QString& text) { return text.trimmed().toUpper().toUtf8(); }

// Argon2id over the key with the given salt and costs, the memory cost turned from KiB into bytes;
// false when libsodium reports a failure, such as a lack of memory.
bool DeriveHash(const QByteArray& key, const unsigned char* salt, quint32 ops, quint32 memKiB,
                unsigned char* out) {
    EnsureSodium();
    return crypto_pwhash(out, kHashBytes, key.constData(), static_cast<unsigned long long>(key.size()), salt,
                         ops, static_cast<size_t>(memKiB) * 1024, crypto_pwhash_ALG_ARGON2ID13) == 0;
}

// Older password layout: slot 0 is the length and slots 1 to n each hold a code times 7, the
// length capped to the slots there are; 'A' (65) is stored as 455.
QString DecodeLegacyPassword(const ConfigRecord& record) {
    const int n = std::min<int>(record[0], kSlots - 1);
    QString text;
    for (int i = 1; i <= n; ++i)
        text.append(QChar(static_cast<char16_t>(record[static_cast<size_t>(i)] / 7)));
    return text;
}

}  // namespace

ConfigRecord ReadConfigRecord(const QString& path, int number) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return ReadRecordFrom(file, number);
}

bool WriteConfigRecord(const QString& path, int number, const ConfigRecord& record, QString* error) {
    return WriteConfigRecords(path, {{number, record}}, error);
}

// The map keys are record numbers; since a std::map is ordered, checking the first key checks
// every key against 1.
bool WriteConfigRecords(const QString& path, const std::map<int, ConfigRecord>& records, QString* error) {
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    if (!records.empty() && records.begin()->first < 1) return fail(QStringLiteral("invalid record number"));

    QByteArray data;
    QFile original(path);
    // The current contents are read first, so records absent from the map keep their bytes.
    if (original.exists()) {
        // A file restored from a read-only medium must still take the change.
        if (!(original.permissions() & QFileDevice::WriteOwner))
            original.setPermissions(original.permissions() | QFileDevice::WriteOwner);
        if (!original.open(QIODevice::ReadOnly)) return fail(original.errorString());
        data = original.readAll();
        if (original.error() != QFileDevice::NoError) return fail(original.errorString());
        original.close();
    }
    for (const auto& [number, record] : records) {
        const qint64 offset = static_cast<qint64>(number - 1) * kConfigRecordSize;
        // A record beyond the end pads the file with zeros: writing record 3 to an empty file
        // gives three records, the first two all zero.
        if (data.size() < offset + kConfigRecordSize)
            data.append(offset + kConfigRecordSize - data.size(), '\0');
        data.replace(offset, kConfigRecordSize, RecordBytes(record));
    }

    // The whole file goes to a temporary file beside it, renamed over the original on commit.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return fail(out.errorString());
    // On a short write the temporary file is dropped and the original stays as it was.
    if (out.write(data) != data.size()) {
        const QString why = out.errorString();
        out.cancelWriting();
        return fail(why);
    }
    if (!out.commit()) return fail(out.errorString());
    return true;
}

// The length comes from slot 41 divided by 7 and is capped at kConfigTextMaxLength; integer
// division drops any remainder.
QString DecodeConfigText(const ConfigRecord& record) {
    const int n = std::min(record[kLengthSlot] / 7, kConfigTextMaxLength);
    QString text;
    text.reserve(n);
    for (int i = 0; i < n; ++i) text.append(QChar(static_cast<char16_t>(record[static_cast<size_t>(i)] / 7)));
    return text;
}

// Texts longer than the maximum are cut to kConfigTextMaxLength characters.
ConfigRecord EncodeConfigText(const QString& text) {
    ConfigRecord record{};
    const int n = std::min<int>(static_cast<int>(text.size()), kConfigTextMaxLength);
    for (int i = 0; i < n; ++i)
        record[static_cast<size_t>(i)] = static_cast<quint16>(text.at(i).unicode() * 7);
    record[kLengthSlot] = static_cast<quint16>(n * 7);
    return record;
}

bool ConfigTextFits(const QString& text) {
    if (text.size() > kConfigTextMaxLength) return false;
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= kMaxSlotCode; });
}

// Widths repeat for the second eight records, so k = 9 has the width of k = 1, which is 40;
// outside 1 to 16 the width is 0.
int IdentityWidth(int k) {
    static constexpr int widths[8] = {40, 40, 20, 20, 30, 38, 38, 38};
    if (k < 1 || k > 16) return 0;
    return widths[(k - 1) % 8];
}

// Sixteen records per set, set 1 starting at record 5: set 1 holds records 5 to 20 and set 2 holds
// 21 to 36.
int IdentityRecordNumber(int k, int set) { return set * 16 - 12 + k; }

// Each text is cut to its field width and padded with spaces to exactly that width; an unopenable
// file or an unreadable record gives a blank of that width.
std::array<QString, 16> LoadPracticeIdentity(const QString& path, int set) {
    std::array<QString, 16> texts;
    QFile file(path);
    const bool open = file.open(QIODevice::ReadOnly);
    for (int k = 1; k <= 16; ++k) {
        const ConfigRecord record =
            open ? ReadRecordFrom(file, IdentityRecordNumber(k, set)) : ConfigRecord{};
        const int width = IdentityWidth(k);
        texts[static_cast<size_t>(k - 1)] =
            DecodeConfigText(record).left(width).leftJustified(width, QLatin1Char(' '));
    }
    return texts;
}

namespace {

// A decoded character a real text or password holds: no control character.
bool PrintableSlot(quint16 slot) {
    // A stored character is its code times 7, so any other slot value counts as damage; codes
    // below 0x20, 0x7F and 0x80 to 0x9F are refused as control characters.
    if (slot % 7 != 0) return false;
    const int code = slot / 7;
    return code >= 0x20 && code != 0x7F && !(code >= 0x80 && code < 0xA0);
}

// Slot 1 must hold the layout version and the costs must lie between libsodium's minimums and the
// caps above; PasswordMatches applies the same test before hashing.
bool HashCostsReadable(const ConfigRecord& record) {
    const QByteArray bytes = RecordBytes(record);
    const quint32 ops = ReadU32(bytes, kOpsOffset);
    const quint32 memKiB = ReadU32(bytes, kMemOffset);
    return record[1] == kHashLayoutVersion && ops >= crypto_pwhash_argon2id_OPSLIMIT_MIN && ops <= kMaxOps &&
           memKiB >= crypto_pwhash_argon2id_MEMLIMIT_MIN / 1024 && memKiB <= kMaxMemKiB;
}

}  // namespace

// Hashed records are judged only by their version and costs, older records by their length and
// printable characters.
bool PasswordRecordWellFormed(const ConfigRecord& record) {
    if (record[0] == 0)  // no password: the whole record is zero, as the change screen writes it
        return std::all_of(record.begin(), record.end(), [](quint16 v) { return v == 0; });
    if (record[0] == kHashedPasswordMarker) return HashCostsReadable(record);
    if (record[0] > kPasswordMaxLength) return false;
    for (int i = 1; i <= record[0]; ++i)
        if (!PrintableSlot(record[static_cast<size_t>(i)])) return false;
    return true;
}

// The length slot must be a multiple of 7 within the maximum, and each slot it counts must be
// printable.
bool IdentityRecordWellFormed(const ConfigRecord& record) {
    const quint16 length = record[kLengthSlot];
    if (length % 7 != 0 || length / 7 > kConfigTextMaxLength) return false;
    for (int i = 0; i < length / 7; ++i)
        if (!PrintableSlot(record[static_cast<size_t>(i)])) return false;
    return true;
}

// Opens the file once and writes in check.damage, in French, what is wrong, leaving it empty when
// nothing is. A file too short for the set's last identity record is reported by its size; records
// past the end count as unreadable without being listed, while records that are present but
// malformed are listed by number.
ConfigFileCheck CheckConfigFile(const QString& path, int set) {
    ConfigFileCheck check;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        check.damage = QStringLiteral("il ne peut pas être lu : %1").arg(file.errorString());
        check.passwordsReadable = false;
        return check;
    }
    const qint64 size = file.size();
    const qint64 records = size / kConfigRecordSize;
    auto present = [&](int number) { return number >= 1 && number <= records; };
    QStringList why;
    // For example, set 1 needs 20 records, the number of its 16th identity record.
    const qint64 needed = static_cast<qint64>(IdentityRecordNumber(16, set)) * kConfigRecordSize;
    if (size < needed)
        why << QStringLiteral("il ne fait que %1 octets au lieu d'au moins %2").arg(size).arg(needed);
    else if (size % kConfigRecordSize != 0)
        why << QStringLiteral("sa taille (%1 octets) n'est pas un multiple de %2")
                   .arg(size)
                   .arg(kConfigRecordSize);

    QStringList bad;
    for (int number : {kPasswordRecordLevel1, kPasswordRecordLevel2}) {
        if (!present(number) || !PasswordRecordWellFormed(ReadRecordFrom(file, number))) {
            check.passwordsReadable = false;
            if (present(number)) bad << QString::number(number);
        }
    }
    for (int k = 1; k <= 16; ++k) {
        const int number = IdentityRecordNumber(k, set);
        const bool readable = present(number) && IdentityRecordWellFormed(ReadRecordFrom(file, number));
        check.identityReadable[static_cast<size_t>(k - 1)] = readable;
        if (present(number) && !readable) bad << QString::number(number);
    }
    // A read error on any of the reads above makes every record count as unreadable.
    if (file.error() != QFileDevice::NoError) {
        why << QStringLiteral("sa lecture a échoué : %1").arg(file.errorString());
        check.passwordsReadable = false;
        check.identityReadable.fill(false);
    }
    if (!bad.isEmpty())
        why << (bad.size() == 1 ? QStringLiteral("l'enregistrement %1 est illisible")
                                : QStringLiteral("les enregistrements %1 sont illisibles"))
                   .arg(bad.join(QStringLiteral(", ")));
    check.damage = why.join(QStringLiteral(", "));
    return check;
}

// Hashed and older records both have a non-zero slot 0; a cleared record has 0 there.
bool PasswordIsSet(const ConfigRecord& record) { return record[0] > 0; }

// An older record is decoded and compared as text; a hashed one is rehashed from the typed text
// with the stored salt and costs. Costs out of range give false without any hashing.
bool PasswordMatches(const ConfigRecord& record, const QString& typed) {
    if (record[0] != kHashedPasswordMarker) {
        // Old encoding: compared as the old prompt did, in capitals, surrounding spaces ignored.
        return DecodeLegacyPassword(record).trimmed().toUpper() == typed.trimmed().toUpper();
    }
    const QByteArray bytes = RecordBytes(record);
    const quint32 ops = ReadU32(bytes, kOpsOffset);
    const quint32 memKiB = ReadU32(bytes, kMemOffset);
    if (record[1] != kHashLayoutVersion || ops < crypto_pwhash_argon2id_OPSLIMIT_MIN || ops > kMaxOps ||
        memKiB < crypto_pwhash_argon2id_MEMLIMIT_MIN / 1024 || memKiB > kMaxMemKiB)
        return false;
    unsigned char hash[kHashBytes];
    const auto* salt = reinterpret_cast<const unsigned char*>(bytes.constData() + kSaltOffset);
    if (!DeriveHash(PasswordKey(typed), salt, ops, memKiB, hash)) return false;
    // sodium_memcmp compares in constant time, and the derived hash is then wiped from the stack.
    const bool same = sodium_memcmp(hash, bytes.constData() + kHashOffset, kHashBytes) == 0;
    sodium_memzero(hash, sizeof hash);
    return same;
}

// Hashes the trimmed, capitalised password with libsodium's interactive costs and a fresh random
// salt, so the same password gives a different record each time. A blank password gives the
// all-zero record, which means no password.
ConfigRecord EncodePassword(const QString& password) {
    const QByteArray key = PasswordKey(password);
    if (key.isEmpty()) return {};
    constexpr quint32 ops = crypto_pwhash_OPSLIMIT_INTERACTIVE;
    constexpr quint32 memKiB = crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024;
    EnsureSodium();
    QByteArray bytes(kConfigRecordSize, '\0');
    auto* raw = reinterpret_cast<unsigned char*>(bytes.data());
    bytes[0] = static_cast<char>(kHashedPasswordMarker & 0xFF);
    bytes[1] = static_cast<char>(kHashedPasswordMarker >> 8);
    // Byte 3 stays zero, so slot 1 reads as the layout version.
    bytes[2] = static_cast<char>(kHashLayoutVersion);
    WriteU32(bytes, kOpsOffset, ops);
    WriteU32(bytes, kMemOffset, memKiB);
    randombytes_buf(raw + kSaltOffset, crypto_pwhash_SALTBYTES);
    if (!DeriveHash(key, raw + kSaltOffset, ops, memKiB, raw + kHashOffset))
        throw std::runtime_error("not enough memory to hash the password");
    return RecordFromBytes(bytes.constData());
}

}  // namespace orvane
