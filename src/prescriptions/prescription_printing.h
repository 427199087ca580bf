#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "common/document_header.h"
#include "common/report_printing.h"

namespace orvane {

inline const QString kPrescriptionTemplate = QStringLiteral("Ordonnce.RPT");

// Most lines a prescription holds.
inline constexpr int kMaxPrescriptionLines = 10;

struct PrescriptionLine {
    QString drug;
    QString quantity;
    QString posology;
};

struct PrescriptionPrint {
    QString date;  // "dd/mm/yyyy", or empty for none
    QString name;
    QString firstName;
    QString age;
    QList<PrescriptionLine> lines;  // 1 to 10, in order
    std::optional<QString> marriedName;
    ArabicHeader arabic = ArabicHeader::FollowSetting;
};

// Prints a prescription through "Ordonnce.RPT": checks the template, writes the prescription
// as the one row of Ordonance (lines "1)", "2)"... up to the tenth), writes the header into
// Textes and opens the preview. Returns true when the preview was shown.
bool PrintPrescription(const PrintContext& context, const PrescriptionPrint& prescription);

}  // namespace orvane
