#pragma once

#include <QString>

namespace orvane {

class Database;

// The checks some menu entries run before they open their screen: the screen opens only
// when the selection returns rows, otherwise the entry's message is shown.
enum class MenuCheck {
    Categories,
    Presentations,
    BankAccounts,
    CurrentPatients,
    AnyPatient,
    Drugs,
    PrescriptionTemplates,
    CertificateTemplates,
    ExaminationTemplates,
};

struct MenuCheckText {
    QString sql;      // the check's selection (fixed text)
    QString message;  // shown when the selection is empty
    bool plainBox;    // plain box instead of the error icon and "ATTENTION"
};

MenuCheckText MenuCheckTexts(MenuCheck check);

// Runs the check's selection; true when it returns at least one row.
bool MenuCheckPasses(Database& db, MenuCheck check);

}  // namespace orvane
