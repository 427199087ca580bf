#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "prescriptions/prescription_printing.h"
#include "store/database.h"

namespace orvane {

// One drug of the catalogue grid, with what taking it puts in the line boxes.
struct CatalogueDrug {
    int num = 0;
    QString category;  // Denom_abr of its category, empty when none
    QString denom;
    QString presentation;  // denom of its presentation, empty when none
    QString posology;
};

// What narrows the catalogue: the beginning of the denomination (typed text, taken as it is:
// quotes and wildcard characters are plain characters) and a category (none: every category).
struct CatalogueFilter {
    QString denomPrefix;
    std::optional<int> category;
};

struct DrugCategory {
    int num = 0;
    QString abbreviation;  // Denom_abr
    QString denom;
};

// A row of the template list.
struct TemplateSummary {
    int num = 0;
    QString denom;
    QString obs;  // empty when null
};

// A template with its lines (nbre lines, at most ten).
struct PrescriptionTemplate {
    int num = 0;
    QString denom;
    QString obs;
    QList<PrescriptionLine> lines;
};

// What the prescription editor reads (catalogue, categories, templates) and writes (new
// templates in Modeles, archived prescriptions in Arch_Ordonce).
class PrescriptionStore {
public:
    explicit PrescriptionStore(Database& db) : db_(db) {}

    // The numbers of the drugs the filter keeps, in denomination order.
    QList<int> CatalogueNums(const CatalogueFilter& filter = {});
    // The drugs numbered `nums`, in that order (a page of the catalogue grid), each with its
    // category abbreviation and presentation; a number that matches no drug gives a drug
    // numbered 0.
    QList<CatalogueDrug> CatalogueDrugs(const QList<int>& nums);
    // Categories in their list order.
    QList<DrugCategory> Categories();

    // Templates in their list order (templates sharing an Ordre in the order they were made).
    QList<TemplateSummary> Templates();
    // A template and its lines; none when no template has that number.
    std::optional<PrescriptionTemplate> Template(int num);
    // Adds a template (Ordre 1, lines labelled "1)", "2)"...), texts trimmed. Returns its Num.
    int SaveTemplate(const QString& denom, const QString& obs, const QList<PrescriptionLine>& lines);

    // Keeps the prescription in the patient's history. The date ("dd/mm/yyyy") is stored only
    // when it is a complete, valid day. Returns the new Num.
    int Archive(const QString& date, int patientNum, const QList<PrescriptionLine>& lines);

private:
    Database& db_;
};

}  // namespace orvane
