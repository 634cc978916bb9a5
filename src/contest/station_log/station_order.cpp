#include "contest/station_log/station_order.hpp"

#include <tuple>

namespace contest {

QsoTime station_time(const StationEntry& entry) {
  const QsoView qso = view_qso(entry.bytes);
  if (const auto minutes = minutes_of_day(qso.time_gmt)) {
    return dated_near(*minutes, entry.stored_at);
  }
  return std::chrono::floor<std::chrono::minutes>(entry.stored_at);
}

StationKey station_key(const StationEntry& entry) {
  return {station_time(entry), entry.stored_at, entry.id};
}

bool station_before(const StationEntry& a, const StationEntry& b) {
  return station_key(a) < station_key(b);
}

bool prevails(const StationEntry& candidate, const StationEntry& held) {
  if (candidate.deleted != held.deleted) return candidate.deleted;
  return std::tie(candidate.edits, candidate.editor, candidate.bytes) >
         std::tie(held.edits, held.editor, held.bytes);
}

std::optional<StationEntry> laid_on_top(const StationEntry& mine, const StationEntry& current) {
  if (current.deleted) return std::nullopt;
  StationEntry on_top = current;
  on_top.bytes = mine.bytes;
  on_top.deleted = mine.deleted;
  on_top.editor = mine.editor;
  on_top.edits = current.edits + 1;
  return on_top;
}

}  // namespace contest
