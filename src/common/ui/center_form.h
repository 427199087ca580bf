#pragma once

class QWidget;

namespace orvane {

// Centres a window on the screen it is on (the primary screen before it is shown).
void CenterForm(QWidget* window);

}  // namespace orvane
