#pragma once

#include <array>
#include <cstdint>

namespace contest {

// The six-byte real of the log file. Byte 0 is the exponent e biased by 129
// (0 means the value 0); bytes 1 to 5 hold a 39-bit mantissa m, least
// significant byte first, and the top bit of byte 5 is the sign s:
//   value = (-1)^s * 2^(e - 129) * (1 + m / 2^39)
// Magnitudes run from 2^-128 to (2 - 2^-39) * 2^126.
using Real6 = std::array<uint8_t, 6>;

// Exact: every Real6 value is a double.
double real6_to_double(const Real6& real);

// Rounds to the nearest Real6, a tie to the even mantissa. A magnitude that
// rounds above the largest saturates to the largest (infinity included); one
// that rounds below 2^-128 becomes 0, as does NaN. Zero of either sign is
// all zero bytes.
Real6 real6_from_double(double value);

}  // namespace contest
