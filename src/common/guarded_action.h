#pragma once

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
        messages.Inform(QStringLiteral("Erreur N° %1\n%2").arg(e.Code()).arg(e.Description()),
                        Messages::Icon::Warning, title);
    } catch (const std::exception& e) {
        messages.Inform(QStringLiteral("Erreur N° -1\n%1").arg(QString::fromUtf8(e.what())),
                        Messages::Icon::Warning, title);
    }
    return false;
}

}  // namespace orvane
