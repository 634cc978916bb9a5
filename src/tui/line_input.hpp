#pragma once

#include <cstdint>

namespace tui {

struct Ui;

// Key codes the screens give a meaning (second codes for extended keys).
namespace key {
inline constexpr uint8_t ctrl_c = 3, backspace = 8, enter = 13, esc = 27;
inline constexpr uint8_t alt_h = 35, alt_x = 45, f1 = 59, f9 = 67, f10 = 68;
inline constexpr uint8_t up = 72, down = 80, ins = 82, del = 83;
}  // namespace key

// Edits one field at the cursor into ui.edit_buffer, starting empty. The
// active window must be the one-row field, max_input_length + 1 columns wide,
// with the cursor in its first column. Ends on Enter (after a line break),
// Esc, Ctrl-C, or the extended keys Alt-H, Alt-X, F1, F9, F10, Up and Down,
// and returns the code that ended it (the second code of an extended key).
uint8_t read_line(Ui& ui);

}  // namespace tui
