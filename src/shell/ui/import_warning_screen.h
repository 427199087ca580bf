#pragma once

#include <QDialog>

namespace orvane {

class Session;

// The warning shown before an import (`F_ecrase`): the current data are about to be
// replaced. Gives back DialogResult Granted ("Continuer") or None ("Annuler", Escape, the
// window closed).
class ImportWarningScreen : public QDialog {
    Q_OBJECT
public:
    explicit ImportWarningScreen(Session& session, QWidget* parent = nullptr);

    void reject() override;

private:
    void Continue();

    Session& session_;
};

}  // namespace orvane
