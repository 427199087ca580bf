#pragma once

#include <QString>
#include <array>
#include <map>
#include <optional>

namespace orvane {

// "VXM.CFG": fixed records of 84 bytes (42 little-endian 16-bit slots), numbered from 1.
// Records 1 and 2 hold the level-1 and level-2 passwords, records 37 to 52 the practice
// identity texts 1 to 16.
using ConfigRecord = std::array<quint16, 42>;

inline constexpr int kConfigRecordSize = 84;
inline constexpr int kPasswordRecordLevel1 = 1;
inline constexpr int kPasswordRecordLevel2 = 2;
inline constexpr int kIdentitySet = 3;  // records 37 to 52

// Reads record `number` (from 1); a record that cannot be read is all zero.
ConfigRecord ReadConfigRecord(const QString& path, int number);
// Writes one record in place, through a temporary file renamed over the original, so that
// a crash never leaves a damaged file. Records past the end are padded with zero records.
bool WriteConfigRecord(const QString& path, int number, const ConfigRecord& record, QString* error = nullptr);
// Writes several records (number -> record) in one replacement of the file.
bool WriteConfigRecords(const QString& path, const std::map<int, ConfigRecord>& records,
                        QString* error = nullptr);

// Identity texts: slots 0 to 40 hold 7 x the code of characters 1 to 41, slot 41 holds
// 7 x the length.
QString DecodeConfigText(const ConfigRecord& record);
// Characters past the 41st are dropped; use ConfigTextFits first to refuse them.
ConfigRecord EncodeConfigText(const QString& text);
// True when the text has at most 41 characters, each with a code small enough that 7 times
// it fits a slot.
bool ConfigTextFits(const QString& text);
inline constexpr int kConfigTextMaxLength = 41;

// The identity texts 1 to 16, each cut or padded to its width.
int IdentityWidth(int k);  // k from 1 to 16
// The record of identity text k (from 1) of a set: set x 16 - 12 + k.
int IdentityRecordNumber(int k, int set = kIdentitySet);
std::array<QString, 16> LoadPracticeIdentity(const QString& path, int set = kIdentitySet);

// What a check of "VXM.CFG" found; the check never writes to the file. A record is well
// formed when it decodes as the format says: an identity record's length slot and character
// slots are multiples of 7 giving printable characters; a password record is zero, hashed
// with readable costs, or in the old encoding with 1 to 8 printable characters.
struct ConfigFileCheck {
    QString damage;                           // empty when the file is sound, otherwise why, in French
    bool passwordsReadable = true;            // records 1 and 2 present and well formed
    std::array<bool, 16> identityReadable{};  // identity texts 1 to 16
    bool Sound() const { return damage.isEmpty(); }
};
ConfigFileCheck CheckConfigFile(const QString& path, int set = kIdentitySet);
bool PasswordRecordWellFormed(const ConfigRecord& record);
bool IdentityRecordWellFormed(const ConfigRecord& record);

// Password records. A password is stored as a salted Argon2id hash inside its record, with a
// marker in slot 0 that the old encoding (slot 0 = length 0..8) cannot produce. Records in the
// old encoding (slot 0 = length, slots 1..n = 7 x code) are still read.
bool PasswordIsSet(const ConfigRecord& record);
// Compares a typed password with a record: trimmed, without regard to case.
bool PasswordMatches(const ConfigRecord& record, const QString& typed);
// The record for a password (typed text, trimmed, in capitals); an empty password gives the
// zero record, "no password set".
ConfigRecord EncodePassword(const QString& password);
// The longest password the boxes accept.
inline constexpr int kPasswordMaxLength = 8;
// Slot 0 of a hashed password record.
inline constexpr quint16 kHashedPasswordMarker = 0xA2C5;

}  // namespace orvane
