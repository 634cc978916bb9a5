#pragma once

// The sixteen classic colour numbers of text and graphics (their light
// values in classic_palette.hpp), and the blink bit of a text colour.

namespace platform::colour {

inline constexpr int black = 0, blue = 1, green = 2, cyan = 3, red = 4, magenta = 5, brown = 6,
                     light_grey = 7, dark_grey = 8, light_blue = 9, light_green = 10,
                     light_cyan = 11, light_red = 12, light_magenta = 13, yellow = 14, white = 15;

// Added to a text colour, makes the text blink.
inline constexpr int blink = 128;

}  // namespace platform::colour
