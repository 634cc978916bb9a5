#pragma once

#include <cstdint>
#include <span>

#include "platform/text_page.hpp"
#include "station/bilingual.hpp"

namespace tui {

struct Ui;

struct MenuEntry {
  char hot_letter;  // upper case
  station::Bilingual text;
};

// What F1 or Alt-H does in a menu.
enum class MenuHelp {
  sections_1_and_2,  // show them, then go on
  confirms,          // like Enter
  section_5,         // show it, then go on
};

// One of the program's hot-key menus; entries stand on rows 8 and down.
struct MenuLayout {
  platform::Rect english_frame;
  platform::Rect swedish_frame;
  station::Bilingual prompt;
  int bar_left;
  int bar_right;
  std::span<const MenuEntry> entries;
  MenuHelp help;
  bool leaves_on_esc;         // Esc and Ctrl-C leave (else they are ignored)
  bool leaves_with_zero;      // leaving gives row 0 (else the highlighted row)
  bool warns_without_config;  // message 8 and the configuration row when it is missing
};

inline constexpr int kFirstEntryRow = 8;

// Opens the menu's window and runs it from start_row until it is confirmed or
// left; returns the highlighted row (0 when left with leaves_with_zero) and
// leaves the window open. The ending key is in last_key.
int run_menu(Ui& ui, const MenuLayout& menu, int start_row);

// After the 0 of an extended key: reads the second code and moves row within
// top..bottom on Up and Down; false when the key asks for help (F1, Alt-H).
bool menu_cursor_key(Ui& ui, int top, int bottom, int& row);

}  // namespace tui
