#pragma once

// The pieces forms are built of: one-row input fields, the key that ended a
// line in one, and the areas results are written in.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text_page.hpp"
#include "tui/line_input.hpp"

namespace tui {

struct Ui;

// A one-row input field: its first screen column, its row and the most
// characters typed there; it is one column wider, so the cursor can stand
// after the last character.
struct Field {
  int column;
  int row;
  int max_length;
};

// What the key that ended a line asks for.
enum class LineEnd { accept, leave, help, up, down, none };
LineEnd line_end(uint8_t key);  // TypedLine::key

// A line read in a field: what ended it and the text typed (code page 437).
struct FieldEntry {
  LineEnd end = LineEnd::none;
  std::string text;
};

// Makes the field the active window, cleared in the field colour, and writes
// the text (code page 437) in it.
void show_in_field(Ui& ui, const Field& field, std::string_view text);

// Shows `shown` in the field and reads a line typed over it, from its first
// column.
FieldEntry read_field(Ui& ui, const Field& field, std::string_view shown = {},
                      const InLineKeys* in_line_keys = nullptr);

// Makes the area the active window, cleared in the window colours, with the
// cursor in its top-left cell.
void select_area(Ui& ui, platform::Rect area);

}  // namespace tui
