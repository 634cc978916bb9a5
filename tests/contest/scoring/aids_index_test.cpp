#include "contest/scoring/aids_index.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "contest/log/qso_log.hpp"
#include "contest/log/qso_test_records.hpp"
#include "geodesy/contest_distance.hpp"
#include "geodesy/locator.hpp"
#include "support/scripted_machine.hpp"

namespace contest {
namespace {

std::optional<geo::Coordinates> centre(std::string locator) {
  const geo::LocatorDecoding decoding = geo::check_locator(locator);
  if (decoding.fault != geo::LocatorFault::none) return std::nullopt;
  return decoding.centre;
}

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The station contest rules count: the longest part between the strokes, in capitals.
std::string base_of(const std::string& call) {
  std::string longest, part;
  for (const char c : upper(call) + "/") {
    if (c != '/') {
      part += c;
      continue;
    }
    if (part.size() > longest.size()) longest = part;
    part.clear();
  }
  return longest;
}

// The bands of the random logs: 144 and 145 MHz are the 2 m band, 150 MHz none.
int band_group(uint16_t mhz) {
  return mhz == 145 ? 144 : mhz;
}
bool on_a_band(uint16_t mhz) {
  return mhz != 150;
}
bool clock_time(double time) {
  return time - static_cast<int>(time) < 0.595;
}

// A QSO of the contest: a call and a time of day; its key, base call and band.
std::optional<std::pair<std::string, int>> key_of(const QsoRecord& qso) {
  if (qso.call_sign.empty() || !clock_time(qso.time_gmt)) return std::nullopt;
  return std::pair{base_of(qso.call_sign), band_group(qso.band_mhz)};
}

// The totals counted again over the whole log, straight from the locator
// codec and the contest distance.
LogTotals recount(const std::vector<QsoRecord>& log, std::optional<geo::Coordinates> home) {
  LogTotals totals;
  totals.qsos = static_cast<int32_t>(log.size());
  std::set<std::string> squares;
  std::set<std::pair<std::string, int>> keys_before;
  int64_t points = 0;
  for (const QsoRecord& qso : log) {
    // A QSO scores when it is complete and the first of its key in log order.
    const auto key = key_of(qso);
    if (!key || !keys_before.insert(*key).second) continue;
    const auto point = centre(qso.locator);
    if (!on_a_band(qso.band_mhz) || !point || qso.locator.size() != 6) continue;
    squares.insert(upper(qso.locator.substr(0, 4)));
    if (!home) continue;
    const int km = geo::contest_distance_km(*home, *point);
    points += km;
    if (!totals.longest ||
        std::tie(km, qso.call_sign) > std::tie(totals.longest->km, totals.longest->call_sign)) {
      totals.longest = LongestQso{qso.call_sign, km};
    }
  }
  totals.squares = static_cast<int32_t>(squares.size());
  if (home) totals.points = points;
  return totals;
}

int minutes_of(double time) {
  const int hours = static_cast<int>(time);
  return hours * 60 + static_cast<int>(std::lround((time - hours) * 100));
}

// Each band's share counted again: the first QSO of each key counts on its
// band, and a complete one adds its square and its points.
std::vector<BandWork> recount_bands(const std::vector<QsoRecord>& log,
                                    std::optional<geo::Coordinates> home) {
  std::map<int, BandWork> bands;
  std::map<int, std::map<std::string, int32_t>> squares;
  std::set<std::pair<std::string, int>> keys_before;
  std::optional<int> last;
  for (const QsoRecord& qso : log) {
    if (key_of(qso)) last = minutes_of(qso.time_gmt);
  }
  for (const QsoRecord& qso : log) {
    const auto key = key_of(qso);
    if (!key || !keys_before.insert(*key).second) continue;
    // The bands as the IARU's band plan bounds them: 70 cm from 420 MHz, 23 cm from 1240.
    const std::map<int, int> lowest_mhz = {{144, 144}, {432, 420}, {1296, 1240}, {150, 150}};
    BandWork& work = bands[lowest_mhz.at(key->second)];
    work.band = static_cast<uint16_t>(lowest_mhz.at(key->second));
    ++work.qsos;
    const int ago = (*last - minutes_of(qso.time_gmt) + 1440) % 1440;
    work.last_hour += ago < 60;
    work.last_ten_minutes += ago < 10;
    const auto point = centre(qso.locator);
    if (!on_a_band(qso.band_mhz) || !point || qso.locator.size() != 6) continue;
    const std::string square = upper(qso.locator.substr(0, 4));
    ++squares[work.band][square];
    if (!home) continue;
    const int km = geo::contest_distance_km(*home, *point);
    work.points += km;
    if (!work.odx || std::tie(km, qso.call_sign) > std::tie(work.odx->km, work.odx->call_sign)) {
      work.odx = Odx{qso.call_sign, square, km};
    }
  }
  std::vector<BandWork> result;
  for (auto& [band, work] : bands) {
    for (const auto& [square, qsos] : squares[band]) work.squares.push_back({square, qsos});
    result.push_back(work);
  }
  return result;
}

// The bands with their squares in the order of their names.
std::vector<BandWork> in_order(std::vector<BandWork> bands) {
  for (BandWork& work : bands) {
    std::ranges::sort(work.squares, {}, &SquareWork::square);
  }
  return bands;
}

// The QSO that counts on each band of the call's, but for the one at itself.
WorkedBefore recount_worked(const std::vector<QsoRecord>& log, const std::string& call,
                            uint16_t band, std::optional<size_t> itself) {
  WorkedBefore worked;
  if (call.empty()) return worked;
  std::map<int, const QsoRecord*> counted;
  for (size_t i = 0; i < log.size(); ++i) {
    const auto key = key_of(log[i]);
    if (i == itself || !key || key->first != base_of(call)) continue;
    counted.try_emplace(key->second, &log[i]);
  }
  for (const auto& [on_band, qso] : counted) {
    if (on_band == band_group(band)) {
      worked.time_on_band = qso->time_gmt;
    } else {
      worked.other_bands.push_back(qso->band_mhz);
    }
  }
  std::ranges::sort(worked.other_bands);
  return worked;
}

constexpr std::array<const char*, 7> kCalls = {"SM5ABC",   "OH2XY",  "DL1ZZ", "G4AAA",
                                               "SM5ABC/P", "sm5abc", ""};
constexpr std::array<uint16_t, 5> kBands = {144, 145, 432, 1296, 150};
// Squares, sub-squares and fields, the same square twice, locators that do not decode.
constexpr std::array<const char*, 10> kLocators = {"JO89", "JO89SJ", "KP20LE", "IO91WM", "JN58",
                                                   "JO",   "",       "ZZ99",   "JO8",    "jo89sj"};
// 12.75 is no time of day.
constexpr std::array<double, 5> kTimes = {0, 9.05, 12.3, 23.59, 12.75};

QsoRecord random_qso(std::mt19937& random) {
  const auto pick = [&random](const auto& items) {
    return items[std::uniform_int_distribution<size_t>(0, items.size() - 1)(random)];
  };
  return stored(
      {pick(kBands), pick(kCalls), pick(kTimes), "59    ", "59    ", pick(kLocators), "CW", ""});
}

AidsIndex rebuilt(const std::vector<QsoRecord>& log, std::optional<geo::Coordinates> home) {
  testing_support::ScriptedMachine machine;
  machine.write_file(kLogName, log_of(log));
  LogReader reader(machine.file_system);
  EXPECT_TRUE(reader.open(machine.files.path_of(kLogName)));
  return aids_index_of(reader, home);
}

TEST(AidsIndex, AfterRandomChangesItAgreesWithACountOfTheWholeLog) {
  for (const char* home_locator : {"JO89SJ", "ZZ99"}) {
    SCOPED_TRACE(home_locator);
    const auto home = centre(home_locator);
    std::mt19937 random(12);
    std::vector<QsoRecord> log;
    AidsIndex index(home);
    for (int step = 0; step < 2000; ++step) {
      // As many QSOs added as deleted, so that the log wanders about a few dozen.
      const int change = std::uniform_int_distribution<int>(0, 5)(random);
      const auto at = [&](size_t past_end) {
        return std::uniform_int_distribution<size_t>(0, log.size() - 1 + past_end)(random);
      };
      if (change <= 1 || log.empty()) {  // inserted or appended
        const QsoRecord qso = random_qso(random);
        const size_t i = change == 0 || log.empty() ? log.size() : at(1);
        log.insert(log.begin() + static_cast<long>(i), qso);
        index.insert(static_cast<int32_t>(i), view_of(qso));
      } else if (change <= 3) {  // deleted
        const size_t i = at(0);
        index.remove(static_cast<int32_t>(i));
        log.erase(log.begin() + static_cast<long>(i));
      } else {  // rewritten
        const size_t i = at(0);
        log[i] = random_qso(random);
        index.replace(static_cast<int32_t>(i), view_of(log[i]));
      }
      ASSERT_EQ(index.totals(), recount(log, home)) << "step " << step;
      if (step % 10 == 0) {
        ASSERT_EQ(in_order(index.band_work()), recount_bands(log, home)) << "step " << step;
      }
      if (step % 100 == 0) {
        ASSERT_EQ(rebuilt(log, home).totals(), index.totals()) << "step " << step;
      }
    }
    for (const BandWork& work : recount_bands(log, home)) {
      for (const SquareWork& square : work.squares) {
        EXPECT_EQ(index.worked_in_square(work.band, square.square), square.qsos);
      }
    }
    EXPECT_EQ(index.worked_in_square(145, "KP20"), index.worked_in_square(144, "KP20"));
    for (const char* unworked : {"AA00", "jo89", "JO8", "ZZ99", "JO89SJ"}) {
      EXPECT_EQ(index.worked_in_square(144, unworked), 0) << unworked;
    }
    for (const std::string call : kCalls) {
      for (const uint16_t band : kBands) {
        SCOPED_TRACE(call + " " + std::to_string(band));
        EXPECT_EQ(index.worked_before(call, band, std::nullopt),
                  recount_worked(log, call, band, std::nullopt));
        for (size_t i = 0; i < log.size(); i += 3) {
          ASSERT_EQ(index.worked_before(call, band, static_cast<int32_t>(i)),
                    recount_worked(log, call, band, i))
              << i;
        }
      }
    }
  }
}

TEST(AidsIndex, ADupeScoresNothingAndAPortableCallIsTheSameStation) {
  AidsIndex index(centre("JO89SJ"));
  // JO89SJ to KP20LE is 423.95 km on the contest sphere: 424 points.
  const QsoRecord first = stored({144, "SM5ABC", 12.3, "", "", "KP20LE", "CW", ""});
  const QsoRecord portable = stored({144, "SM5ABC/P", 14.05, "", "", "KP20LE", "CW", ""});
  const QsoRecord elsewhere = stored({432, "SM5ABC", 15, "", "", "KP20LE", "CW", ""});
  for (const auto& qso : {first, portable, elsewhere}) index.append(view_of(qso));
  EXPECT_EQ(index.totals().points, 848);
  EXPECT_EQ(index.worked_before("SM5ABC/P", 144, std::nullopt),
            (WorkedBefore{first.time_gmt, {432}}));
  index.remove(0);
  EXPECT_EQ(index.totals().points, 848) << "the portable QSO counts in its place";
  EXPECT_EQ(index.totals().longest, (LongestQso{"SM5ABC/P", 424}));
}

TEST(AidsIndex, AStoredQsoIsNotItsOwnDupe) {
  AidsIndex index(centre("JO89SJ"));
  const QsoRecord first = stored({144, "SM5ABC", 12.3, "", "", "KP20LE", "CW", ""});
  const QsoRecord second = stored({144, "SM5ABC", 14.05, "", "", "KP20LE", "CW", ""});
  const QsoRecord elsewhere = stored({432, "SM5ABC", 15, "", "", "KP20LE", "CW", ""});
  index.append(view_of(first));
  EXPECT_EQ(index.worked_before("SM5ABC", 144, 0), WorkedBefore{});
  EXPECT_EQ(index.worked_before("SM5ABC", 144, std::nullopt), (WorkedBefore{first.time_gmt, {}}));
  index.append(view_of(second));
  index.append(view_of(elsewhere));
  EXPECT_EQ(index.worked_before("SM5ABC", 144, 0), (WorkedBefore{second.time_gmt, {432}}));
  EXPECT_EQ(index.worked_before("SM5ABC", 1296, std::nullopt),
            (WorkedBefore{std::nullopt, {144, 432}}));
  EXPECT_EQ(index.worked_before("", 144, std::nullopt), WorkedBefore{});
}

TEST(AidsIndex, ABigLogGrowsItsTablesAndKeepsEveryCall) {
  AidsIndex index(centre("JO89SJ"));
  std::vector<QsoRecord> log;
  for (int i = 0; i < 3000; ++i) {
    const std::string call = "SM" + std::to_string(i);
    const std::string locator = std::string("JO") + static_cast<char>('0' + i % 10) +
                                static_cast<char>('0' + i / 10 % 10) + "AA";
    log.push_back(stored({144, call, 12, "", "", locator, "CW", ""}));
    index.append(view_of(log.back()));
  }
  EXPECT_EQ(index.totals(), recount(log, centre("JO89SJ")));
  EXPECT_EQ(index.totals().squares, 100);
  for (int i = 0; i < 3000; i += 7) {
    EXPECT_EQ(index.worked_before("SM" + std::to_string(i) + "/P", 145, std::nullopt),
              (WorkedBefore{12, {}}))
        << i;
  }
}

}  // namespace
}  // namespace contest
