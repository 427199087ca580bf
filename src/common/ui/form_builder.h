#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "common/ui/filtered_box.h"

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace orvane {

class PictureButton;

// Small builders for the shapes every screen repeats.

// The name a screen reader announces for a control labelled `caption`: the caption as the
// user reads it, without its '&' marks, its ':' and the blanks around it.
QString AccessibleText(const QString& caption);

// Makes `label` the caption of `box` for a screen reader: the label is the box's buddy and the
// box is named after the label's text, unless it already has a name.
void NameByLabel(QLabel* label, QWidget* box);

// A caption and its box on one line; the caption is the box's buddy and names it. With `captionWidth`
// (pixels) above 0 the captions of a column of rows line up.
QHBoxLayout* CaptionRow(const QString& caption, QWidget* box, int captionWidth = 0,
                        QLabel** captionLabel = nullptr);

// The title panel at the top of a screen (objectName "Titre").
QLabel* TitlePanel(const QString& text, QWidget* parent);

// The title of a panel or an edit frame, named `objectName`.
QLabel* PanelTitle(const QString& text, QWidget* parent,
                   const QString& objectName = QStringLiteral("Label_Titre"),
                   Qt::Alignment alignment = Qt::AlignCenter);

// A text box named `objectName` that takes at most `maxLength` characters (no limit at 0) and
// is at least `minimumWidth` pixels wide (no minimum at 0); the second form filters the keys
// typed as `kind` says.
QLineEdit* MakeBox(const QString& objectName, int maxLength, QWidget* parent, int minimumWidth = 0);
QLineEdit* MakeBox(FilteredBox::Kind kind, const QString& objectName, int maxLength, QWidget* parent,
                   int minimumWidth = 0);

// A typed or pasted text as a box can show it and give it back the same: no control
// character (a line break and a tab are kept in a multi-line text, become a blank in a
// one-line box) and no half of an emoji.
QString PlainText(const QString& text, bool multiLine);
// Makes a one-line box clean what is pasted or set into it as PlainText does. MakeBox does it
// for the boxes it makes.
void KeepPlainText(QLineEdit* box);

// Shows a stored value in a box without cutting it: a box's length limit is for typing, and
// a value stored longer (an older row, a blank put before it) must be shown whole and saved
// back unchanged. The box keeps its typing limit for values that fit.
void ShowStored(QLineEdit* box, const QString& text);

// A drop-down list named `objectName`, at least `minimumWidth` pixels wide (no minimum at 0).
QComboBox* MakeListBox(const QString& objectName, QWidget* parent, int minimumWidth = 0);

// A picture button named `objectName` with one of the stock pictures.
PictureButton* MakePictureButton(const QString& objectName, const QString& iconName, const QString& caption,
                                 QWidget* parent = nullptr);

// One command of the row of picture buttons across the top of a list screen.
struct PictureCommand {
    QString icon;  // a stock picture
    QString caption;
    std::function<void()> action;
};

// The row of a screen's commands, in a frame named "Frame_Boutons": picture buttons named
// "Image1_<first + i>", centred, each running its action when clicked. The buttons are
// handed back in order when `buttons` is given.
QWidget* CommandFrame(QWidget* parent, const QList<PictureCommand>& commands,
                      QList<PictureButton*>* buttons = nullptr, int first = 0);

// A list with, beside it, the pictures that move its current entry one place: "Image2_0"
// towards the end (move(+1)) and "Image2_1" towards the start (move(-1)). With `keys` the
// tooltips name Ctrl+Down and Ctrl+Up, which the screen handles.
QHBoxLayout* ListWithMoveArrows(QWidget* list, QWidget* parent, const std::function<void(int)>& move,
                                bool keys = false);

// Picture buttons side by side, centred on the line.
QHBoxLayout* ButtonRow(const QList<PictureButton*>& buttons);

}  // namespace orvane
