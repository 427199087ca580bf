#include "shell/startup.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <QTextStream>
#include <cmath>

#include "common/file_helpers.h"
#include "common/messages.h"
#include "shell/config_file.h"
#include "shell/practice_files.h"
#include "shell/session.h"
#include "store/database.h"
#include "store/schema.h"
#include "store/server_settings.h"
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

// Why an existing practice file is not opened as the practice: it is empty, or it is a
// database without the practice tables. Opened, it would be filled with a blank schema, and
// the next shutdown would copy that blank practice over the good backup. Empty when the file
// may be opened; a file that is no database at all, or a newer one, meets the usual refusal.
QString NotAPracticeFile(const QString& path) {
    if (QFileInfo(path).size() == 0) return QStringLiteral("est vide (0 octet)");
    QString error;
    auto db = Database::Open(path, &error, Database::Mode::ReadOnly);
    if (!db) return {};
    try {
        QStringList present;
        QSqlQuery tables = db->Exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
        while (tables.next()) present << tables.value(0).toString();
        QStringList missing;
        for (const QString& table : TableNames(DatabaseKind::Practice))
            if (!present.contains(table, Qt::CaseInsensitive)) missing << table;
        if (!missing.isEmpty())
            return QStringLiteral("ne contient pas les tables du cabinet (absentes : %1)")
                .arg(missing.join(QStringLiteral(", ")));
    } catch (const StoreError&) {
    }
    return {};
}

// True when another program holds the practice file under a lock that keeps it from being
// read. Such a file is sound: it must not be taken for a damaged one and replaced.
bool PracticeFileLocked(const QString& path) {
    const QString name = QStringLiteral("orvane-lock-probe");
    bool locked = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery probe(db);
            if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
                const int primary = probe.lastError().nativeErrorCode().toInt() & 0xFF;
                locked = primary == 5 || primary == 6;  // SQLITE_BUSY, SQLITE_LOCKED
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return locked;
}

// The refusal names the file, the backups taken at shutdown and how to put one back.
// `firstLine` says what is wrong; by default the database named with `reason`.
QString NotAPracticeMessage(const Session& session, const QString& reason, const QString& firstLine = {}) {
    const QString practice = QDir::toNativeSeparators(session.PracticeDBPath);
    QString text = firstLine.isEmpty()
                       ? QStringLiteral("La base de données %1 %2 : elle n'est ni ouverte ni modifiée.")
                             .arg(practice, reason)
                       : firstLine;
    QStringList backups;
    for (const QString& name : {QStringLiteral("VXM_Base.MDB"), QStringLiteral("VXM_Base.1.MDB")}) {
        const QFileInfo backup(session.AppFile(kArchivesFolder + u'/' + name));
        if (backup.isFile() && backup.size() > 0)
            backups << QStringLiteral("%1 (du %2)")
                           .arg(QDir::toNativeSeparators(backup.filePath()),
                                backup.lastModified().toString(QStringLiteral("dd/MM/yyyy à HH:mm")));
    }
    if (!backups.isEmpty()) {
        text += QStringLiteral("\n\nDernière sauvegarde : %1").arg(backups.first());
        if (backups.size() > 1) text += QStringLiteral("\nSauvegarde précédente : %1").arg(backups.at(1));
        text += QStringLiteral(
                    "\n\nPour la restaurer : fermez le programme et copiez la sauvegarde à la place de "
                    "%1, ou copiez à sa place le dernier archivage (fichier .VXM) renommé VXM_Base.MDB.")
                    .arg(practice);
    } else {
        text += QStringLiteral(
                    "\n\nAucune sauvegarde n'existe dans le dossier %1.\nPour restaurer la base : fermez "
                    "le programme et copiez à la place de %2 le dernier archivage (fichier .VXM) "
                    "renommé VXM_Base.MDB.")
                    .arg(QDir::toNativeSeparators(session.AppFile(kArchivesFolder)), practice);
    }
    return text;
}

