#pragma once

// The map for a terminal without colours: one character a cell, each cell as
// many squares as the map needs to fit the cells given; in a cell '+' is
// the typed locator's square, '@' home, a band's letter (band_style.hpp) a
// worked square (of several, the first band's), '.' none of them.

#include <string>
#include <vector>

#include "contest/map/map_scene.hpp"

namespace contest {

// rows lines of columns characters; nothing but blanks without an extent.
std::vector<std::string> text_map(const MapScene& scene, int columns, int rows);

}  // namespace contest
