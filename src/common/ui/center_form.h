#pragma once

class QWidget;

namespace orvane {

// Centres a window on the screen it is on (the primary screen before it is shown).
void CenterForm(QWidget* window);

// Centres a window the first time it is shown, at the size it opens with; later shows leave
// it where the user put it.
void CenterOnFirstShow(QWidget* window);

}  // namespace orvane
