#include "calculator/coordinate_path_screen.hpp"

#include <gtest/gtest.h>

#include "calculator/calculator_run.hpp"
#include "tui/messages.hpp"

namespace calculator {
namespace {

CalculatorRun run(const std::string& keys, station::Language language = 0) {
  return CalculatorRun(coordinate_path_screen, keys, language);
}

// The three fields of a row typed one after the other.
std::string row(const char* degrees, const char* minutes, const char* seconds) {
  return std::string(degrees) + "<Enter>" + minutes + "<Enter>" + seconds + "<Enter>";
}

void expect_waiting_at(const CalculatorRun& screen, int column, int screen_row) {
  EXPECT_FALSE(screen.ended);
  EXPECT_EQ(screen.machine.screen.screen_column(), column);
  EXPECT_EQ(screen.machine.screen.screen_row(), screen_row);
}

constexpr int kHomeLongitudeRow = 8, kSecondLongitudeRow = 11;
const std::string kHome = row("17", "0", "0") + row("59", "30", "0");
const std::string_view kBadCharacter = tui::message_text(tui::Message::bad_character).english;
const std::string_view kNothingWritten = tui::message_text(tui::Message::nothing_written).english;
const std::string_view kBadLatitude = tui::message_text(tui::Message::bad_latitude).english;
const std::string_view kBadLongitude = tui::message_text(tui::Message::bad_longitude).english;

TEST(CoordinatePathScreen, WindowTextsInBothLanguages) {
  const struct {
    station::Language language;
    const char* title;
    const char* header;
    const char* prompts[4];
  } cases[] = {
      {0,
       " Direction and distance from longitude and latitude",
       "Degrees  Minutes  Seconds",
       {" Enter your  home longitude:", " Enter your  home  latitude:",
        " Enter the second longitude:", " Enter the second  latitude:"}},
      {1,
       " Riktning och avstånd från longitud och latitud",
       "Grader   Minuter  Sekunder",
       {" Ange din hemma longitud  :", " Ange din hemma  latitud  :", " Ange motstations longitud:",
        " Ange motstations  latitud:"}},
  };
  for (const auto& c : cases) {
    const auto screen = run("", c.language);
    EXPECT_EQ(screen.machine.text(3, 8, 9), "╒═");
    EXPECT_EQ(screen.machine.text(19, 65, 66), "═╛");
    EXPECT_EQ(screen.text(5, 9, 65), c.title);
    EXPECT_EQ(screen.text(7, 9, 65), std::string(29, ' ') + c.header);
    const int prompt_rows[] = {8, 9, 11, 12};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(screen.text(prompt_rows[i], 9, 37), c.prompts[i]);
    EXPECT_EQ(screen.machine.backgrounds(8).substr(37, 7), "1444441");
    expect_waiting_at(screen, 39, kHomeLongitudeRow);
  }
}

TEST(CoordinatePathScreen, TypedValuesAreShownBackAndEntryMovesFieldByField) {
  const auto screen = run(row("17", "0", "0") + "0059<Enter>-5<Enter>");
  EXPECT_EQ(screen.text(8, 39, 61), " 17        0        0");
  EXPECT_EQ(screen.text(9, 39, 61), " 59       -5");
  expect_waiting_at(screen, 57, 9);
}

TEST(CoordinatePathScreen, ResultAreaAndTheRuleForExactPointsOrCentres) {
  const struct {
    const char* why;
    std::string second;
    const char* to_line;
    const char* distance_line;
  } cases[] = {
      {"equal degrees and minutes: the exact points", row("17", "0", "30") + row("59", "30", "0"),
       "  To   long.   17,  0, 30   lat.  59, 30,  0",
       "      Distance is    0.5 km  Direction is 0 deg."},
      {"equal degrees and minutes, 59 seconds apart", row("17", "0", "59") + row("59", "30", "0"),
       "  To   long.   17,  0, 59   lat.  59, 30,  0",
       "      Distance is    0.9 km  Direction is 90 deg."},
      {"different sub-squares: the centres of JO89MM and JO99AM",
       row("18", "0", "0") + row("59", "30", "0"), "  To   long.   18,  0,  0   lat.  59, 30,  0",
       "      Distance is   56.6 km  Direction is 90 deg."},
      {"61 minutes are accepted; other degrees, but the same sub-square: the exact points",
       row("16", "61", "0") + row("59", "30", "0"), "  To   long.   16, 61,  0   lat.  59, 30,  0",
       "      Distance is    0.9 km  Direction is 90 deg."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const auto screen = run(kHome + c.second);
    EXPECT_EQ(screen.text(14, 9, 64), "  From long.   17,  0,  0   lat.  59, 30,  0");
    EXPECT_EQ(screen.text(15, 9, 64), c.to_line);
    EXPECT_EQ(screen.text(16, 9, 64), "");
    EXPECT_EQ(screen.text(17, 9, 64), c.distance_line);
    EXPECT_EQ(screen.machine.backgrounds(17).substr(8, 56), std::string(56, '1'));
    // The home point stays; the second point is typed again.
    EXPECT_EQ(screen.text(8, 39, 61), " 17        0        0");
    EXPECT_EQ(screen.text(11, 39, 61), "");
    EXPECT_EQ(screen.text(12, 39, 61), "");
    expect_waiting_at(screen, 39, kSecondLongitudeRow);
  }
}

TEST(CoordinatePathScreen, SwedishResultTexts) {
  const auto screen = run(kHome + row("18", "0", "0") + row("59", "30", "0"), 1);
  EXPECT_EQ(screen.text(14, 9, 64), "  Från long.   17,  0,  0   lat.  59, 30,  0");
  EXPECT_EQ(screen.text(15, 9, 64), "  Till long.   18,  0,  0   lat.  59, 30,  0");
  EXPECT_EQ(screen.text(17, 9, 64), "     Avståndet är   56.6 km Riktningen är 90 gr.");
}

TEST(CoordinatePathScreen, NextResultReplacesTheLastOne) {
  const auto screen = run(kHome + row("18", "0", "0") + row("59", "30", "0") +
                          row("17", "0", "30") + row("59", "30", "0"));
  EXPECT_EQ(screen.text(15, 9, 64), "  To   long.   17,  0, 30   lat.  59, 30,  0");
  EXPECT_EQ(screen.text(17, 9, 64), "      Distance is    0.5 km  Direction is 0 deg.");
}

TEST(CoordinatePathScreen, RefusalsRestartThePointBeingEntered) {
  const std::string after_result = kHome + row("18", "0", "0") + row("59", "30", "0");
  const Refusal refusals[] = {
      // The home point: both home rows are typed again.
      {"", "<Enter>", kNothingWritten},
      {"", "+5<Enter>", kBadCharacter},
      {"", "17<Enter>5-<Enter>", kBadCharacter},
      {"", "17<Enter>0<Enter>1.5<Enter>", kBadCharacter},
      {"", "17<Enter>0<Enter>0<Enter> 5<Enter>", kBadCharacter},
      {"", "17<Enter>0<Enter>0<Enter>1000<Enter>", ""},
      {"", row("180", "0", "0") + row("0", "0", "0"), kBadLongitude},
      {"", row("0", "0", "0") + row("90", "0", "0"), kBadLatitude},
      {"", row("-180", "0", "0") + row("-90", "0", "0"), kBadLongitude},
      // The second point: the home point and the last result stay.
      {kHome, "<Enter>", kNothingWritten},
      {kHome, "5<Enter>0<Enter>0<Enter>-5<Enter>x<Enter>", kBadCharacter},
      {after_result, "5<Enter>9999<Enter>", ""},
      {after_result, row("179", "60", "0") + row("0", "0", "0"), kBadLongitude},
      {after_result, row("0", "0", "0") + row("89", "60", "0"), kBadLatitude},
  };
  for (const auto& refusal : refusals) expect_refused(coordinate_path_screen, refusal);
}

TEST(CoordinatePathScreen, UpAndHelpRestartAtTheHomePointKeepingTheResult) {
  const std::string after_result = kHome + row("18", "0", "0") + row("59", "30", "0");
  const auto up = run(after_result + "5<Enter>0<Up>");
  for (const int r : {8, 9, 11, 12}) EXPECT_EQ(up.text(r, 39, 61), "") << "row " << r;
  EXPECT_EQ(up.text(17, 9, 64), "      Distance is   56.6 km  Direction is 90 deg.");
  expect_waiting_at(up, 39, kHomeLongitudeRow);
  EXPECT_EQ(run(after_result + "5<Enter>0<F1> ").picture(), up.picture());

  const auto help = run("17<Enter><F1>");
  EXPECT_EQ(help.text(3, 4, 76), "EN line 48");
  EXPECT_EQ(help.text(19, 4, 76), "EN line 64");
}

}  // namespace
}  // namespace calculator
