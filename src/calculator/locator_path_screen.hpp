#pragma once

#include <cstdint>

namespace tui {
struct Ui;
}

namespace calculator {

// Distance and bearing from a home locator to one second locator after
// another, until Esc or Ctrl-C; returns the last key.
uint8_t locator_path_screen(tui::Ui& ui);

}  // namespace calculator
