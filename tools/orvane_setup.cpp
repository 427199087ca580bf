// orvane-setup: prepares an installation folder. Writes the practice identity and the
// level-2 password into "VXM.CFG" and creates blank databases.
//
//   orvane-setup [--config FILE] [--identity-file FILE] [--level2-password-stdin]
//                [--clear-level2] [--clear-level1] [--practice-db FILE] [--bank-db FILE]
//
// It also prepares a practice's PostgreSQL server, moves practice files into it and writes
// the "Serveur.ini" of a desk:
//
//   orvane-setup --server-host HOST --server-database NAME [--server-port N]
//                [--server-admin ROLE] [--server-tls MODE] [--server-certificate FILE]
//                [--server-key FILE] [--server-authority FILE] [--server-password-file FILE]
//                [--server-user ROLE]... [--import-practice FILE] [--import-bank FILE]
//                [--write-settings FOLDER --settings-user ROLE [--settings-password-file FILE]]
//
// The server is made ready (database, schemas, tables, roles, users) on every such run, except
// one that only writes a "Serveur.ini". A password is never given on the command line: libpq
// reads it from a password file only its owner can read (~/.pgpass or --server-password-file).

#include <pwd.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTextStream>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "shell/config_file.h"
#include "store/schema.h"
#include "store/server_settings.h"
#include "store/server_setup.h"
#include "store/store_error.h"

