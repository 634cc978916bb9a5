#include "platform/terminal/terminal_cell.hpp"

#include <algorithm>
#include <array>
#include <string_view>

namespace platform {
namespace {

// The lines and corners of frames in code page 437.
constexpr uint8_t kFirstBoxLine = 179, kLastBoxLine = 218;

// Text-mode colour number (0-7) to ANSI colour number.
constexpr std::array<int, 8> kAnsiColour = {0, 4, 2, 6, 1, 5, 3, 7};

// One row of sixteen codes each.
constexpr std::array<std::string_view, 16> kStandIns = {
    " @@****.#o#**!!*",  // 0-15: smileys, card suits, bullets, notes
    "><|!PS-|^v><L-^v",  // 16-31: triangles and arrows
    " !\"#$%&'()*+,-./", "0123456789:;<=>?", "@ABCDEFGHIJKLMNO",
    "PQRSTUVWXYZ[\\]^_", "`abcdefghijklmno", "pqrstuvwxyz{|}~^",
    "CueaaaaceeeiiiAA",  // 128-143: Latin letters
    "EaAooouuyOUcLYPf",  "aiounNao?--24!<>",
    "###|++++++|+++++",  // 176-191: shades and box drawing
    "++++-++++++++=++",  "+++++++++++#####",
    "aBGpSsutFTOd8pen",  // 224-239: Greek and mathematical signs
    "=+><||/~o..vn2# ",
};

}  // namespace

TerminalStyle terminal_style(uint8_t attribute, int colours) {
  const int foreground = attribute & 0x0F;
  const bool bright = foreground >= 8;
  TerminalStyle style;
  style.background = kAnsiColour[(attribute >> 4) & 7];
  style.blink = (attribute & 0x80) != 0;
  style.foreground = kAnsiColour[foreground & 7];
  if (colours >= 16) {
    if (bright) style.foreground += 8;
  } else {
    style.bold = bright;
  }
  return style;
}

int window_background(const TextPage::Cells& cells) {
  std::array<int, 8> count{};
  for (const Cell& cell : cells) {
    if (cell.character >= kFirstBoxLine && cell.character <= kLastBoxLine) {
      ++count[(cell.attribute >> 4) & 7];
    }
  }
  return static_cast<int>(std::max_element(count.begin(), count.end()) - count.begin());
}

TerminalStyle monochrome_style(uint8_t attribute, int window_background) {
  TerminalStyle style;
  style.bold = (attribute & 0x08) != 0;
  style.blink = (attribute & 0x80) != 0;
  const int background = (attribute >> 4) & 7;
  style.reverse = background != 0 && background != window_background;
  return style;
}

char ascii_stand_in(uint8_t code) {
  return kStandIns[code / 16][code % 16];
}

}  // namespace platform
