#include "calculator/locator_determination_screen.hpp"

#include <gtest/gtest.h>

#include "calculator/calculator_run.hpp"
#include "tui/messages.hpp"

namespace calculator {
namespace {

CalculatorRun run(const std::string& keys, station::Language language = 0) {
  return CalculatorRun(locator_determination_screen, keys, language);
}

std::string row(const char* degrees, const char* minutes, const char* seconds) {
  return std::string(degrees) + "<Enter>" + minutes + "<Enter>" + seconds + "<Enter>";
}

constexpr int kLongitudeRow = 9, kLatitudeRow = 10;
const std::string_view kBadCharacter = tui::message_text(tui::Message::bad_character).english;
const std::string_view kNothingWritten = tui::message_text(tui::Message::nothing_written).english;
const std::string_view kBadLatitude = tui::message_text(tui::Message::bad_latitude).english;
const std::string_view kBadLongitude = tui::message_text(tui::Message::bad_longitude).english;

TEST(LocatorDeterminationScreen, WindowTextsInBothLanguages) {
  const struct {
    station::Language language;
    const char* title;
    const char* header;
    const char* longitude;
    const char* latitude;
  } cases[] = {
      {0, "QTH locator determination", "Degrees  Minutes  Seconds",
       "Enter  your  longitude:", "Enter  your   latitude:"},
      {1, "Bestäm din QTH locator", "Grader   Minuter Sekunder",
       "    Ange din  longitud:", "    Ange din  latitud :"},
  };
  for (const auto& c : cases) {
    const auto screen = run("", c.language);
    EXPECT_EQ(screen.machine.text(4, 8, 9), "╒═");
    EXPECT_EQ(screen.machine.text(16, 65, 66), "═╛");
    EXPECT_EQ(screen.text(6, 9, 65), std::string(9, ' ') + c.title);
    EXPECT_EQ(screen.text(8, 9, 65), std::string(29, ' ') + c.header);
    EXPECT_EQ(screen.text(kLongitudeRow, 9, 38), std::string(4, ' ') + c.longitude);
    EXPECT_EQ(screen.text(kLatitudeRow, 9, 38), std::string(4, ' ') + c.latitude);
    EXPECT_EQ(screen.machine.backgrounds(kLongitudeRow).substr(37, 7), "1444441");
  }
}

TEST(LocatorDeterminationScreen, LocatorUnderTheEnteredValues) {
  const struct {
    std::string keys;
    const char* values;
    const char* locator;
  } cases[] = {
      {row("18", "0", "0") + row("59", "30", "0"), "  Longitude  18,  0,  0  Latitude  59, 30,  0",
       "JO99AM"},
      {row("0", "0", "0") + row("0", "0", "0"), "  Longitude   0,  0,  0  Latitude   0,  0,  0",
       "JJ00AA"},
      // On a boundary west of 0 the point falls into the western cell.
      {row("-18", "0", "0") + row("0", "0", "0"), "  Longitude -18,  0,  0  Latitude   0,  0,  0",
       "IJ00XA"},
      {row("-74", "-30", "0") + row("-34", "-30", "0"),
       "  Longitude -74,-30,  0  Latitude -34,-30,  0", "FF25RL"},
      // 75 minutes count as 1.25 degrees: 17.25 E.
      {row("16", "75", "0") + row("59", "30", "0"), "  Longitude  16, 75,  0  Latitude  59, 30,  0",
       "JO89PM"},
      // Leading zeros are dropped; 4 characters are shown in full.
      {row("0012", "0", "0") + row("59", "-999", "999"),
       "  Longitude  12,  0,  0  Latitude  59,-999,999", "JN62AP"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    const auto screen = run(c.keys);
    EXPECT_EQ(screen.text(12, 11, 65), c.values);
    EXPECT_EQ(screen.text(13, 11, 65), "");
    EXPECT_EQ(screen.text(14, 11, 65), std::string(11, ' ') + "QTH-locator is : " + c.locator);
    EXPECT_EQ(screen.machine.backgrounds(14).substr(10, 55), std::string(55, '1'));
    // Both rows are typed again, from the longitude degrees.
    EXPECT_EQ(screen.text(kLongitudeRow, 39, 61), "");
    EXPECT_EQ(screen.text(kLatitudeRow, 39, 61), "");
    EXPECT_EQ(screen.machine.screen.screen_column(), 39);
    EXPECT_EQ(screen.machine.screen.screen_row(), kLongitudeRow);
  }
}

TEST(LocatorDeterminationScreen, SwedishResultAndTheNextOneReplacingIt) {
  const auto screen =
      run(row("0", "0", "0") + row("0", "0", "0") + row("18", "0", "0") + row("59", "30", "0"), 1);
  EXPECT_EQ(screen.text(12, 11, 65), "  Longitud  18,  0,  0  Latitud  59, 30,  0");
  EXPECT_EQ(screen.text(14, 11, 65), std::string(11, ' ') + "QTH-locatorn är : JO99AM");
}

TEST(LocatorDeterminationScreen, RefusalsRestartTheRowOrThePoint) {
  const std::string longitude = row("18", "0", "0");
  const std::string after_result = longitude + row("59", "30", "0");
  const Refusal refusals[] = {
      // A refused field: its row is typed again; the longitude row stays.
      {"", "<Enter>", kNothingWritten},
      {"", "18<Enter>+5<Enter>", kBadCharacter},
      {"", "18<Enter>0<Enter>1000<Enter>", ""},
      {longitude, "<Enter>", kNothingWritten},
      {longitude, "59<Enter>1.5<Enter>", kBadCharacter},
      {longitude, "59<Enter>30<Enter>5-<Enter>", kBadCharacter},
      {longitude, "5 9<Enter>", kBadCharacter},
      {longitude, "å<Enter>", kBadCharacter},
      {longitude, "59<Enter>12345<Enter>", ""},  // the 5th character is not taken: 1234
      // A point off the grid: both rows are typed again; the last result stays.
      {"", row("180", "0", "0") + row("0", "0", "0"), kBadLongitude},
      {"", row("0", "0", "0") + row("90", "0", "0"), kBadLatitude},
      {"", row("0", "0", "0") + row("-90", "0", "0"), kBadLatitude},
      {after_result, row("-180", "0", "0") + row("95", "0", "0"), kBadLongitude},
      {after_result, row("0", "0", "0") + row("89", "60", "0"), kBadLatitude},
  };
  for (const auto& refusal : refusals) expect_refused(locator_determination_screen, refusal);
}

TEST(LocatorDeterminationScreen, HelpRetypesTheCurrentRowAndKeepsTheLongitude) {
  const std::string longitude = row("18", "0", "0");
  const auto help = run(longitude + "59<Enter><F1>");
  EXPECT_EQ(help.text(3, 4, 76), "EN line 98");
  EXPECT_EQ(help.text(15, 4, 76), "EN line 110");
  EXPECT_EQ(run(longitude + "59<Enter><F1> ").picture(), run(longitude).picture());
  EXPECT_EQ(run(longitude + "59<Enter><Alt-H> " + row("59", "30", "0")).text(14, 11, 65),
            std::string(11, ' ') + "QTH-locator is : JO99AM");
}

TEST(LocatorDeterminationScreen, CursorKeysAreIgnored) {
  EXPECT_EQ(run("18<Enter><Up><Down>").picture(), run("18<Enter>").picture());
}

}  // namespace
}  // namespace calculator
