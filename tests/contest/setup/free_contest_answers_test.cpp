#include "contest/setup/free_contest_answers.hpp"

#include <gtest/gtest.h>

#include "contest/scoring/choice_letters.hpp"

namespace contest {
namespace {

TEST(ChoiceLetters, AtMostOneDistanceRuleAndOneBandRule) {
  const struct {
    const char* typed;
    bool refused;
    const char* choices;  // as parsed, also when refused
    const char* text;
  } cases[] = {
      {"AD", false, "AD", "AD"},
      {"ADEH", false, "ADEH", "ADEH"},
      {"CI", false, "CI", "CI"},
      {"adh", false, "ADH", "ADH"},
      {"DEFG", false, "DEFG", "DEFG"},
      {"B", false, "B", "B"},
      {"AB", true, "AB", "AB"},
      {"BC", true, "BC", "BC"},
      {"AC", true, "AC", "AC"},
      {"HI", true, "HI", "HI"},
      {"AA", true, "A", "AA"},
      {"AX", true, "A", "AX"},
      {"J", true, "", "J"},
      {"A D", true, "AD", "A D"},
      {"", true, "", ""},
      {"dddddddd", true, "D", "DDDDDDDD"},
      {"abcdefghi", true, "ABCDEFGH", "ABCDEFGHi"},  // only the first 8 are upper-cased
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const ChoiceReading reading = read_choice_letters(c.typed);
    EXPECT_EQ(reading.refused, c.refused);
    EXPECT_EQ(letters(reading.choices), c.choices);
    EXPECT_EQ(reading.text, c.text);
    EXPECT_EQ(reading.letter_seen, *c.choices != '\0');
  }
}

TEST(RigType, BeginsWithHfVhfUhfOrShf) {
  const struct {
    const char* typed;
    RigFault fault;
    int band_class;
  } cases[] = {
      {"HF", RigFault::none, 1},      {"hf", RigFault::none, 1},   {"vhf", RigFault::none, 2},
      {"UHF", RigFault::none, 3},     {"SHFX", RigFault::none, 4}, {"HFFF", RigFault::none, 1},
      {"VXF", RigFault::no_hf, 0},    {"V", RigFault::no_hf, 0},   {"H", RigFault::no_hf, 0},
      {"HVF", RigFault::no_hf, 0},    {"", RigFault::no_hf, 0},    {"XHF", RigFault::no_class, 0},
      {" HF", RigFault::no_class, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const RigReading reading = read_rig_type(c.typed);
    EXPECT_EQ(reading.fault, c.fault);
    EXPECT_EQ(reading.band_class, c.band_class);
  }
}

}  // namespace
}  // namespace contest
