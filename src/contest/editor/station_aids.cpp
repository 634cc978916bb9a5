#include "contest/editor/station_aids.hpp"

namespace contest {

StationAidsIndex station_aids_index(const StationQsos& qsos,
                                    const std::optional<geo::Coordinates>& home) {
  StationAidsIndex built{AidsIndex(home), {}};
  const std::vector<const StationEntry*> in_order = qsos.in_order();
  built.index.reserve(in_order.size());
  for (const StationEntry* entry : in_order) {
    built.places.emplace(entry->id, built.index.size());
    built.index.append(view_qso(entry->bytes));
  }
  return built;
}

}  // namespace contest
