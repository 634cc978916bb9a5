#include "platform/seven_bit.hpp"

#include <algorithm>
#include <array>

#include "platform/trimmed.hpp"

namespace platform {
namespace {

// Codes 128 to 255 as plain letters: each letter of code page 437 as its
// base letter in its case (the Greek ones as the Latin letters they are
// written with), a sign without an ASCII form as "?", the no-break space as a
// blank.
constexpr std::array<std::string_view, 128> kPlainLetters = {
    "C", "u",  "e",  "a", "a", "a", "a", "c", "e", "e", "e", "i", "i", "i", "A", "A",  // 128
    "E", "ae", "AE", "o", "o", "o", "u", "u", "y", "O", "U", "?", "?", "?", "?", "f",  // 144
    "a", "i",  "o",  "u", "n", "N", "a", "o", "?", "?", "?", "?", "?", "?", "?", "?",  // 160
    "?", "?",  "?",  "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?",  // 176
    "?", "?",  "?",  "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?",  // 192
    "?", "?",  "?",  "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?",  // 208
    "a", "ss", "G",  "p", "S", "s", "u", "t", "F", "T", "O", "d", "?", "o", "e", "?",  // 224
    "?", "?",  "?",  "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", " ",  // 240
};

}  // namespace

uint8_t to_seven_bit(uint8_t code) {
  switch (code) {
    case 134:
      return '}';
    case 132:
      return '{';
    case 148:
      return '|';
    case 143:
      return ']';
    case 142:
      return '[';
    case 153:
      return '\\';
    case 130:
    case 138:
      return 'e';
    case 144:
      return 'E';
    case 129:
      return 'u';
    case 154:
      return 'U';
    case 237:
      return 'o';
    default:
      return code < 128 ? code : '.';
  }
}

std::string ascii_text(std::string_view cp437) {
  const bool printable = std::ranges::all_of(cp437, [](char c) { return c >= 32 && c < 127; });
  if (printable) return std::string(trimmed(cp437));  // the usual case, nothing to fold
  std::string text;
  text.reserve(cp437.size());
  for (const char c : cp437) {
    const auto code = static_cast<uint8_t>(c);
    if (code >= 128) {
      text += kPlainLetters[code - 128];
    } else {
      text += code >= 32 && code != 127 ? c : ' ';
    }
  }
  return std::string(trimmed(text));
}

}  // namespace platform
