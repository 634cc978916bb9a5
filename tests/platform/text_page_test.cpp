#include "platform/text_page.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace platform {
namespace {

// A 4 x 3 window at columns 3-6, rows 2-4, on a page full of '#'.
constexpr Rect kWindow{3, 2, 6, 4};

TextPage::Cells filled_page() {
  TextPage::Cells cells;
  cells.fill(Cell{'#', 0x07});
  return cells;
}

std::vector<std::string> window_rows(const TextPage& page) {
  std::vector<std::string> rows;
  for (int row = kWindow.top; row <= kWindow.bottom; ++row) {
    std::string text;
    for (int column = kWindow.left; column <= kWindow.right; ++column) {
      text += static_cast<char>(page.at(column, row).character);
    }
    rows.push_back(text);
  }
  return rows;
}

bool outside_untouched(const TextPage& page) {
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const bool inside = column >= kWindow.left && column <= kWindow.right && row >= kWindow.top &&
                          row <= kWindow.bottom;
      if (!inside && page.at(column, row).character != '#') return false;
    }
  }
  return true;
}

struct WriteCase {
  const char* name;
  int start_column, start_row;
  std::string input;
  std::vector<std::string> rows;
  int column, row;
  int bells;
};

void PrintTo(const WriteCase& c, std::ostream* os) {
  *os << c.name;
}

class ConsoleWriting : public testing::TestWithParam<WriteCase> {};

TEST_P(ConsoleWriting, MatchesTheClassicConsole) {
  const auto& c = GetParam();
  int bells = 0;
  TextPage page([&bells] { ++bells; });
  page.restore(filled_page());
  page.set_window(kWindow);
  page.clear_window();
  page.go_to(c.start_column, c.start_row);
  page.write(c.input);
  EXPECT_EQ(window_rows(page), c.rows);
  EXPECT_EQ(page.cursor_column(), c.column);
  EXPECT_EQ(page.cursor_row(), c.row);
  EXPECT_EQ(bells, c.bells);
  EXPECT_TRUE(outside_untouched(page));
}

