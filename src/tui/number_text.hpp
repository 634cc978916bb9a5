#pragma once

// Typed numbers, pure: a line of text to a value or a refusal.

#include <string_view>

namespace tui {

enum class NumberFault {
  none,
  length,     // empty, or 6 characters or more (message 5)
  character,  // anything but digits, one allowed point, a leading minus (message 4)
};

struct NumberReading {
  NumberFault fault = NumberFault::none;
  // The number; on a refusal 60000 (length) or 600000 * 10^-k (character,
  // k = digits after a point to the right of the bad character), never below 600.
  double value = 0;
};

// Reads a line of at most 5 characters: digits, a "." if point_allowed, and a
// "-" in first place only. A lone "-" reads as 0.
NumberReading read_number(std::string_view line, bool point_allowed);

}  // namespace tui
