#pragma once

#include <QDialog>
#include <array>

#include "shell/config_file.h"

class QLineEdit;

namespace orvane {

class PictureButton;
class Session;

// The password change screen (`New_MPS`): sets, changes or removes the level-1 password,
// written to record 1 of "VXM.CFG" and to the session's copy. Three failed checks close it.
class PasswordChangeScreen : public QDialog {
    Q_OBJECT
public:
    PasswordChangeScreen(Session& session, QWidget* parent = nullptr);

private:
    void Validate();
    // Writes the new password; false (message shown) when it could not be saved.
    bool Save(const QString& password);

    Session& session_;
    ConfigRecord level1_{};
    int failures_ = 0;
    std::array<QLineEdit*, 3> boxes_{};  // current, new, confirmation
    PictureButton* validate_ = nullptr;
    PictureButton* leave_ = nullptr;
};

}  // namespace orvane
