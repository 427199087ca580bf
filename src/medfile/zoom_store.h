#pragma once

#include <QString>
#include <array>
#include <optional>

#include "store/database.h"

namespace orvane {

// A consultation (Ordonnances) or an analyses document (Exams) as the zoom shows it.
// Null fields are none.
struct ZoomedEntry {
    QString date;  // "dd/MM/yyyy", empty when none
    std::optional<QString> comment;
    std::array<std::optional<QString>, 10> lines;  // L1 .. L10
};

// One line of an archived prescription, fields as stored (none when null).
struct ArchivedLine {
    std::optional<QString> drug;      // Mi
    std::optional<QString> quantity;  // Ni
    std::optional<QString> posology;  // Pi
};

// A prescription of Arch_Ordonce.
struct ArchivedPrescription {
    QString date;  // "dd/MM/yyyy", empty when none
    int nbre = 0;  // as stored; a null count is 0
    std::array<ArchivedLine, 10> lines;
};

// Reads one history entry by its Num for the zoom; nothing here writes.
class ZoomStore {
public:
    explicit ZoomStore(Database& db) : db_(db) {}

    std::optional<ZoomedEntry> Consultation(int num);
    std::optional<ZoomedEntry> Document(int num);
    std::optional<ArchivedPrescription> Prescription(int num);

private:
    std::optional<ZoomedEntry> Entry(const QString& table, int num);

    Database& db_;
};

}  // namespace orvane
