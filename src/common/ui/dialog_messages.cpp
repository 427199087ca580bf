#include "common/ui/dialog_messages.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QStyle>
#include <cstdio>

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

// The window's icon and its minimise, maximise and close buttons, with some room.
constexpr int kTitleBarButtons = 6;

}  // namespace

std::unique_ptr<QMessageBox> MakeMessageBox(Messages::Icon icon, const QString& title, const QString& text,
                                            QWidget* parent) {
    auto box = std::make_unique<QMessageBox>(ToQt(icon), title, text, QMessageBox::NoButton, parent);
    // The window manager draws the title, often in bold, beside the window's icon and its
    // buttons: a row that wide in the box's own layout keeps the box at least that wide
    // (Qt's own allowance of 50 pixels cuts a short title such as "Orvane").
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const int titleBar = box->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, box.get());
    const int wanted = QFontMetrics(font).horizontalAdvance(title) + kTitleBarButtons * titleBar;
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(),
                      0, 1, grid->columnCount());
    return box;
}

void DialogMessages::Echo(const QString& title, const QString& text) const {
    if (!echo_) return;
    std::fprintf(stderr, "Orvane: %s: %s\n", title.toLocal8Bit().constData(), text.toLocal8Bit().constData());
    std::fflush(stderr);
}

void DialogMessages::Inform(const QString& text, Icon icon, const QString& title) {
    Echo(title, text);
    auto box = MakeMessageBox(icon, title, text, QApplication::activeWindow());
    box->addButton(QMessageBox::Ok);
    box->exec();
}

bool DialogMessages::Ask(const QString& text, const QString& title, Icon icon) {
    Echo(title, text);
    auto box = MakeMessageBox(icon, title, text, QApplication::activeWindow());
    QPushButton* yes = box->addButton(QStringLiteral("Oui"), QMessageBox::YesRole);
    QPushButton* no = box->addButton(QStringLiteral("Non"), QMessageBox::NoRole);
    box->setDefaultButton(yes);
    box->setEscapeButton(no);
    box->exec();
    return box->clickedButton() == yes;
}

void DialogMessages::Beep() { QApplication::beep(); }

}  // namespace orvane
