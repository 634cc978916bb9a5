#pragma once

#include <cstdint>

namespace platform {

inline constexpr int kGlyphSize = 8;

// The 8 x 8 bitmap font of graphics text: row 0-7 of a character's glyph,
// bit 7 the leftmost pixel. Lower-case letters (the Swedish ones too) share the capitals' glyphs;
// a character the font lacks is blank.
uint8_t glyph_row(char character, int row);

}  // namespace platform
