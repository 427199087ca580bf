#pragma once

// What orvane-demo writes into the rows: names, places, diagnoses and the medical texts of a
// general practice near Algiers whose patients include families living in France. Every text
// fits the width its field allows on screen.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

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

// ---------------------------------------------------------------------------------------
// Drug catalogue and prescription templates

inline constexpr int kGroupCount = 14;

struct DrugCategory {
    const char* abbreviation;  // `Denom_abr`, at most 2 characters
    const char* name;          // `denom`, at most 40
};
std::span<const DrugCategory> DrugCategories();
// `denom` of the presentations, at most 40 characters.
std::span<const char* const> DrugPresentations();

// A drug the catalogue may list: one molecule in one form and one strength.
struct DrugProduct {
    std::string name;      // `denom` without a laboratory, at most 40 characters
    const char* posology;  // `posologie`, at most 40
    int molecule;
    int category;          // index in DrugCategories()
    int presentation;      // index in DrugPresentations()
    std::uint32_t groups;  // bit per Group it is prescribed for; 0: listed, never drawn for a visit
    int weight;            // how often it is prescribed, 1 to 5
    char who;              // 'A' adults, 'C' children (under 12), 'B' both
};
std::span<const DrugProduct> DrugProducts();

// Generic makers: a product sold under a laboratory's name is another drug of the catalogue.
std::span<const char* const> Laboratories();
// The denomination of a product made by a laboratory (-1: the product's own name); empty when
// it would not fit in 40 characters.
std::string DrugName(int product, int laboratory);
// How many distinct denominations DrugName gives.
std::size_t DrugNameCapacity();
// `Comment`: "*" for most drugs (the drug list's empty comment).
const char* DrugComment(DemoRandom& random, int product);

struct CatalogueDrug {
    std::string denom;
    std::string posology;
    int product;  // index in DrugProducts()
};

// The drugs of the practice's catalogue the generator knows, with the draws prescriptions and
// templates make from it.
class DrugCatalogue {
public:
    void Add(CatalogueDrug drug) { drugs_.push_back(std::move(drug)); }
    // Builds the draws; called once the last drug is added.
    void Index();
    bool Empty() const { return drugs_.empty(); }
    std::size_t Size() const { return drugs_.size(); }
    const CatalogueDrug& operator[](std::size_t i) const { return drugs_[i]; }

    // A drug prescribed for this group at this age, drawn by how often it is prescribed; -1 when
    // the catalogue has none.
    int PickForGroup(DemoRandom& random, Group group, bool child) const;
    // A drug of this molecule for this age, preferring the forms used for the group; -1 when
    // the catalogue has none.
    int PickMolecule(DemoRandom& random, int molecule, Group group, bool child) const;

private:
    struct Pool {
        std::vector<int> drugs;
        std::vector<std::uint64_t> cumulative;
    };
    std::vector<CatalogueDrug> drugs_;
    std::array<Pool, kGroupCount * 2> pools_;
    std::vector<std::vector<int>> byMolecule_;
};

// A prescription written with the catalogue's drugs, as the editor copies them (denomination and
// posology); lines missing from the catalogue are typed by hand. An empty catalogue gives exactly
// the typed prescription above.
int Prescription(DemoRandom& random, const VisitContext& visit, const DrugCatalogue& catalogue,
                 std::array<PrescriptionLine, 10>& lines);

// The kinds of prescription template a practice keeps: a condition, for adults or for children.
struct TemplateKind {
    std::string name;  // at most 32 characters, so that " (n)" can follow
    int weight;
};
std::span<const TemplateKind> TemplateKinds();

// A template of this kind from the catalogue (not empty): its observation and 1 to 8 lines.
// Returns the number of lines.
int TemplateLines(DemoRandom& random, int kind, const DrugCatalogue& catalogue, const char*& observation,
                  std::array<PrescriptionLine, 10>& lines);

}  // namespace orvane::demo