INSTANTIATE_TEST_SUITE_P(
    Semantics, ConsoleWriting,
    testing::Values(
        WriteCase{"PlainText", 1, 1, "ab", {"ab  ", "    ", "    "}, 3, 1, 0},
        WriteCase{"LastColumnWrapsAtOnce", 1, 1, "abcd", {"abcd", "    ", "    "}, 1, 2, 0},
        WriteCase{"GoToTheLastColumn", 4, 2, "a", {"    ", "   a", "    "}, 1, 3, 0},
        WriteCase{
            "WrapOnLastRowScrollsAtOnce", 1, 1, "111122223333", {"2222", "3333", "    "}, 1, 3, 0},
        // Text never moves the cursor but by its cells: a CR or an LF inside
        // a call must not overwrite what stands before it.
        WriteCase{"CarriageReturnAndLineFeedAreGlyphs",
                  1,
                  1,
                  "a\rb\n",
                  {"a\rb\n", "    ", "    "},
                  1,
                  2,
                  0},
        WriteCase{"BackspaceAndBellAreGlyphs", 1, 1, "\b\a", {"\b\a  ", "    ", "    "}, 3, 1, 0},
        WriteCase{
            "EscapeAndDeleteAreGlyphs", 1, 2, "\x1b[\x7f", {"    ", "\x1b[\x7f ", "    "}, 4, 2, 0},
        WriteCase{"LowCodesAreGlyphs",
                  1,
                  1,
                  "\x01\x06\x18\x19",
                  {"\x01\x06\x18\x19", "    ", "    "},
                  1,
                  2,
                  0}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(TextPage, ALineBreakGoesToTheNextRowsStartAndScrollsOnTheLastAndTheBellOnlyRings) {
  int bells = 0;
  TextPage page([&bells] { ++bells; });
  page.set_window(kWindow);
  page.clear_window();
  page.go_to(2, 2);
  page.write("a");
  page.line_break();
  page.write("b");
  EXPECT_EQ(window_rows(page), (std::vector<std::string>{"    ", " a  ", "b   "}));
  page.line_break();
  EXPECT_EQ(window_rows(page), (std::vector<std::string>{" a  ", "b   ", "    "}));
  EXPECT_EQ(page.cursor_column(), 1);
  EXPECT_EQ(page.cursor_row(), 3);
  page.ring_bell();
  EXPECT_EQ(bells, 1);
  EXPECT_EQ(window_rows(page), (std::vector<std::string>{" a  ", "b   ", "    "}));
}

TEST(TextPage, ColoursAreMaskedAsTheConsoleDoes) {
  const struct {
    const char* what;
    int background, text;  // -1: not set, the start's light grey on black kept
    uint8_t attribute;
  } cases[] = {
      {"9 & 7 is blue", 9, -1, 0x17},
      {"158 & 0x8F is blinking yellow", 9, 158, 0x9E},
      {"bits 4-6 of a text colour never reach the background", 9, 0x7F, 0x1F},
  };
  for (const auto& c : cases) {
    TextPage page;
    if (c.background >= 0) page.set_background(c.background);
    if (c.text >= 0) page.set_text_colour(c.text);
    EXPECT_EQ(page.attribute(), c.attribute) << c.what;
  }
}

TEST(TextPage, ClearingUsesTheCurrentAttributeAndStopsAtTheWindowEdge) {
  TextPage page;
  page.restore(filled_page());
  page.set_window(kWindow);
  page.set_background(4);
  page.go_to(3, 2);
  page.clear_to_end_of_line();
  EXPECT_EQ(window_rows(page), (std::vector<std::string>{"####", "##  ", "####"}));
  EXPECT_EQ(page.at(5, 3).attribute, 0x47);
  EXPECT_TRUE(outside_untouched(page));
  page.clear_window();
  EXPECT_EQ(window_rows(page), (std::vector<std::string>{"    ", "    ", "    "}));
  EXPECT_EQ(page.cursor_column(), 1);
  EXPECT_EQ(page.cursor_row(), 1);
}

TEST(TextPage, ScrolledInRowTakesTheCurrentAttribute) {
  TextPage page;
  page.set_window(kWindow);
  page.set_background(2);
  page.go_to(1, 3);
  page.line_break();
  EXPECT_EQ(page.at(kWindow.left, kWindow.bottom).attribute, 0x27);
}

TEST(TextPage, CursorIsRelativeToTheWindowAndOutsidePositionsAreIgnored) {
  TextPage page;
  page.set_window(kWindow);
  page.go_to(2, 3);
  EXPECT_EQ(page.screen_column(), 4);
  EXPECT_EQ(page.screen_row(), 4);
  page.go_to(5, 1);  // beyond the window's width
  EXPECT_EQ(page.cursor_column(), 2);
  page.set_window(Rect{5, 1, 3, 2});  // inside out
  EXPECT_EQ(page.window(), kWindow);
}

TEST(TextPage, VersionChangesWithWhatTheScreenShows) {
  TextPage page;
  const auto changes = [&page](const auto& change) {
    const unsigned long before = page.version();
    change();
    return page.version() != before;
  };
  EXPECT_TRUE(changes([&] { page.write('A'); }));
  EXPECT_TRUE(changes([&] { page.go_to(5, 5); }));
  EXPECT_TRUE(changes([&] { page.set_window(kWindow); }));
  EXPECT_TRUE(changes([&] { page.clear_window(); }));
  EXPECT_TRUE(changes([&] { page.clear_to_end_of_line(); }));
  EXPECT_TRUE(changes([&] { page.restore(filled_page()); }));
  EXPECT_FALSE(changes([&] { page.set_text_colour(14); })) << "only what is written with it shows";
  EXPECT_FALSE(changes([&] { (void)page.at(1, 1); }));
}

}  // namespace
}  // namespace platform
