#pragma once

#include <array>

#include "station/bilingual.hpp"

namespace shell {

inline constexpr int kWelcomeLineCount = 18;

// The eighteen lines of the welcome window.
const std::array<station::Bilingual, kWelcomeLineCount>& welcome_lines();

// The key-help line on the bottom row, 79 characters.
const station::Bilingual& status_line();

}  // namespace shell
