#pragma once

#include <QList>
#include <QString>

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

// Picture buttons side by side, centred on the line.
QHBoxLayout* ButtonRow(const QList<PictureButton*>& buttons);

}  // namespace orvane
