/*
 * Builds a clickable command from two labels stacked in a vertical layout: a picture of fixed size
 * and a word-wrapped caption. SetHighlighted switches the picture's frame and the caption's
 * colours; mouse enter and leave drive it, and losing the enabled state clears it. A click is a
 * left press followed by a left release inside the button, turned into the clicked signal. The
 * picture is redrawn in the icon's disabled mode when the button is disabled, and the accessible
 * name is refreshed when the caption or tooltip changes. AddButtonKey adds a QShortcut that emits
 * the same signal.
 */
#include "common/ui/picture_button.h"

#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QShortcut>
#include <QVBoxLayout>

namespace orvane {
namespace {

constexpr int kFrameWidth = 1;

}  // namespace

PictureButton::PictureButton(const QIcon& picture, const QString& caption, QWidget* parent, QSize pictureSize)
    : QWidget(parent),
      icon_(picture),
      pictureSize_(pictureSize),
      picture_(new QLabel(this)),
      caption_(new QLabel(caption, this)) {
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);

    // The frame is drawn inside a fixed box so that showing it does not move the picture.
    picture_->setObjectName(QStringLiteral("picture"));
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setFrameShape(QFrame::NoFrame);
    picture_->setLineWidth(kFrameWidth);
    // The box leaves two frame widths on each side: a 32x32 picture with kFrameWidth 1 gets a
    // 36x36 label, so switching the Box frame on never resizes or shifts the picture.
    picture_->setFixedSize(pictureSize_ + QSize(4 * kFrameWidth, 4 * kFrameWidth));

    caption_->setObjectName(QStringLiteral("caption"));
    caption_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    caption_->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(picture_, 0, Qt::AlignHCenter);
    layout->addWidget(caption_, 0, Qt::AlignHCenter);
    ShowPicture();
    NameForAccessibility();
}

void PictureButton::SetPicture(const QIcon& picture) {
    icon_ = picture;
    ShowPicture();
}

void PictureButton::SetCaption(const QString& caption) {
    caption_->setText(caption);
    NameForAccessibility();
}

QString PictureButton::Caption() const { return caption_->text(); }

void PictureButton::ShowPicture() {
    // The pixmap mode follows the enabled state, so a disabled button shows the icon's disabled
    // rendering; changeEvent calls this again on each change.
    picture_->setPixmap(icon_.pixmap(pictureSize_, isEnabled() ? QIcon::Normal : QIcon::Disabled));
}

void PictureButton::NameForAccessibility() { setAccessibleName(Caption().isEmpty() ? toolTip() : Caption()); }

void PictureButton::SetHighlighted(bool on) {
    // Repeated enter events, or a clear on an unlit button, do not reset the frame and palette
    // roles.
    if (on == highlighted_) return;
    highlighted_ = on;
    picture_->setFrameShape(on ? QFrame::Box : QFrame::NoFrame);
    caption_->setAutoFillBackground(on);
    caption_->setBackgroundRole(on ? QPalette::Highlight : QPalette::Window);
    caption_->setForegroundRole(on ? QPalette::HighlightedText : QPalette::WindowText);
}

void PictureButton::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    SetHighlighted(true);
}

void PictureButton::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    SetHighlighted(false);
}

void PictureButton::mousePressEvent(QMouseEvent* event) {
    // Other buttons go to the base handler and set no pressed state, so they never click.
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    pressed_ = true;
    event->accept();
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event) {
    // A release with no press on this button, such as one dragged in from elsewhere, is passed on
    // and emits nothing.
    if (event->button() != Qt::LeftButton || !pressed_) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    pressed_ = false;
    event->accept();
    // The command runs when the button is released over the button it was pressed on.
    if (rect().contains(mapFromGlobal(event->globalPosition().toPoint()))) emit clicked();
}

void PictureButton::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        ShowPicture();
        // Clearing here keeps a button disabled under the mouse from staying framed.
        if (!isEnabled()) SetHighlighted(false);
    }
}

bool PictureButton::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    // setToolTip, including the one AddButtonKey makes, sends ToolTipChange, so a button without a
    // caption takes its new tooltip as its name.
    if (event->type() == QEvent::ToolTipChange) NameForAccessibility();
    return handled;
}

void AddButtonKey(PictureButton* button, const QKeySequence& key, QWidget* scope) {
    // With no scope the shortcut belongs to the button's window, so the button must already be
    // placed in it for the key to reach the whole window.
    auto* shortcut = new QShortcut(key, scope ? scope : button->window());
    shortcut->setContext(scope ? Qt::WidgetWithChildrenShortcut : Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, button, [button] {
        // The check runs at each key press, so hiding or disabling the button later silences the
        // key without removing the shortcut.
        if (button->isVisible() && button->isEnabled()) emit button->clicked();
    });
    const QString name = button->Caption().isEmpty() ? button->toolTip() : button->Caption();
    // With caption "Nouveau" and Ctrl+N, the tooltip reads "Nouveau (Ctrl+N)" where the platform
    // spells keys that way.
    button->setToolTip(QStringLiteral("%1 (%2)").arg(name, key.toString(QKeySequence::NativeText)));
}

}  // namespace orvane
