#pragma once

// The answer fields of the contest definition forms.

#include <cstdint>
#include <string_view>

#include "tui/form_field.hpp"

namespace tui {
struct Ui;
}

namespace contest {

// Reads an answer into ui.edit_buffer and returns the key that ended it. The
// field is cleared in the field colours; a closing position (a field of no
// characters) keeps the window colours.
uint8_t read_answer(tui::Ui& ui, const tui::Field& field);

// Writes an accepted or stored answer over its field in the window colours.
void show_answer(tui::Ui& ui, const tui::Field& field, std::string_view text);

}  // namespace contest
