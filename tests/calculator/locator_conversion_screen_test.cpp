#include "calculator/locator_conversion_screen.hpp"

#include <gtest/gtest.h>

#include "calculator/calculator_run.hpp"
#include "tui/messages.hpp"

namespace calculator {
namespace {

CalculatorRun run(const std::string& keys, station::Language language = 0) {
  return CalculatorRun(locator_conversion_screen, keys, language);
}

constexpr int kFieldRow = 8;
const std::string_view kBadCharacter = tui::message_text(tui::Message::locator_character).english;
const std::string_view kBadLength = tui::message_text(tui::Message::locator_length).english;

TEST(LocatorConversionScreen, WindowTextsAndFieldInBothLanguages) {
  const struct {
    station::Language language;
    const char* title;
    const char* prompt;
  } cases[] = {
      {0, " Convert QTH-locator to longitude and latitude", " Enter your QTH-locator :"},
      {1, " Beräkna longitud och latitud från QTH-locator", "      Ange  QTH-locator :"},
  };
  for (const auto& c : cases) {
    const auto screen = run("", c.language);
    EXPECT_EQ(screen.machine.text(4, 8, 9), "╒═");
    EXPECT_EQ(screen.machine.text(14, 60, 61), "═╛");
    EXPECT_EQ(screen.text(6, 9, 60), c.title);
    EXPECT_EQ(screen.text(kFieldRow, 9, 35), c.prompt);
    EXPECT_EQ(screen.machine.backgrounds(kFieldRow).substr(34, 10), "1444444441");
    EXPECT_EQ(screen.machine.screen.screen_column(), 36);
    EXPECT_EQ(screen.machine.screen.screen_row(), kFieldRow);
  }
}

TEST(LocatorConversionScreen, CornerOfTheLocatorsArea) {
  const struct {
    const char* keys;
    station::Language language;
    const char* locator;
    const char* corner;
  } cases[] = {
      {"jo89<Enter>", 0, "JO89", "    Longitude:  16, 0   Latitude:   59, 0"},
      {"JO89AX<Enter>", 0, "JO89AX", "    Longitude:  16, 0   Latitude:   59,58"},
      {"jo89xa<Enter>", 0, "JO89XA", "    Longitude:  17,55   Latitude:   59, 0"},
      {"jo<Enter>", 0, "JO", "    Longitude:   0, 0   Latitude:   50, 0"},
      {"ff25rl<Enter>", 0, "FF25RL", "    Longitude: -74,-35   Latitude:  -34,-33"},
      {"aa00aa<Enter>", 0, "AA00AA", "    Longitude: -180, 0   Latitude:  -90, 0"},
      {"rr99xx<Enter>", 0, "RR99XX", "    Longitude: 179,55   Latitude:   89,58"},
      {"jo89<Enter>", 1, "JO89", "    Longitud :  16, 0   Latitud :   59, 0"},
      // The next result replaces the last one.
      {"jo89xa<Enter>jo<Enter>", 0, "JO", "    Longitude:   0, 0   Latitude:   50, 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    const auto screen = run(c.keys, c.language);
    EXPECT_EQ(screen.text(10, 10, 58), std::string(14, ' ') + "QTH-locator " + c.locator);
    EXPECT_EQ(screen.text(11, 10, 58), "");
    EXPECT_EQ(screen.text(12, 10, 58), c.corner);
    EXPECT_EQ(screen.machine.backgrounds(12).substr(9, 49), std::string(49, '1'));
    // The field is offered again, empty.
    EXPECT_EQ(screen.text(kFieldRow, 36, 43), "");
    EXPECT_EQ(screen.machine.screen.screen_column(), 36);
  }
}

TEST(LocatorConversionScreen, RefusedLocatorsKeepTheLastResult) {
  const Refusal refusals[] = {
      {"", "<Enter>", kBadLength},
      {"", "j<Enter>", kBadLength},
      {"jo89<Enter>", "jo8<Enter>", kBadLength},
      {"jo89<Enter>", "jo89xyz<Enter>", kBadLength},
      {"jo89<Enter>", "sa<Enter>", kBadCharacter},
      {"jo89<Enter>", "jå<Enter>", kBadCharacter},
      {"jo89<Enter>", "joa9<Enter>", kBadCharacter},
      {"jo89<Enter>", "1o<Enter>", kBadCharacter},
      {"jo89<Enter>", "jo89xy<Enter>", kBadCharacter},
      {"jo89<Enter>", "j o<Enter>", kBadLength},
      {"jo89<Enter>", "j 89<Enter>", kBadCharacter},
  };
  for (const auto& refusal : refusals) expect_refused(locator_conversion_screen, refusal);
}

TEST(LocatorConversionScreen, HelpShowsSectionEightThenTheEmptyField) {
  const auto help = run("jo<F1>");
  EXPECT_EQ(help.text(3, 4, 76), "EN line 111");
  EXPECT_EQ(help.text(13, 4, 76), "EN line 121");
  EXPECT_EQ(run("jo<F1> ").picture(), run("").picture());
  EXPECT_EQ(run("jo<Up><Down><Right>").picture(), run("").picture());
}

}  // namespace
}  // namespace calculator
