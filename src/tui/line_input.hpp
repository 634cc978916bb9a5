#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/key_codes.hpp"

namespace tui {

struct Ui;

namespace key = platform::key;

// A line as typed (code page 437) and the code of the key that ended it (the
// second code of an extended key).
struct TypedLine {
  std::string text;
  uint8_t key = 0;
};

// Work a line does while it waits for a key: before each key and then again
// after each wait of period_ms() (asked anew every time) until one comes. It
// gets the text typed so far, must not block, and leaves the active window,
// the cursor and the colours as it found them.
struct WhileWaiting {
  std::function<unsigned()> period_ms;
  std::function<void(std::string_view typed)> work;
};

// Extended keys that do their work where they are pressed, the line going
// on as typed: true when the key (its second code) was one of them. The work
// leaves the active window, the cursor and the colours as it found them.
using InLineKeys = std::function<bool(uint8_t second_code)>;

// Edits one field at the cursor, starting empty, taking at most max_length
// characters. The active window must be the one-row field, max_length + 1
// columns wide, with the cursor in its first column. Ends on Enter (after a
// line break), Esc, Ctrl-C, or the extended keys Alt-H, Alt-X, F1, F9, F10,
// Up and Down, unless the in-line keys take them.
TypedLine read_line(Ui& ui, int max_length, const WhileWaiting* while_waiting = nullptr,
                    const InLineKeys* in_line_keys = nullptr);

}  // namespace tui
