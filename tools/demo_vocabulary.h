#pragma once

// What orvane-demo writes into the rows: names, places, diagnoses and the medical texts of a
// general practice near Algiers whose patients include families living in France. Every text
// fits the width its field allows on screen.

#include <array>
#include <span>
#include <string>

#include "demo_random.h"

namespace orvane::demo {

enum class Group {
    General,
    Cardio,
    Diabetes,
    Respiratory,
    Allergy,
    Digestive,
    Urinary,
    Rheumatology,
    Anemia,
    Thyroid,
    Neuro,
    Skin,
    Eye,
    Pregnancy,
};

struct DiagnosisInfo {
    const char* name;  // `denom`, at most 30 characters
    Group group;
    int minAge;
    int maxAge;
    int sex;  // -1 either, 0 male, 1 female
    int weight;
    bool chronic;
};

// Entry 0 stands for the list's fixed first entry; it is never written by the tool.
std::span<const DiagnosisInfo> Diagnoses();

// Index of a diagnosis that suits a patient of this age and sex, drawn by weight; 0 when
// none is found quickly.
int PickDiagnosis(DemoRandom& random, int age, int sex);
bool DiagnosisSuits(int index, int age, int sex);

enum class Origin { Maghreb, France };

std::span<const char* const> FamilyNames(Origin origin);
std::span<const char* const> FirstNames(Origin origin, int sex);

std::string Telephone(DemoRandom& random, bool livesInFrance);
std::string Address(DemoRandom& random, bool livesInFrance);
const char* Town(DemoRandom& random, bool livesInFrance);
const char* Alert(DemoRandom& random, Group group, int age, int sex);

// Up to ten text lines; the unused ones stay empty.
struct Lines {
    std::array<std::string, 10> text;
    int count = 0;
    void Add(std::string line) {
        if (count < 10) text[count++] = std::move(line);
    }
};

struct VisitContext {
    int diagnosis;  // index in Diagnoses()
    int age;        // whole years at the date
    int sex;
    int year;
};

// The "Observations Principales" of a patient's file.
void PatientObservations(DemoRandom& random, const VisitContext& patient, Lines& lines);

// A consultation: 1 to 6 observation lines and the short comment ("Néant" when none).
void ConsultationText(DemoRandom& random, const VisitContext& visit, Lines& lines, std::string& comment);

// An analyses or radiology document: 1 to 6 lines and its comment.
void ExamText(DemoRandom& random, const VisitContext& visit, Lines& lines, std::string& comment);

struct PrescriptionLine {
    const char* drug;      // `M`i, at most 40
    std::string boxes;     // `N`i, digits
    const char* posology;  // `P`i, at most 40
};

// 1 to 6 lines; returns their number.
int Prescription(DemoRandom& random, const VisitContext& visit, std::array<PrescriptionLine, 10>& lines);

// The five measures of a memo, in the order of the captions "Poids", "T.A" and, for a
// diabetic patient, "Glycémie"; an empty text is a measure not taken.
void MemoValues(DemoRandom& random, const VisitContext& visit, std::array<std::string, 5>& values);

}  // namespace orvane::demo
