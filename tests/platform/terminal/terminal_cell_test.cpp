#include "platform/terminal/terminal_cell.hpp"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(TerminalCell, TextModeColoursInAnsiNumbering) {
  const struct {
    uint8_t attribute;
    int colours;
    TerminalStyle style;
  } cases[] = {
      {0x1E, 16, {11, 4, false, false}},  // yellow on blue: the welcome window
      {0x1E, 8, {3, 4, true, false}},     // bright as bold where there are 8 colours
      {0x4E, 16, {11, 1, false, false}},  // on red: the highlight bar
      {0x07, 16, {7, 0, false, false}},  {0x61, 16, {4, 3, false, false}},  // blue on brown
      {0x3C, 16, {9, 6, false, false}},                                     // light red on cyan
      {0x5D, 8, {5, 5, true, false}},    // light magenta on magenta
      {0x9E, 16, {11, 4, false, true}},  // blinking: the message heading
      {0xF0, 16, {0, 7, false, true}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(terminal_style(c.attribute, c.colours), c.style)
        << std::hex << int(c.attribute) << " with " << std::dec << c.colours;
  }
}

// A page of grey on black, as the screen is found, with a window of this
// background framed at rows 1 to 10 and a bar of that one across row 2.
TextPage::Cells page_with(int window, int bar) {
  TextPage::Cells cells{};
  for (int i = 0; i < 10 * kColumns; ++i) {
    const bool frame = i < kColumns || i >= 9 * kColumns || i % kColumns == 0;
    cells[i] = {static_cast<uint8_t>(frame ? 205 : ' '), static_cast<uint8_t>(window << 4 | 14)};
  }
  for (int i = kColumns + 1; i < 2 * kColumns; ++i) cells[i].attribute = bar << 4 | 14;
  return cells;
}

TEST(TerminalCell, WithoutColoursWhatIsNotTheWindowIsShownInReverse) {
  EXPECT_EQ(window_background(page_with(1, 4)), 1) << "blue windows";
  EXPECT_EQ(window_background(page_with(0, 4)), 0) << "windows on black";
  EXPECT_EQ(window_background(page_with(4, 1)), 4) << "red windows, a blue bar";
  const struct {
    uint8_t attribute;
    int window;
    TerminalStyle style;
  } cases[] = {
      {0x1E, 1, {7, 0, true, false, false}},  // the window's bright text: bold only
      {0x17, 1, {7, 0, false, false, false}},
      {0x4E, 1, {7, 0, true, false, true}},  // the highlight and the field being edited
      {0x47, 1, {7, 0, false, false, true}},
      {0x9E, 1, {7, 0, true, true, false}},    // blinking on the window's background
      {0x07, 1, {7, 0, false, false, false}},  // the screen around the windows
      {0x4E, 0, {7, 0, true, false, true}},    // windows on black
      {0x0E, 0, {7, 0, true, false, false}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(monochrome_style(c.attribute, c.window), c.style)
        << std::hex << int(c.attribute) << " in windows of " << c.window;
  }
}

TEST(TerminalCell, AsciiStandInsKeepFramesAndLettersReadable) {
  const struct {
    uint8_t code;
    char stand_in;
  } cases[] = {
      {213, '+'}, {205, '='}, {184, '+'}, {179, '|'}, {186, '|'}, {196, '-'}, {212, '+'},
      {190, '+'}, {134, 'a'}, {132, 'a'}, {148, 'o'}, {143, 'A'}, {142, 'A'}, {153, 'O'},
      {24, '^'},  {25, 'v'},  {0, ' '},   {255, ' '}, {219, '#'}, {248, 'o'},
  };
  for (const auto& c : cases) EXPECT_EQ(ascii_stand_in(c.code), c.stand_in) << int(c.code);
  for (int code = 0; code < 256; ++code) {
    const char stand_in = ascii_stand_in(static_cast<uint8_t>(code));
    EXPECT_TRUE(stand_in >= ' ' && stand_in <= '~') << code;
    if (code >= ' ' && code <= '~') {
      EXPECT_EQ(stand_in, code);
    }
  }
}

}  // namespace
}  // namespace platform
