#include "contest/scoring/log_index.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "contest/log/qso_test_records.hpp"
#include "geodesy/contest_distance.hpp"
#include "geodesy/locator.hpp"

namespace contest {
namespace {

std::optional<geo::Coordinates> centre(std::string locator) {
  const geo::LocatorDecoding decoding = geo::check_locator(locator);
  if (decoding.fault != geo::LocatorFault::none) return std::nullopt;
  return decoding.centre;
}

// The call contest rules count: the longest part between the strokes.
std::string base_of(const std::string& call) {
  std::string longest, part;
  for (const char c : call + "/") {
    if (c != '/') {
      part += c;
      continue;
    }
    if (part.size() > longest.size()) longest = part;
    part.clear();
  }
  return longest;
}

std::optional<int> km_of(const QsoRecord& qso, std::optional<geo::Coordinates> home) {
  const auto point = centre(qso.locator);
  if (!point || !home) return std::nullopt;
  return geo::contest_distance_km(*home, *point);
}

// Whether the QSO at log[i] scores: it has no call sign, or no QSO of its
// call on its band comes before it (by time; of two at one time, the
// shorter, then the call sign first in order; of two alike, the first).
bool counts(size_t i, const std::vector<QsoRecord>& log, std::optional<geo::Coordinates> home) {
  const QsoRecord& qso = log[i];
  if (qso.call_sign.empty()) return true;
  const auto rank = [home](const QsoRecord& q) {
    return std::tuple(q.time_gmt, km_of(q, home), q.call_sign);
  };
  for (size_t j = 0; j < log.size(); ++j) {
    const QsoRecord& other = log[j];
    if (j == i || other.call_sign.empty() || other.band_mhz != qso.band_mhz ||
        base_of(other.call_sign) != base_of(qso.call_sign)) {
      continue;
    }
    if (rank(other) < rank(qso) || (rank(other) == rank(qso) && j < i)) return false;
  }
  return true;
}

// The totals counted again over the whole log, straight from the locator
// codec and the contest distance.
LogTotals recount(const std::vector<QsoRecord>& log, std::optional<geo::Coordinates> home) {
  LogTotals totals;
  totals.qsos = static_cast<int32_t>(log.size());
  std::set<std::string> squares;
  int64_t points = 0;
  for (size_t i = 0; i < log.size(); ++i) {
    const QsoRecord& qso = log[i];
    const auto point = centre(qso.locator);
    if (point && qso.locator.size() >= 4) squares.insert(qso.locator.substr(0, 4));
    const auto scored = km_of(qso, home);
    if (!scored || !counts(i, log, home)) continue;
    const int km = *scored;
    points += km;
    if (!totals.longest || km > totals.longest->km ||
        (km == totals.longest->km && qso.call_sign > totals.longest->call_sign)) {
      totals.longest = LongestQso{qso.call_sign, km};
    }
  }
  totals.squares = static_cast<int32_t>(squares.size());
  if (home) totals.points = points;
  return totals;
}

WorkedBefore recount_worked(const std::vector<QsoRecord>& log, const std::string& call,
                            uint16_t band, const QsoRecord* itself) {
  WorkedBefore worked;
  std::set<uint16_t> other_bands;
  bool itself_skipped = false;
  for (const auto& qso : log) {
    if (call.empty() || base_of(qso.call_sign) != base_of(call)) continue;
    if (itself != nullptr && !itself_skipped && qso == *itself) {
      itself_skipped = true;
      continue;
    }
    if (qso.band_mhz == band) {
      worked.time_on_band = std::min(worked.time_on_band.value_or(qso.time_gmt), qso.time_gmt);
    } else {
      other_bands.insert(qso.band_mhz);
    }
  }
  worked.other_bands.assign(other_bands.begin(), other_bands.end());
  return worked;
}

constexpr std::array<const char*, 6> kCalls = {"SM5ABC", "OH2XY", "DL1ZZ", "G4AAA", "SM5ABC/P", ""};
constexpr std::array<uint16_t, 3> kBands = {144, 432, 1296};
// Squares, sub-squares and fields, the same square twice, locators that do not decode.
constexpr std::array<const char*, 9> kLocators = {"JO89", "JO89SJ", "KP20LE", "IO91WM", "JN58",
                                                  "JO",   "",       "ZZ99",   "JO8"};
constexpr std::array<double, 4> kTimes = {0, 9.05, 12.3, 23.59};

QsoRecord random_qso(std::mt19937& random) {
  const auto pick = [&random](const auto& items) {
    return items[std::uniform_int_distribution<size_t>(0, items.size() - 1)(random)];
  };
  return stored(
      {pick(kBands), pick(kCalls), pick(kTimes), "59    ", "59    ", pick(kLocators), "CW", ""});
}

TEST(LogIndex, AfterRandomChangesItAgreesWithACountOfTheWholeLog) {
  for (const char* home_locator : {"JO89SJ", "ZZ99"}) {
    SCOPED_TRACE(home_locator);
    const auto home = centre(home_locator);
    std::mt19937 random(12);
    std::vector<QsoRecord> log;
    LogIndex index(home);
    for (int step = 0; step < 2000; ++step) {
      const int change = std::uniform_int_distribution<int>(0, 2)(random);
      const auto at = [&] {
        return std::uniform_int_distribution<size_t>(0, log.size() - 1)(random);
      };
      if (change == 0 || log.empty()) {  // appended or inserted
        const QsoRecord qso = random_qso(random);
        log.insert(log.begin() + static_cast<long>(log.empty() ? 0 : at()), qso);
        index.add(view_of(qso));
      } else if (change == 1) {  // deleted
        const size_t i = at();
        index.remove(view_of(log[i]));
        log.erase(log.begin() + static_cast<long>(i));
      } else {  // rewritten
        const size_t i = at();
        const QsoRecord qso = random_qso(random);
        index.remove(view_of(log[i]));
        index.add(view_of(qso));
        log[i] = qso;
      }
      ASSERT_EQ(index.totals(), recount(log, home)) << "step " << step;
    }
    for (const std::string call : kCalls) {
      for (const uint16_t band : kBands) {
        EXPECT_EQ(index.worked_before(call, band, nullptr),
                  recount_worked(log, call, band, nullptr))
            << call << " " << band;
        for (const auto& itself : log) {
          const QsoView view = view_of(itself);
          ASSERT_EQ(index.worked_before(call, band, &view),
                    recount_worked(log, call, band, &itself))
              << call << " " << band;
        }
      }
    }
  }
}

TEST(LogIndex, ADupeScoresNothingAndAPortableCallIsTheSameStation) {
  LogIndex index(centre("JO89SJ"));
  // JO89SJ to KP20LE is 423.95 km on the contest sphere: 424 points.
  const QsoRecord first = stored({144, "SM5ABC", 12.3, "", "", "KP20LE", "CW", ""});
  const QsoRecord portable = stored({144, "SM5ABC/P", 14.05, "", "", "KP20LE", "CW", ""});
  const QsoRecord elsewhere = stored({432, "SM5ABC", 15, "", "", "KP20LE", "CW", ""});
  for (const auto& qso : {first, portable, elsewhere}) index.add(view_of(qso));
  EXPECT_EQ(index.totals().points, 848);
  EXPECT_EQ(index.worked_before("SM5ABC/P", 144, nullptr), (WorkedBefore{first.time_gmt, {432}}));
  index.remove(view_of(first));
  EXPECT_EQ(index.totals().points, 848) << "the portable QSO counts in its place";
  EXPECT_EQ(index.totals().longest, (LongestQso{"SM5ABC/P", 424}));
}

TEST(LogIndex, AStoredQsoIsNotItsOwnDupe) {
  LogIndex index(centre("JO89SJ"));
  const QsoRecord first = stored({144, "SM5ABC", 12.3, "", "", "KP20LE", "CW", ""});
  const QsoRecord second = stored({144, "SM5ABC", 14.05, "", "", "KP20LE", "CW", ""});
  const QsoRecord elsewhere = stored({432, "SM5ABC", 15, "", "", "KP20LE", "CW", ""});
  index.add(view_of(first));
  const QsoView first_view = view_of(first);
  EXPECT_EQ(index.worked_before("SM5ABC", 144, &first_view), WorkedBefore{});
  EXPECT_EQ(index.worked_before("SM5ABC", 144, nullptr), (WorkedBefore{first.time_gmt, {}}));
  index.add(view_of(second));
  index.add(view_of(elsewhere));
  EXPECT_EQ(index.worked_before("SM5ABC", 144, &first_view),
            (WorkedBefore{second.time_gmt, {432}}));
  EXPECT_EQ(index.worked_before("SM5ABC", 1296, nullptr), (WorkedBefore{std::nullopt, {144, 432}}));
  EXPECT_EQ(index.worked_before("", 144, nullptr), WorkedBefore{});
}

}  // namespace
}  // namespace contest
