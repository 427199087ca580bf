#pragma once

#include <QList>
#include <QString>
#include <functional>

class QHBoxLayout;
class QLabel;
class QWidget;

namespace orvane {

class PictureButton;

// Small builders for the shapes every screen repeats.

// A caption and its box on one line; the caption is the box's buddy. With `captionWidth`
// (pixels) above 0 the captions of a column of rows line up.
QHBoxLayout* CaptionRow(const QString& caption, QWidget* box, int captionWidth = 0,
                        QLabel** captionLabel = nullptr);

// The title panel at the top of a screen (objectName "Titre").
QLabel* TitlePanel(const QString& text, QWidget* parent);

// A picture button named `objectName` with one of the stock pictures.
PictureButton* MakePictureButton(const QString& objectName, const QString& iconName, const QString& caption,
                                 QWidget* parent = nullptr);

// A list with, beside it, the pictures that move its current entry one place: "Image2_0"
// towards the end (move(+1)) and "Image2_1" towards the start (move(-1)). With `keys` the
// tooltips name Ctrl+Down and Ctrl+Up, which the screen handles.
QHBoxLayout* ListWithMoveArrows(QWidget* list, QWidget* parent, const std::function<void(int)>& move,
                                bool keys = false);

// Picture buttons side by side, centred on the line.
QHBoxLayout* ButtonRow(const QList<PictureButton*>& buttons);

}  // namespace orvane
