#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <exception>
#include <utility>

#include "common/messages.h"
#include "store/store_error.h"

namespace orvane {

// Runs a user action; a database failure is shown as "Erreur N° " + number, a line break
// and the description, as the system reports unexpected errors, instead of escaping into
// the event loop. Returns false when the action failed.
template <typename Action>
bool GuardedAction(Messages& messages, Action&& action, const QString& title = kTitleOrvane) {
    try {
        std::forward<Action>(action)();
        return true;
    } catch (const StoreError& e) {
        if (e.Why() == StoreError::Reason::ConnectionLost) {
            // Opened again once already: the program cannot go on without its database.
            messages.Inform(
                QStringLiteral("La liaison avec le serveur de la base est perdue et n'a pas pu être "
                               "rétablie.\n%1\nRien n'a été enregistré de cette dernière action. Le "
                               "programme va se fermer ; relancez-le quand le serveur répond.")
                    .arg(e.Description()),
                Messages::Icon::Error, title);
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [] { QCoreApplication::exit(2); }, Qt::QueuedConnection);
            return false;
        }
        if (e.Why() == StoreError::Reason::Busy || e.Why() == StoreError::Reason::Changed) {
            messages.Inform(e.Why() == StoreError::Reason::Busy ? kServerBusyText : kChangedElsewhereText,
                            Messages::Icon::Warning, title);
            return false;
        }
        messages.Inform(QStringLiteral("Erreur N° %1\n%2").arg(e.Code()).arg(e.Description()),
                        Messages::Icon::Warning, title);
    } catch (const std::exception& e) {
        messages.Inform(QStringLiteral("Erreur N° -1\n%1").arg(QString::fromUtf8(e.what())),
                        Messages::Icon::Warning, title);
    }
    return false;
}

// What a save run through GuardedSave came to.
enum class SaveOutcome { Saved, Failed, ChangedElsewhere };

// A save run as GuardedAction runs a user action (the same messages), telling apart a record
// another desk saved since the screen loaded it: the screen then shows it again as it now is.
template <typename Action>
SaveOutcome GuardedSave(Messages& messages, Action&& action, const QString& title = kTitleOrvane) {
    bool changedElsewhere = false;
    const bool done = GuardedAction(
        messages,
        [&] {
            try {
                std::forward<Action>(action)();
            } catch (const StoreError& e) {
                changedElsewhere = e.Why() == StoreError::Reason::Changed;
                throw;
            }
        },
        title);
    if (done) return SaveOutcome::Saved;
    return changedElsewhere ? SaveOutcome::ChangedElsewhere : SaveOutcome::Failed;
}

}  // namespace orvane
