#pragma once

#include <QString>

namespace orvane {

// Every message box, question and beep of the program goes through this interface, so that
// tests can record what the user would see and script the answers.
class Messages {
public:
    enum class Icon { None, Information, Warning, Error, Question };

    virtual ~Messages() = default;
    // A message with one OK button.
    virtual void Inform(const QString& text, Icon icon, const QString& title) = 0;
    // A question with "Oui" and "Non"; true only for "Oui".
    virtual bool Ask(const QString& text, const QString& title, Icon icon = Icon::Question) = 0;
    // The system beep.
    virtual void Beep() = 0;
};

// The titles the program uses most.
inline const QString kTitleOrvane = QStringLiteral("Orvane");
inline const QString kTitleAttention = QStringLiteral("ATTENTION");
inline const QString kTitleConfirmation = QStringLiteral("Confirmation");
inline const QString kTitleInformation = QStringLiteral("Information");

}  // namespace orvane
