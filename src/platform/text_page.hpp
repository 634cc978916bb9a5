#pragma once

// The screen as the program draws it: 80 columns by 25 rows of code page 437
// cells, each with an attribute byte, as a classic text-mode console holds
// them.
//
// The contract:
// - Coordinates are 1-based, column 1 to 80 and row 1 to 25; a window or a
//   position outside the screen (or the window) is ignored, never clipped.
// - Writing stores every code as its glyph, control codes too (only code 7
//   also rings the bell), wraps at the window's edge and scrolls the window
//   up on its last row at once.
// - Nothing here reaches a terminal: a screen (the real terminal, or a test
//   reading the cells) shows the page, and `version()` tells it when to look.

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

namespace platform {

inline constexpr int kColumns = 80;
inline constexpr int kRows = 25;

// One character cell: a code page 437 code and an attribute byte
// (bits 0-3 foreground, 4-6 background, 7 blink).
struct Cell {
  uint8_t character = ' ';
  uint8_t attribute = 0x07;
  bool operator==(const Cell&) const = default;
};

// A rectangle in 1-based screen coordinates, edges included.
struct Rect {
  int left = 1;
  int top = 1;
  int right = kColumns;
  int bottom = kRows;
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
  bool operator==(const Rect&) const = default;
};

// The 80 x 25 text page with the semantics of a classic text-mode console:
// an active window, a cursor relative to it, writing that wraps and scrolls
// at once, and the current attribute used for writing and clearing.
class TextPage {
 public:
  using Cells = std::array<Cell, kColumns * kRows>;

  // ring_bell is called for every code 7 written.
  explicit TextPage(std::function<void()> ring_bell = {});

  // Makes r the active window and puts the cursor in its top-left cell.
  // A rectangle outside the screen or inside out is ignored.
  void set_window(Rect r);
  Rect window() const { return window_; }

  // Cursor, relative to the active window (1-based). Positions outside it are ignored.
  void go_to(int column, int row);
  int cursor_column() const { return column_; }
  int cursor_row() const { return row_; }
  // The cursor in screen coordinates.
  int screen_column() const { return window_.left + column_ - 1; }
  int screen_row() const { return window_.top + row_ - 1; }

  // Colours as a classic console takes them: the text colour keeps value & 0x8F
  // (foreground and blink), the background keeps value & 7.
  void set_text_colour(int colour);
  void set_background(int colour);
  uint8_t attribute() const { return attribute_; }
  void set_attribute(uint8_t attribute) { attribute_ = attribute; }

  // Stores the code at the cursor as its glyph, a control code too (a CR
  // or an ESC inside a call shows as ♪ or ←), and moves the cursor one cell
  // on, wrapping at the window's edge: text never moves it otherwise.
  void write(uint8_t code);
  void write(std::string_view cp437);
  // Column 1 of the next row, the window scrolled up on its last.
  void line_break();
  void ring_bell();
  void write_line(std::string_view cp437);

  void clear_window();
  void clear_to_end_of_line();

  // Screen coordinates, 1-based.
  const Cell& at(int column, int row) const { return cells_[index(column, row)]; }

  const Cells& cells() const { return cells_; }
  void restore(const Cells& image) {
    cells_ = image;
    ++version_;
  }
  // Changes whenever a cell or the cursor may have: a screen that shows the
  // page need not look at its cells again while this stays.
  unsigned long version() const { return version_; }

 private:
  static int index(int column, int row) { return (row - 1) * kColumns + (column - 1); }
  void next_row();
  void scroll_window_up();

  Cells cells_{};
  Rect window_{};
  int column_ = 1;
  int row_ = 1;
  uint8_t attribute_ = 0x07;
  unsigned long version_ = 0;
  std::function<void()> ring_bell_;
};

}  // namespace platform
