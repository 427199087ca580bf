#pragma once

#include <QString>

namespace orvane {

class Messages;
class Telephony;

// The number as it is dialed: trimmed, and when longer than 3 characters, stripped of every
// character but digits after the first one, which is kept whatever it is ("+", "(").
QString CleanPhoneNumber(const QString& number);

// Places a call to `number` (which receives the cleaned number). A blank number shows
// "Numéro omis"; a call the desktop cannot place shows "Erreur dans l'appel".
void DialNumber(QString& number, Telephony& telephony, Messages& messages);

}  // namespace orvane
