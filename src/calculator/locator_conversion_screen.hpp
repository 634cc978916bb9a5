#pragma once

#include <cstdint>

namespace tui {
struct Ui;
}

namespace calculator {

// The corner of one locator's area after another in degrees and minutes,
// until Esc or Ctrl-C; returns the last key.
uint8_t locator_conversion_screen(tui::Ui& ui);

}  // namespace calculator
