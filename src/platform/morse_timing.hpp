#pragma once

// How long Morse takes, by the PARIS standard: a dit is one unit, a dah
// three, the gap inside a character one, between characters three, between
// words seven; at w words per minute a unit lasts 1200 / w ms.

#include <chrono>
#include <string_view>

namespace platform {

// The units of the text, from its first mark to the gap after its last
// character; characters without a Morse code send nothing.
int morse_units(std::string_view text);

std::chrono::milliseconds morse_duration(std::string_view text, int wpm);

}  // namespace platform
