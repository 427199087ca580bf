/*
 * Turns a typed telephone number into the form that is dialed and passes it to the telephony
 * service, writing the cleaned number back into the caller's string and showing a message when the
 * number is blank or the call fails.
 */
#include "common/dial_number.h"

#include "common/messages.h"
#include "platform/platform.h"

namespace orvane {

QString CleanPhoneNumber(const QString& number) {
    QString cleaned = number.trimmed();
    if (cleaned.size() > 3) {
        // Walks from the end so a removal never shifts a character not yet visited. Digits outside
        // ASCII, which isDigit accepts, are removed too. For example, "+33 (1) 23" gives "+33123".
        for (qsizetype i = cleaned.size() - 1; i >= 1; --i)
            if (!cleaned[i].isDigit() || cleaned[i].unicode() > 0x7f) cleaned.remove(i, 1);
    }
    return cleaned;
}

void DialNumber(QString& number, Telephony& telephony, Messages& messages) {
    // A number of blanks only would be dialed empty: it is treated as omitted.
    if (number.trimmed().isEmpty()) {
        messages.Inform(QStringLiteral("Numéro omis"), Messages::Icon::Error, QStringLiteral("ATTENTION "));
        return;
    }
    number = CleanPhoneNumber(number);
    if (!telephony.Dial(number))
        messages.Inform(QStringLiteral("Erreur dans l'appel"), Messages::Icon::Error,
                        QStringLiteral("VELMOR"));
}

}  // namespace orvane
