/*
 * Builds the table the navigator uses to create screens: each screen name is tied to a factory
 * that, given the session and a parent widget, constructs the matching screen. main calls
 * RegisterScreens once, after wiring the session's services and before the main window starts, so
 * every screen reached through the navigator already has its factory. Two editor classes each
 * serve two names, told apart by the DocumentKind passed to their constructors.
 */
#include "screen_registry.h"

#include "appointments/ui/appointment_book_screen.h"
#include "bank/ui/bank_accounts_screen.h"
#include "bank/ui/journal_selection_screen.h"
#include "bank/ui/ledger_screen.h"
#include "bank/ui/reconciliation_screen.h"
#include "catalogue/ui/categories_screen.h"
#include "catalogue/ui/drug_list_screen.h"
#include "catalogue/ui/presentations_screen.h"
#include "common/ui/navigator.h"
#include "directory/ui/directory_screen.h"
#include "documents/ui/document_editor_screen.h"
#include "documents/ui/document_templates_screen.h"
#include "documents/ui/prescription_templates_screen.h"
#include "medfile/ui/consultation_report_screen.h"
#include "medfile/ui/medical_file_screen.h"
#include "medfile/ui/zoom_screen.h"
#include "patients/ui/diagnosis_list_screen.h"
#include "patients/ui/new_patient_screen.h"
#include "patients/ui/patient_list_screen.h"
#include "patients/ui/search_result_screen.h"
#include "prescriptions/ui/prescription_editor_screen.h"
#include "reports/ui/recap_screen.h"
#include "reports/ui/statistics_screen.h"
#include "shell/screen_names.h"
#include "shell/session.h"
#include "shell/ui/access_lock.h"
#include "shell/ui/archive_screen.h"
#include "shell/ui/identification_screen.h"
#include "shell/ui/import_warning_screen.h"
#include "shell/ui/repair_screen.h"

namespace orvane {

// Each factory builds a new screen on every call and hands it the parent, so a screen given a
// parent is owned and freed by it as usual in Qt. All screens get the same session by reference,
// the one main filled with the messages, reports, navigator and platform before this call.
void RegisterScreens(ModalNavigator& navigator) {
    navigator.Register(screens::kIdentification,
                       [](Session& s, QWidget* parent) { return new IdentificationScreen(s, parent); });
    // The access-lock screens are registered by a function of their own, on the same navigator.
    RegisterAccessLockScreens(navigator);
    navigator.Register(screens::kDiagnoses,
                       [](Session& s, QWidget* parent) { return new DiagnosisListScreen(s, parent); });
    navigator.Register(screens::kNewPatient,
                       [](Session& s, QWidget* parent) { return new NewPatientScreen(s, parent); });
    navigator.Register(screens::kSearchResult,
                       [](Session& s, QWidget* parent) { return new SearchResultScreen(s, parent); });
    navigator.Register(screens::kMedicalFile,
                       [](Session& s, QWidget* parent) { return new MedicalFileScreen(s, parent); });
    navigator.Register(screens::kDrugList,
                       [](Session& s, QWidget* parent) { return new DrugListScreen(s, parent); });
    navigator.Register(screens::kCategories,
                       [](Session& s, QWidget* parent) { return new CategoriesScreen(s, parent); });
    navigator.Register(screens::kPresentations,
                       [](Session& s, QWidget* parent) { return new PresentationsScreen(s, parent); });
    navigator.Register(screens::kPrescription,
                       [](Session& s, QWidget* parent) { return new PrescriptionEditorScreen(s, parent); });
    navigator.Register(screens::kPrescriptionTemplates, [](Session& s, QWidget* parent) {
        return new PrescriptionTemplatesScreen(s, parent);
    });
    navigator.Register(screens::kRecap,
                       [](Session& s, QWidget* parent) { return new RecapScreen(s, parent); });
    navigator.Register(screens::kStatistics,
                       [](Session& s, QWidget* parent) { return new StatisticsScreen(s, parent); });
    navigator.Register(screens::kPatientList,
                       [](Session& s, QWidget* parent) { return new PatientListScreen(s, parent); });
    navigator.Register(screens::kAppointments,
                       [](Session& s, QWidget* parent) { return new AppointmentBookScreen(s, parent); });
    // Certificates and examinations share one editor class. The DocumentKind given here is the
    // only thing that tells the two screens apart, so swapping it would open one kind's documents
    // under the other's name.
    navigator.Register(screens::kCertificates, [](Session& s, QWidget* parent) {
        return new DocumentEditorScreen(s, DocumentKind::Certificate, parent);
    });
    navigator.Register(screens::kExaminations, [](Session& s, QWidget* parent) {
        return new DocumentEditorScreen(s, DocumentKind::Examination, parent);
    });
    // The template lists follow the same rule as the editors: one class, with the kind chosen by
    // the name it is registered under.
    navigator.Register(screens::kCertificateTemplates, [](Session& s, QWidget* parent) {
        return new DocumentTemplatesScreen(s, DocumentKind::Certificate, parent);
    });
    navigator.Register(screens::kExaminationTemplates, [](Session& s, QWidget* parent) {
        return new DocumentTemplatesScreen(s, DocumentKind::Examination, parent);
    });
    navigator.Register(screens::kZoom, [](Session& s, QWidget* parent) { return new ZoomScreen(s, parent); });
    navigator.Register(screens::kConsultationReport,
                       [](Session& s, QWidget* parent) { return new ConsultationReportScreen(s, parent); });

    // The bank screens. The bank benchmark builds LedgerScreen and ReconciliationScreen directly,
    // and reaches the period choice through the navigator under kJournalSelection, with a scripted
    // outcome in place of this factory.
    navigator.Register(screens::kBankAccounts,
                       [](Session& s, QWidget* parent) { return new BankAccountsScreen(s, parent); });
    navigator.Register(screens::kBankMovements,
                       [](Session& s, QWidget* parent) { return new LedgerScreen(s, parent); });
    navigator.Register(screens::kBankReconciliation,
                       [](Session& s, QWidget* parent) { return new ReconciliationScreen(s, parent); });
    navigator.Register(screens::kJournalSelection,
                       [](Session& s, QWidget* parent) { return new JournalSelectionScreen(s, parent); });

    navigator.Register(screens::kDirectory,
                       [](Session& s, QWidget* parent) { return new DirectoryScreen(s, parent); });
    navigator.Register(screens::kArchive,
                       [](Session& s, QWidget* parent) { return new ArchiveScreen(s, parent); });
    navigator.Register(screens::kImportWarning,
                       [](Session& s, QWidget* parent) { return new ImportWarningScreen(s, parent); });
    navigator.Register(screens::kRepair,
                       [](Session& s, QWidget* parent) { return new RepairScreen(s, parent); });
}

}  // namespace orvane
