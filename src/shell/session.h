#pragma once

#include <QSize>
#include <QString>
#include <array>
#include <memory>
#include <optional>

#include "common/patient_search.h"
#include "common/regional_formats.h"
#include "common/report_printing.h"
#include "shell/config_file.h"
#include "shell/session_values.h"
#include "store/database.h"

namespace orvane {

class Messages;
class Navigator;
class ReportOutput;
struct Platform;

// The shared state of one run of the program, created at start-up and passed by reference to
// every screen. Names follow the values the screens hand each other.
class Session {
public:
    explicit Session(QString appDir);

    // The application folder and the files in it.
    QString AppDir() const { return appDir_; }
    QString AppFile(const QString& name) const;
    // The folder of the program and of the files installed with it (the guide): the
    // application folder when the practice lives beside the program, the installation folder
    // when it lives in the user's data folder. Empty means the application folder.
    QString ProgramDir;
    QString ProgramFile(const QString& name) const;

    QString PracticeDBPath;
    QString BankDBPath;
    QString ConfigPath;

    std::unique_ptr<Database> PracticeDB;
    std::unique_ptr<Database> BankDB;

    // Set when "Serveur.ini" in the application folder puts the practice on a PostgreSQL
    // server (read at start); unset, the practice is the SQLite files of the folder.
    std::optional<ServerSettings> Server;
    bool OnServer() const { return Server.has_value(); }

    // Opens the practice database (clearing a read-only flag first) and brings its schema up
    // to date. Returns false with *error when it cannot.
    bool OpenPracticeDatabase(QString* error = nullptr);
    void ClosePracticeDatabase();
    // Opens the bank database; on failure shows "La base de données (BNK_ONE.MDB) semble
    // endommagée" and leaves BankDB unset.
    bool OpenBankDatabase();
    void CloseBankDatabase();

    // Identity texts 1 to 16, read from "VXM.CFG" at start.
    std::array<QString, 16> PracticeIdentityTexts;
    QString PracticeIdentity(int k) const { return PracticeIdentityTexts.at(static_cast<size_t>(k - 1)); }
    // In-memory copy of password records 1 and 2.
    ConfigRecord PasswordLevel1{};
    ConfigRecord PasswordLevel2{};

    int CurrentNum = 0;
    DialogResultCode DialogResult = DialogResultCode::None;
    // The patient's card number for the medical file, or the title for the zoom.
    QString PassedText;
    // The search handed to the search result list.
    PatientSearch PassedSearch;
    // True ("OK") when the prescription editor, the certificate or the request is opened
    // from a consultation: the patient then comes from SharedTexts.
    bool PatientContext = false;
    SharedPatient SharedTexts;
    // The bank journal's period (ledger and journal selection).
    JournalTexts JournalDates;
    JournalPeriod JournalBounds;
    SearchCode SearchResult = SearchCode::Cancelled;
    ZoomEntry ZoomKind = ZoomEntry::Consultation;
    int ZoomRecordNum = 0;
    QString ZoomName;
    QString ZoomFirstName;
    QString ZoomBirthDate;
    std::array<QString, 8> DayNames;  // used from 1 (Sunday) to 7
    QSize StartScreenSize;
    // The main window's clock text (hh:mm:ss); consultations take their hour from it.
    QString ClockText;

    // Date and number formats of the program.
    RegionalFormats Formats;

    // Services every screen reaches through the session.
    Messages* messages = nullptr;
    Navigator* navigator = nullptr;
    Platform* platform = nullptr;
    ReportOutput* reports = nullptr;

    // What a print through a template needs, on the practice or on the bank database.
    PrintContext PracticePrintContext();
    PrintContext BankPrintContext();

private:
    QString appDir_;
};

}  // namespace orvane
