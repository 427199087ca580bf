// orvane-setup: prepares an installation folder. Writes the practice identity and the
// level-2 password into "VXM.CFG" and creates blank databases.
//
//   orvane-setup [--config FILE] [--identity-file FILE] [--level2-password-stdin]
//                [--clear-level2] [--clear-level1] [--practice-db FILE] [--bank-db FILE]

#include <termios.h>
#include <unistd.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryFile>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "shell/config_file.h"
#include "store/schema.h"

namespace {

using namespace orvane;

// Records the program reads: up to the last identity text.
constexpr int kConfigRecordCount = 52;

void PrintError(const QString& text) { std::fprintf(stderr, "orvane-setup: %s\n", qPrintable(text)); }

// The 16 identity texts of a UTF-8 file, one per line.
bool ReadIdentityFile(const QString& path, std::map<int, ConfigRecord>& records, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString content = decoder.decode(file.readAll());
    if (decoder.hasError()) {
        *error = QStringLiteral("%1: not valid UTF-8").arg(path);
        return false;
    }
    if (content.startsWith(QChar(0xFEFF))) content.remove(0, 1);
    QStringList lines = content.split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    if (lines.size() > 16) {
        *error = QStringLiteral("%1: %2 lines, at most 16 identity texts").arg(path).arg(lines.size());
        return false;
    }
    for (int k = 1; k <= 16; ++k) {
        const QString text = k <= lines.size() ? lines.at(k - 1) : QString();
        const int width = IdentityWidth(k);
        if (text.size() > width) {
            *error = QStringLiteral("%1, line %2: %3 characters, at most %4")
                         .arg(path)
                         .arg(k)
                         .arg(text.size())
                         .arg(width);
            return false;
        }
        if (!ConfigTextFits(text)) {
            *error = QStringLiteral("%1, line %2: a character cannot be stored in VXM.CFG").arg(path).arg(k);
            return false;
        }
        records[IdentityRecordNumber(k)] = EncodeConfigText(text);
    }
    return true;
}

// One line from standard input, without echo when it is a terminal.
bool ReadPasswordLine(QString& password) {
    const bool terminal = isatty(STDIN_FILENO);
    termios saved{};
    if (terminal) {
        std::fputs("Mot d'accès de niveau 2 : ", stderr);
        tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string line;
    const bool read = static_cast<bool>(std::getline(std::cin, line));
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        std::fputs("\n", stderr);
    }
    if (!read) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    password = QString::fromStdString(line).trimmed();
    return true;
}

// "VXM.CFG" holds at least the records the program reads; a missing file is created with
// zero records, an existing one keeps its records.
bool EnsureConfigFile(const QString& path, std::map<int, ConfigRecord>& records, QString* error) {
    const QFileInfo info(path);
    if (!info.exists() && !info.absoluteDir().exists()) {
        *error = QStringLiteral("folder does not exist");
        return false;
    }
    if (info.size() < static_cast<qint64>(kConfigRecordCount) * kConfigRecordSize &&
        !records.count(kConfigRecordCount))
        records[kConfigRecordCount] = ReadConfigRecord(path, kConfigRecordCount);
    return true;
}

bool CreateDatabase(const QString& path, DatabaseKind kind) {
    // Built beside the target and renamed over it, so that a failure leaves the old file.
    const QFileInfo target(path);
    if (!target.absoluteDir().exists()) {
        PrintError(QStringLiteral("%1: folder does not exist").arg(path));
        return false;
    }
    QTemporaryFile temp(target.absoluteDir().filePath(target.fileName() + QStringLiteral(".XXXXXX")));
    if (!temp.open()) {
        PrintError(QStringLiteral("%1: %2").arg(path, temp.errorString()));
        return false;
    }
    temp.close();
    QString error;
    if (!CreateBlankDatabase(temp.fileName(), kind, &error)) {
        PrintError(QStringLiteral("%1: %2").arg(path, error));
        return false;
    }
    std::error_code renameError;
    std::filesystem::rename(QFile::encodeName(temp.fileName()).toStdString(),
                            QFile::encodeName(path).toStdString(), renameError);
    if (renameError) {
        PrintError(QStringLiteral("%1: %2").arg(path, QString::fromStdString(renameError.message())));
        return false;
    }
    temp.setAutoRemove(false);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return true;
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
    if (!parser.parse(arguments)) {
        PrintError(parser.errorText());
        return 2;
    }
    if (parser.isSet(QStringLiteral("help"))) parser.showHelp(0);
    if (!parser.positionalArguments().isEmpty()) {
        PrintError(QStringLiteral("unexpected argument: %1").arg(parser.positionalArguments().first()));
        return 2;
    }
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
    if (!touchesConfig && !parser.isSet(configOption) && !parser.isSet(practiceOption) &&
        !parser.isSet(bankOption)) {
        PrintError(QStringLiteral("nothing to do (see --help)"));
        return 2;
    }

    // Everything is checked before anything is written.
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
    if (parser.isSet(clear2Option)) records[kPasswordRecordLevel2] = ConfigRecord{};
    if (parser.isSet(clear1Option)) records[kPasswordRecordLevel1] = ConfigRecord{};

    if (parser.isSet(configOption)) {
        const QString config = parser.value(configOption);
        if (!EnsureConfigFile(config, records, &error) || !WriteConfigRecords(config, records, &error)) {
            PrintError(QStringLiteral("%1: %2").arg(config, error));
            return 1;
        }
    }
    if (parser.isSet(practiceOption) && !CreateDatabase(parser.value(practiceOption), DatabaseKind::Practice))
        return 1;
    if (parser.isSet(bankOption) && !CreateDatabase(parser.value(bankOption), DatabaseKind::Bank)) return 1;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orvane-setup"));
    try {
        return Run(QCoreApplication::arguments());
    } catch (const std::exception& e) {
        PrintError(QString::fromUtf8(e.what()));
        return 1;
    }
}
