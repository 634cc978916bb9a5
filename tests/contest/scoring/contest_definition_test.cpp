#include "contest/scoring/contest_definition.hpp"

#include <gtest/gtest.h>

#include <string>

#include "contest/scoring/choice_letters.hpp"
#include "support/file_bytes.hpp"

namespace contest {
namespace {

TEST(DeclarationLine, EveryLetterAToIAndEveryDigitCounts) {
  const struct {
    std::string line;
    const char* choices;
    std::string digits;
  } cases[] = {
      {"BF500", "BF", "500"},
      {"B F 500", "BF", "500"},
      {"bf 300", "BF", "300"},
      {"VHF test B 500", "BEFH", "500"},  // inside words too, and no combination refused
      {"", "", ""},
      {"JKLZ jz +-.,", "", ""},
      {"A1B2C3", "ABC", "123"},
      {std::string("\0\x01\xff\x89\x8e\rd\x1a"
                   "9\n",
                   10),
       "D", "9"},                                         // binary junk reads too
      {std::string(84, 'x') + "ab", "A", ""},             // only the first 85 characters
      {std::string(100, '7'), "", std::string(70, '7')},  // room for 70 digits
      {std::string(10000, '\xdb') + "A1", "", ""},        // a 10,000-character line
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line.substr(0, 20));
    const DeclaredLine declared = read_declaration_line(c.line);
    EXPECT_EQ(letters(declared.choices), c.choices);
    EXPECT_EQ(declared.digits, c.digits);
  }
}

TEST(BuiltinPresets, AreTheFourClassTests) {
  const struct {
    ClassTest test;
    const char* choices;
    double bonus_factor;
  } cases[] = {
      {ClassTest::hf, "C", 1},
      {ClassTest::vhf, "BF", 500},
      {ClassTest::uhf, "BF", 300},
      {ClassTest::shf, "BFI", 100},
  };
  for (const auto& c : cases) {
    const Preset preset = builtin_preset(c.test);
    EXPECT_EQ(letters(preset.choices), c.choices);
    EXPECT_EQ(preset.bonus_factor, c.bonus_factor);
  }
}

TEST(ExampleDeclarationFile, HoldsTheBuiltinPresetsInCrLfLines) {
  EXPECT_EQ(testing_support::file_bytes(std::string(ZEPRAN_DATA_DIR) + "/ZEPRAN.DCL"),
            "C\r\nBF500\r\nBF300\r\nBFI100\r\n");
}

}  // namespace
}  // namespace contest
