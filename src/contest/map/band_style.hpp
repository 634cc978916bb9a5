#pragma once

// How the map tells the bands apart: a colour on the picture and a letter on
// the text map, each fixed by the band's place among the amateur bands, so
// that a band looks the same in every log.

#include <cstdint>
#include <string>

namespace contest {

struct BandStyle {
  int colour = 0;  // none of the map's own colours (map_picture.hpp)
  char letter = '?';
  std::string name;  // 2m, 70cm; off the bands its MHz (150 MHz)
};

// The band as a dupe key holds it (the lowest MHz of its amateur band); a
// value off the bands is grey with a '?'.
BandStyle band_style(uint16_t band);

}  // namespace contest
