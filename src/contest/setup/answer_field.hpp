#pragma once

// The answer fields of the contest definition forms.

#include <string_view>

#include "tui/form_field.hpp"
#include "tui/line_input.hpp"

namespace tui {
struct Ui;
}

namespace contest {

// Reads an answer in the field, cleared in the field colours; a closing
// position (a field of no characters) keeps the window colours.
tui::TypedLine read_answer(tui::Ui& ui, const tui::Field& field);

// Writes an accepted or stored answer over its field in the window colours.
void show_answer(tui::Ui& ui, const tui::Field& field, std::string_view text);

}  // namespace contest
