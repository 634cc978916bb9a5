#include "platform/morse_timing.hpp"

#include <gtest/gtest.h>

namespace platform {
namespace {

// PARIS and CODEX with the word gap after them are the two standard words
// of 50 and 60 units.
TEST(MorseTiming, TheStandardWordsHaveTheirUnits) {
  const struct {
    const char* text;
    int units;
  } cases[] = {
      {"PARIS ", 50}, {"CODEX ", 60}, {"paris ", 50}, {"PARIS PARIS ", 100},
      {"PARIS", 46},  {"E", 4},       {"T", 6},       {"0", 22},
      {"", 0},        {"  ", 0},      {"E  E", 12},   {"#", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(morse_units(c.text), c.units) << '"' << c.text << '"';
}

TEST(MorseTiming, AWordAMinuteIsFiftyUnits) {
  EXPECT_EQ(morse_duration("PARIS ", 20).count(), 3000);
  EXPECT_EQ(morse_duration("PARIS PARIS ", 50).count(), 2400);
  EXPECT_EQ(morse_duration("E", 12).count(), 400);
}

}  // namespace
}  // namespace platform
