#pragma once

// Fixed-width numbers for screens and reports.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The text of format_fixed below without the padding, built in place, so
// that a line of many numbers needs no string for each.
class FixedText {
 public:
  FixedText(double value, int decimals);
  std::string_view view() const;

 private:
  // Filled from its end: room for the sign, a unit count below 2^53 (16
  // digits) or 9 decimals and a whole digit, and the point.
  std::array<char, 24> quick_;
  std::size_t first_ = 0;
  std::string rare_;  // the few values that are not built quickly
};

// value with `decimals` digits after the point (none and no point for 0),
// rounded half away from zero on the decimal digits the value shows (its
// shortest decimal form, so 0.15 gives 0.2 and 2.5 gives 3, -2.5 gives -3),
// a minus sign before a negative result, padded on the left with blanks to
// width and never cut when longer.
std::string format_fixed(double value, int width, int decimals);

// The decimal integer, padded on the left with blanks to width, never cut.
std::string format_integer(long value, int width);

}  // namespace platform