// A damaged "VXM.CFG" is always said: what is wrong, what becomes of the identity and of the
// lock, and how to mend it. `opening` tells whether the program still opens.
QString ConfigDamagedMessage(const ConfigFileCheck& check, bool opening, bool level1Set) {
    QString text = QStringLiteral("Le fichier VXM.CFG est endommagé (%1).").arg(check.damage);
    if (!opening) {
        text += QStringLiteral(
            "\n\nLe mot de passe de verrouillage ne peut pas être vérifié : le programme ne s'ouvre pas, "
            "pour ne pas lever le verrouillage sans le dire. Aucun fichier n'a été modifié.");
    } else {
        QStringList blank;
        for (int k = 1; k <= 16; ++k)
            if (!check.identityReadable[static_cast<size_t>(k - 1)]) blank << QString::number(k);
        if (blank.isEmpty())
            text += QStringLiteral("\n\nL'identité du cabinet a pu être lue.");
        else
            text += QStringLiteral(
                        "\n\nL'identité du cabinet n'a pas pu être lue entièrement : les textes %1 "
                        "restent vides (en-tête des documents imprimés compris).")
                        .arg(blank.join(QStringLiteral(", ")));
        text += level1Set
                    ? QStringLiteral("\nLe mot de passe de verrouillage a pu être lu : il reste demandé.")
                    : QStringLiteral(
                          "\nLes mots de passe ont pu être lus : aucun mot de passe de "
                          "verrouillage n'est enregistré dans ce fichier.");
    }
    text += QStringLiteral(
        "\n\nRemettez en place le fichier VXM.CFG fourni avec l'installation (ou une copie de "
        "sauvegarde de ce fichier) dans le dossier du programme, puis relancez-le.");
    return text;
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

    // A damaged "VXM.CFG" is never read as "no password": when the password records cannot be
    // trusted the program does not open, before it creates or changes anything.
    const ConfigFileCheck config = CheckConfigFile(session.ConfigPath);
    if (!config.passwordsReadable) {
        messages.Inform(ConfigDamagedMessage(config, false, false), Messages::Icon::Error, kTitleOrvane);
        return StartupOutcome::ConfigDamaged;
    }

    // A folder that takes no new file (a read-only medium, a folder without the right to
    // write) would let the program open and then fail at the first save and at the shutdown
    // backup: the database writes its journal beside itself. It is refused here, unchanged.
    if (QTemporaryFile probe(dir.filePath(QStringLiteral(".orvane-write-XXXXXX"))); !probe.open()) {
        messages.Inform(
            QStringLiteral("Le dossier du programme %1 est en lecture seule : rien ne pourrait y être "
                           "enregistré (%2).\n\nCopiez le dossier du programme sur un disque où "
                           "l'on peut écrire, ou rendez-lui le droit d'écriture, puis relancez le "
                           "programme.")
                .arg(QDir::toNativeSeparators(session.AppDir()), probe.errorString()),
            Messages::Icon::Error, kTitleOrvane);
        return StartupOutcome::DatabaseError;
    }

    // The database engine needs no password; the workgroup file still carries the digits
    // the engine password is built from, so that an installation keeps them together.
    (void)EnginePasswordFromDigits(ReadEngineDigits(session.AppFile(QStringLiteral("system.mdw"))));

    if (!QFileInfo(dir.filePath(kArchivesFolder)).isDir()) dir.mkpath(kArchivesFolder);
    if (!QFileInfo(dir.filePath(kPhotosFolder)).isDir()) {
        dir.mkpath(kPhotosFolder);
        if (picturesWriter) picturesWriter(dir.filePath(kPhotosFolder));
    }

    // "Serveur.ini" puts the practice on a server; a file there that cannot be used stops the
    // start rather than opening the files of the folder in its place.
    QString serverError;
    session.Server =
        ReadServerSettings(session.AppFile(QString::fromLatin1(kServerSettingsFile)), &serverError);
    if (!serverError.isEmpty()) {
        messages.Inform(serverError, Messages::Icon::Error, kTitleOrvane);
        return StartupOutcome::DatabaseError;
    }
    const QString practiceName = session.Server ? session.Server->Describe() : session.PracticeDBPath;

    if (!session.OnServer()) {
        // Only a missing file is a new practice; an existing one that is no practice is refused
        // and left as it is.
        if (QFileInfo::exists(session.PracticeDBPath)) {
            // A write cut short by a crash is rolled back first, as SQLite does on any opening for
            // writing, so that the checks below see the file as it was before that write.
            if (HotJournal(session.PracticeDBPath)) {
                QString rollbackError;
                RollBackInterruptedWrite(session.PracticeDBPath, &rollbackError);
            }
            if (const QString reason = NotAPracticeFile(session.PracticeDBPath); !reason.isEmpty()) {
                messages.Inform(NotAPracticeMessage(session, reason), Messages::Icon::Error, kTitleOrvane);
                return StartupOutcome::DatabaseError;
            }
            // A damaged page (a file cut short, a bad sector) is found before the file is opened for
            // writing, as the shutdown finds it, rather than by the first screen that reads there.
            if (const FileCheck check = CheckPracticeFile(session.PracticeDBPath, true); !check.ok) {
                if (PracticeFileLocked(session.PracticeDBPath)) {
                    messages.Inform(
                        QStringLiteral("La base de données %1 est utilisée par un autre programme (ou une "
                                       "autre copie d'Orvane) : elle n'est ni ouverte ni modifiée.\n\n"
                                       "Fermez l'autre programme, puis relancez Orvane.")
                            .arg(QDir::toNativeSeparators(session.PracticeDBPath)),
                        Messages::Icon::Error, kTitleOrvane);
                    return StartupOutcome::DatabaseError;
                }
                messages.Inform(
                    NotAPracticeMessage(
                        session, {},
                        QStringLiteral("La base de données %1 ne peut pas être ouverte.\n%2\n"
                                       "Elle n'est ni ouverte ni modifiée.")
                            .arg(QDir::toNativeSeparators(session.PracticeDBPath), check.problem)),
                    Messages::Icon::Error, kTitleOrvane);
                return StartupOutcome::DatabaseError;
            }
        } else if (QString copyError; !CopyFileDurably(session.AppFile(QStringLiteral("VXM_00.MDB")),
                                                       session.PracticeDBPath, &copyError)) {
            messages.Inform(
                QStringLiteral("Impossible de créer la base de données %1 à partir de VXM_00.MDB\n%2")
                    .arg(session.PracticeDBPath, copyError),
                Messages::Icon::Error, kTitleOrvane);
            return StartupOutcome::DatabaseError;
        }
    }
    QString error;
    if (!session.OpenPracticeDatabase(&error)) {
        messages.Inform(
            QStringLiteral("La base de données %1 ne peut pas être ouverte.\n%2").arg(practiceName, error),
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
                            .arg(practiceName, e.Description()),
                        Messages::Icon::Error, kTitleOrvane);
        session.ClosePracticeDatabase();
        return StartupOutcome::DatabaseError;
    }

    // The password records were found well formed above; an identity record that does not
    // decode is left blank rather than shown as noise, and the damage is said.
    session.PasswordLevel1 = ReadConfigRecord(session.ConfigPath, kPasswordRecordLevel1);
    session.PasswordLevel2 = ReadConfigRecord(session.ConfigPath, kPasswordRecordLevel2);
    session.PracticeIdentityTexts = LoadPracticeIdentity(session.ConfigPath, kIdentitySet);
    if (!config.Sound()) {
        for (int k = 1; k <= 16; ++k)
            if (!config.identityReadable[static_cast<size_t>(k - 1)])
                session.PracticeIdentityTexts[static_cast<size_t>(k - 1)] = QString(IdentityWidth(k), u' ');
        messages.Inform(ConfigDamagedMessage(config, true, PasswordIsSet(session.PasswordLevel1)),
                        Messages::Icon::Warning, kTitleAttention);
    }

    if (PasswordIsSet(session.PasswordLevel1)) {
        session.DialogResult = DialogResultCode::Granted;
        if (hooks.passwordPrompt) hooks.passwordPrompt();
        // Only an explicit grant opens the program: a prompt that could not be shown refuses.
        if (session.DialogResult != DialogResultCode::Granted) {
            session.ClosePracticeDatabase();
            return StartupOutcome::AccessRefused;
        }
    }

    if (session.OnServer()) {
        session.OpenBankDatabase();
        return StartupOutcome::Ready;
    }
    const QString blankBank = session.AppFile(QStringLiteral("BNK_00.MDB"));
    if (!QFileInfo::exists(session.BankDBPath) && QFileInfo::exists(blankBank))
        QFile::copy(blankBank, session.BankDBPath);
    if (QFileInfo::exists(session.BankDBPath)) session.OpenBankDatabase();
    return StartupOutcome::Ready;
}

bool BankDatabasePresent(const Session& session) {
    return session.OnServer() || QFileInfo::exists(session.BankDBPath);
}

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

}  // namespace orvane
