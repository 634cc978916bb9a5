#pragma once

// The station's QSOs as a position holds them: every value received, the
// deleted ones as tombstones, and the QSOs of each dupe key in station
// order. A dupe worked on two positions is never blocked: the later in
// station order is the dupe, on every position alike.

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "contest/log/calls.hpp"
#include "contest/station_log/station_entry.hpp"
#include "contest/station_log/station_order.hpp"

namespace contest {

// Another position's QSO of the same call on the same band.
struct AlsoWorked {
  std::string position;
  std::chrono::sys_time<std::chrono::minutes> time;
  bool operator==(const AlsoWorked&) const = default;
};

class StationQsos {
 public:
  // Its index points into its own entries: moved, never copied. The
  // contest's first day dates the QSOs stored without a moment.
  explicit StationQsos(std::chrono::sys_days contest_day = {}) : contest_day_(contest_day) {}
  StationQsos(StationQsos&&) = default;
  StationQsos& operator=(StationQsos&&) = default;
  StationQsos(const StationQsos&) = delete;
  StationQsos& operator=(const StationQsos&) = delete;

  // Takes the value unless the one held prevails over it; true when the held value changed.
  bool take(const StationEntry& entry);

  const StationEntry* find(const QsoId& id) const;
  // The sequence number given to a QSO this position logged before it knew
  // the station's numbers.
  void number(const QsoId& id, uint64_t sequence);
  size_t size() const { return entries_.size(); }
  size_t live_count() const { return live_; }
  // Counts each change of the values held, so that a view of them knows when it is stale.
  uint64_t changes() const { return changes_; }
  // Every value held, tombstones too, in no particular order.
  const std::map<QsoId, StationEntry>& all() const { return entries_; }

  // Where the QSO stands in station order.
  StationKey order_key(const StationEntry& entry) const { return station_key(entry, contest_day_); }

  // The live QSOs in station order.
  std::vector<const StationEntry*> in_order() const;
  // The live QSOs of one origin in station order.
  std::vector<const StationEntry*> of_origin(std::string_view origin) const;
  // Whether the live QSO is the first of its dupe key in station order.
  bool counts(const QsoId& id) const;
  // The first QSO of another position than `here` with the call on the band.
  std::optional<AlsoWorked> also_worked(std::string_view call, uint16_t band_mhz,
                                        std::string_view here) const;
  // The highest sequence number of the origin's QSOs; 0 for none.
  uint64_t last_sequence(std::string_view origin) const;

 private:
  struct Ordered {
    StationKey key;
    const StationEntry* entry;
    bool operator<(const Ordered& other) const { return key < other.key; }
  };
  Ordered ordered(const StationEntry& entry) const { return {order_key(entry), &entry}; }

  void index(const StationEntry& entry);
  void unindex(const StationEntry& entry);

  std::chrono::sys_days contest_day_;
  std::map<QsoId, StationEntry> entries_;
  std::map<DupeKey, std::set<Ordered>> by_key_;
  size_t live_ = 0;
  uint64_t changes_ = 0;
};

}  // namespace contest
