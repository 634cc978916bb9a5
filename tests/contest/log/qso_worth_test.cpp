// What a QSO is worth: one table of small logs, judged both ways. The aids'
// index, kept current through each change and built again from the log on
// the disk after it, gives the panel's totals and its "Dupe"; the exchange
// files give each QSO's points and dupe flag and the claimed score. The
// points expected are the contest distances computed here from the
// locators, on the IARU sphere.

#include "contest/log/qso_worth.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "contest/exchange/exchange_export.hpp"
#include "contest/exchange/exchange_log.hpp"
#include "contest/exchange/exchange_log_fixture.hpp"
#include "contest/log/qso_log.hpp"
#include "contest/log/qso_test_records.hpp"
#include "contest/scoring/aids_index.hpp"
#include "geodesy/locator.hpp"
#include "station/config_file.hpp"
#include "support/case_names.hpp"
#include "support/scripted_machine.hpp"

namespace contest {
namespace {

using namespace std::chrono;

constexpr const char* kHome = "JO89XJ";  // the station of station_config()

// The IARU rule from its definition: the great circle between the centres
// of two six-character locators on a sphere of 6371.291 km, truncated, plus 1.
long iaru_points(const std::string& from, const std::string& to) {
  const auto centre = [](std::string l) {
    for (char& c : l) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return std::pair{
        (l[0] - 'A') * 20.0 + (l[2] - '0') * 2.0 + (l[4] - 'A') / 12.0 + 1 / 24.0 - 180,
        (l[1] - 'A') * 10.0 + (l[3] - '0') * 1.0 + (l[5] - 'A') / 24.0 + 1 / 48.0 - 90};
  };
  const double r = std::numbers::pi / 180;
  const auto [lon1, lat1] = centre(from);
  const auto [lon2, lat2] = centre(to);
  const double h =
      std::pow(std::sin((lat2 - lat1) * r / 2), 2) +
      std::cos(lat1 * r) * std::cos(lat2 * r) * std::pow(std::sin((lon2 - lon1) * r / 2), 2);
  return static_cast<long>(std::floor(2 * 6371.291 * std::asin(std::sqrt(h)))) + 1;
}

enum class Worth {
  scores,    // the first of its call on its band, complete: its contest distance
  nothing,   // the first of its call on its band, incomplete: no points
  dupe,      // its call came before on its band: no points, flagged
  left_out,  // no QSO of the contest (no call, no time of day or no amateur band)
};

struct Change {
  enum { insert, replace, remove } what;
  int32_t at;
  QsoRecord qso{};
};

struct WorthCase {
  const char* what;
  std::vector<QsoRecord> log;
  std::vector<Change> changes;
  std::vector<Worth> worth;  // of each QSO of the log after the changes
  // The panel after this call is typed on this band: the time of the QSO
  // that makes it a dupe (0 for none) and the other bands it was worked on.
  const char* call;
  uint16_t band;
  double dupe_time;
  std::vector<uint16_t> other_bands;
};

void PrintTo(const WorthCase& c, std::ostream* out) {
  *out << c.what;
}

QsoRecord qso(uint16_t band, const char* call, double time, const char* locator) {
  return {band, call, time, "59    ", "59    ", locator, "SSB", ""};
}

using enum Worth;

const WorthCase kCases[] = {
    {"144 and 145 MHz are one band",
     {qso(144, "SM5ABC", 12.00, "JO99BM"), qso(145, "SM5ABC", 12.10, "KP20LE"),
      qso(432, "SM5ABC", 12.20, "KP20LE")},
     {},
     {scores, dupe, scores},
     "SM5ABC",
     145,
     12.00,
     {432}},
    {"a portable call typed late after midnight is a dupe of the first",
     {qso(144, "SM4GHI", 14.02, "JO79LB"), qso(144, "SM4GHI/P", 0.15, "JO79MA")},
     {},
     {scores, dupe},
     "SM4GHI",
     144,
     14.02,
     {}},
    {"a locator of four characters scores nothing and a complete QSO after it is a dupe",
     {qso(144, "SM6AAA", 10.00, "JO67"), qso(144, "SM6AAA", 10.30, "JO67AB"),
      qso(144, "OH2AB", 10.40, "KP20LE")},
     {},
     {nothing, dupe, scores},
     "SM6AAA/P",
     144,
     10.00,
     {}},
    {"a call and a locator in lower case as another program may write them",
     {qso(144, "sm5abc", 9.00, "jo99bm"), qso(144, "SM5ABC/P", 9.30, "KP20LE")},
     {},
     {scores, dupe},
     "SM5ABC",
     144,
     9.00,
     {}},
    {"a dupe without a locator keeps the points of the first QSO",
     {qso(144, "SM0KAK", 14.41, "JO99BM"), qso(144, "SM0KAK", 6.40, "")},
     {},
     {scores, dupe},
     "SM0KAK",
     144,
     14.41,
     {}},
    {"a deleted first QSO makes the next of its call on the band count",
     {qso(144, "SM5ABC", 12.00, "JO99BM"), qso(145, "SM5ABC", 12.10, "KP20LE"),
      qso(144, "OH2AB", 12.20, "KP20LE")},
     {{Change::remove, 0}},
     {scores, scores},
     "SM5ABC",
     144,
     12.10,
     {}},
    {"a QSO inserted before the first takes its place",
     {qso(144, "SM5ABC", 12.00, "JO99BM"), qso(432, "DL1ZZ", 12.30, "JN58TD")},
     {{Change::insert, 0, qso(144, "SM5ABC", 11.00, "KP20LE")}},
     {scores, dupe, scores},
     "SM5ABC",
     432,
     0,
     {144}},
    {"a corrected call makes the next QSO of the old call count",
     {qso(144, "SM5ABC", 12.00, "JO99BM"), qso(144, "SM5ABC", 12.10, "KP20LE")},
     {{Change::replace, 0, qso(144, "DL1ZZ", 12.00, "JO99BM")}},
     {scores, scores},
     "SM5ABC",
     144,
     12.10,
     {}},
    {"an empty record inserted and filled in later as F10 in the editor does",
     {qso(144, "OH2AB", 10.00, "KP20LE"), qso(144, "SM5ABC", 11.00, "JO99BM")},
     {{Change::insert, 1, qso(144, "", 0, "")},
      {Change::replace, 1, qso(144, "SM5ABC", 10.30, "JO89XJ")}},
     {scores, scores, dupe},
     "SM5ABC",
     144,
     10.30,
     {}},
    {"records that are no QSO of the contest",
     {qso(144, "", 0, ""), qso(150, "SM1AAA", 0.40, "JO89XJ"), qso(144, "SM1AAA", 12.75, "KP20LE"),
      qso(144, "SM1AAA", 13.00, "KP20LE")},
     {},
     {left_out, left_out, left_out, scores},
     "SM1AAA",
     144,
     13.00,
     {150}},
};

class WorthTable : public ::testing::TestWithParam<WorthCase> {};

std::optional<geo::Coordinates> home() {
  std::string letters = kHome;
  return geo::check_locator(letters).centre;
}

// The index of the log on the disk, as the editor builds it when it starts.
AidsIndex index_from_disk(const std::vector<QsoRecord>& log) {
  testing_support::ScriptedMachine machine;
  machine.write_file(kLogName, log_of(log));
  LogReader reader(machine.file_system);
  EXPECT_TRUE(reader.open(machine.files.path_of(kLogName)));
  return aids_index_of(reader, home());
}

// CLAIMED-SCORE of the Cabrillo file written from the log on the disk.
long claimed_score(const std::vector<QsoRecord>& log) {
  testing_support::ScriptedMachine machine;
  machine.write_file("ZEPRAN.CNF", station_config());
  machine.write_file(kLogName, log_of(log));
  station::ConfigFile config(machine.files, machine.file_system);
  const ExportOutcome outcome =
      prepare_export(machine.files, machine.file_system, config,
                     exchange_answers(ExchangeFormat::cabrillo), sys_days{2026y / 9 / 6});
  EXPECT_FALSE(outcome.problem);
  const std::string tag = "\r\nCLAIMED-SCORE: ";
  const size_t at = outcome.file.text.find(tag);
  EXPECT_NE(at, std::string::npos);
  return std::stol(outcome.file.text.substr(at + tag.size()));
}

// What the panel says after the call is typed, its time in hundredths.
std::pair<long, std::vector<uint16_t>> panel_says(const AidsIndex& index, const WorthCase& c) {
  const WorkedBefore worked = index.worked_before(c.call, c.band, std::nullopt);
  return {std::lround(worked.time_on_band.value_or(0) * 100), worked.other_bands};
}

TEST_P(WorthTable, TheAidsPanelAndTheExchangeFilesJudgeEveryQsoAlike) {
  const WorthCase& c = GetParam();
  std::vector<QsoRecord> log = c.log;
  AidsIndex index(home());
  for (const auto& record : log) index.append(view_of(record));
  for (const Change& change : c.changes) {
    switch (change.what) {
      case Change::insert:
        log.insert(log.begin() + change.at, change.qso);
        index.insert(change.at, view_of(change.qso));
        break;
      case Change::replace:
        log[static_cast<size_t>(change.at)] = change.qso;
        index.replace(change.at, view_of(change.qso));
        break;
      case Change::remove:
        log.erase(log.begin() + change.at);
        index.remove(change.at);
        break;
    }
    const AidsIndex again = index_from_disk(log);
    ASSERT_EQ(index.totals(), again.totals()) << "after each change as after a new start";
    ASSERT_EQ(panel_says(index, c), panel_says(again, c));
  }
  ASSERT_EQ(log.size(), c.worth.size());

  // Expected: the QSOs that score, counted here.
  LogTotals totals{static_cast<int32_t>(log.size()), 0, 0, std::nullopt};
  std::set<std::string> squares;
  std::vector<std::pair<long, bool>> exchanged;  // points and dupe flag of each QSO written
  for (size_t i = 0; i < log.size(); ++i) {
    const QsoRecord& record = log[i];
    const long points = c.worth[i] == scores ? iaru_points(kHome, record.locator) : 0;
    if (c.worth[i] != left_out) exchanged.emplace_back(points, c.worth[i] == dupe);
    if (c.worth[i] != scores) continue;
    *totals.points += points;
    std::string square = record.locator.substr(0, 4);
    for (char& ch : square) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    squares.insert(square);
    if (!totals.longest || std::tie(points, record.call_sign) >=
                               std::tie(totals.longest->km, totals.longest->call_sign)) {
      totals.longest = LongestQso{record.call_sign, static_cast<int>(points)};
    }
  }
  totals.squares = static_cast<int32_t>(squares.size());

  EXPECT_EQ(index.totals(), totals);
  EXPECT_EQ(index_from_disk(log).totals(), totals);
  EXPECT_EQ(panel_says(index, c), (std::pair{std::lround(c.dupe_time * 100), c.other_bands}));

  ExchangeStation station;
  station.home = *home();
  ExchangeLogBuilder builder(station, 2026y / 9 / 5);
  for (const auto& record : log) builder.add(view_of(record));
  std::vector<std::pair<long, bool>> judged;
  for (const ExchangeQso& q : builder.finish().qsos) judged.emplace_back(q.points, q.duplicate);
  EXPECT_EQ(judged, exchanged);
  EXPECT_EQ(claimed_score(log), *totals.points);
}

// The exchange files find dupes by DupeKey and nothing else: a QSO is a dupe
// exactly when an earlier one has its key, whatever the key holds.
TEST(DupeKeys, TheExchangeFilesMarkADupeExactlyWhereAnEarlierQsoHasItsKey) {
  const std::vector<std::pair<const char*, uint16_t>> qsos = {
      {"SM5ABC", 144},     {"sm5abc/p", 144},   {"SM5ABC", 145},  {"SM5ABC", 432},
      {"OH2/SM5ABC", 432}, {"SM5ABCD", 144},    {"DL1ZZ", 1296},  {"DL1ZZ/M", 1297},
      {"DL1ZZ", 144},      {"ES1QD", 50},       {"ES1QD/MM", 51}, {"ABCDEFGHIJ", 144},
      {"ABCDEFGHIK", 144}, {"ABCDEFGHIJ", 144},
  };
  ExchangeStation station;
  station.home = *home();
  ExchangeLogBuilder builder(station, 2026y / 9 / 5);
  std::vector<bool> expected;
  std::vector<DupeKey> keys;
  for (const auto& [call, band] : qsos) {
    QsoRecord record = stored({band, call, 12.0, "59", "59", "JO89XX", "CW", ""});
    builder.add(view_of(record));
    const std::optional<DupeKey> key = dupe_key(call, band);
    ASSERT_TRUE(key) << call;
    expected.push_back(std::ranges::find(keys, *key) != keys.end());
    keys.push_back(*key);
  }
  std::vector<bool> judged;
  for (const ExchangeQso& q : builder.finish().qsos) judged.push_back(q.duplicate);
  EXPECT_EQ(judged, expected);
  EXPECT_NE(std::ranges::count(expected, true), 0);
}

INSTANTIATE_TEST_SUITE_P(Logs, WorthTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<WorthCase>& test) {
                           return testing_support::case_name(test.param.what);
                         });

}  // namespace
}  // namespace contest
