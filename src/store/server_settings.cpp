/*
 * Reads and writes the PostgreSQL connection settings kept in an INI file under its [PostgreSQL]
 * section, and turns them into libpq connection options. ReadServerSettings refuses a file that
 * holds any password key, then checks the required names, the port range and the TLS mode, and
 * requires a named password file to belong to the effective user and be closed to group and
 * others. WriteServerSettings replaces the file and leaves out empty optional keys. ConnectOptions
 * joins sslmode, a 10-second connect timeout and the optional paths, each path passed through
 * Quoted.
 */
#include "store/server_settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

namespace orvane {
namespace {

// With IniFormat, a key "PostgreSQL/hote" is key hote of section [PostgreSQL].
const QString kGroup = QStringLiteral("PostgreSQL/");
// A mode read from the file is lower-cased before this check, so "Require" passes but any other
// spelling is refused.
const QStringList kTlsModes = {QStringLiteral("disable"),   QStringLiteral("allow"),
                               QStringLiteral("prefer"),    QStringLiteral("require"),
                               QStringLiteral("verify-ca"), QStringLiteral("verify-full")};

// A value goes into libpq's "key=value" list: quoted, with its quotes and backslashes escaped,
// so that a path with spaces or quotes stays one value.
QString Quoted(const QString& value) {
    QString out = QStringLiteral("'");
    for (QChar c : value) {
        // Example: the value it's becomes 'it\'s'.
        if (c == u'\'' || c == u'\\') out += u'\\';
        out += c;
    }
    return out + u'\'';
}

// Keys that would hold a password in the clear, in the spellings a technician may try.
bool NamesAPassword(const QString& key) {
    // Only the last segment counts, lower-cased: "PostgreSQL/Password" and "x/MotDePasse" match;
    // mdp and pass must match whole, so "passage" does not.
    const QString k = key.section(u'/', -1).toLower();
    return k.contains(QStringLiteral("password")) || k.contains(QStringLiteral("passwd")) ||
           k.contains(QStringLiteral("mot_de_passe")) || k.contains(QStringLiteral("motdepasse")) ||
           k == QStringLiteral("mdp") || k == QStringLiteral("pass");
}

}  // namespace

QString ServerSettings::ConnectOptions() const {
    QStringList options{QStringLiteral("sslmode=%1").arg(tlsMode), QStringLiteral("connect_timeout=10"),
                        QStringLiteral("application_name=Orvane")};
    if (!certificate.isEmpty()) options << QStringLiteral("sslcert=") + Quoted(certificate);
    if (!key.isEmpty()) options << QStringLiteral("sslkey=") + Quoted(key);
    if (!authority.isEmpty()) options << QStringLiteral("sslrootcert=") + Quoted(authority);
    if (!passwordFile.isEmpty()) options << QStringLiteral("passfile=") + Quoted(passwordFile);
    return options.join(u';');
}

QString ServerSettings::Describe() const {
    // Example: db.local:5432/cabinet, with no user or path.
    return QStringLiteral("%1:%2/%3").arg(host).arg(port).arg(database);
}

std::optional<ServerSettings> ReadServerSettings(const QString& path, QString* error) {
    auto fail = [&](const QString& text) -> std::optional<ServerSettings> {
        if (error) *error = QStringLiteral("Le fichier %1 ne peut pas être utilisé : %2").arg(path, text);
        return std::nullopt;
    };
    // A missing file returns nullopt with the error left empty, which tells "no server settings"
    // apart from a file that was refused.
    if (error) error->clear();
    if (!QFileInfo(path).isFile()) return std::nullopt;
    QSettings file(path, QSettings::IniFormat);
    if (file.status() != QSettings::NoError) return fail(QStringLiteral("il est illisible."));
    // Runs before any value is read, over every key of every section.
    for (const QString& key : file.allKeys())
        if (NamesAPassword(key))
            return fail(
                QStringLiteral("il ne doit contenir aucun mot de passe (clé « %1 »). Le mot de passe va "
                               "dans un fichier de mots de passe lisible par son seul propriétaire, "
                               "nommé par la clé fichier_mots_de_passe.")
                    .arg(key));
    ServerSettings s;
    s.host = file.value(kGroup + QStringLiteral("hote")).toString().trimmed();
    s.database = file.value(kGroup + QStringLiteral("base")).toString().trimmed();
    s.user = file.value(kGroup + QStringLiteral("utilisateur")).toString().trimmed();
    bool portOk = true;
    // 5432 when the key is absent; a text such as "abc" makes toInt clear portOk.
    const QString port =
        file.value(kGroup + QStringLiteral("port"), QStringLiteral("5432")).toString().trimmed();
    s.port = port.toInt(&portOk);
    s.tlsMode =
        file.value(kGroup + QStringLiteral("tls"), QStringLiteral("prefer")).toString().trimmed().toLower();
    s.certificate = file.value(kGroup + QStringLiteral("certificat")).toString().trimmed();
    s.key = file.value(kGroup + QStringLiteral("cle")).toString().trimmed();
    s.authority = file.value(kGroup + QStringLiteral("autorite")).toString().trimmed();
    s.passwordFile = file.value(kGroup + QStringLiteral("fichier_mots_de_passe")).toString().trimmed();
    if (s.host.isEmpty() || s.database.isEmpty() || s.user.isEmpty())
        return fail(
            QStringLiteral("il doit nommer l'hôte, la base et l'utilisateur (clés hote, base, utilisateur "
                           "de la section [PostgreSQL])."));
    // Both 0 and 70000 fail here, and the message shows the port as written.
    if (!portOk || s.port < 1 || s.port > 65535)
        return fail(QStringLiteral("le port %1 n'est pas valable.").arg(port));
    if (!kTlsModes.contains(s.tlsMode))
        return fail(
            QStringLiteral("le mode TLS « %1 » n'est pas connu (%2).").arg(s.tlsMode, kTlsModes.join(u',')));
    if (!s.passwordFile.isEmpty()) {
        struct stat info {};
        // stat follows symbolic links, so the mode and owner checked are those of the target.
        if (::stat(QFile::encodeName(s.passwordFile).constData(), &info) != 0)
            return fail(QStringLiteral("le fichier de mots de passe %1 est absent.").arg(s.passwordFile));
        // Any group or other permission bit refuses the file: 0600 and 0400 pass, 0640 fails, as
        // does a file owned by anyone but the effective user.
        if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0 || info.st_uid != ::geteuid())
            return fail(
                QStringLiteral("le fichier de mots de passe %1 doit appartenir à l'utilisateur et n'être "
                               "lisible que par lui (chmod 600).")
                    .arg(s.passwordFile));
    }
    return s;
}

