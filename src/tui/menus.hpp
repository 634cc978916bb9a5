#pragma once

#include <cstdint>

namespace tui {

struct Ui;

// The main menu's entries, numbered by their rows. Esc and Ctrl-C are ignored.
enum class MainChoice : uint8_t {
  contest = 8,
  locator_path,
  coordinate_path,
  locator_determination,
  locator_conversion,
  help,
  leave,
};
MainChoice main_menu(Ui& ui);
// The help menu: 8 to 17 for its first ten entries, 24 for the last; Esc and
// Ctrl-C leave it (the caller looks at last_key).
uint8_t help_menu(Ui& ui);

}  // namespace tui
