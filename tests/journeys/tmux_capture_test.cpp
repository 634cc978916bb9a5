// The harness's reading of tmux captures: journeys trust it for every colour they check.

#include <gtest/gtest.h>

#include "journeys/tmux_session.hpp"

namespace journeys {
namespace {

TEST(TmuxCapture, SgrSequencesGiveTextModeColours) {
  const struct {
    const char* escaped;
    const char *foregrounds, *backgrounds;
  } cases[] = {
      {"ab", "..", ".."},
      {"\x1b[33m\x1b[44mab", "66", "11"},                  // ANSI yellow is brown
      {"\x1b[93;41ma\x1b[39mb", "E.", "44"},               // bright codes, then the default again
      {"\x1b[1;33ma\x1b[22mb", "E6", ".."},                // bold as the bright half
      {"\x1b[38;5;15;48;5;2ma\x1b[0mb", "F.", "2."},       // 256-colour indices, then a reset
      {"\x1b[38;5;226ma\x1b[38;2;0;0;170mb", "E1", ".."},  // nearest of the cube and of RGB
      {"\x1b[34;47;7ma\x1b[27mb", "71", "17"},             // reverse video swaps
  };
  for (const auto& c : cases) {
    const Screen screen = parse_capture(c.escaped);
    EXPECT_EQ(screen.foregrounds(1, 1, 2), c.foregrounds)
        << ::testing::PrintToString(std::string(c.escaped));
    EXPECT_EQ(screen.backgrounds(1, 1, 2), c.backgrounds)
        << ::testing::PrintToString(std::string(c.escaped));
  }
  // Without colours, only the flag tells reverse video.
  EXPECT_EQ(parse_capture("\x1b[7ma\x1b[27mb\x1b[1;7mc\x1b[0md").reversed(1, 1, 4), "r.r.");
}

TEST(TmuxCapture, CellsFollowRowsAndUtf8AndColoursCarryAcrossLines) {
  const Screen screen = parse_capture("\x1b[95m╒═\x1b]8;;x\x07å\n\x1b(Bx\x1b[K\n");
  EXPECT_EQ(screen.text(1, 1, 4), "╒═å ");
  EXPECT_EQ(screen.foregrounds(1, 1, 4), "DDD.");
  EXPECT_EQ(screen.text(2, 1, 2), "x ");
  EXPECT_EQ(screen.foregrounds(2, 1, 1), "D");
  EXPECT_EQ(screen.row(3), std::string(80, ' '));
}

// A text is matched cell by cell, so Swedish letters and box drawing count once.
TEST(TmuxCapture, ShowsMatchesATextByItsCells) {
  const Screen screen = parse_capture("  Växjö ╛\n");
  EXPECT_TRUE(screen.shows(1, 3, "Växjö ╛"));
  EXPECT_TRUE(screen.shows(1, 3, "Växjö ╛  ")) << "the blanks after it";
  EXPECT_FALSE(screen.shows(1, 3, "Växjö ╛x")) << "one cell too many";
  EXPECT_FALSE(screen.shows(1, 2, "Växjö"));
}

}  // namespace
}  // namespace journeys