namespace {

using namespace orvane;

// Records the program reads: up to the last identity text.
constexpr int kConfigRecordCount = 52;

// Every message goes to standard error with the program's prefix, converted by qPrintable to the
// local 8-bit encoding.
void PrintError(const QString& text) { std::fprintf(stderr, "orvane-setup: %s\n", qPrintable(text)); }

// The 16 identity texts of a UTF-8 file, one per line.
bool ReadIdentityFile(const QString& path, std::map<int, ConfigRecord>& records, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    // The whole file is decoded in one call, so hasError afterwards reports any invalid sequence
    // anywhere in it.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString content = decoder.decode(file.readAll());
    if (decoder.hasError()) {
        *error = QStringLiteral("%1: not valid UTF-8").arg(path);
        return false;
    }
    // A leading byte-order mark would otherwise become part of the first identity text and count
    // against its width.
    if (content.startsWith(QChar(0xFEFF))) content.remove(0, 1);
    // Splitting on '\n' and then chopping a trailing '\r' accepts both Unix and Windows line ends.
    QStringList lines = content.split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    // Trailing empty lines were dropped first, so a final newline does not count. For example, 16
    // texts with a final newline split into 17 pieces, the last one empty, which leaves 16.
    if (lines.size() > 16) {
        *error = QStringLiteral("%1: %2 lines, at most 16 identity texts").arg(path).arg(lines.size());
        return false;
    }
    // All 16 texts are set, and a missing line gives an empty text: a file of 3 lines sets texts 1
    // to 3 and blanks texts 4 to 16.
    for (int k = 1; k <= 16; ++k) {
        const QString text = k <= lines.size() ? lines.at(k - 1) : QString();
        // Each text has its own width; the size compared is the QString's length in UTF-16 code
        // units.
        const int width = IdentityWidth(k);
        if (text.size() > width) {
            *error = QStringLiteral("%1, line %2: %3 characters, at most %4")
                         .arg(path)
                         .arg(k)
                         .arg(text.size())
                         .arg(width);
            return false;
        }
        // This is checked apart from the width, because a text short enough may still hold a
        // character the file's encoding cannot store.
        if (!ConfigTextFits(text)) {
            *error = QStringLiteral("%1, line %2: a character cannot be stored in VXM.CFG").arg(path).arg(k);
            return false;
        }
        // The map is keyed by record number, not by text number. Nothing is written here:
        // WriteConfigRecords writes the map later in Run.
        records[IdentityRecordNumber(k)] = EncodeConfigText(text);
    }
    return true;
}

// One line from standard input, without echo when it is a terminal.
bool ReadPasswordLine(QString& password) {
    // Only a terminal gets a prompt and has its echo turned off; piped input is read as it comes,
    // so a script can feed the password.
    const bool terminal = isatty(STDIN_FILENO);
    termios saved{};
    if (terminal) {
        std::fputs("Mot d'accès de niveau 2 : ", stderr);
        // The terminal's settings are kept in saved so they can be restored after the read,
        // whatever the read returns.
        tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        // Only ECHO is cleared, so the line is still read in canonical mode up to Enter.
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string line;
    // getline fails at end of input when nothing is read; the caller reports that as no password.
    const bool read = static_cast<bool>(std::getline(std::cin, line));
    if (terminal) {
        // The settings are restored before the read's result is looked at, so a failed read still
        // turns echo back on.
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        // The newline the user typed was not echoed, so one is printed to keep the next output on
        // its own line.
        std::fputs("\n", stderr);
    }
    if (!read) return false;
    // A '\r' from a Windows line end is dropped, and trimmed() then removes surrounding spaces, so
    // a password never begins or ends with whitespace.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    password = QString::fromStdString(line).trimmed();
    return true;
}

// "VXM.CFG" holds at least the records the program reads; a missing file is created with
// zero records, an existing one keeps its records.
bool EnsureConfigFile(const QString& path, std::map<int, ConfigRecord>& records, QString* error) {
    const QFileInfo info(path);
    // This fails only when neither the file nor its folder exists; a missing file in an existing
    // folder is accepted and is created when it is written.
    if (!info.exists() && !info.absoluteDir().exists()) {
        *error = QStringLiteral("folder does not exist");
        return false;
    }
    // When the file is shorter than 52 records (a missing file has size 0), record 52 is added to
    // the map as ReadConfigRecord returns it, unless the run already sets it, so writing brings
    // the file to full length.
    if (info.size() < static_cast<qint64>(kConfigRecordCount) * kConfigRecordSize &&
        !records.count(kConfigRecordCount))
        records[kConfigRecordCount] = ReadConfigRecord(path, kConfigRecordCount);
    return true;
}

bool CreateDatabase(const QString& path, DatabaseKind kind) {
    // Built beside the target and renamed over it, so that a failure leaves the old file.
    const QFileInfo target(path);
    // The temporary file is made in the target's own folder, so the rename below stays within one
    // folder and one file system.
    if (!target.absoluteDir().exists()) {
        PrintError(QStringLiteral("%1: folder does not exist").arg(path));
        return false;
    }
    // QTemporaryFile replaces XXXXXX with a unique suffix, so no file with the target's name is
    // touched until the rename.
    QTemporaryFile temp(target.absoluteDir().filePath(target.fileName() + QStringLiteral(".XXXXXX")));
    if (!temp.open()) {
        PrintError(QStringLiteral("%1: %2").arg(path, temp.errorString()));
        return false;
    }
    // The file is closed so that CreateBlankDatabase opens it by name itself; on any failure
    // return, the QTemporaryFile object still removes it.
    temp.close();
    QString error;
    if (!CreateBlankDatabase(temp.fileName(), kind, &error)) {
        PrintError(QStringLiteral("%1: %2").arg(path, error));
        return false;
    }
    std::error_code renameError;
    // std::filesystem::rename replaces an existing target in one step, which QFile::rename refuses
    // to do.
    std::filesystem::rename(QFile::encodeName(temp.fileName()).toStdString(),
                            QFile::encodeName(path).toStdString(), renameError);
    if (renameError) {
        PrintError(QStringLiteral("%1: %2").arg(path, QString::fromStdString(renameError.message())));
        return false;
    }
    // After the rename the temporary name no longer exists, so auto-removal is turned off for the
    // destructor.
    temp.setAutoRemove(false);
    // Whatever mode the temporary file was created with, the result is readable by all and
    // writable by its owner only.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return true;
}

// ---------------------------------------------------------------------------------------
// The practice's server

const QStringList kTlsModes = {QStringLiteral("disable"),   QStringLiteral("allow"),
                               QStringLiteral("prefer"),    QStringLiteral("require"),
                               QStringLiteral("verify-ca"), QStringLiteral("verify-full")};

// The server's options, beside the folder's.
struct ServerOptions {
    QCommandLineOption host{QStringLiteral("server-host"),
                            QStringLiteral("The practice's server: a name, an address or the folder of its "
                                           "socket."),
                            QStringLiteral("HOST")};
    // The default "5432" always gives a value, but isSet stays false unless the option is typed,
    // so the default alone never starts a server run.
    QCommandLineOption port{QStringLiteral("server-port"), QStringLiteral("Its port (default 5432)."),
                            QStringLiteral("N"), QStringLiteral("5432")};
    QCommandLineOption database{QStringLiteral("server-database"),
                                QStringLiteral("The practice's database on it (made when missing)."),
                                QStringLiteral("NAME")};
    QCommandLineOption admin{QStringLiteral("server-admin"),
                             QStringLiteral("The role that creates the database and the roles (default: the "
                                            "login name)."),
                             QStringLiteral("ROLE")};
    // The value is lowered in PlanServer before it is matched against kTlsModes.
    QCommandLineOption tls{QStringLiteral("server-tls"),
                           QStringLiteral("TLS mode: disable, allow, prefer (default), require, verify-ca, "
                                          "verify-full."),
                           QStringLiteral("MODE"), QStringLiteral("prefer")};
    QCommandLineOption certificate{QStringLiteral("server-certificate"),
                                   QStringLiteral("Client certificate."), QStringLiteral("FILE")};
    QCommandLineOption key{QStringLiteral("server-key"), QStringLiteral("The client certificate's key."),
                           QStringLiteral("FILE")};
    QCommandLineOption authority{QStringLiteral("server-authority"),
                                 QStringLiteral("Certificate of the authority that signed the server's."),
                                 QStringLiteral("FILE")};
    QCommandLineOption passwordFile{QStringLiteral("server-password-file"),
                                    QStringLiteral("The admin role's libpq password file, readable by its "
                                                   "owner only (default: ~/.pgpass)."),
                                    QStringLiteral("FILE")};
    // Each --server-user is kept, in order, by parser.values.
    QCommandLineOption user{QStringLiteral("server-user"),
                            QStringLiteral("A desk's role, created when missing and given the practice's "
                                           "rights (repeatable)."),
                            QStringLiteral("ROLE")};
    QCommandLineOption importPractice{QStringLiteral("import-practice"),
                                      QStringLiteral("Copy a practice file (VXM_Base.MDB) onto the server, "
                                                     "replacing its rows."),
                                      QStringLiteral("FILE")};
    QCommandLineOption importBank{QStringLiteral("import-bank"),
                                  QStringLiteral("Copy a bank file (BNK_ONE.MDB) onto the server, replacing "
                                                 "its rows."),
                                  QStringLiteral("FILE")};
    QCommandLineOption writeSettings{QStringLiteral("write-settings"),
                                     QStringLiteral("Write Serveur.ini into this application folder."),
                                     QStringLiteral("FOLDER")};
    QCommandLineOption settingsUser{QStringLiteral("settings-user"),
                                    QStringLiteral("The desk's role named in Serveur.ini."),
                                    QStringLiteral("ROLE")};
    QCommandLineOption settingsPasswordFile{QStringLiteral("settings-password-file"),
                                            QStringLiteral("The desk's own libpq password file, named in "
                                                           "Serveur.ini."),
                                            QStringLiteral("FILE")};

    // The same option objects are given to the parser and later asked about with isSet.
    QList<QCommandLineOption> All() const {
        return {host,           port,       database,      admin,        tls,
                certificate,    key,        authority,     passwordFile, user,
                importPractice, importBank, writeSettings, settingsUser, settingsPasswordFile};
    }
    // A run counts as a server run as soon as any one of these options is typed on the command
    // line.
    bool AnySet(const QCommandLineParser& parser) const {
        for (const QCommandLineOption& option : All())
            if (parser.isSet(option)) return true;
        return false;
    }
};

// An option that would carry a password on the command line, where every user of the machine
// can read it, in the spellings a technician may try. The options that only name a file or a
// stream are not.
bool PasswordOption(const QString& argument) {
    // Only arguments beginning with '-' are looked at, so a separate value such as a path
    // containing "pass" is not refused.
    if (!argument.startsWith(u'-')) return false;
    // The name is taken before any '=', lowered, and stripped of every leading dash, so
    // "-PASSWORD", "--password=x" and "---pwd" all end up with a name containing a refused word.
    QString name = argument.section(u'=', 0, 0).toLower();
    while (name.startsWith(u'-')) name.remove(0, 1);
    static const QStringList allowed{QStringLiteral("server-password-file"),
                                     QStringLiteral("settings-password-file"),
                                     QStringLiteral("level2-password-stdin")};
    // The three allowed names are checked first, because each of them contains "pass".
    if (allowed.contains(name)) return false;
    // This is a substring match: "--server-passwd" or "--mdp" are refused with their own message,
    // even though they are not options of this program.
    for (const char* word : {"pass", "pwd", "mdp", "mot-de-passe", "mot_de_passe", "motdepasse"})
        if (name.contains(QLatin1String(word))) return true;
    return false;
}

QString LoginName() {
    // The name comes from the effective user's entry in the password database; USER is used only
    // when there is no entry, and the result may be empty.
    if (const passwd* entry = ::getpwuid(::geteuid())) return QString::fromLocal8Bit(entry->pw_name);
    return qEnvironmentVariable("USER");
}

// libpq ignores a password file that others can read; it is refused here with the reason.
bool PrivateFile(const QString& path, QString* error) {
    struct stat info {};
    // stat follows symbolic links, so the mode checked is that of the file pointed to; a folder or
    // any other non-regular file reads as no such file.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode)) {
        *error = QStringLiteral("%1: no such file").arg(path);
        return false;
    }
    // Any group or other bit, whether read, write or execute, refuses the file: mode 0640 fails,
    // while 0600 and 0400 pass.
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        *error = QStringLiteral("%1: others may read it (chmod 600)").arg(path);
        return false;
    }
    return true;
}

