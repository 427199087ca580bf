#pragma once

#include <QString>
#include <stdexcept>

namespace orvane {

// Raised by the stores when the database refuses a statement. Screens catch it at the
// edge of a user action and show it as "Erreur N° ..." (see common/guarded_action.h).
class StoreError : public std::runtime_error {
public:
    StoreError(int code, const QString& description)
        : std::runtime_error(description.toStdString()), code_(code), description_(description) {}
    int Code() const { return code_; }
    const QString& Description() const { return description_; }

private:
    int code_;
    QString description_;
};

}  // namespace orvane
