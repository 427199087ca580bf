/*
 * Maps each menu check to its fixed selection, the message shown when that selection is empty and
 * the style of the box, and runs a check as an existence test on the database. MenuCheckPasses
 * wraps the check's selection in a subquery limited to one row. The database therefore stops at
 * the first matching row and never returns the whole table just to learn whether it has rows.
 */
#include "shell/menu_checks.h"

#include "store/database.h"

namespace orvane {

// Each case gives the selection, the message and plainBox. Only BankAccounts asks for the plain
// box; every other check uses the error icon.
MenuCheckText MenuCheckTexts(MenuCheck check) {
    switch (check) {
        case MenuCheck::Categories:
            return {QStringLiteral("select * from Categories"),
                    QStringLiteral("Initialisation des catégories requise"), false};
        case MenuCheck::Presentations:
            return {QStringLiteral("select * from Presentation"),
                    QStringLiteral("Initialisation des présentations requise"), false};
        case MenuCheck::BankAccounts:
            return {QStringLiteral("select * from Comptes order by ordre"),
                    QStringLiteral("Aucun compte ouvert"), true};
        case MenuCheck::CurrentPatients:
            return {QStringLiteral("select * from Patients where Flag_H = 0"),
                    QStringLiteral("Aucun patient enregistré"), false};
        case MenuCheck::AnyPatient:
            return {QStringLiteral("select * from Patients"),
                    QStringLiteral("Initialisation des patients inexistante"), false};
        case MenuCheck::Drugs:
            return {QStringLiteral("select * from Medicaments"),
                    QStringLiteral("Initialisation des médicaments requise"), false};
        case MenuCheck::PrescriptionTemplates:
            return {QStringLiteral("select * from Modeles"), QStringLiteral("Aucun modèle enregistré"),
                    false};
        case MenuCheck::CertificateTemplates:
            return {QStringLiteral("select * from Modele_C"), QStringLiteral("Aucun modèle enregistré"),
                    false};
        case MenuCheck::ExaminationTemplates:
            return {QStringLiteral("select * from Modele_D"), QStringLiteral("Aucun modèle enregistré"),
                    false};
    }
    // Reached only with a value outside the enumeration. It gives an empty selection and message,
    // with plainBox value-initialised to false.
    return {};
}

// For example, CurrentPatients becomes "SELECT 1 FROM (select * from Patients where Flag_H = 0) AS
// verification LIMIT 1", which is true as soon as one current patient exists.
bool MenuCheckPasses(Database& db, MenuCheck check) {
    // The texts above are fixed; the existence test only needs one row of them.
    return db.HasRows(
        QStringLiteral("SELECT 1 FROM (%1) AS verification LIMIT 1").arg(MenuCheckTexts(check).sql));
}

}  // namespace orvane