// A practice or bank file to be copied onto the server. The user's file is only read: one of
// an older schema version is copied into a private temporary folder and the copy brought up
// to date.
struct ImportSource {
    QString path;
    DatabaseKind kind = DatabaseKind::Practice;
    // db is declared after copyFolder, so it is destroyed first: the migrated copy is closed
    // before its folder is removed.
    std::unique_ptr<QTemporaryDir> copyFolder;
    std::unique_ptr<Database> db;
};

QString KindName(DatabaseKind kind) {
    return kind == DatabaseKind::Practice ? QStringLiteral("practice database")
                                          : QStringLiteral("bank database");
}

bool OpenImportSource(const QString& path, DatabaseKind kind, ImportSource& source, QString* error) {
    source.path = path;
    source.kind = kind;
    if (!QFileInfo(path).isFile()) {
        *error = QStringLiteral("%1: no such file").arg(path);
        return false;
    }
    QString openError;
    // Opened read-only: a file already at the newest version is imported straight from the user's
    // own file.
    source.db = Database::Open(path, &openError, Database::Mode::ReadOnly);
    if (!source.db) {
        *error = QStringLiteral("%1: not a database (%2)").arg(path, openError);
        return false;
    }
    try {
        // quick_check returns "ok" on a sound file; otherwise its first finding goes into the
        // message.
        const QString integrity = source.db->Scalar(QStringLiteral("PRAGMA quick_check")).toString();
        if (integrity != QStringLiteral("ok")) {
            *error = QStringLiteral("%1: the file is damaged (%2)").arg(path, integrity);
            return false;
        }
        // Every table of the kind must exist, with names compared regardless of case; the first
        // missing one is named in the error.
        for (const QString& table : TableNames(kind))
            if (!source.db->HasRows(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND "
                                                   "name = ? COLLATE NOCASE"),
                                    {table})) {
                *error = QStringLiteral("%1: not a %2 (no table %3)").arg(path, KindName(kind), table);
                return false;
            }
        const int version = source.db->StoredVersion();
        const int newest = SchemaVersion(kind);
        // A version below 1, or one newer than this program's, is refused instead of being
        // migrated.
        if (version < 1 || version > newest) {
            *error = QStringLiteral("%1: schema version %2, this program knows versions 1 to %3")
                         .arg(path)
                         .arg(version)
                         .arg(newest);
            return false;
        }
        if (version == newest) return true;
        // The read-only handle on the user's file is released before the copy is made.
        source.db.reset();
        source.copyFolder = std::make_unique<QTemporaryDir>();
        const QString copy = source.copyFolder->filePath(QStringLiteral("import.MDB"));
        // The copy is made readable and writable by its owner only, and any failure along the way
        // ends the same way.
        if (!source.copyFolder->isValid() || !QFile::copy(path, copy) ||
            !QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner)) {
            *error = QStringLiteral("%1: no temporary copy to bring to version %2").arg(path).arg(newest);
            return false;
        }
        // The copy is opened in the default mode so that MigrateSchema can write to it; the user's
        // file is never opened for writing.
        source.db = Database::Open(copy, &openError);
        if (!source.db || !MigrateSchema(*source.db, kind, &openError)) {
            *error = QStringLiteral("%1: %2").arg(path, openError);
            return false;
        }
    } catch (const StoreError& e) {
        *error = QStringLiteral("%1: %2").arg(path, e.Description());
        return false;
    }
    return true;
}

