#pragma once

#include <array>
#include <initializer_list>
#include <string_view>

#include "platform/text_page.hpp"

namespace tui {

struct Ui;

inline constexpr int kMaxWindows = 5;

// What lay under a window: the whole page, the window rectangle and the cursor.
struct SavedScreen {
  platform::TextPage::Cells image{};
  platform::Rect window{};
  int cursor_column = 1;
  int cursor_row = 1;
};

struct WindowStack {
  int depth = 0;
  platform::Rect current_window{};  // interior of the innermost window
  std::array<SavedScreen, kMaxWindows> saved{};
};

// The whole screen becomes the current window, with nothing open.
void reset_window_stack(Ui& ui);
// Saves the page, draws the frame in the current colours and makes its
// interior, cleared, the active window. A sixth nested window ends the program.
void open_window(Ui& ui, int left, int top, int right, int bottom);
// Opens the framed window in the window colours and writes the lines (code
// page 437) one below the other from its top, each with a line break.
void open_framed_window(Ui& ui, platform::Rect frame,
                        std::initializer_list<std::string_view> lines);
// Puts back what lay under the innermost window, its rectangle and cursor.
void close_window(Ui& ui);
void draw_frame(platform::TextPage& screen, int left, int top, int right, int bottom);
// Writes one row inside a frame drawn beside the window stack (a panel): in
// the window colours, after a blank, cut short of the frame, the rest of the
// row cleared; the console is left as it was.
void write_panel_row(Ui& ui, platform::Rect frame, int row, std::string_view cp437);

}  // namespace tui
