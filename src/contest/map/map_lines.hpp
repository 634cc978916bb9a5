#pragma once

// The text beneath the map: one line per band (QSOs, squares, points, the
// longest QSO, the QSOs of the last hour and of the last ten minutes), the
// path to the locator typed, and the keys.

#include <string>
#include <vector>

#include "contest/map/map_scene.hpp"
#include "station/station_settings.hpp"

namespace contest {

// At most 80 characters a line, code page 437, in the characters the
// picture's font draws; the bands' lines begin with the band's letter.
std::vector<std::string> map_lines(const MapScene& scene, station::Language language);

}  // namespace contest
