#pragma once

#include <QString>

namespace orvane {

// A search of patients handed to the search result list: what the user chose, never SQL.
// The list reads the patients of that sex whose name and first name start with the typed
// texts (blank: no condition), or who were born on `birthDate`, by name and first name.
struct PatientSearch {
    int sexe = -1;      // 0 or 1; -1 for both
    QString nom;        // prefix as typed
    QString prenom;     // prefix as typed
    QString birthDate;  // "yyyy-MM-dd"; empty for no condition
    int flagH = -1;     // 0 or 1; -1 for both
};

}  // namespace orvane
