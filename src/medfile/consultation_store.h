#pragma once

#include <QString>
#include <array>
#include <optional>

#include "store/database.h"

namespace orvane {

// A consultation as the report screen hands it over: the texts as typed, converted here.
struct ConsultationEntry {
    int patientNum = 0;
    QString age;                      // number read from the start; empty gives 0
    int sexCode = 0;                  // 0 masculine, 1 feminine (from the medical file)
    std::optional<int> diagnosisNum;  // Num of the Diagno entry chosen; none stores null
    QString date;                     // "dd/mm/yyyy"
    QString clock;                    // "hh:mm:ss": the hour and the minutes are kept
    QString comment;                  // empty once trimmed gives "Néant"
    std::array<QString, 10> lines;    // L1..L10
    QString fee;                      // Honoraires
};

// A radiology or analyses document brought by the patient.
struct DocumentEntry {
    int patientNum = 0;
    QString age;
    QString date;
    QString comment;
    std::array<QString, 10> lines;
};

// Writes the consultations (table Ordonnances) and the analyses documents (table Exams) of
// the patients. Numbers are shared by all patients: highest Num of the table + 1.
class ConsultationStore {
public:
    explicit ConsultationStore(Database& db) : db_(db) {}

    // Adds the consultation; returns its Num.
    int SaveConsultation(const ConsultationEntry& entry);
    // Adds the document; returns its Num.
    int SaveDocument(const DocumentEntry& entry);

    // The comment as stored: trimmed, "Néant" when nothing is left.
    static QString StoredComment(const QString& comment);

private:
    Database& db_;
};

}  // namespace orvane
