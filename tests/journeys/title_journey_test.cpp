// The real program's title in a real terminal: tmux answers the attributes
// query without sixel, so the globes come as half blocks; a key cuts the
// tune short, and the text page comes back as it was.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "journeys/tmux_session.hpp"

namespace journeys {
namespace {

using namespace std::chrono_literals;

constexpr char kBlue = '1', kRed = '4', kYellow = 'E';

bool half_block(const Cell& cell) {
  return cell.glyph == "▀" || cell.glyph == "▄" || cell.glyph == "█";
}

// Cells showing the colour in either half.
int cells_in(const Screen& screen, char colour) {
  int n = 0;
  for (int r = 1; r <= Screen::kRows; ++r) {
    for (int c = 1; c <= Screen::kColumns; ++c) {
      const Cell& cell = screen.at(c, r);
      const bool blank = cell.glyph == " ";
      n += cell.background == colour || (!blank && cell.foreground == colour);
    }
  }
  return n;
}

int half_blocks(const Screen& screen) {
  int n = 0;
  for (int r = 1; r <= Screen::kRows; ++r) {
    for (int c = 1; c <= Screen::kColumns; ++c) n += half_block(screen.at(c, r));
  }
  return n;
}

TEST(TitleJourney, GlobesAsHalfBlocksThenAKeyCutsTheTuneAndTheWelcomeWaits) {
  TmuxSession session;
  session.start(ZEPRAN_BINARY);
  // The first globe: about 24 columns by 10 rows of blue, with yellow lines
  // and the small red name.
  ASSERT_TRUE(session.wait_until("the first globe", [](const Screen& s) {
    return cells_in(s, kBlue) > 80 && cells_in(s, kBlue) < 260 && cells_in(s, kRed) > 0;
  }));
  const Screen first = session.capture();
  EXPECT_GT(cells_in(first, kYellow), 20) << first.dump();
  EXPECT_GT(half_blocks(first), 50) << first.dump();
  EXPECT_EQ(first.backgrounds(13, 1, 1), "0") << "the screen around the globe is black";

  // The second globe, twice as large, and the big name: the tune starts.
  ASSERT_TRUE(session.wait_until("the second globe with its name", [](const Screen& s) {
    return cells_in(s, kBlue) > 350 && cells_in(s, kRed) > 30;
  }));
  const auto pressed = std::chrono::steady_clock::now();
  session.press({"q"});

  ASSERT_TRUE(session.wait_for("PRESS ANY KEY TO CONTINUE"));
  const auto cut_after = std::chrono::steady_clock::now() - pressed;
  // For the record, not checked: the whole tune would have taken 4.4 s more.
  ::testing::Test::RecordProperty(
      "welcome_after_key_ms",
      static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(cut_after).count()));
  std::this_thread::sleep_for(500ms);
  const Screen welcome = session.capture();
  EXPECT_TRUE(welcome.contains("PRESS ANY KEY TO CONTINUE"))
      << "the key that cut the tune short was the title's, not the welcome's\n"
      << welcome.dump();
  EXPECT_EQ(half_blocks(welcome), 0) << "nothing of the picture is left\n" << welcome.dump();
  for (int r = 22; r <= 24; ++r) EXPECT_EQ(welcome.row(r), std::string(80, ' ')) << r;
  EXPECT_TRUE(welcome.contains("Esc or Ctrl C - Continue"));

  session.press({"Enter"});
  ASSERT_TRUE(session.wait_for(" Please enter your choice !"));
  session.press({"x", "Enter"});
  EXPECT_EQ(session.wait_for_exit(), "exited 0");
  EXPECT_EQ(session.sanitizer_report(), "");
  EXPECT_EQ(session.program_errors(), "") << "nothing on stderr before or after the screen";
}

}  // namespace
}  // namespace journeys
