#include "tui/help_viewer.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/scripted_machine.hpp"
#include "tui/ui.hpp"
#include "tui/window_stack.hpp"

namespace tui {
namespace {

using testing_support::ScriptedMachine;

class HelpViewer : public testing::Test {
 protected:
  HelpViewer() : ui(machine.devices()) { reset_window_stack(ui); }

  void show_and_hold(int section) { show_and_hold(ui, section); }
  static void show_and_hold(Ui& viewer, int section) {
    EXPECT_TRUE(testing_support::waits_for_key([&] { show_help(viewer, section); }));
  }
  std::string page_row(int row) { return machine.text(row, 4, 76); }
  // Blank-filled to the page's 73 columns (counting characters, not UTF-8 bytes).
  static std::string padded(std::string text) {
    const auto characters =
        std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; });
    return text.append(73 - characters, ' ');
  }

  ScriptedMachine machine;
  Ui ui;
};

TEST_F(HelpViewer, SectionsShowTheirLines) {
  machine.write_help_file("ZEPRANEN.HLP", "EN");
  const struct {
    int section, first_line, lines;
  } cases[] = {{1, 2, 18},  {2, 20, 18},   {3, 39, 10},  {4, 48, 17},   {5, 65, 18},  {6, 83, 16},
               {7, 98, 13}, {8, 111, 11},  {9, 123, 20}, {10, 143, 15}, {11, 83, 4},  {12, 83, 15},
               {13, 75, 9}, {14, 158, 14}, {15, 173, 9}, {16, 182, 6},  {17, 173, 15}};
  for (const auto& c : cases) {
    Ui fresh(machine.devices());
    reset_window_stack(fresh);
    show_and_hold(fresh, c.section);
    for (int k = 0; k < c.lines; ++k) {
      EXPECT_EQ(page_row(3 + k), padded("EN line " + std::to_string(c.first_line + k)))
          << "section " << c.section;
    }
    EXPECT_EQ(page_row(3 + c.lines), padded("")) << c.section;
    EXPECT_EQ(page_row(4 + c.lines), padded("    PRESS ANY KEY TO CONTINUE !")) << c.section;
    EXPECT_EQ(machine.text(5 + c.lines, 3, 4), "╘═") << c.section;
  }
}

TEST_F(HelpViewer, TallestPageCoversTheStatusLineAndGivesItBack) {
  machine.write_help_file("ZEPRANEN.HLP", "EN");
  machine.screen.go_to(1, 25);
  machine.screen.write("status");
  const auto before = machine.screen.cells();
  machine.keyboard.type("x");
  show_help(ui, 9);
  EXPECT_EQ(ui.last_key, 'x');
  EXPECT_EQ(machine.screen.cells(), before);
  show_and_hold(9);
  EXPECT_EQ(machine.text(25, 3, 4), "╘═");
}

TEST_F(HelpViewer, MissingFileShowsMessageOneInTheLanguage) {
  machine.write_help_file("ZEPRANEN.HLP", "EN");
  ui.settings.language = 1;
  EXPECT_TRUE(testing_support::waits_for_key([&] { show_help(ui, 1); }));
  EXPECT_EQ(machine.message(), "Det finns ingen (ZEPRAN.HLP) på disk:en");
}

TEST_F(HelpViewer, LongLinesShowSeventyFiveCharactersAndScrollThePage) {
  std::string file = "title\r\n" + std::string(75, 'a') + "bcdef\r\n";
  for (int n = 3; n <= 187; ++n) file += "line " + std::to_string(n) + "\r\n";
  machine.write_file("ZEPRANEN.HLP", file);
  show_and_hold(1);
  // 75 characters take two rows; the page scrolled once, so line 2's first row is gone.
  EXPECT_EQ(page_row(3), padded("aa"));
  EXPECT_EQ(page_row(4), padded("line 3"));
  EXPECT_EQ(page_row(20), padded("line 19"));
  EXPECT_EQ(page_row(21), padded(""));
  EXPECT_EQ(page_row(22), padded("    PRESS ANY KEY TO CONTINUE !"));
}

TEST_F(HelpViewer, ShortFileShowsEmptyRows) {
  machine.write_help_file("ZEPRANSW.HLP", "SV", 5);
  ui.settings.language = 1;
  show_and_hold(1);
  EXPECT_EQ(page_row(6), padded("SV line 5"));
  EXPECT_EQ(page_row(7), padded(""));
  EXPECT_EQ(page_row(22), padded(" TRYCK VALFRI TANGENT FÖR ATT FORTSÄTTA"));
}

TEST_F(HelpViewer, DataDirectoryIsTheFallback) {
  ScriptedMachine data;
  data.write_help_file("ZEPRANEN.HLP", "installed");
  platform::Files files(machine.file_system, machine.dir, {data.dir});
  Ui installed(machine.devices({.files = &files}));
  reset_window_stack(installed);
  show_and_hold(installed, 1);
  EXPECT_EQ(page_row(3), padded("installed line 2"));
  machine.write_help_file("ZEPRANEN.HLP", "local");
  show_and_hold(installed, 1);
  EXPECT_EQ(page_row(3), padded("local line 2"));
}

}  // namespace
}  // namespace tui
