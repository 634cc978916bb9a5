#include "platform/terminal_keys.hpp"

#include "platform/cp437.hpp"
#include "platform/key_script.hpp"

namespace platform {
namespace {

constexpr uint8_t kExtended = 0;
constexpr char32_t kDelete = 0x7F;
constexpr uint8_t kBackspace = 8, kEnter = 13;

}  // namespace

KeyCodes codes_of_key(TerminalKey key) {
  switch (key) {
    case TerminalKey::enter:
      return {kEnter};
    case TerminalKey::backspace:
      return {kBackspace};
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
      return {kExtended,
              static_cast<uint8_t>(59 + static_cast<int>(key) - static_cast<int>(TerminalKey::f1))};
    case TerminalKey::up:
      return {kExtended, 72};
    case TerminalKey::down:
      return {kExtended, 80};
    case TerminalKey::left:
      return {kExtended, 75};
    case TerminalKey::right:
      return {kExtended, 77};
    case TerminalKey::home:
      return {kExtended, 71};
    case TerminalKey::end:
      return {kExtended, 79};
    case TerminalKey::page_up:
      return {kExtended, 73};
    case TerminalKey::page_down:
      return {kExtended, 81};
    case TerminalKey::insert:
      return {kExtended, 82};
    case TerminalKey::del:
      return {kExtended, 83};
  }
  return {};
}

KeyCodes codes_of_character(char32_t character) {
  if (character == kDelete) return {kBackspace};
  // Code 0 would read as the start of an extended key.
  if (character == 0) return {};
  if (character < 0x20) return {static_cast<uint8_t>(character)};
  const auto code = cp437::from_unicode(character);
  // A pasted glyph of a control code (say ♥, code 3) must not act as that control.
  if (!code || *code < 0x20) return {};
  return {*code};
}

KeyCodes codes_of_alt(char32_t character) {
  if (character >= 0x80) return {};
  const uint8_t scan = alt_scan_code(static_cast<char>(character));
  if (scan == 0) return {};
  return {kExtended, scan};
}

}  // namespace platform
