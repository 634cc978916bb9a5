#include "tui/window_stack.hpp"

#include <gtest/gtest.h>

#include "platform/program_end.hpp"
#include "support/scripted_machine.hpp"
#include "tui/ui.hpp"

namespace tui {
namespace {

using testing_support::ScriptedMachine;

TEST(WindowStack, FrameIsDoubleAtTopAndBottomAndSingleAtTheSides) {
  ScriptedMachine machine;
  Ui ui(machine.devices());
  reset_window_stack(ui);
  open_window(ui, 14, 20, 59, 23);
  EXPECT_EQ(
      machine.text(20, 14, 59), "╒" + [] {
        std::string edge;
        for (int i = 0; i < 44; ++i) edge += "═";
        return edge;
      }() + "╕");
  EXPECT_EQ(machine.text(21, 14, 15), "│ ");
  EXPECT_EQ(machine.text(22, 58, 59), " │");
  EXPECT_EQ(machine.text(23, 14, 15), "╘═");
  EXPECT_EQ(machine.text(23, 58, 59), "═╛");
  EXPECT_EQ(machine.screen.window(), (platform::Rect{15, 21, 58, 22}));
  EXPECT_EQ(ui.windows.current_window, (platform::Rect{15, 21, 58, 22}));
}

TEST(WindowStack, ClosingRestoresEveryCellColourWindowAndCursor) {
  ScriptedMachine machine;
  Ui ui(machine.devices());
  auto& screen = machine.screen;
  reset_window_stack(ui);
  screen.set_background(3);
  screen.go_to(1, 25);
  screen.write("status line on the bottom row");
  screen.go_to(7, 3);

  std::vector<platform::TextPage::Cells> before;
  std::vector<std::pair<int, int>> cursors;
  for (int level = 0; level < kMaxWindows; ++level) {
    before.push_back(screen.cells());
    cursors.emplace_back(screen.cursor_column(), screen.cursor_row());
    screen.set_background(level);
    open_window(ui, 3 + level, 2 + level, 77 - level, 25 - level);  // the first covers row 25
    screen.write("inner text");
  }
  EXPECT_EQ(ui.windows.depth, kMaxWindows);
  for (int level = kMaxWindows - 1; level >= 0; --level) {
    close_window(ui);
    EXPECT_EQ(screen.cells(), before[level]) << level;
    EXPECT_EQ(screen.cursor_column(), cursors[level].first);
    EXPECT_EQ(screen.cursor_row(), cursors[level].second);
  }
  EXPECT_EQ(screen.window(), platform::Rect{});
  EXPECT_EQ(ui.windows.depth, 0);
  EXPECT_EQ(machine.text(25, 1, 11), "status line");
}

TEST(WindowStack, SixthWindowRingsWritesAndEndsTheProgram) {
  ScriptedMachine machine;
  Ui ui(machine.devices());
  reset_window_stack(ui);
  for (int level = 0; level < kMaxWindows; ++level) open_window(ui, 10, 5, 60, 15);
  try {
    open_window(ui, 20, 8, 40, 12);
    FAIL() << "a sixth window must end the program";
  } catch (const platform::ProgramEnd& end) {
    EXPECT_EQ(end.exit_code, 0);
  }
  EXPECT_EQ(machine.text(6, 11, 35), " Windows nested too deep ");
  ASSERT_EQ(machine.speaker.events().size(), 1u);
  EXPECT_EQ(machine.speaker.events()[0].kind, platform::ScriptedSpeaker::Event::Kind::bell);
}

}  // namespace
}  // namespace tui
