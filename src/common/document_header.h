#pragma once

#include <QString>
#include <array>
#include <optional>

#include "store/database.h"

namespace orvane {

// The practice settings row (table Permn) as the identification screen edits it.
struct PracticeSettings {
    QString ligne1, ligne2, ligne3;
    QString tel1, tel2;
    QString adresse;
    QString arabic1, arabic2, arabic3;
    double honoraires = 0;
    bool honorairesNull = true;
    int bilingue = 0;
    // The row as read: on a server, a save over another desk's since then is refused.
    QVariant rowKey;  // its rowid; null when the table had no row
    QByteArray stamp;
};

// The default fee as stored, in its shortest form ("1500", "1500.5"); empty when none.
QString FeeText(const PracticeSettings& settings);

// Reads the single Permn row (null texts read as empty).
PracticeSettings LoadPracticeSettings(Database& db);
// Writes the single Permn row, texts trimmed; adds it when the table is empty. Settings loaded
// from a row that another desk saved since are refused (StoreError, Reason::Changed).
void SavePracticeSettings(Database& db, const PracticeSettings& settings);

// Identity texts 1 to 16 read from "VXM.CFG".
using IdentityTexts = std::array<QString, 16>;

// Whether the Arabic block of the header follows the practice's bilingual choice, or is
// always written (the reprint of an archived prescription).
enum class ArabicHeader { FollowSetting, Always };

// Writes the document header into the single Textes row for the report templates: identity
// lines, header lines, telephones ("Tél : " + number, empty when blank), address, the Arabic
// block when the practice prints bilingual, and "Epouse " + the married name when given.
void FillDocumentHeader(Database& db, const IdentityTexts& identity,
                        const std::optional<QString>& marriedName,
                        ArabicHeader arabic = ArabicHeader::FollowSetting);

// The short header of the lists: ch1..ch3 = identity texts 1..3, trimmed.
void SaveHeaderTexts(Database& db, const IdentityTexts& identity);

}  // namespace orvane
