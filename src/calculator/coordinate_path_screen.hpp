#pragma once

#include <cstdint>

namespace tui {
struct Ui;
}

namespace calculator {

// Distance and bearing from a home point to one second point after another,
// both typed as longitude and latitude in degrees, minutes and seconds, until
// Esc or Ctrl-C; returns the last key.
uint8_t coordinate_path_screen(tui::Ui& ui);

}  // namespace calculator
