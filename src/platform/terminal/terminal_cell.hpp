#pragma once

#include <cstdint>

#include "platform/text_page.hpp"

namespace platform {

// How an attribute byte looks on a terminal with the given number of colours:
// colours in ANSI numbering, which orders red and blue the other way round
// from the text-mode numbers of the page.
struct TerminalStyle {
  int foreground = 7;  // 0-15 with 16 colours, else 0-7 and bold for the bright ones
  int background = 0;  // 0-7
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool operator==(const TerminalStyle&) const = default;
};

// With 16 or 8 colours.
TerminalStyle terminal_style(uint8_t attribute, int colours);

// Without colours, black (the screen around the windows) and the windows'
// background, the one most of the frames' lines are drawn on, are shown as
// the terminal's own; every other background (the menu's highlight, the field
// being edited, the message box) is shown in reverse, so that it stands out.
// Bright text is bold.
int window_background(const TextPage::Cells& cells);
TerminalStyle monochrome_style(uint8_t attribute, int window_background);

// A printable ASCII character that stands in for a code where the terminal
// cannot show its glyph: box lines as - = | +, accented letters without accent.
char ascii_stand_in(uint8_t code);

}  // namespace platform
