#pragma once

#include <QKeyEvent>
#include <memory>

namespace orvane {

// The character code a key press types, as the key filters take it: 8 for Backspace, 13 for
// Enter, the character's code for keys that type one. Keys that type nothing (arrows,
// Delete, Home, function keys, Escape, Tab) and shortcuts with Ctrl or Alt give -1: they
// pass unfiltered.
int TypedKeyCode(const QKeyEvent& event);

// The same key press typing the character `code` instead (a comma turned into a point, a
// letter into its capital).
std::unique_ptr<QKeyEvent> RetypedKey(const QKeyEvent& event, int code);

}  // namespace orvane
