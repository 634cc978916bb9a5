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

// Letter by letter in their case, from the letters' own names; a sign
// without an ASCII form is a question mark, a control code a blank.
TEST(SevenBit, ExchangeTextInPlainLetters) {
  const struct {
    const char* text;  // UTF-8, as code page 437 holds it
    const char* ascii;
  } cases[] = {
      {"SM0XYZ", "SM0XYZ"},
      {"  Storgatan 1  ", "Storgatan 1"},
      {"Åsa Öberg", "Asa Oberg"},
      {"Storgatan 1, Växjö", "Storgatan 1, Vaxjo"},
      {"åäöÅÄÖ", "aaoAAO"},
      {"ÜüÉéèêëç", "UuEeeeec"},
      {"Straße", "Strasse"},
      {"Æbeltoft æble", "AEbeltoft aeble"},
      {"Kφbenhavn", "Kobenhavn"},  // φ stands for ø in code page 437
      {"Ñandú", "Nandu"},
      {"½ ° ░ ¢", "? ? ? ?"},
      {"[x]{y}|\\", "[x]{y}|\\"},  // typed as such, they stay
      {"a\x01"
       "b\tc",
       "a b c"},
      {"   ", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ascii_text(cp437::from_utf8(c.text)), c.ascii) << c.text;
  }
  // The last codes of each half: DEL a control code, 255 the no-break space.
  EXPECT_EQ(ascii_text("a\x7f"
                       "b"),
            "a b");
  EXPECT_EQ(ascii_text("a\xff"
                       "b"),
            "a b");
  EXPECT_EQ(ascii_text("\x7f"
                       "a\xff"),
            "a");
  // No code from 128 up gives a bracket, a brace or a bar, nor anything but ASCII letters,
  // a question mark or a blank.
  for (int code = 128; code < 256; ++code) {
    const std::string ascii = ascii_text(std::string(1, static_cast<char>(code)) + "x");
    EXPECT_EQ(ascii.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz? "),
              std::string::npos)
        << code << ": " << ascii;
  }
}

}  // namespace
}  // namespace platform
