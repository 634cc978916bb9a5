#include "calculator/locator_path_screen.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "calculator/calculator_run.hpp"
#include "geodesy/great_circle.hpp"
#include "platform/number_format.hpp"
#include "tui/messages.hpp"

namespace calculator {
namespace {

CalculatorRun run(const std::string& keys, station::Language language = 0) {
  return CalculatorRun(locator_path_screen, keys, language);
}

void expect_waiting_in(const CalculatorRun& screen, int field_row) {
  EXPECT_FALSE(screen.ended);
  EXPECT_EQ(screen.machine.screen.screen_column(), 39);
  EXPECT_EQ(screen.machine.screen.screen_row(), field_row);
}

constexpr int kHomeRow = 8, kSecondRow = 10, kResultRow = 12;
const std::string_view kBadCharacter = tui::message_text(tui::Message::locator_character).english;
const std::string_view kBadLength = tui::message_text(tui::Message::locator_length).english;

TEST(LocatorPathScreen, WindowTextsAndTheHomeFieldInBothLanguages) {
  const struct {
    station::Language language;
    const char* title;
    const char* home_prompt;
    const char* second_prompt;
  } cases[] = {
      {0, " Direction and distance from QTH",
       " Enter your home  QTH-locator:", " Enter the second QTH-locator:"},
      {1, " Riktning och avstånd från givet QTH",
       "     Ge din hem   QTH-locator:", " Ge motstationens QTH-locator:"},
  };
  for (const auto& c : cases) {
    const auto screen = run("", c.language);
    EXPECT_EQ(screen.machine.text(4, 8, 9), "╒═");
    EXPECT_EQ(screen.machine.text(14, 49, 50), "═╛");
    EXPECT_EQ(screen.text(6, 9, 49), c.title);
    EXPECT_EQ(screen.text(8, 9, 38), c.home_prompt);
    EXPECT_EQ(screen.text(10, 9, 38), c.second_prompt);
    // Only the home field is painted, in the field colour.
    EXPECT_EQ(screen.machine.backgrounds(kHomeRow).substr(37, 10), "1444444441");
    EXPECT_EQ(screen.machine.backgrounds(kSecondRow).substr(37, 10), "1111111111");
    expect_waiting_in(screen, kHomeRow);
  }
}

TEST(LocatorPathScreen, ResultLineForEachSecondLocatorWhileTheHomeStays) {
  const struct {
    const char* keys;
    station::Language language;
    const char* home_field;
    const char* result;
  } cases[] = {
      {"jo89<Enter>fn20<Enter>", 0, "JO89", " From JO89 to FN20  6345 km 295 deg"},
      {"fn20<Enter>jo89<Enter>", 0, "FN20", " From FN20 to JO89  6345 km  37 deg"},
      {"jo89<Enter>jo89<Enter>", 0, "JO89", " From JO89 to JO89     0 km   0 deg"},
      {"jo89<Enter>fn20<Enter>", 1, "JO89", " Från JO89 till FN20  6345 km 295 gr"},
      {"jo89<Enter>jo89<Enter>fn20<Enter>", 0, "JO89", " From JO89 to FN20  6345 km 295 deg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    const auto screen = run(c.keys, c.language);
    EXPECT_EQ(screen.text(kHomeRow, 39, 46), c.home_field);
    EXPECT_EQ(screen.text(kResultRow, 9, 49), c.result);
    EXPECT_EQ(screen.machine.backgrounds(kResultRow).substr(8, 41), std::string(41, '1'));
    // The second field is offered again, empty.
    EXPECT_EQ(screen.text(kSecondRow, 39, 46), "");
    EXPECT_EQ(screen.machine.backgrounds(kSecondRow).substr(38, 8), "44444444");
    expect_waiting_in(screen, kSecondRow);
  }
}

TEST(LocatorPathScreen, AShorterResultLeavesNothingOfTheLongerOne) {
  const auto screen = run("jo89<Enter>fn20mm<Enter>jo<Enter>");
  const geo::PathResult path = geo::distance_and_bearing({17, 59.5}, {10, 55});
  const std::string line = " From JO89 to JO " +
                           platform::format_fixed(path.distance_whole_km, 5, 0) + " km " +
                           platform::format_integer(path.bearing_deg, 3) + " deg";
  EXPECT_EQ(screen.machine.text(kResultRow, 9, 49), line + std::string(41 - line.size(), ' '));
}

TEST(LocatorPathScreen, RefusedLocatorsChangeNothingButShowTheirMessage) {
  const Refusal refusals[] = {
      {"", "<Enter>", kBadLength},
      {"", "jo8<Enter>", kBadLength},
      {"", "sa<Enter>", kBadCharacter},
      {"jo89<Enter>", "<Enter>", kBadLength},
      {"jo89<Enter>", "jå<Enter>", kBadCharacter},
      {"jo89<Enter>", "jo89xyz<Enter>", kBadLength},
      {"jo89<Enter>", "jo89xyzw<Enter>", kBadLength},  // the 8th character is not taken
      {"jo89<Enter>", "joa9<Enter>", kBadCharacter},
      {"jo89<Enter>", "1o<Enter>", kBadCharacter},
      {"jo89<Enter>", "jo89x1<Enter>", kBadCharacter},
      {"jo89<Enter>", "jo 9<Enter>", kBadCharacter},
      {"jo89<Enter>", " jo89<Enter>", kBadLength},
      {"jo89<Enter>fn20<Enter>", "fn2<Enter>", kBadLength},
  };
  for (const auto& refusal : refusals) expect_refused(locator_path_screen, refusal);
}

TEST(LocatorPathScreen, DownNeedsAValidLocatorLastTested) {
  EXPECT_EQ(run("<Down>").picture(), run("").picture());
  EXPECT_EQ(run("sa<Enter> <Down>").picture(), run("").picture());
  expect_waiting_in(run("jo89<Enter><Up><Down>"), kSecondRow);
  // A refused second locator was the last one tested.
  expect_waiting_in(run("jo89<Enter>sa<Enter> <Up><Down>"), kHomeRow);
}

TEST(LocatorPathScreen, UpAndHelpGoBackToTheHomeFieldShowingTheHome) {
  const auto up = run("jo89<Enter>fn<Up>");
  EXPECT_EQ(up.text(kHomeRow, 39, 46), "JO89");
  EXPECT_EQ(up.text(kSecondRow, 39, 46), "");  // the unfinished line is dropped
  expect_waiting_in(up, kHomeRow);
  EXPECT_EQ(run("jo89<Enter>fn<F1> ").picture(), up.picture());
  EXPECT_EQ(run("jo89<Enter>fn<Alt-H> ").picture(), up.picture());
  EXPECT_EQ(run("jo89<Enter>fn20<Enter><Up>fn20<Enter>jo89<Enter>").text(kResultRow, 9, 49),
            " From FN20 to JO89  6345 km  37 deg");
}

TEST(LocatorPathScreen, HelpShowsSectionThreeInTheLanguage) {
  const struct {
    station::Language language;
    const char* first;
    const char* last;
  } cases[] = {{0, "EN line 39", "EN line 48"}, {1, "SW line 39", "SW line 48"}};
  for (const auto& c : cases) {
    const auto help = run("<F1>", c.language);
    EXPECT_EQ(help.text(3, 4, 76), c.first);
    EXPECT_EQ(help.text(12, 4, 76), c.last);
  }
}

}  // namespace
}  // namespace calculator

namespace calculator {
namespace {

// JO89 to FN20 is 295 degrees (the calculator's own edge case).
TEST(LocatorPathScreen, F7AndF8TurnTheAntennaToTheResultShownKeepingWhatIsTyped) {
  EXPECT_TRUE(run("jo89<Enter><F7><F8>").machine.rotator.turns().empty());
  const auto turned = run("jo89<Enter>fn20<Enter><F7>j<F8>o<Up><F7>");
  EXPECT_EQ(turned.machine.rotator.turns(), (std::vector<double>{295, 115, 295}));
  // The keys typed around them stay in the field: "jo" was typed.
  const auto typed = run("jo89<Enter>fn20<Enter>j<F7>o89<Enter>");
  EXPECT_EQ(typed.text(kResultRow, 9, 49), " From JO89 to JO89     0 km   0 deg");
  EXPECT_EQ(typed.machine.rotator.turns(), std::vector<double>{295});
}

}  // namespace
}  // namespace calculator
