#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "platform/terminal/terminal_keys.hpp"

namespace platform {

// What ncurses reads from the terminal: a byte of typed text, or a key it
// recognised by its escape sequence (without a key of ours: F12, say).
struct TypedByte {
  uint8_t value;
};
struct NamedKey {
  std::optional<TerminalKey> key;
};
using TerminalInput = std::variant<TypedByte, NamedKey>;

// Turns terminal input into keystrokes. Text is decoded in the locale's
// character set; bytes that make no character there (a Latin-1 "ä" from a
// terminal not in UTF-8, a stray 8-bit byte, a character cut short by a key)
// are read one by one as Latin-1 letters, and what is no letter is dropped,
// as is a character code page 437 does not have; the caller hears of it.
// Esc followed at once by anything is one Alt keystroke; an escape sequence
// that ncurses did not name is read as the key VT terminals and xterm send it
// for, else it is one keystroke too: never Esc and then keys.
class KeystrokeDecoder {
 public:
  // The codes of the keystrokes that this input completes.
  KeyCodes take(TerminalInput input);
  // Nothing more came in time: the codes of the unfinished keystroke.
  KeyCodes finish();
  // How long to wait for the rest of an unfinished keystroke; nothing when
  // none is unfinished.
  std::optional<int> patience_ms() const;
  // Whether typed text was dropped since the last call.
  bool take_dropped();

 private:
  enum class State { idle, escape, control_sequence, single_shift, character };

  KeyCodes take_byte(uint8_t byte);
  KeyCodes start(uint8_t byte, bool escaped);
  KeyCodes after_escape(uint8_t byte);
  void start_control_sequence();
  KeyCodes in_control_sequence(uint8_t byte);
  KeyCodes in_character(uint8_t byte);
  KeyCodes typed(char32_t character);
  KeyCodes undecodable();
  KeyCodes finish_once();

  State state_ = State::idle;
  std::string character_;  // the bytes of the character being decoded
  std::string sequence_;   // "[" and the parameters of the control sequence being read
  bool escaped_ = false;   // that character came right after an Esc
  bool dropped_ = false;
};

}  // namespace platform
