/*
 * Holds the form names the navigator opens screens by, one inline constant per screen. Being C++17
 * inline variables, each name is a single object shared by every file that includes this header.
 * The strings are the form names and are used exactly as written.
 */
#pragma once

#include <QString>

namespace orvane::screens {

// The names under which the navigator opens each screen (the form names).
inline const QString kIdentification = QStringLiteral("Identif");
inline const QString kPasswordPrompt = QStringLiteral("Form_v2");
inline const QString kPasswordChange = QStringLiteral("New_MPS");
inline const QString kDiagnoses = QStringLiteral("Diag1");
inline const QString kDrugList = QStringLiteral("F_Medic");
inline const QString kCategories = QStringLiteral("F_Categ");
inline const QString kPresentations = QStringLiteral("F_Present");
inline const QString kDirectory = QStringLiteral("Annu_P");
inline const QString kBankAccounts = QStringLiteral("Cptes");
inline const QString kBankMovements = QStringLiteral("Details");
inline const QString kBankReconciliation = QStringLiteral("Et_Rappr");
// Works with Session::JournalDates and JournalBounds, the bank journal's period.
inline const QString kJournalSelection = QStringLiteral("f_jrnl2");
// The archive, import and repair screens drive the file operations of PracticeFiles.
inline const QString kArchive = QStringLiteral("F_Arch2");
inline const QString kImportWarning = QStringLiteral("F_ecrase");
inline const QString kRepair = QStringLiteral("Mecano");
inline const QString kNewPatient = QStringLiteral("Nouv_P");
inline const QString kPatientList = QStringLiteral("j_Client");
// Opened with the patient's card number in Session::PassedText.
inline const QString kMedicalFile = QStringLiteral("M_Patient");
// Reads Session::PassedSearch and reports through Session::SearchResult.
inline const QString kSearchResult = QStringLiteral("Q_Patient");
inline const QString kConsultationReport = QStringLiteral("Rapp");
// Reads ZoomKind, ZoomRecordNum and the zoom name fields of the session, with its title in
// PassedText.
inline const QString kZoom = QStringLiteral("F_ZOOM");
inline const QString kAppointments = QStringLiteral("F_RDV");
// These three screens take the patient from Session::SharedTexts when PatientContext is true.
inline const QString kPrescription = QStringLiteral("F_Ordonn");
inline const QString kCertificates = QStringLiteral("F_Certif");
inline const QString kExaminations = QStringLiteral("F_Exam");
inline const QString kPrescriptionTemplates = QStringLiteral("F_ModOrd");
inline const QString kCertificateTemplates = QStringLiteral("F_ModCert");
inline const QString kExaminationTemplates = QStringLiteral("F_ModExam");
inline const QString kRecap = QStringLiteral("FRecap");
inline const QString kStatistics = QStringLiteral("F_Stat");
inline const QString kOtherPrograms = QStringLiteral("F_Autres");

}  // namespace orvane::screens
