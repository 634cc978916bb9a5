#pragma once

#include <array>
#include <cstdint>

namespace platform {

struct Rgb {
  uint8_t red, green, blue;
};

// The sixteen classic colours by colour number: 0 black, 1 blue, 2 green,
// 3 cyan, 4 red, 5 magenta, 6 brown, 7 light grey, 8-15 their bright forms.
inline constexpr std::array<Rgb, 16> kClassicPalette = {{
    {0, 0, 0},
    {0, 0, 170},
    {0, 170, 0},
    {0, 170, 170},
    {170, 0, 0},
    {170, 0, 170},
    {170, 85, 0},
    {170, 170, 170},
    {85, 85, 85},
    {85, 85, 255},
    {85, 255, 85},
    {85, 255, 255},
    {255, 85, 85},
    {255, 85, 255},
    {255, 255, 85},
    {255, 255, 255},
}};

}  // namespace platform
