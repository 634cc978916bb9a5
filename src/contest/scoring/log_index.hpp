#pragma once

// What the operating aids know of the log, kept current with each change so
// that a look-up never reads the log: the QSOs by call and band, the squares
// and the totals. The log on disk stays the only store; this can always be
// built again from it.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "contest/log/qso_record.hpp"
#include "geodesy/coordinates.hpp"

namespace contest {

// The QSO's record as the index sees it; the texts view the record.
QsoView view_of(const QsoRecord& record);

struct LongestQso {
  std::string call_sign;
  int km = 0;  // contest distance
  bool operator==(const LongestQso&) const = default;
};

// A call counts once a band, as contest rules count it (SM5ABC/P is
// SM5ABC): its points and its distance are those of its earliest QSO there;
// a dupe scores nothing. A QSO without a call sign counts on its own.
struct LogTotals {
  int32_t qsos = 0;
  int32_t squares = 0;            // distinct four-character squares
  std::optional<int64_t> points;  // IARU points; nothing without a home point
  // Among the QSOs that count with a locator that decodes; of two as long,
  // the call sign last in order.
  std::optional<LongestQso> longest;
  bool operator==(const LogTotals&) const = default;
};

// Earlier QSOs with one call sign (as contest rules count it).
struct WorkedBefore {
  std::optional<double> time_on_band;  // of the earliest on the same band: a dupe
  std::vector<uint16_t> other_bands;   // ascending
  bool operator==(const WorkedBefore&) const = default;
};

class LogIndex {
 public:
  // Distances are measured from home; without it there are no points.
  explicit LogIndex(std::optional<geo::Coordinates> home) : home_(home) {}

  void add(const QsoView& qso);
  // qso must be one that was added (the record as it stands in the log).
  void remove(const QsoView& qso);

  // The QSOs with this call sign other than `itself` (the stored QSO being
  // corrected, if any); nothing for an empty call sign.
  WorkedBefore worked_before(std::string_view call_sign, uint16_t band,
                             const QsoView* itself) const;
  LogTotals totals() const;

 private:
  // One QSO as the index keeps it, ordered by its time.
  struct Logged {
    double time = 0;        // as the log holds it
    std::optional<int> km;  // contest distance
    std::string call_sign;  // as typed
    auto operator<=>(const Logged&) const = default;
  };
  Logged logged(const QsoView& qso) const;
  // Adds (sign 1) or takes away (sign -1) what a QSO that counts scores.
  void score(const Logged& qso, int sign);

  // The contest distance of a QSO; nothing without a home point or a locator that decodes.
  std::optional<int> contest_km(std::string_view locator) const;
  // The square of a locator that decodes and has four characters or six.
  static std::optional<std::string> four_character_square(std::string_view locator);

  std::optional<geo::Coordinates> home_;
  int32_t qsos_ = 0;
  int64_t points_ = 0;
  // base call -> band -> its QSOs there, the earliest (the one that counts) first
  std::unordered_map<std::string, std::map<uint16_t, std::multiset<Logged>>> calls_;
  std::unordered_map<std::string, int32_t> squares_;  // square -> QSOs in it
  // (contest km, call sign) of the QSOs that count: the longest is the last,
  // the same whatever the order of changes.
  std::multiset<std::pair<int, std::string>> by_distance_;
};

}  // namespace contest