// Copies the file's tables into the server's schema of its kind and prints each table's rows.
bool ImportInto(const ServerSettings& admin, ImportSource& source, QString* error) {
    // Connects with the admin's settings for this kind of database; error is filled when this
    // fails.
    auto target = Database::OpenServer(admin, source.kind, error);
    if (!target) return false;
    // The copy's own message gets the file's path in front of it.
    if (!CopyPracticeTables(*source.db, *target, source.kind, error)) {
        *error = QStringLiteral("%1: %2").arg(source.path, *error);
        return false;
    }
    QTextStream out(stdout);
    out << QStringLiteral("%1 %2 -> %3\n").arg(KindName(source.kind), source.path, target->Path());
    try {
        // The row counts of the server and the file are compared table by table. A table's line is
        // printed before it is checked, so the first mismatch is the last line shown.
        for (const QString& table : TableNames(source.kind)) {
            const QString count = QStringLiteral("SELECT count(*) FROM %1").arg(table);
            const qint64 copied = target->Scalar(count).toLongLong();
            const qint64 expected = source.db->Scalar(count).toLongLong();
            // The width -14 pads the name to the left of a 14-character column, for example "
            // Patients:      120", so the counts line up.
            out << QStringLiteral("  %1 %2\n").arg(table + u':', -14).arg(copied);
            if (copied != expected) {
                *error = QStringLiteral("table %1: %2 rows on the server, %3 in %4")
                             .arg(table)
                             .arg(copied)
                             .arg(expected)
                             .arg(source.path);
                return false;
            }
        }
        // The lists read their numbers from the indexes alone once the server knows the pages
        // it just wrote, and plan with the tables' true sizes: from the first day, not after
        // the server's own upkeep has come round.
        target->Control(QStringLiteral("VACUUM ANALYZE"));
    } catch (const StoreError& e) {
        *error = e.Description();
        return false;
    }
    return true;
}

