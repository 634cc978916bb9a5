#include "contest/scoring/aids_index.hpp"

#include <algorithm>
#include <bit>
#include <functional>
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

// A square or a minute of the day on a band.
uint32_t band_key(uint16_t band, uint16_t number) {
  return static_cast<uint32_t>(band) << 16 | number;
}

constexpr int kMinutesOfDay = 24 * 60;

// Whether a QSO is longer than the longest so far: of two as long, the call
// sign last in order.
template <typename Longest>
bool is_longer(int km, std::string_view call, const std::optional<Longest>& longest) {
  return !longest ||
         std::pair(longest->km, std::string_view(longest->call_sign)) < std::pair(km, call);
}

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
  find_stale_odx();
}

void AidsIndex::replace(int32_t at, const QsoView& qso) {
  const auto position = static_cast<uint32_t>(at);
  unlink(position);
  set(position, qso);
  find_stale_odx();
}

void AidsIndex::remove(int32_t at) {
  const auto position = static_cast<uint32_t>(at);
  unlink(position);
  if (position + 1 < entries_.size()) shift(position + 1, -1);
  entries_.erase(entries_.begin() + at);
  find_stale_odx();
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
  const uint16_t band_mhz = groups_[entry.group].key.band;
  Band& band = band_of(band_mhz);
  band.work.qsos += sign;
  band_minutes_.count(band_key(band_mhz, static_cast<uint16_t>(entry.minute)), sign);
  if (entry.square == kNoSquare) return;
  points_ += sign * entry.points;
  if (squares_worked_.count(entry.square, sign).qsos == (sign > 0 ? 1 : 0)) squares_ += sign;
  count_band_square(band, entry.square, sign);
  if (!home_) return;
  band.work.points += sign * entry.points;
  const std::optional<Odx>& odx = band.work.odx;
  if (sign > 0) {
    consider_odx(band, entry);
  } else if (odx && odx->km == entry.points && odx->call_sign == call_of(entry)) {
    band.odx_stale = true;
  }
}

// The band's list of squares keeps each square's place in its slot, so that
// a count changes there and a square no longer worked makes room for the last.
void AidsIndex::count_band_square(Band& band, uint16_t square, int sign) {
  std::vector<SquareCount>& squares = band.squares;
  CountSlot& slot = band_squares_worked_.count(band_key(band.work.band, square), sign);
  if (sign > 0 && slot.qsos == 1) {
    slot.place = static_cast<uint16_t>(squares.size());
    squares.push_back({square, 0});
  }
  SquareCount& counted = squares[slot.place];
  counted.qsos = slot.qsos;
  if (slot.qsos > 0) return;
  counted = squares.back();
  band_squares_worked_.find(band_key(band.work.band, counted.square))->place = slot.place;
  squares.pop_back();
}

void AidsIndex::consider_odx(Band& band, const Entry& entry) const {
  if (!home_ || entry.square == kNoSquare) return;
  std::optional<Odx>& odx = band.work.odx;
  const std::string_view call = call_of(entry);
  if (is_longer(entry.points, call, odx)) {
    odx = Odx{std::string(call), geo::square_name(entry.square), entry.points};
  }
}

void AidsIndex::find_stale_odx() {
  for (Band& band : bands_) {
    if (!band.odx_stale) continue;
    band.odx_stale = false;
    band.work.odx.reset();
    for (const Group& group : groups_) {
      if (group.first != kNone && group.key.band == band.work.band) {
        consider_odx(band, entries_[group.first]);
      }
    }
  }
}

AidsIndex::Band& AidsIndex::band_of(uint16_t band) {
  const auto at =
      std::ranges::lower_bound(bands_, band, {}, [](const Band& b) { return b.work.band; });
  if (at != bands_.end() && at->work.band == band) return *at;
  Band added;
  added.work.band = band;
  return *bands_.insert(at, std::move(added));
}

AidsIndex::CountSlot& AidsIndex::CountTable::count(uint32_t key, int sign) {
  if (sign > 0) grow(slots, used + 1, [](const CountSlot& slot) { return square_hash(slot.key); });
  CountSlot& slot =
      slots[probe(slots, square_hash(key), [key](const CountSlot& s) { return s.key == key; })];
  if (slot.empty()) {
    slot.key = key;
    ++used;
  }
  slot.qsos = static_cast<uint16_t>(slot.qsos + sign);
  return slot;
}

const AidsIndex::CountSlot* AidsIndex::CountTable::find(uint32_t key) const {
  if (slots.empty()) return nullptr;
  const CountSlot& slot =
      slots[probe(slots, square_hash(key), [key](const CountSlot& s) { return s.key == key; })];
  return slot.empty() ? nullptr : &slot;
}

AidsIndex::CountSlot* AidsIndex::CountTable::find(uint32_t key) {
  return const_cast<CountSlot*>(std::as_const(*this).find(key));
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
  std::vector<BandWork> result;
  for (const Band& band : bands_) {
    if (band.work.qsos == 0) continue;
    BandWork& work = result.emplace_back(band.work);
    work.squares.reserve(band.squares.size());
    for (const auto [square, qsos] : band.squares) {
      work.squares.push_back({geo::square_name(square), qsos});
    }
    work.last_hour = counted_before(work.band, last_minute, 60);
    work.last_ten_minutes = counted_before(work.band, last_minute, 10);
  }
  return result;
}

// The QSOs that count on the band in the minutes up to and with last_minute.
int32_t AidsIndex::counted_before(uint16_t band, int last_minute, int minutes) const {
  int32_t qsos = 0;
  for (int ago = 0; ago < minutes; ++ago) {
    const int minute = (last_minute - ago + kMinutesOfDay) % kMinutesOfDay;
    const CountSlot* slot = band_minutes_.find(band_key(band, static_cast<uint16_t>(minute)));
    if (slot != nullptr) qsos += slot->qsos;
  }
  return qsos;
}

int32_t AidsIndex::worked_in_square(uint16_t band_mhz, std::string_view square) const {
  if (!is_square(square)) return 0;
  const CountSlot* slot = band_squares_worked_.find(
      band_key(dupe_band(band_mhz), static_cast<uint16_t>(geo::square_number(square))));
  return slot != nullptr ? slot->qsos : 0;
}

LogTotals AidsIndex::totals() const {
  LogTotals totals{size(), squares_, std::nullopt, std::nullopt};
  if (!home_) return totals;
  totals.points = points_;
  // The longest of the bands' ODX, by the same rule.
  for (const Band& band : bands_) {
    const std::optional<Odx>& odx = band.work.odx;
    if (odx && is_longer(odx->km, odx->call_sign, totals.longest)) {
      totals.longest = LongestQso{odx->call_sign, odx->km};
    }
  }
  return totals;
}

}  // namespace contest
