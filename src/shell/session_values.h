#pragma once

#include <QDate>
#include <QString>

namespace orvane {

// The codes screens hand each other in the session. The numbers are the ones the screens
// have always used, so that a reader who knows the old codes finds them here.

// DialogResult: why a screen is opened, or what a prompt gives back.
enum class DialogResultCode {
    None = 0,            // opened from the menu; nothing confirmed
    Granted = 1,         // password prompt: granted; import warning: go on
    OnPatient = 1,       // medical file opened on a given patient (registration, search, list)
    PasswordLevel2 = 2,  // password prompt asked at level 2 (the lock)
    ReadOnlyFile = 2,    // medical file opened read-only (recap)
    Refused = 8,         // password prompt: refused
};

// SearchResult: what the search result list gives back.
enum class SearchCode {
    Cancelled = 8,
    Accepted = 22,
};

// ZoomKind: the history entry the medical file asks the zoom to show.
enum class ZoomEntry {
    Consultation = 0,
    Analysis = 1,
    Prescription = 2,
};

// The patient a screen hands to the consultation report, the prescription editor, the
// certificate and the request (the screens' SharedTexts 1 to 5).
struct SharedPatient {
    QString name;
    QString firstName;
    QString age;             // as the medical file computes it; may be empty
    int sexCode = 0;         // 0 male, 1 female
    int diagnosisIndex = 0;  // position of the patient's diagnosis in the diagnosis list
};

// The bank journal's period. The ledger and the journal selection hand each other the dates
// as typed ("dd/mm/yyyy"; the bank screens' SharedTexts 1 and 2): the ledger's latest listing
// or print sets them, the selection proposes them and sets them on OK, empties them on
// cancel. The selection's OK also sets the bounds the ledger lists (JournalBounds).
struct JournalTexts {
    QString first;
    QString last;
};
struct JournalPeriod {
    QDate first;
    QDate last;
};

}  // namespace orvane
