#pragma once

#include <QString>
#include <optional>

namespace orvane {

// The file in the application folder that moves a practice onto a PostgreSQL server. Without
// it the practice is the SQLite files beside the program.
inline constexpr const char* kServerSettingsFile = "Serveur.ini";

// Where the practice's server is and how to reach it. Never a password: the server knows the
// user by a client certificate, or libpq reads the password from a file only its owner can
// read.
struct ServerSettings {
    QString host;  // a name, an address, or a folder holding the server's socket
    int port = 5432;
    QString database;
    QString user;
    QString tlsMode = QStringLiteral("prefer");  // disable, allow, prefer, require, verify-ca, verify-full
    QString certificate;                         // client certificate (with its key)
    QString key;
    QString authority;     // the certificate of the authority that signed the server's
    QString passwordFile;  // a libpq password file, readable by its owner only

    // The libpq options beside host, port, database and user, as Qt's driver takes them.
    QString ConnectOptions() const;
    // "hôte:port/base" for the messages.
    QString Describe() const;
};

// Reads `path`. Returns nullopt with *error empty when there is no file, nullopt with *error
// set when the file is there but cannot be used (a missing key, a password written in it, a
// password file others can read).
std::optional<ServerSettings> ReadServerSettings(const QString& path, QString* error);

// Writes the file (orvane-setup, the tests).
bool WriteServerSettings(const QString& path, const ServerSettings& settings, QString* error);

}  // namespace orvane
