#pragma once

class QWidget;

namespace orvane {

// The colours and fonts of titles and panels live in one style sheet resource
// (":/style/orvane.qss"). A window takes it once, for itself and all it holds; a widget
// takes one of its looks by its "role" property.

// The looks a widget can take by role.
namespace roles {
inline constexpr char kScreenTitle[] = "screenTitle";  // the title panel at the top of a screen
inline constexpr char kPanelTitle[] = "panelTitle";    // the title of a panel or an edit frame
}  // namespace roles

// Gives a window and its children the program's style sheet.
void ApplyStyleSheet(QWidget* window);

// Gives a widget one of the looks of the style sheet; a widget already shown takes it at once.
void SetRole(QWidget* widget, const char* role);

// What every screen opened over the main window does once built: it takes the style sheet
// and is centred on the screen the first time it is shown.
void PrepareScreen(QWidget* screen);

}  // namespace orvane
