#pragma once

// The answer fields of the contest definition forms.

#include <cstdint>
#include <string_view>

#include "geo/calculator_screen.hpp"

namespace tui {
struct Ui;
}

namespace contest {

// Reads an answer into ui.edit_buffer and returns the key that ended it. The
// field is cleared in the field colours; a closing position (a field of no
// characters) keeps the window colours.
uint8_t read_answer(tui::Ui& ui, const geo::Field& field);

// Writes an accepted or stored answer over its field in the window colours.
void show_answer(tui::Ui& ui, const geo::Field& field, std::string_view text);

}  // namespace contest
