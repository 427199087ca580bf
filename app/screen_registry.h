#pragma once

namespace orvane {

class ModalNavigator;

// Registers every screen of the program with the navigator, under its form name. The tests
// walk the same table, so that a screen added here is covered by them too.
void RegisterScreens(ModalNavigator& navigator);

}  // namespace orvane
