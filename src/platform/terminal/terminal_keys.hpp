#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// The keys a terminal reports by name rather than as a typed character.
enum class TerminalKey {
  enter,
  backspace,
  f1,
  f2,
  f3,
  f4,
  f5,
  f6,
  f7,
  f8,
  f9,
  f10,
  up,
  down,
  left,
  right,
  home,
  end,
  page_up,
  page_down,
  insert,
  del,
};

// What the program reads for one keystroke: a single code, 0 and a second
// code for an extended key, or nothing when the keystroke has no code.
using KeyCodes = std::vector<uint8_t>;

KeyCodes codes_of_key(TerminalKey key);

// A typed character: control codes as themselves (DEL reads as Backspace),
// anything else as its code page 437 code.
KeyCodes codes_of_character(char32_t character);

// A character arriving right after Esc: a letter makes Alt and that letter,
// anything else the Alt combination that means nothing.
KeyCodes codes_of_alt(char32_t character);

}  // namespace platform
