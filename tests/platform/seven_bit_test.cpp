#include "platform/seven_bit.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.hpp"

namespace platform {
namespace {

TEST(SevenBit, PacketTable) {
  const struct {
    const char* character;
    char seven_bit;
  } cases[] = {
      {"å", '}'}, {"ä", '{'}, {"ö", '|'}, {"Å", ']'}, {"Ä", '['},   {"Ö", '\\'},
      {"é", 'e'}, {"É", 'E'}, {"è", 'e'}, {"ü", 'u'}, {"Ü", 'U'},   {"φ", 'o'},
      {"ñ", '.'}, {"░", '.'}, {"A", 'A'}, {"~", '~'}, {"\f", '\f'},
  };
  for (const auto& c : cases) {
    const std::string code = cp437::from_utf8(c.character);
    ASSERT_EQ(code.size(), 1u) << c.character;
    EXPECT_EQ(to_seven_bit(static_cast<uint8_t>(code[0])), static_cast<uint8_t>(c.seven_bit))
        << c.character;
  }
  EXPECT_EQ(to_seven_bit(127), 127) << "the last code that passes";
  EXPECT_EQ(to_seven_bit(128), '.') << "the first that does not";
  EXPECT_EQ(to_seven_bit(255), '.');
}

TEST(SevenBit, ExchangeText) {
  const struct {
    const char* text;  // UTF-8, as code page 437 holds it
    const char* ascii;
  } cases[] = {
      {"SM0XYZ", "SM0XYZ"},
      {"  Storgatan 1  ", "Storgatan 1"},
      {"Växjö", "V{xj|"},
      {"a\x01"
       "b\tc",
       "a b c"},
      {"   ", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ascii_text(cp437::from_utf8(c.text)), c.ascii) << c.text;
  }
}

}  // namespace
}  // namespace platform
