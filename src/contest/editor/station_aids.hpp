#pragma once

// The operating aids' index of the whole station while a station is joined:
// every position's live QSOs in station order, so that of a dupe worked on
// two positions the first counts and the later scores nothing, on every
// position alike.

#include <cstdint>
#include <map>
#include <optional>

#include "contest/log/qso_identities.hpp"
#include "contest/scoring/aids_index.hpp"
#include "contest/station_log/station_qsos.hpp"
#include "geodesy/coordinates.hpp"

namespace contest {

struct StationAidsIndex {
  AidsIndex index;
  std::map<QsoId, int32_t> places;  // each QSO's place in the index
};

StationAidsIndex station_aids_index(const StationQsos& qsos,
                                    const std::optional<geo::Coordinates>& home);

}  // namespace contest
