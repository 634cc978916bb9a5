// The exchange files this program writes, read back by the call history:
// every call keeps its locator and band, in every format and every Cabrillo
// template, and no word of a file becomes a call that is not in the log.

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "contest/exchange/exchange_export.hpp"
#include "contest/exchange/exchange_log_fixture.hpp"
#include "contest/history/history_import.hpp"
#include "platform/cp437.hpp"
#include "station/config_file.hpp"
#include "support/scripted_machine.hpp"

namespace contest {
namespace {

using namespace std::chrono;
using Learned = std::tuple<std::string, std::string, std::string>;  // call, locator, band

// The exchange tests' log, and the calls that try the readers hardest: a
// report wider than its column beside a maritime call, a lowercase aurora
// report and call on 23 cm, a call of three characters.
std::vector<QsoRecord> round_trip_log() {
  std::vector<QsoRecord> log = kExchangeLog;
  log.push_back({144, "SM0XYZ/MM", 2.00, "5NN015", "5NN016", "IO91WM", "CW", ""});
  log.push_back({1296, "sm5low", 2.10, "59a", "59a", "jo89xj", "SSB", ""});
  log.push_back({144, "W1W", 2.20, "59", "59", "FN31", "SSB", ""});
  return log;
}

// What the log teaches, QSO by QSO, written out by hand: the plain call,
// the locator when it decodes, the band as ADIF names it. DL1XX's locator
// does not decode, 150 MHz is no amateur band, one QSO has no call.
struct Taught {
  const char* call;
  const char* locator;
  const char* band;
};
constexpr Taught kTaught[] = {
    {"OH2AB", "KP20LE", "2m"},    {"SM5ABC/P", "JO89XJ", "2m"}, {"SM5ABC", "JO99BM", "70cm"},
    {"SM5ABC", "JO89XJ", "2m"},   {"LA1AB", "JO59", "2m"},      {"ES1AB", "KO29HK", "2m"},
    {"OZ1ABC", "JO65HP", "2m"},   {"W1AW", "FN31PR", "20m"},    {"SM0XYZ/MM", "IO91WM", "2m"},
    {"SM5LOW", "JO89XJ", "23cm"}, {"W1W", "FN31", "2m"},
};

// What a file of the format should teach: the EDI file holds its band
// (2 m) alone; a template's grid is cut to its characters; without a grid,
// nothing is taught.
std::set<Learned> expected(bool edi, size_t grid_length) {
  std::set<Learned> learned;
  if (grid_length == 0) return learned;
  for (const auto& t : kTaught) {
    if (edi && std::string(t.band) != "2m") continue;
    learned.insert({t.call, std::string(t.locator).substr(0, grid_length), t.band});
  }
  return learned;
}

std::string exported(ExchangeFormat format, const std::string& contest) {
  testing_support::ScriptedMachine machine;
  machine.write_file("ZEPRAN.CNF", station_config());
  machine.write_file("QTHREC.REC", log_of(round_trip_log()));
  station::ConfigFile config(machine.files, machine.file_system);
  ExportAnswers answers = exchange_answers(format);
  answers.contest = contest;
  const ExportOutcome outcome =
      prepare_export(machine.files, machine.file_system, config, answers, sys_days{2026y / 9 / 6});
  EXPECT_FALSE(outcome.problem);
  return outcome.file.text;
}

std::set<Learned> learned_from_file(const std::string& text, HistorySource kind) {
  const ImportedFile file = read_history_text(text, year_month_day{2000y / 1 / 1});
  EXPECT_EQ(file.source, kind);
  EXPECT_TRUE(file.unread.empty()) << file.unread.front().reason;
  std::set<Learned> learned;
  for (const auto& entry : file.entries) learned.insert({entry.call, entry.locator, entry.band});
  return learned;
}

TEST(HistoryRoundTrip, EveryFormatAndTemplateTeachesTheLogsCalls) {
  EXPECT_EQ(learned_from_file(exported(ExchangeFormat::edi, "NAC 144"), HistorySource::edi),
            expected(true, 6));
  EXPECT_EQ(learned_from_file(exported(ExchangeFormat::adif, "NAC 144"), HistorySource::adif),
            expected(false, 6));
  const struct {
    const char* contest;
    size_t grid_length;  // 0: the template has no grid
  } templates[] = {
      {"NAC 144", 6},      {"ARRL-VHF-JAN", 4}, {"ARRL-VHF-JUN", 4},
      {"ARRL-VHF-SEP", 4}, {"ARRL-UHF-AUG", 4}, {"CQ-VHF", 4},
      {"ARRL-222", 6},     {"ARRL-10-GHZ", 6},  {"ARRL-EME", 0},
  };
  for (const auto& t : templates) {
    EXPECT_EQ(
        learned_from_file(exported(ExchangeFormat::cabrillo, t.contest), HistorySource::cabrillo),
        expected(false, t.grid_length))
        << t.contest;
  }
}

}  // namespace
}  // namespace contest
