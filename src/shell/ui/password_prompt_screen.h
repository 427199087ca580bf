#pragma once

#include <QDialog>

#include "shell/config_file.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace orvane {

class Session;

// A password box: at most 8 characters, each shown as "*".
QLineEdit* MakePasswordBox(const QString& objectName, QWidget* parent);

// The password prompt (`Form_v2`): asks the password of the level found in DialogResult
// (1 or 2) and gives back 1 (granted) or 8 (refused) in DialogResult. Three tries; a prompt
// closed any other way counts as refused.
class PasswordPromptScreen : public QDialog {
    Q_OBJECT
public:
    PasswordPromptScreen(Session& session, QWidget* parent = nullptr);

    int Level() const { return level_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Validate();

    Session& session_;
    int level_ = 1;
    int attempts_ = 0;
    ConfigRecord password_{};
    bool arrowPushed_ = false;
    QLabel* levelLabel_ = nullptr;
    QLineEdit* box_ = nullptr;
    QPushButton* validate_ = nullptr;
};

}  // namespace orvane
