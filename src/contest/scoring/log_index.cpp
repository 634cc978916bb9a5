#include "contest/scoring/log_index.hpp"

#include "contest/log/calls.hpp"
#include "contest/log/real6.hpp"
#include "contest/scoring/multiplier_lists.hpp"
#include "geodesy/contest_distance.hpp"
#include "geodesy/locator.hpp"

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

std::optional<int> LogIndex::contest_km(std::string_view locator) const {
  if (!home_) return std::nullopt;
  const auto centre = geo::locator_centre(locator);
  if (!centre) return std::nullopt;
  return geo::contest_distance_km(*home_, *centre);
}

std::optional<std::string> LogIndex::four_character_square(std::string_view locator) {
  if (locator.size() < kSquareLength) return std::nullopt;
  return square_of(locator);
}

LogIndex::Logged LogIndex::logged(const QsoView& qso) const {
  return {as_logged(qso.time_gmt), contest_km(qso.locator), std::string(qso.call_sign)};
}

void LogIndex::score(const Logged& qso, int sign) {
  if (!qso.km) return;
  points_ += sign * *qso.km;
  const std::pair<int, std::string> entry{*qso.km, qso.call_sign};
  if (sign > 0) {
    by_distance_.insert(entry);
  } else if (const auto found = by_distance_.find(entry); found != by_distance_.end()) {
    by_distance_.erase(found);
  }
}

void LogIndex::add(const QsoView& qso) {
  ++qsos_;
  if (const auto square = four_character_square(qso.locator)) ++squares_[*square];
  Logged entry = logged(qso);
  if (qso.call_sign.empty()) {
    score(entry, 1);
    return;
  }
  auto& group = calls_[std::string(base_call(qso.call_sign))][qso.band_mhz];
  if (!group.empty()) score(*group.begin(), -1);
  group.insert(std::move(entry));
  score(*group.begin(), 1);
}

void LogIndex::remove(const QsoView& qso) {
  --qsos_;
  if (const auto square = four_character_square(qso.locator)) count_down(squares_, *square);
  const Logged entry = logged(qso);
  if (qso.call_sign.empty()) {
    score(entry, -1);
    return;
  }
  const auto call = calls_.find(std::string(base_call(qso.call_sign)));
  if (call == calls_.end()) return;
  auto& bands = call->second;
  const auto band = bands.find(qso.band_mhz);
  if (band == bands.end()) return;
  auto& group = band->second;
  if (const auto found = group.find(entry); found != group.end()) {
    score(*group.begin(), -1);
    group.erase(found);
    if (!group.empty()) score(*group.begin(), 1);
  }
  if (group.empty()) bands.erase(band);
  if (bands.empty()) calls_.erase(call);
}

WorkedBefore LogIndex::worked_before(std::string_view call_sign, uint16_t band,
                                     const QsoView* itself) const {
  WorkedBefore worked;
  if (call_sign.empty()) return worked;
  const std::string_view base = base_call(call_sign);
  const auto call = calls_.find(std::string(base));
  if (call == calls_.end()) return worked;
  const Logged* skipped = nullptr;
  Logged itself_logged;
  if (itself != nullptr && base_call(itself->call_sign) == base) {
    itself_logged = logged(*itself);
    skipped = &itself_logged;
  }
  for (const auto& [on_band, qsos] : call->second) {
    auto earliest = qsos.begin();
    if (skipped != nullptr && itself->band_mhz == on_band && earliest != qsos.end() &&
        *earliest == *skipped) {
      ++earliest;
    }
    if (earliest == qsos.end()) continue;
    if (on_band == band) {
      worked.time_on_band = earliest->time;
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
