#include "contest/station_log/station_order.hpp"

#include <tuple>

namespace contest {

QsoTime station_time(const StationEntry& entry, std::chrono::sys_days contest_day) {
  const auto minutes = minutes_of_day(view_qso(entry.bytes).time_gmt);
  const auto stored = stored_moment(entry);
  if (!stored) return contest_day + std::chrono::minutes(minutes.value_or(0));
  if (minutes) return dated_near(*minutes, *stored);
  return std::chrono::floor<std::chrono::minutes>(*stored);
}

StationKey station_key(const StationEntry& entry, std::chrono::sys_days contest_day) {
  return {station_time(entry, contest_day), entry.stored_at, entry.id};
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
