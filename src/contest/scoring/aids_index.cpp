#include "contest/scoring/aids_index.hpp"

#include <algorithm>
#include <bit>
#include <functional>
#include <map>
#include <utility>

#include "contest/log/qso_dates.hpp"
#include "contest/log/qso_worth.hpp"
#include "contest/log/real6.hpp"
#include "geodesy/locator.hpp"

namespace contest {
namespace {

constexpr size_t kFirstSlots = 16;
static_assert(geo::kSquareCount <= UINT16_MAX, "a square's number fits 16 bits");
// A time as the log holds it, a six-byte real: the form's 12.3 and the
// record read back are then the same QSO.
double as_logged(double time) {
  return real6_to_double(real6_from_double(time));
}

// A square as the aids are asked it: four characters of the grid in upper case (JO89).
bool is_square(std::string_view text) {
  const auto within = [](char c, char lowest, char highest) { return c >= lowest && c <= highest; };
  return text.size() == 4 && within(text[0], 'A', 'R') && within(text[1], 'A', 'R') &&
         within(text[2], '0', '9') && within(text[3], '0', '9');
}

uint32_t band_square_key(uint16_t band, uint16_t square) {
  return static_cast<uint32_t>(band) << 16 | square;
}

constexpr int kMinutesOfDay = 24 * 60;

size_t square_hash(uint32_t square) {
  const uint64_t mixed = square * 0x9E3779B97F4A7C15ull;
  return static_cast<size_t>(mixed ^ (mixed >> 32));
}

// Linear probing in a power-of-two table: the slot that `holds` accepts, or
// the empty slot where it would go.
template <typename Slot, typename Holds>
size_t probe(const std::vector<Slot>& slots, size_t hash, Holds holds) {
  const size_t mask = slots.size() - 1;
  size_t at = hash & mask;
  while (!slots[at].empty() && !holds(slots[at])) at = (at + 1) & mask;
  return at;
}

// The table grown to keep `items` at most half full, its slots placed again.
template <typename Slot, typename HashOf>
void grow(std::vector<Slot>& slots, size_t items, HashOf hash_of) {
  const size_t wanted = std::bit_ceil(std::max(kFirstSlots, 2 * items));
  if (wanted <= slots.size()) return;
  const std::vector<Slot> old = std::exchange(slots, std::vector<Slot>(wanted));
  for (const Slot& slot : old) {
    if (!slot.empty()) slots[probe(slots, hash_of(slot), [](const Slot&) { return false; })] = slot;
  }
}

}  // namespace

void AidsIndex::reserve(size_t qsos) {
  entries_.reserve(qsos);
  groups_.reserve(qsos);
  grow_calls(qsos);
}

void AidsIndex::insert(int32_t at, const QsoView& qso) {
  const auto position = static_cast<uint32_t>(at);
  if (position < entries_.size()) shift(position, 1);
  entries_.emplace(entries_.begin() + at);
  set(position, qso);
  if (longest_stale_) find_longest();
}

void AidsIndex::replace(int32_t at, const QsoView& qso) {
  const auto position = static_cast<uint32_t>(at);
  unlink(position);
  set(position, qso);
  if (longest_stale_) find_longest();
}

void AidsIndex::remove(int32_t at) {
  const auto position = static_cast<uint32_t>(at);
  unlink(position);
  if (position + 1 < entries_.size()) shift(position + 1, -1);
  entries_.erase(entries_.begin() + at);
  if (longest_stale_) find_longest();
}

void AidsIndex::set(uint32_t at, const QsoView& qso) {
  const QsoWorth worth = worth_of(qso, home_);
  Entry& entry = entries_[at];
  entry = Entry{};
  entry.time = as_logged(qso.time_gmt);
  entry.minute = static_cast<int16_t>(minutes_of_day(entry.time).value_or(0));
  entry.band_mhz = qso.band_mhz;
  const std::string_view call = qso.call_sign.substr(0, entry.call.size());
  call.copy(entry.call.data(), call.size());
  entry.call_length = static_cast<uint8_t>(call.size());
  if (worth.complete) {
    entry.square = static_cast<uint16_t>(geo::square_number(worth.square()));
    entry.points = worth.points;
  }
  if (worth.key) link(at, group_of(*worth.key));
}

void AidsIndex::link(uint32_t at, uint32_t group_index) {
  Entry& entry = entries_[at];
  Group& group = groups_[group_index];
  entry.group = group_index;
  if (group.first == kNone) {
    group.first = group.last = at;
    count(at, 1);
  } else if (at < group.first) {
    count(group.first, -1);
    entry.next = group.first;
    group.first = at;
    count(at, 1);
  } else if (at > group.last) {
    entries_[group.last].next = at;
    group.last = at;
  } else {
    uint32_t before = group.first;
    while (entries_[before].next < at) before = entries_[before].next;
    entry.next = entries_[before].next;
    entries_[before].next = at;
  }
}

void AidsIndex::unlink(uint32_t at) {
  Entry& entry = entries_[at];
  if (entry.group == kNone) return;
  Group& group = groups_[entry.group];
  if (group.first == at) {
    count(at, -1);
    group.first = entry.next;
    if (group.first != kNone) {
      count(group.first, 1);
    } else {
      group.last = kNone;
    }
  } else {
    uint32_t before = group.first;
    while (entries_[before].next != at) before = entries_[before].next;
    entries_[before].next = entry.next;
    if (group.last == at) group.last = before;
  }
  entry.group = entry.next = kNone;
}

void AidsIndex::shift(uint32_t from, int by) {
  const auto moved = [from, by](uint32_t& position) {
    if (position == kNone || position < from) return;
    position = by > 0 ? position + 1 : position - 1;
  };
  for (Entry& entry : entries_) moved(entry.next);
  for (Group& group : groups_) {
    moved(group.first);
    moved(group.last);
  }
}

void AidsIndex::count(uint32_t at, int sign) {
  const Entry& entry = entries_[at];
  if (entry.square == kNoSquare) return;
  points_ += sign * entry.points;
  if (squares_worked_.count(entry.square, sign)) squares_ += sign;
  band_squares_worked_.count(band_square_key(groups_[entry.group].key.band, entry.square), sign);
  if (sign > 0) {
    consider_longest(entry);
  } else if (longest_ && longest_->km == entry.points && longest_->call_sign == call_of(entry)) {
    longest_stale_ = true;
  }
}

void AidsIndex::consider_longest(const Entry& entry) {
  if (!home_ || entry.square == kNoSquare) return;
  const std::string_view call = call_of(entry);
  if (!longest_ || std::pair(longest_->km, std::string_view(longest_->call_sign)) <
                       std::pair(entry.points, call)) {
    longest_ = LongestQso{std::string(call), entry.points};
  }
}

bool AidsIndex::SquareTable::count(uint32_t key, int sign) {
  if (sign > 0) grow(slots, used + 1, [](const SquareSlot& slot) { return square_hash(slot.key); });
  SquareSlot& slot =
      slots[probe(slots, square_hash(key), [key](const SquareSlot& s) { return s.key == key; })];
  if (slot.empty()) {
    slot.key = key;
    ++used;
  }
  const bool was_worked = slot.qsos > 0;
  slot.qsos = static_cast<uint16_t>(slot.qsos + sign);
  return was_worked != (slot.qsos > 0);
}

const AidsIndex::SquareSlot* AidsIndex::SquareTable::find(uint32_t key) const {
  if (slots.empty()) return nullptr;
  const SquareSlot& slot =
      slots[probe(slots, square_hash(key), [key](const SquareSlot& s) { return s.key == key; })];
  return slot.empty() ? nullptr : &slot;
}

void AidsIndex::find_longest() {
  longest_stale_ = false;
  longest_.reset();
  for (const Group& group : groups_) {
    if (group.first != kNone) consider_longest(entries_[group.first]);
  }
}

uint32_t AidsIndex::group_of(const DupeKey& key) {
  grow_calls(calls_ + 1);
  CallSlot& slot = call_slots_[call_slot(key.base_call())];
  for (uint32_t group = slot.group; group != kNone; group = groups_[group].next_of_call) {
    if (groups_[group].key == key) return group;
  }
  if (slot.empty()) ++calls_;
  groups_.push_back({key, kNone, kNone, slot.group});
  slot.group = static_cast<uint32_t>(groups_.size() - 1);
  return slot.group;
}

uint32_t AidsIndex::latest_group_of(std::string_view base_call) const {
  if (call_slots_.empty()) return kNone;
  return call_slots_[call_slot(base_call)].group;
}

size_t AidsIndex::call_slot(std::string_view base_call) const {
  return probe(call_slots_, std::hash<std::string_view>{}(base_call), [&](const CallSlot& slot) {
    return groups_[slot.group].key.base_call() == base_call;
  });
}

void AidsIndex::grow_calls(size_t calls) {
  grow(call_slots_, calls, [this](const CallSlot& slot) {
    return std::hash<std::string_view>{}(groups_[slot.group].key.base_call());
  });
}

std::string_view AidsIndex::call_of(const Entry& entry) const {
  return {entry.call.data(), entry.call_length};
}

WorkedBefore AidsIndex::worked_before(std::string_view call_sign, uint16_t band_mhz,
                                      std::optional<int32_t> itself) const {
  WorkedBefore worked;
  const std::optional<DupeKey> key = dupe_key(call_sign, band_mhz);
  if (!key) return worked;
  for (uint32_t group = latest_group_of(key->base_call()); group != kNone;
       group = groups_[group].next_of_call) {
    uint32_t counted = groups_[group].first;
    if (itself && counted == static_cast<uint32_t>(*itself)) counted = entries_[counted].next;
    if (counted == kNone) continue;
    if (groups_[group].key.band == key->band) {
      worked.time_on_band = entries_[counted].time;
    } else {
      worked.other_bands.push_back(entries_[counted].band_mhz);
    }
  }
  std::ranges::sort(worked.other_bands);
  return worked;
}

AidsIndex aids_index_of(LogReader& log, std::optional<geo::Coordinates> home) {
  AidsIndex index(home);
  index.reserve(static_cast<size_t>(log.record_count()));
  while (const auto qso = log.next()) index.append(*qso);
  return index;
}

std::vector<BandWork> AidsIndex::band_work() const {
  int last_minute = 0;
  for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry) {
    if (entry->group == kNone) continue;
    last_minute = entry->minute;
    break;
  }
  std::map<uint16_t, BandWork> bands;
  BandWork* work_of_band = nullptr;  // the last one's: a log's QSOs keep to a band for a while
  for (uint32_t at = 0; at < entries_.size(); ++at) {
    const Entry& entry = entries_[at];
    if (entry.group == kNone || groups_[entry.group].first != at) continue;
    const uint16_t band = groups_[entry.group].key.band;
    if (work_of_band == nullptr || work_of_band->band != band) {
      work_of_band = &bands[band];
      work_of_band->band = band;
    }
    BandWork& work = *work_of_band;
    ++work.qsos;
    const int ago = (last_minute - entry.minute + kMinutesOfDay) % kMinutesOfDay;
    work.last_hour += ago < 60 ? 1 : 0;
    work.last_ten_minutes += ago < 10 ? 1 : 0;
    if (entry.square == kNoSquare || !home_) continue;
    work.points += entry.points;
    const std::string_view call = call_of(entry);
    if (!work.odx || std::pair(work.odx->km, std::string_view(work.odx->call_sign)) <
                         std::pair(entry.points, call)) {
      work.odx = Odx{std::string(call), geo::square_name(entry.square), entry.points};
    }
  }
  for (const SquareSlot& slot : band_squares_worked_.slots) {
    if (slot.empty() || slot.qsos == 0) continue;
    bands[static_cast<uint16_t>(slot.key >> 16)].squares.push_back(
        {geo::square_name(static_cast<uint16_t>(slot.key & 0xFFFF)), slot.qsos});
  }
  std::vector<BandWork> result;
  for (auto& [band, work] : bands) result.push_back(std::move(work));
  return result;
}

int32_t AidsIndex::worked_in_square(uint16_t band_mhz, std::string_view square) const {
  if (!is_square(square)) return 0;
  const SquareSlot* slot = band_squares_worked_.find(
      band_square_key(dupe_band(band_mhz), static_cast<uint16_t>(geo::square_number(square))));
  return slot != nullptr ? slot->qsos : 0;
}

LogTotals AidsIndex::totals() const {
  LogTotals totals{size(), squares_, std::nullopt, longest_};
  if (home_) totals.points = points_;
  return totals;
}

}  // namespace contest
