#include "common/ui/dialog_messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace orvane {
namespace {

QMessageBox::Icon ToQt(Messages::Icon icon) {
    switch (icon) {
        case Messages::Icon::Information:
            return QMessageBox::Information;
        case Messages::Icon::Warning:
            return QMessageBox::Warning;
        case Messages::Icon::Error:
            return QMessageBox::Critical;
        case Messages::Icon::Question:
            return QMessageBox::Question;
        case Messages::Icon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

void DialogMessages::Inform(const QString& text, Icon icon, const QString& title) {
    QMessageBox box(ToQt(icon), title, text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

bool DialogMessages::Ask(const QString& text, const QString& title, Icon icon) {
    QMessageBox box(ToQt(icon), title, text, QMessageBox::NoButton, QApplication::activeWindow());
    QPushButton* yes = box.addButton(QStringLiteral("Oui"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("Non"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

void DialogMessages::Beep() { QApplication::beep(); }

}  // namespace orvane