// What a run does on the server, checked whole before anything is written.
struct ServerPlan {
    ServerSettings admin;
    QStringList users;
    // The import files are opened while planning, so a damaged or foreign file stops the run
    // before the server is touched.
    std::vector<ImportSource> imports;
    bool writeSettings = false;
    QString settingsFolder;
    QString settingsUser;
    QString settingsPasswordFile;
};

// Returns 0 with the plan filled, or the exit status after the message.
int PlanServer(const QCommandLineParser& parser, const ServerOptions& options, ServerPlan& plan) {
    if (!parser.isSet(options.host) || !parser.isSet(options.database)) {
        PrintError(QStringLiteral("--server-host HOST and --server-database NAME are needed"));
        return 2;
    }
    // Comparing the two isSet results refuses either option given without the other.
    if (parser.isSet(options.writeSettings) != parser.isSet(options.settingsUser)) {
        PrintError(QStringLiteral("--write-settings FOLDER and --settings-user ROLE go together"));
        return 2;
    }
    if (parser.isSet(options.settingsPasswordFile) && !parser.isSet(options.writeSettings)) {
        PrintError(QStringLiteral("--settings-password-file goes with --write-settings"));
        return 2;
    }
    ServerSettings& admin = plan.admin;
    admin.host = parser.value(options.host);
    admin.database = parser.value(options.database);
    // Without --server-admin the login name is used, and it is checked below as a plain name like
    // one that was given.
    admin.user = parser.isSet(options.admin) ? parser.value(options.admin) : LoginName();
    // The mode is lowered, so "Require" is accepted as "require".
    admin.tlsMode = parser.value(options.tls).toLower();
    admin.certificate = parser.value(options.certificate);
    admin.key = parser.value(options.key);
    admin.authority = parser.value(options.authority);
    admin.passwordFile = parser.value(options.passwordFile);
    bool portOk = false;
    // A value that is not a number leaves portOk false.
    admin.port = parser.value(options.port).toInt(&portOk);
    if (admin.host.isEmpty()) {
        PrintError(QStringLiteral("--server-host: empty"));
        return 2;
    }
    // Values such as "0", "70000" or "54a" are refused.
    if (!portOk || admin.port < 1 || admin.port > 65535) {
        PrintError(QStringLiteral("--server-port: %1 is not a port").arg(parser.value(options.port)));
        return 2;
    }
    if (!kTlsModes.contains(admin.tlsMode)) {
        PrintError(QStringLiteral("--server-tls: %1 is not one of %2")
                       .arg(admin.tlsMode, kTlsModes.join(QStringLiteral(", "))));
        return 2;
    }
    // Names go into the server's statements as they stand: only plain ones are taken.
    auto plain = [](const QString& option, const QString& name) {
        if (PlainServerName(name)) return true;
        PrintError(
            QStringLiteral("--%1: \"%2\" refused (a lower-case letter, then lower-case letters, digits "
                           "or _)")
                .arg(option, name));
        return false;
    };
    const QStringList& users = plan.users = parser.values(options.user);
    // The message names the option in question, and says when the admin's name was taken from the
    // login.
    if (!plain(QStringLiteral("server-database"), admin.database) ||
        !plain(parser.isSet(options.admin) ? QStringLiteral("server-admin")
                                           : QStringLiteral("server-admin (login name)"),
               admin.user))
        return 2;
    for (const QString& user : users)
        if (!plain(QStringLiteral("server-user"), user)) return 2;
    if (parser.isSet(options.settingsUser) &&
        !plain(QStringLiteral("settings-user"), parser.value(options.settingsUser)))
        return 2;
    QString error;
    // The file is checked only when given; the default ~/.pgpass is left to libpq.
    if (!admin.passwordFile.isEmpty() && !PrivateFile(admin.passwordFile, &error)) {
        PrintError(QStringLiteral("--server-password-file: %1").arg(error));
        return 1;
    }
    plan.writeSettings = parser.isSet(options.writeSettings);
    plan.settingsFolder = parser.value(options.writeSettings);
    plan.settingsUser = parser.value(options.settingsUser);
    plan.settingsPasswordFile = parser.value(options.settingsPasswordFile);
    if (plan.writeSettings && !QFileInfo(plan.settingsFolder).isDir()) {
        PrintError(QStringLiteral("%1: folder does not exist").arg(plan.settingsFolder));
        return 1;
    }
    // The practice file is opened before the bank file, and the imports later run in this order.
    for (const auto& [option, kind] : {std::pair{&options.importPractice, DatabaseKind::Practice},
                                       std::pair{&options.importBank, DatabaseKind::Bank}}) {
        if (!parser.isSet(*option)) continue;
        // The source is built in place inside the vector and filled in by OpenImportSource; it
        // holds unique_ptrs, so it is never copied.
        ImportSource& source = plan.imports.emplace_back();
        if (!OpenImportSource(parser.value(*option), kind, source, &error)) {
            PrintError(error);
            return 1;
        }
    }
    return 0;
}

