#pragma once

// What the map shows: the log band by band, the band chosen, the home
// locator and the locator being typed.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "contest/map/map_extent.hpp"
#include "contest/scoring/aids_index.hpp"

namespace contest {

struct MapScene {
  std::string home_locator;            // as ZEPRAN.CNF holds it
  std::vector<BandWork> bands;         // AidsIndex::band_work()
  std::optional<uint16_t> shown_band;  // a dupe key's band; nothing for all bands
  std::string typed_locator;           // as the locator field holds it
};

// A worked square and the band whose colour it takes: with all bands shown,
// the lowest band worked there.
struct WorkedSquare {
  GridSquare square;
  uint16_t band = 0;
  bool operator==(const WorkedSquare&) const = default;
};

std::vector<WorkedSquare> shown_squares(const MapScene& scene);

// The map's extent round home, else round the first worked square; nothing
// without either.
std::optional<MapExtent> scene_extent(const MapScene& scene);

}  // namespace contest
