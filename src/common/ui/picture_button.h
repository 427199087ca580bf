#pragma once

#include <QIcon>
#include <QKeySequence>
#include <QSize>
#include <QWidget>

class QLabel;

namespace orvane {

// A command of the screens: a picture with its caption beneath. A click on either runs the
// command; the mouse over the button frames the picture and fills the caption's background,
// and leaving it clears both. Like the pictures it stands for, it never takes the focus, so
// a click does not make the box being typed in lose it. Its accessible name is its caption,
// or its tooltip when it has no caption, kept up to date when either changes.
class PictureButton : public QWidget {
    Q_OBJECT

public:
    PictureButton(const QIcon& picture, const QString& caption, QWidget* parent = nullptr,
                  QSize pictureSize = QSize(32, 32));

    void SetPicture(const QIcon& picture);
    void SetCaption(const QString& caption);
    QString Caption() const;
    bool Highlighted() const { return highlighted_; }
    void SetHighlighted(bool on);

    QLabel* PictureLabel() const { return picture_; }
    QLabel* CaptionLabel() const { return caption_; }

signals:
    void clicked();

protected:
    bool event(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ShowPicture();
    void NameForAccessibility();

    QIcon icon_;
    QSize pictureSize_;
    QLabel* picture_;
    QLabel* caption_;
    bool highlighted_ = false;
    bool pressed_ = false;
};

// Gives a picture button a key: the key runs the button's command while the button can be
// clicked (visible and enabled), and the button's tooltip (its caption, or the tooltip it
// has when it has no caption) names the key. The key works in the whole window unless
// `scope` is given, in which case it works while the focus is in that widget or its children.
void AddButtonKey(PictureButton* button, const QKeySequence& key, QWidget* scope = nullptr);

}  // namespace orvane
