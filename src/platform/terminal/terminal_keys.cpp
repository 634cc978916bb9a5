#include "platform/terminal/terminal_keys.hpp"

#include "platform/cp437.hpp"
#include "platform/key_codes.hpp"

namespace platform {
namespace {

constexpr char32_t kDelete = 0x7F;

}  // namespace

KeyCodes codes_of_key(TerminalKey pressed) {
  switch (pressed) {
    case TerminalKey::enter:
      return {key::enter};
    case TerminalKey::backspace:
      return {key::backspace};
    case TerminalKey::f1:
    case TerminalKey::f2:
    case TerminalKey::f3:
    case TerminalKey::f4:
    case TerminalKey::f5:
    case TerminalKey::f6:
    case TerminalKey::f7:
    case TerminalKey::f8:
    case TerminalKey::f9:
    case TerminalKey::f10:
      return {key::extended, static_cast<uint8_t>(key::f1 + static_cast<int>(pressed) -
                                                  static_cast<int>(TerminalKey::f1))};
    case TerminalKey::up:
      return {key::extended, key::up};
    case TerminalKey::down:
      return {key::extended, key::down};
    case TerminalKey::left:
      return {key::extended, key::left};
    case TerminalKey::right:
      return {key::extended, key::right};
    case TerminalKey::home:
      return {key::extended, key::home};
    case TerminalKey::end:
      return {key::extended, key::end};
    case TerminalKey::page_up:
      return {key::extended, key::page_up};
    case TerminalKey::page_down:
      return {key::extended, key::page_down};
    case TerminalKey::insert:
      return {key::extended, key::ins};
    case TerminalKey::del:
      return {key::extended, key::del};
  }
  return {};
}

KeyCodes codes_of_character(char32_t character) {
  if (character == kDelete) return {key::backspace};
  // Code 0 would read as the start of an extended key.
  if (character == 0) return {};
  if (character < 0x20) return {static_cast<uint8_t>(character)};
  const auto code = cp437::from_unicode(character);
  // A pasted glyph of a control code (say ♥, code 3) must not act as that control.
  if (!code || *code < 0x20) return {};
  return {*code};
}

KeyCodes codes_of_alt(char32_t character) {
  const uint8_t scan = character < 0x80 ? key::alt_scan_code(static_cast<char>(character)) : 0;
  return {key::extended, scan == 0 ? key::alt_other : scan};
}

}  // namespace platform
