#include "contest/station_log/station_qsos.hpp"

#include <algorithm>
#include <utility>

namespace contest {
namespace {

std::optional<DupeKey> key_of(const StationEntry& entry) {
  const QsoView qso = view_qso(entry.bytes);
  return dupe_key(qso.call_sign, qso.band_mhz);
}

}  // namespace

void StationQsos::index(const StationEntry& entry) {
  if (entry.deleted) return;
  ++live_;
  if (const auto key = key_of(entry)) by_key_[*key].insert(ordered(entry));
}

void StationQsos::unindex(const StationEntry& entry) {
  if (entry.deleted) return;
  --live_;
  if (const auto key = key_of(entry)) {
    const auto found = by_key_.find(*key);
    found->second.erase(ordered(entry));
    if (found->second.empty()) by_key_.erase(found);
  }
}

bool StationQsos::take(const StationEntry& entry) {
  const auto [at, added] = entries_.try_emplace(entry.id, entry);
  if (!added) {
    if (at->second == entry || !prevails(entry, at->second)) return false;
    unindex(at->second);
    at->second = entry;
  }
  index(at->second);
  ++changes_;
  return true;
}

const StationEntry* StationQsos::find(const QsoId& id) const {
  const auto found = entries_.find(id);
  return found == entries_.end() ? nullptr : &found->second;
}

void StationQsos::number(const QsoId& id, uint64_t sequence) {
  const auto found = entries_.find(id);
  if (found != entries_.end()) found->second.sequence = sequence;
}

std::vector<const StationEntry*> StationQsos::in_order() const {
  // Each key made once, not at every comparison.
  std::vector<std::pair<StationKey, const StationEntry*>> keyed;
  keyed.reserve(live_);
  for (const auto& [id, entry] : entries_) {
    if (!entry.deleted) keyed.emplace_back(order_key(entry), &entry);
  }
  std::ranges::sort(keyed, {},
                    [](const auto& placed) -> const StationKey& { return placed.first; });
  std::vector<const StationEntry*> live;
  live.reserve(keyed.size());
  for (const auto& placed : keyed) live.push_back(placed.second);
  return live;
}

std::vector<const StationEntry*> StationQsos::of_origin(std::string_view origin) const {
  std::vector<const StationEntry*> own = in_order();
  std::erase_if(own, [origin](const StationEntry* entry) { return entry->origin != origin; });
  return own;
}

bool StationQsos::counts(const QsoId& id) const {
  const StationEntry* entry = find(id);
  if (entry == nullptr || entry->deleted) return false;
  const auto key = key_of(*entry);
  return !key || by_key_.at(*key).begin()->entry == entry;
}

std::optional<AlsoWorked> StationQsos::also_worked(std::string_view call, uint16_t band_mhz,
                                                   std::string_view here) const {
  const auto key = dupe_key(call, band_mhz);
  if (!key) return std::nullopt;
  const auto found = by_key_.find(*key);
  if (found == by_key_.end()) return std::nullopt;
  for (const Ordered& qso : found->second) {
    if (qso.entry->origin != here) return AlsoWorked{qso.entry->origin, std::get<QsoTime>(qso.key)};
  }
  return std::nullopt;
}

uint64_t StationQsos::last_sequence(std::string_view origin) const {
  uint64_t last = 0;
  for (const auto& [id, entry] : entries_) {
    if (entry.origin == origin) last = std::max(last, entry.sequence);
  }
  return last;
}

}  // namespace contest
