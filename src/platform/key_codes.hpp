#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/letter_case.hpp"

// The codes the machine's keyboard delivers: one code for a plain key, the
// extended prefix and a second code (the key's scan code) for the others.
namespace platform::key {

inline constexpr uint8_t extended = 0;

// Plain codes.
inline constexpr uint8_t ctrl_c = 3, backspace = 8, tab = 9, enter = 13, esc = 27;

// Second codes of extended keys.
inline constexpr uint8_t f1 = 59, f2 = 60, f3 = 61, f4 = 62, f5 = 63;
inline constexpr uint8_t f6 = 64, f7 = 65, f8 = 66, f9 = 67, f10 = 68;
inline constexpr uint8_t home = 71, up = 72, page_up = 73, left = 75, right = 77;
inline constexpr uint8_t end = 79, down = 80, page_down = 81, ins = 82, del = 83;

// The scan code of a letter's Alt combination (Alt-H is 35), or 0 for other characters.
constexpr uint8_t alt_scan_code(char letter) {
  // Scan codes of the letter keys, row by row of the keyboard.
  constexpr std::array<std::pair<std::string_view, uint8_t>, 3> kRows = {{
      {"QWERTYUIOP", 16},
      {"ASDFGHJKL", 30},
      {"ZXCVBNM", 44},
  }};
  const char upper = upper_case(letter);
  for (const auto& [letters, first] : kRows) {
    if (const auto at = letters.find(upper); at != std::string_view::npos) {
      return static_cast<uint8_t>(first + at);
    }
  }
  return 0;
}

inline constexpr uint8_t alt_h = alt_scan_code('H'), alt_k = alt_scan_code('K'),
                         alt_m = alt_scan_code('M'), alt_o = alt_scan_code('O'),
                         alt_x = alt_scan_code('X');

// The second code of an Alt combination without a code of its own (Alt-1,
// Alt-Enter, an escape sequence the terminal's description lacks): no screen
// gives it a meaning.
inline constexpr uint8_t alt_other = 28;

}  // namespace platform::key
