#include "shell/startup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <cmath>

#include "common/file_helpers.h"
#include "common/messages.h"
#include "shell/config_file.h"
#include "shell/session.h"
#include "store/store_error.h"

namespace orvane {
namespace {

const QString kArchivesFolder = QStringLiteral("Archives");
const QString kPhotosFolder = QStringLiteral("Photos");

QString ReadEngineDigits(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QStringLiteral("digits="))) return line.mid(7).trimmed();
    }
    return {};
}

}  // namespace

QString MissingRequiredFile(const QString& appDir) {
    const QDir dir(appDir);
    QString missing;
    if (!QFileInfo(dir.filePath(QStringLiteral("system.mdw"))).isFile())
        missing = QStringLiteral("SYSTEM.MDW");
    if (!QFileInfo(dir.filePath(QStringLiteral("VXM_00.MDB"))).isFile())
        missing = QStringLiteral("VXM_00.MDB");
    if (!QFileInfo(dir.filePath(QStringLiteral("VXM.CFG"))).isFile()) missing = QStringLiteral("VXM.CFG");
    return missing;
}

QString EnginePasswordFromDigits(const QString& digits) {
    QString password;
    for (int k = 1; k <= 8; ++k) {
        const int start = 4 * k - 2;  // counted from 1
        if (digits.size() < start + 2) break;
        bool ok = false;
        const int value = digits.mid(start - 1, 3).toInt(&ok);
        if (!ok) break;
        // Halves round to the even neighbour.
        const int code = static_cast<int>(std::nearbyint(value / 2.0));
        password += QChar(code);
    }
    return password;
}

StartupOutcome RunStartup(Session& session, const StartupHooks& hooks,
                          const std::function<void(const QString&)>& picturesWriter) {
    Messages& messages = *session.messages;
    const QDir dir(session.AppDir());

    if (const QString missing = MissingRequiredFile(session.AppDir()); !missing.isEmpty()) {
        messages.Inform(QStringLiteral("Fichier %1 absent").arg(missing), Messages::Icon::Error,
                        kTitleOrvane);
        return StartupOutcome::MissingFile;
    }

    // The database engine needs no password; the workgroup file still carries the digits
    // the engine password is built from, so that an installation keeps them together.
    (void)EnginePasswordFromDigits(ReadEngineDigits(session.AppFile(QStringLiteral("system.mdw"))));

    if (!QFileInfo(dir.filePath(kArchivesFolder)).isDir()) dir.mkpath(kArchivesFolder);
    if (!QFileInfo(dir.filePath(kPhotosFolder)).isDir()) {
        dir.mkpath(kPhotosFolder);
        if (picturesWriter) picturesWriter(dir.filePath(kPhotosFolder));
    }

    if (!QFileInfo(session.PracticeDBPath).exists() &&
        !QFile::copy(session.AppFile(QStringLiteral("VXM_00.MDB")), session.PracticeDBPath)) {
        messages.Inform(QStringLiteral("Impossible de créer la base de données %1 à partir de VXM_00.MDB")
                            .arg(session.PracticeDBPath),
                        Messages::Icon::Error, kTitleOrvane);
        return StartupOutcome::DatabaseError;
    }
    QString error;
    if (!session.OpenPracticeDatabase(&error)) {
        messages.Inform(QStringLiteral("La base de données %1 ne peut pas être ouverte.\n%2")
                            .arg(session.PracticeDBPath, error),
                        Messages::Icon::Error, kTitleOrvane);
        return StartupOutcome::DatabaseError;
    }
    try {
        Database& db = *session.PracticeDB;
        if (!db.HasRows(QStringLiteral("SELECT 1 FROM Permn"))) {
            Transaction transaction(db);
            db.Exec(QStringLiteral(
                "INSERT INTO Permn (ligne_1, ligne_2, ligne_3, tel_1, tel_2, Adresse, "
                "A_ligne_1, A_ligne_2, A_ligne_3) VALUES (' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ')"));
            transaction.Commit();
        }
    } catch (const StoreError& e) {
        messages.Inform(QStringLiteral("La base de données %1 ne peut pas être ouverte.\n%2")
                            .arg(session.PracticeDBPath, e.Description()),
                        Messages::Icon::Error, kTitleOrvane);
        session.ClosePracticeDatabase();
        return StartupOutcome::DatabaseError;
    }

    // Unreadable records read as zero: no password, blank identity.
    session.PasswordLevel1 = ReadConfigRecord(session.ConfigPath, kPasswordRecordLevel1);
    session.PasswordLevel2 = ReadConfigRecord(session.ConfigPath, kPasswordRecordLevel2);
    session.PracticeIdentityTexts = LoadPracticeIdentity(session.ConfigPath, kIdentitySet);

    if (PasswordIsSet(session.PasswordLevel1)) {
        session.DialogResult = DialogResultCode::Granted;
        if (hooks.passwordPrompt) hooks.passwordPrompt();
        // Only an explicit grant opens the program: a prompt that could not be shown refuses.
        if (session.DialogResult != DialogResultCode::Granted) {
            session.ClosePracticeDatabase();
            return StartupOutcome::AccessRefused;
        }
    }

    const QString blankBank = session.AppFile(QStringLiteral("BNK_00.MDB"));
    if (!QFileInfo::exists(session.BankDBPath) && QFileInfo::exists(blankBank))
        QFile::copy(blankBank, session.BankDBPath);
    if (QFileInfo::exists(session.BankDBPath)) session.OpenBankDatabase();
    return StartupOutcome::Ready;
}

bool BankDatabasePresent(const Session& session) { return QFileInfo::exists(session.BankDBPath); }

std::vector<int> ReadResolutionFile(const QString& path) {
    std::vector<int> values;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return values;
    QTextStream in(&file);
    while (values.size() < 3 && !in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty()) continue;
        values.push_back(line.toInt());
    }
    return values;
}

bool WriteResolutionFile(const QString& path, int start, int small, int large) {
    QFile::remove(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
    QTextStream out(&file);
    out << start << '\n' << small << '\n' << large << '\n';
    return out.status() == QTextStream::Ok;
}

bool WriteShutdownBackup(const Session& session, QString* error) {
    const QDir dir(session.AppDir());
    dir.mkpath(kArchivesFolder);
    const QString target = dir.filePath(kArchivesFolder + QStringLiteral("/VXM_Base.MDB"));
    return CopyFileDurably(session.PracticeDBPath, target, error);
}

}  // namespace orvane
