#pragma once

#include "common/ui/form_builder.h"

#include <QKeySequence>
#include <QString>

class QLabel;
class QWidget;

namespace orvane {

class PictureButton;

// Gives a picture button a key: the key runs the button's command while the button can be
// clicked (visible and enabled), and the button's tooltip (its caption, or the tooltip it
// has when it has no caption) names the key. The key works in the whole window unless
// `scope` is given, in which case it works while the focus is in that widget or its children.
void AddButtonKey(PictureButton* button, const QKeySequence& key, QWidget* scope = nullptr);

}  // namespace orvane
