#pragma once

// Fixed-width numbers for screens and reports.

#include <string>

namespace geo {

// value with `decimals` digits after the point (none and no point for 0),
// rounded half away from zero on the decimal digits the value shows (its
// shortest decimal form, so 0.15 gives 0.2 and 2.5 gives 3, -2.5 gives -3),
// a minus sign before a negative result, padded on the left with blanks to
// width and never cut when longer.
std::string format_fixed(double value, int width, int decimals);

// The decimal integer, padded on the left with blanks to width, never cut.
std::string format_integer(long value, int width);

}  // namespace geo