bool WriteServerSettings(const QString& path, const ServerSettings& s, QString* error) {
    // Removing first keeps keys from the old file from surviving, so an optional key left empty
    // here disappears instead of keeping its old value.
    QFile::remove(path);
    {
        QSettings file(path, QSettings::IniFormat);
        file.setValue(kGroup + QStringLiteral("hote"), s.host);
        file.setValue(kGroup + QStringLiteral("port"), s.port);
        file.setValue(kGroup + QStringLiteral("base"), s.database);
        file.setValue(kGroup + QStringLiteral("utilisateur"), s.user);
        file.setValue(kGroup + QStringLiteral("tls"), s.tlsMode);
        if (!s.certificate.isEmpty()) file.setValue(kGroup + QStringLiteral("certificat"), s.certificate);
        if (!s.key.isEmpty()) file.setValue(kGroup + QStringLiteral("cle"), s.key);
        if (!s.authority.isEmpty()) file.setValue(kGroup + QStringLiteral("autorite"), s.authority);
        if (!s.passwordFile.isEmpty())
            file.setValue(kGroup + QStringLiteral("fichier_mots_de_passe"), s.passwordFile);
        // sync writes now and sets status, so a failed write is seen here rather than when the
        // object is destroyed.
        file.sync();
        if (file.status() == QSettings::NoError) return true;
    }
    // Reached only when sync reported an error.
    if (error) *error = QStringLiteral("Le fichier %1 n'a pas pu être écrit.").arg(path);
    return false;
}

}  // namespace orvane
