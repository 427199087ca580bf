#pragma once

#include <QString>
#include <stdexcept>

namespace orvane {

// Raised by the stores when the database refuses a statement. Screens catch it at the
// edge of a user action and show it as "Erreur N° ..." (see common/guarded_action.h).
class StoreError : public std::runtime_error {
public:
    // What the user can do about it: wait and try again (another desk holds the write turn),
    // reload (the record changed on another desk since it was shown), or nothing (the link
    // to the server is lost).
    enum class Reason { Other, Busy, Changed, ConnectionLost };

    StoreError(int code, const QString& description, Reason reason = Reason::Other)
        : std::runtime_error(description.toStdString()),
          code_(code),
          description_(description),
          reason_(reason) {}
    int Code() const { return code_; }
    const QString& Description() const { return description_; }
    Reason Why() const { return reason_; }

private:
    int code_;
    QString description_;
    Reason reason_;
};

// The texts shown for the reasons a user can act on.
inline const QString kServerBusyText =
    QStringLiteral("Un autre poste enregistre en ce moment : le serveur est occupé, réessayez.");
inline const QString kChangedElsewhereText = QStringLiteral("Ce dossier a été modifié sur un autre poste");

}  // namespace orvane
