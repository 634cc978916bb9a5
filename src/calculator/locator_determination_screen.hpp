#pragma once

#include <cstdint>

namespace tui {
struct Ui;
}

namespace calculator {

// The 6-character locator of one point after another, typed as longitude and
// latitude in degrees, minutes and seconds, until Esc or Ctrl-C; returns the
// last key.
uint8_t locator_determination_screen(tui::Ui& ui);

}  // namespace calculator
