/*
 * Builds the session's file paths and day names, and opens or closes the practice and bank
 * databases. Each open either uses the PostgreSQL server named in `Server` or the SQLite file in
 * the application folder. It then checks that a server schema is not older than the program and
 * migrates the schema. The new connection is stored only when every step succeeded, and the print
 * contexts take whatever connection is open at the time of the call.
 */
#include "shell/session.h"

#include <QDir>
#include <QFile>

#include "common/messages.h"
#include "store/schema.h"
#include "store/store_error.h"

namespace orvane {

Session::Session(QString appDir) : appDir_(std::move(appDir)) {
    PracticeDBPath = AppFile(QStringLiteral("VXM_Base.MDB"));
    BankDBPath = AppFile(QStringLiteral("BNK_ONE.MDB"));
    ConfigPath = AppFile(QStringLiteral("VXM.CFG"));
    const char* days[] = {"Dimanche", "Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi"};
    // Day names go from index 1 to 7: i = 0 ("Dimanche") lands at index 1 and "Samedi" at 7, and
    // index 0 stays empty.
    for (int i = 0; i < 7; ++i) DayNames[static_cast<size_t>(i + 1)] = QString::fromUtf8(days[i]);
}

QString Session::AppFile(const QString& name) const { return QDir(appDir_).filePath(name); }

QString Session::ProgramFile(const QString& name) const {
    // An empty ProgramDir means the program's files sit in the application folder.
    return QDir(ProgramDir.isEmpty() ? appDir_ : ProgramDir).filePath(name);
}

namespace {

// A desk brings a file up to date itself, but a server's schema belongs to the role that made
// it: a desk that finds it older than the program says who must bring it up to date.
bool ServerSchemaCurrent(Database& db, DatabaseKind kind, QString* error) {
    // A file database is migrated by the desk itself, so only a server's version is compared.
    if (!db.OnServer()) return true;
    const int stored = db.StoredVersion();
    // A newer server schema passes here: stored 6 against an expected 5 is accepted, while stored
    // 3 against 5 fails with the message.
    if (stored >= SchemaVersion(kind)) return true;
    if (error)
        *error = QStringLiteral(
                     "Sur ce serveur, le schéma %1 est à la version %2 ; ce programme attend la version %3.\n"
                     "Mettez-le à jour avec orvane-setup, lancé par l'administrateur du serveur.")
                     .arg(db.Schema())
                     .arg(stored)
                     .arg(SchemaVersion(kind));
    return false;
}

}  // namespace

bool Session::OpenPracticeDatabase(QString* error) {
    // The old connection is closed first, so the file can be replaced or reopened, and a failed
    // open leaves PracticeDB unset.
    PracticeDB.reset();
    if (!Server) {
        // A file restored from a read-only medium must still take writes.
        QFile file(PracticeDBPath);
        if (file.exists() && !(file.permissions() & QFileDevice::WriteOwner))
            file.setPermissions(file.permissions() | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    }
    auto db = Server ? Database::OpenServer(*Server, DatabaseKind::Practice, error)
                     : Database::Open(PracticeDBPath, error);
    if (!db) return false;
    // Reading the version or migrating can throw StoreError, which is turned into the returned
    // error text.
    try {
        if (!ServerSchemaCurrent(*db, DatabaseKind::Practice, error) ||
            !MigrateSchema(*db, DatabaseKind::Practice, error))
            return false;
    } catch (const StoreError& e) {
        if (error) *error = e.Description();
        return false;
    }
    // Assigned only after migration, so PracticeDB never holds a schema older than the program's.
    PracticeDB = std::move(db);
    return true;
}

void Session::ClosePracticeDatabase() { PracticeDB.reset(); }

bool Session::OpenBankDatabase() {
    BankDB.reset();
    QString error;
    auto db = Server ? Database::OpenServer(*Server, DatabaseKind::Bank, &error)
                     : Database::Open(BankDBPath, &error);
    bool ok = db != nullptr;
    if (ok) {
        try {
            // An outdated server schema shows its own message and skips the generic "damaged"
            // warning below.
            if (!ServerSchemaCurrent(*db, DatabaseKind::Bank, &error)) {
                if (messages) messages->Inform(error, Messages::Icon::Warning, kTitleOrvane);
                return false;
            }
            ok = MigrateSchema(*db, DatabaseKind::Bank, &error);
        } catch (const std::exception&) {
            ok = false;
        }
    }
    if (!ok) {
        if (messages)
            messages->Inform(QStringLiteral("La base de données (BNK_ONE.MDB) semble endommagée\n"),
                             Messages::Icon::Warning, kTitleOrvane);
        return false;
    }
    BankDB = std::move(db);
    return true;
}

void Session::CloseBankDatabase() { BankDB.reset(); }

PrintContext Session::PracticePrintContext() {
    // The context holds the raw connection pointer, which is null when the database is closed.
    return PrintContext{appDir_, PracticeDB.get(), PracticeIdentityTexts, messages, reports};
}

PrintContext Session::BankPrintContext() {
    return PrintContext{appDir_, BankDB.get(), PracticeIdentityTexts, messages, reports};
}

}  // namespace orvane