int RunServer(ServerPlan& plan) {
    const ServerSettings& admin = plan.admin;
    QString error;
    // A run that only writes a desk's "Serveur.ini" does not need the server.
    if (!plan.writeSettings || !plan.users.isEmpty() || !plan.imports.empty()) {
        // The database is made first; PrepareServerDatabase then also receives the --server-user
        // roles. The run stops at the first failure.
        if (!CreateServerDatabase(admin, &error) || !PrepareServerDatabase(admin, plan.users, &error)) {
            PrintError(error);
            return 1;
        }
        std::fprintf(stdout, "%s: ready\n", qPrintable(admin.Describe()));
    }
    // The first import that fails stops the run; any import already done stays on the server.
    for (ImportSource& source : plan.imports)
        if (!ImportInto(admin, source, &error)) {
            PrintError(error);
            return 1;
        }
    if (plan.writeSettings) {
        // The desk's own name, and never a password: libpq reads it from the desk's own file.
        ServerSettings desk = admin;
        desk.user = plan.settingsUser;
        desk.passwordFile = plan.settingsPasswordFile;
        const QString path = QDir(plan.settingsFolder).filePath(QString::fromLatin1(kServerSettingsFile));
        if (!WriteServerSettings(path, desk, &error)) {
            PrintError(error);
            return 1;
        }
        // Unlike a database file, this leaves group and others able to read the file, which holds
        // no password.
        QFile::setPermissions(path,
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        std::fprintf(stdout, "%s: written for %s\n", qPrintable(path), qPrintable(desk.user));
    }
    return 0;
}

int Run(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Prepares an Orvane installation folder."));
    parser.addHelpOption();
    const QCommandLineOption configOption(
        QStringLiteral("config"), QStringLiteral("The VXM.CFG file to write."), QStringLiteral("FILE"));
    const QCommandLineOption identityOption(
        QStringLiteral("identity-file"),
        QStringLiteral("UTF-8 text, line k = practice identity text k (1 to 16)."), QStringLiteral("FILE"));
    const QCommandLineOption level2Option(
        QStringLiteral("level2-password-stdin"),
        QStringLiteral("Read the level-2 password (at most 8 characters) from "
                       "standard input."));
    const QCommandLineOption clear2Option(QStringLiteral("clear-level2"),
                                          QStringLiteral("Remove the level-2 password."));
    const QCommandLineOption clear1Option(
        QStringLiteral("clear-level1"),
        QStringLiteral("Remove the level-1 password (a forgotten password)."));
    const QCommandLineOption practiceOption(QStringLiteral("practice-db"),
                                            QStringLiteral("Create a blank practice database."),
                                            QStringLiteral("FILE"));
    const QCommandLineOption bankOption(
        QStringLiteral("bank-db"), QStringLiteral("Create a blank bank database."), QStringLiteral("FILE"));
    parser.addOptions(
        {configOption, identityOption, level2Option, clear2Option, clear1Option, practiceOption, bankOption});
    // The same ServerOptions object is later passed to AnySet and PlanServer, whose isSet calls
    // need the very options that were added.
    const ServerOptions serverOptions;
    parser.addOptions(serverOptions.All());
    // The raw arguments are checked before parsing, mid(1) skipping the program's name, so a
    // password option gets its own message instead of the parser's unknown-option text.
    for (const QString& argument : arguments.mid(1))
        if (PasswordOption(argument)) {
            PrintError(QStringLiteral("%1: a password is never given on the command line; the server's "
                                      "passwords go in a password file only its owner can read (~/.pgpass or "
                                      "--server-password-file)")
                           .arg(argument.section(u'=', 0, 0)));
            return 2;
        }
    if (!parser.parse(arguments)) {
        PrintError(parser.errorText());
        return 2;
    }
    // showHelp prints the help and ends the program with status 0.
    if (parser.isSet(QStringLiteral("help"))) parser.showHelp(0);
    if (!parser.positionalArguments().isEmpty()) {
        PrintError(QStringLiteral("unexpected argument: %1").arg(parser.positionalArguments().first()));
        return 2;
    }
    // These four options each change records of VXM.CFG, which is why they need --config.
    const bool touchesConfig = parser.isSet(identityOption) || parser.isSet(level2Option) ||
                               parser.isSet(clear2Option) || parser.isSet(clear1Option);
    if (touchesConfig && !parser.isSet(configOption)) {
        PrintError(QStringLiteral("--config FILE is needed"));
        return 2;
    }
    if (parser.isSet(level2Option) && parser.isSet(clear2Option)) {
        PrintError(QStringLiteral("--level2-password-stdin and --clear-level2 exclude each other"));
        return 2;
    }
    const bool server = serverOptions.AnySet(parser);
    // --config alone still counts as work: it makes the file hold all the records the program
    // reads.
    if (!touchesConfig && !parser.isSet(configOption) && !parser.isSet(practiceOption) &&
        !parser.isSet(bankOption) && !server) {
        PrintError(QStringLiteral("nothing to do (see --help)"));
        return 2;
    }

    // Everything is checked before anything is written.
    ServerPlan plan;
    // PlanServer checks the options, the password file, the settings folder and the import files
    // before the configuration or any database is written.
    if (server) {
        if (const int status = PlanServer(parser, serverOptions, plan); status != 0) return status;
    }
    // Only the records set in this map are written; the file's other records keep their content.
    std::map<int, ConfigRecord> records;
    QString error;
    if (parser.isSet(identityOption) && !ReadIdentityFile(parser.value(identityOption), records, &error)) {
        PrintError(error);
        return 1;
    }
    if (parser.isSet(level2Option)) {
        QString password;
        if (!ReadPasswordLine(password)) {
            PrintError(QStringLiteral("no password on standard input"));
            return 1;
        }
        if (password.isEmpty()) {
            PrintError(QStringLiteral("empty password; use --clear-level2 to remove it"));
            return 1;
        }
        if (password.size() > kPasswordMaxLength) {
            PrintError(QStringLiteral("the password has more than %1 characters").arg(kPasswordMaxLength));
            return 1;
        }
        records[kPasswordRecordLevel2] = EncodePassword(password);
    }
    // A default-built record is written in place of the password, which the exclusion above keeps
    // from meeting a new level-2 one.
    if (parser.isSet(clear2Option)) records[kPasswordRecordLevel2] = ConfigRecord{};
    if (parser.isSet(clear1Option)) records[kPasswordRecordLevel1] = ConfigRecord{};

    if (parser.isSet(configOption)) {
        const QString config = parser.value(configOption);
        // EnsureConfigFile may add record 52 to the map before WriteConfigRecords writes it.
        if (!EnsureConfigFile(config, records, &error) || !WriteConfigRecords(config, records, &error)) {
            PrintError(QStringLiteral("%1: %2").arg(config, error));
            return 1;
        }
    }
    // The databases are created after the configuration is written, so a failure here leaves
    // VXM.CFG already changed.
    if (parser.isSet(practiceOption) && !CreateDatabase(parser.value(practiceOption), DatabaseKind::Practice))
        return 1;
    if (parser.isSet(bankOption) && !CreateDatabase(parser.value(bankOption), DatabaseKind::Bank)) return 1;
    // The server comes last, after all local files have been written.
    if (server) return RunServer(plan);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orvane-setup"));
    // Any std::exception that escapes Run ends the program with its message and status 1.
    try {
        return Run(QCoreApplication::arguments());
    } catch (const std::exception& e) {
        PrintError(QString::fromUtf8(e.what()));
        return 1;
    }
}
