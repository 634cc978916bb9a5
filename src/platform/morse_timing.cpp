#include "platform/morse_timing.hpp"

#include <array>
#include <cctype>
#include <utility>

namespace platform {
namespace {

constexpr int kUnitsPerDah = 3;
constexpr int kCharacterGap = 3;
constexpr int kWordGap = 7;
constexpr long kUnitMsAtOneWpm = 1200;

// The international Morse codes, letters, digits and the usual signs.
constexpr std::array<std::pair<char, std::string_view>, 54> kCodes = {{
    {'A', ".-"},     {'B', "-..."},    {'C', "-.-."},   {'D', "-.."},     {'E', "."},
    {'F', "..-."},   {'G', "--."},     {'H', "...."},   {'I', ".."},      {'J', ".---"},
    {'K', "-.-"},    {'L', ".-.."},    {'M', "--"},     {'N', "-."},      {'O', "---"},
    {'P', ".--."},   {'Q', "--.-"},    {'R', ".-."},    {'S', "..."},     {'T', "-"},
    {'U', "..-"},    {'V', "...-"},    {'W', ".--"},    {'X', "-..-"},    {'Y', "-.--"},
    {'Z', "--.."},   {'0', "-----"},   {'1', ".----"},  {'2', "..---"},   {'3', "...--"},
    {'4', "....-"},  {'5', "....."},   {'6', "-...."},  {'7', "--..."},   {'8', "---.."},
    {'9', "----."},  {'.', ".-.-.-"},  {',', "--..--"}, {'?', "..--.."},  {'/', "-..-."},
    {'=', "-...-"},  {'+', ".-.-."},   {'-', "-....-"}, {'(', "-.--."},   {')', "-.--.-"},
    {':', "---..."}, {';', "-.-.-."},  {'"', ".-..-."}, {'@', ".--.-."},  {'!', "-.-.--"},
    {'&', ".-..."},  {'\'', ".----."}, {'_', "..--.-"}, {'$', "...-..-"},
}};

std::string_view code_of(char c) {
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const auto& [letter, code] : kCodes) {
    if (letter == upper) return code;
  }
  return {};
}

// A character's marks and the gaps inside it.
int character_units(std::string_view code) {
  int units = static_cast<int>(code.size()) - 1;
  for (const char mark : code) units += mark == '-' ? kUnitsPerDah : 1;
  return units;
}

}  // namespace

int morse_units(std::string_view text) {
  int units = 0;
  bool gap_before = false;  // a character has been sent since the last word gap
  for (const char c : text) {
    if (c == ' ') {
      if (gap_before) units += kWordGap - kCharacterGap;
      gap_before = false;
      continue;
    }
    const std::string_view code = code_of(c);
    if (code.empty()) continue;
    units += character_units(code) + kCharacterGap;
    gap_before = true;
  }
  return units;
}

std::chrono::milliseconds morse_duration(std::string_view text, int wpm) {
  return std::chrono::milliseconds(morse_units(text) * kUnitMsAtOneWpm / wpm);
}

}  // namespace platform
