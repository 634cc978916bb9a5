#pragma once

// The speed of the Morse the program sends.

#include <algorithm>

namespace contest {

inline constexpr int kSlowestWpm = 10;
inline constexpr int kFastestWpm = 50;
inline constexpr int kWpmStep = 2;
inline constexpr int kStartWpm = 26;

// PgUp and PgDn: one step faster (steps 1) or slower (steps -1), within the limits.
constexpr int changed_wpm(int wpm, int steps) {
  return std::clamp(wpm + steps * kWpmStep, kSlowestWpm, kFastestWpm);
}

}  // namespace contest
