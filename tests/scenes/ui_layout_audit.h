#pragma once
// The screen as a player sees it, checked for layout faults: walks every enabled canvas in draw
// order, as the UI system draws it, and reports
// - a clickable button that is partly off the screen or sticks out of the panel it sits on, or
//   that overlaps another widget (a button, a panel, a label) it does not belong to, so one hides
//   or steals the taps of the other;
// - a label whose laid-out words run outside its own rectangle or off the screen, or a button's
//   label that wraps onto a second line, or a label partly hidden under a panel drawn over it;
// - two labels whose words lie on top of each other.
// Widgets hidden under an opaque-enough panel drawn over them (a pause screen, the phone) are not
// on the screen for the player and are left out; so are backdrops that fill the screen (a tint,
// the shade behind a panel), which are meant to lie under everything.

#include <string>
#include <vector>

namespace game::scenes::testing {

// One line per fault, naming the widgets by their object paths.
std::vector<std::string> AuditScreenLayout();

}  // namespace game::scenes::testing
