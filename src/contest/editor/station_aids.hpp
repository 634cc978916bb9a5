#pragma once

// The operating aids' index of the whole station while a station is joined:
// every position's live QSOs in station order, so that of a dupe worked on
// two positions the first counts and the later scores nothing, on every
// position alike.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "contest/scoring/aids_index.hpp"
#include "contest/station_log/station_order.hpp"
#include "contest/station_log/station_qsos.hpp"
#include "geodesy/coordinates.hpp"

namespace contest {

// Where the QSOs stand in the index, by their keys in station order.
class StationPlaces {
 public:
  StationPlaces() = default;
  explicit StationPlaces(std::vector<StationKey> keys) : keys_(std::move(keys)) {}
  // Nothing for a QSO the index does not hold as it is now.
  std::optional<int32_t> of(const StationKey& key) const;

 private:
  std::vector<StationKey> keys_;
};

struct StationAidsIndex {
  AidsIndex index;
  StationPlaces places;
};

StationAidsIndex station_aids_index(const StationQsos& qsos,
                                    const std::optional<geo::Coordinates>& home);

}  // namespace contest
