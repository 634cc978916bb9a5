#include "contest/log_index.hpp"

#include <array>

#include "contest/multiplier_lists.hpp"
#include "contest/real6.hpp"
#include "geo/contest_distance.hpp"
#include "geo/locator.hpp"

namespace contest {
namespace {

constexpr size_t kSquareLength = 4;

// A time as the log holds it, a six-byte real: the form's 12.3 and the
// record read back are then the same QSO.
double as_logged(double time) {
  return real6_to_double(real6_from_double(time));
}

template <typename Map, typename Key>
void count_down(Map& map, const Key& key) {
  const auto found = map.find(key);
  if (found != map.end() && --found->second == 0) map.erase(found);
}

}  // namespace

QsoView view_of(const QsoRecord& record) {
  return {record.band_mhz,     record.call_sign, record.time_gmt, record.rst_sent,
          record.rst_received, record.locator,   record.mode,     record.notes};
}

std::optional<geo::Coordinates> locator_centre(std::string_view locator) {
  std::array<char, kLocatorCapacity> text{};
  if (locator.size() > text.size()) return std::nullopt;
  locator.copy(text.data(), locator.size());
  const geo::LocatorDecoding decoding = geo::check_locator({text.data(), locator.size()});
  if (decoding.fault != geo::LocatorFault::none) return std::nullopt;
  return decoding.centre;
}

std::optional<int> LogIndex::contest_km(std::string_view locator) const {
  if (!home_) return std::nullopt;
  const auto centre = locator_centre(locator);
  if (!centre) return std::nullopt;
  return geo::contest_distance_km(*home_, *centre);
}

std::optional<std::string> LogIndex::four_character_square(std::string_view locator) {
  if (locator.size() < kSquareLength) return std::nullopt;
  return square_of(locator);
}

void LogIndex::add(const QsoView& qso) {
  ++qsos_;
  if (!qso.call_sign.empty()) {
    calls_[std::string(qso.call_sign)][qso.band_mhz].insert(as_logged(qso.time_gmt));
  }
  if (const auto square = four_character_square(qso.locator)) ++squares_[*square];
  if (const auto km = contest_km(qso.locator)) {
    points_ += *km;
    by_distance_.emplace(*km, qso.call_sign);
  }
}

void LogIndex::remove(const QsoView& qso) {
  --qsos_;
  if (const auto call = calls_.find(std::string(qso.call_sign)); call != calls_.end()) {
    auto& bands = call->second;
    if (const auto band = bands.find(qso.band_mhz); band != bands.end()) {
      if (const auto time = band->second.find(as_logged(qso.time_gmt));
          time != band->second.end()) {
        band->second.erase(time);
      }
      if (band->second.empty()) bands.erase(band);
    }
    if (bands.empty()) calls_.erase(call);
  }
  if (const auto square = four_character_square(qso.locator)) count_down(squares_, *square);
  if (const auto km = contest_km(qso.locator)) {
    points_ -= *km;
    if (const auto entry = by_distance_.find({*km, std::string(qso.call_sign)});
        entry != by_distance_.end()) {
      by_distance_.erase(entry);
    }
  }
}

WorkedBefore LogIndex::worked_before(std::string_view call_sign, uint16_t band,
                                     const QsoView* itself) const {
  WorkedBefore worked;
  const auto call = calls_.find(std::string(call_sign));
  if (call_sign.empty() || call == calls_.end()) return worked;
  for (const auto& [on_band, times] : call->second) {
    const bool holds_itself =
        itself != nullptr && itself->call_sign == call_sign && itself->band_mhz == on_band;
    auto earliest = times.begin();
    if (holds_itself && earliest != times.end() && *earliest == as_logged(itself->time_gmt)) {
      ++earliest;
    }
    if (earliest == times.end()) continue;
    if (on_band == band) {
      worked.time_on_band = *earliest;
    } else {
      worked.other_bands.push_back(on_band);
    }
  }
  return worked;
}

LogTotals LogIndex::totals() const {
  LogTotals totals{qsos_, static_cast<int32_t>(squares_.size()), std::nullopt, std::nullopt};
  if (home_) totals.points = points_;
  if (!by_distance_.empty()) {
    const auto& [km, call] = *by_distance_.rbegin();
    totals.longest = LongestQso{call, km};
  }
  return totals;
}

}  // namespace contest
