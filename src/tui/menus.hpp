#pragma once

#include <cstdint>

namespace tui {

struct Ui;

// The main menu: 8 to 14 for its seven entries. Esc and Ctrl-C are ignored.
uint8_t main_menu(Ui& ui);
// The help menu: 8 to 17 for its first ten entries, 24 for the last; Esc and
// Ctrl-C leave it (the caller looks at last_key).
uint8_t help_menu(Ui& ui);
// The contest menu: 8 to 16, or 0 when left with Esc or Ctrl-C. It starts on
// the remembered row and remembers the row it ends on.
uint8_t contest_menu(Ui& ui, uint8_t& remembered_row);

}  // namespace tui
