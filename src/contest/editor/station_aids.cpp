#include "contest/editor/station_aids.hpp"

#include <algorithm>
#include <utility>

namespace contest {

std::optional<int32_t> StationPlaces::of(const StationKey& key) const {
  const auto found = std::ranges::lower_bound(keys_, key);
  if (found == keys_.end() || *found != key) return std::nullopt;
  return static_cast<int32_t>(found - keys_.begin());
}

StationAidsIndex station_aids_index(const StationQsos& qsos,
                                    const std::optional<geo::Coordinates>& home) {
  const std::vector<const StationEntry*> in_order = qsos.in_order();
  AidsIndex index(home);
  index.reserve(in_order.size());
  std::vector<StationKey> keys;
  keys.reserve(in_order.size());
  for (const StationEntry* entry : in_order) {
    keys.push_back(qsos.order_key(*entry));
    index.append(view_qso(entry->bytes));
  }
  return {std::move(index), StationPlaces(std::move(keys))};
}

}  // namespace contest
