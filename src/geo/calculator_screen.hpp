#pragma once

// What the four calculator screens share: their framed window, their input
// fields, their result areas and the way they read the key that ended a line.

#include <initializer_list>
#include <string>
#include <string_view>

#include "geo/angle_entry.hpp"
#include "platform/text_page.hpp"
#include "station/station_settings.hpp"
#include "tui/bilingual.hpp"

namespace tui {
struct Ui;
}

namespace geo {

// The screen's texts, in code page 437, in the language it started with.
class ScreenTexts {
 public:
  explicit ScreenTexts(station::Language language) : language_(language) {}
  std::string operator()(const tui::Bilingual& text) const {
    return tui::in_language(language_, text);
  }

 private:
  station::Language language_;
};

// Opens the framed window in the window colours and writes the lines (code
// page 437) one below the other from its top, each with a line break.
void open_calculator_window(tui::Ui& ui, platform::Rect frame,
                            std::initializer_list<std::string_view> lines);

// The text after the number of blanks.
std::string indented(int blanks, std::string_view text);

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

// Makes the field the active window, cleared in the field colour, and writes
// the text (code page 437) in it.
void show_in_field(tui::Ui& ui, const Field& field, std::string_view text);

// Shows `shown` in the field and reads a line typed over it, from its first
// column, into ui.edit_buffer.
LineEnd read_field(tui::Ui& ui, const Field& field, std::string_view shown = {});

// Makes the area the active window, cleared in the window colours, with the
// cursor in its top-left cell.
void select_area(tui::Ui& ui, platform::Rect area);

// An angle as the result areas show it: degrees, minutes and seconds, each
// rounded and right-aligned in 3 columns, separated by commas.
std::string dms_text(const DmsEntry& angle);

}  // namespace geo
