// The log's calls for the partial-call check, kept through stores and
// deletes, against the history's matcher over the calls left and a plain
// count of their bands.

#include "contest/editor/worked_calls.hpp"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "contest/history/partial_calls.hpp"
#include "contest/log/log_files.hpp"
#include "contest/log/qso_log.hpp"
#include "contest/log/qso_test_records.hpp"
#include "support/scripted_machine.hpp"

namespace contest {
namespace {

QsoRecord qso(const std::string& call, uint16_t band) {
  return stored({band, call, 12.0, "59", "59", "JO89XX", "CW", ""});
}

TEST(WorkedCalls, FindWhatTheHistorysMatcherFindsOverTheCallsLeftWithTheirBands) {
  std::mt19937 random(24);
  const std::string symbols = "ABCDEFGHIJK0123456789/";
  const auto drawn = [&](size_t length) {
    std::string text;
    for (size_t i = 0; i < length; ++i) text += symbols[random() % symbols.size()];
    return text;
  };
  const uint16_t bands[] = {144, 432, 1296};
  testing_support::ScriptedMachine machine;
  WorkedCalls worked(machine.file_system);
  std::vector<QsoRecord> log;
  for (int i = 0; i < 2000; ++i) {
    log.push_back(qso(drawn(3 + i % 7), bands[random() % 3]));
    if (i % 9 == 0) log.push_back(qso(log.back().call_sign, bands[random() % 3]));
  }
  for (size_t i = 0; i < log.size(); ++i) {
    worked.log_changed(LogChange::stored(static_cast<int32_t>(i), log[i], std::nullopt));
  }
  // Some go again, from the end backwards so that positions stay right.
  for (size_t i = log.size(); i-- > 0;) {
    if (i % 5 != 0) continue;
    worked.log_changed(LogChange::deleted(static_cast<int32_t>(i), log[i], std::nullopt));
    log.erase(log.begin() + static_cast<std::ptrdiff_t>(i));
  }
  std::map<std::string, std::set<uint16_t>> kept;
  for (const auto& record : log) kept[record.call_sign].insert(record.band_mhz);
  std::vector<std::string> calls;
  for (const auto& [call, on] : kept) calls.push_back(call);
  const PartialCalls same(calls);

  // Built afresh from the same log on the disk, it holds the same.
  machine.write_file(kLogName, log_of(log));
  WorkedCalls loaded(machine.file_system);
  loaded.log_changed(LogChange::loaded(machine.files.path_of(kLogName)));

  for (int i = 0; i < 400; ++i) {
    const std::string text = drawn(2 + i % 4);
    const size_t limit = 1 + i % 30;
    std::vector<WorkedCall> expected;
    for (const auto call : same.matches(text, limit)) {
      const auto& on = kept.at(std::string(call));
      expected.push_back({call, std::vector<uint16_t>(on.begin(), on.end())});
    }
    ASSERT_EQ(worked.partial(text, limit), expected) << text << " " << limit;
    ASSERT_EQ(loaded.partial(text, limit), expected) << text << " " << limit;
  }
  EXPECT_TRUE(worked.partial("A", 10).empty()) << "from the second character";
  const auto& [call, on] = *kept.begin();
  EXPECT_EQ(worked.bands_of(call), std::vector<uint16_t>(on.begin(), on.end()));
  EXPECT_TRUE(worked.bands_of("ZZ9ZZ").empty());
}

TEST(WorkedCalls, ACallsBandsAreListedOnceAndADeleteForgetsOnlyItsOwn) {
  testing_support::ScriptedMachine machine;
  WorkedCalls worked(machine.file_system);
  const std::vector<QsoRecord> log = {qso("SM5ABC", 144), qso("sm5abc", 144), qso("SM5ABC", 432)};
  for (size_t i = 0; i < log.size(); ++i) {
    worked.log_changed(LogChange::stored(static_cast<int32_t>(i), log[i], std::nullopt));
  }
  EXPECT_EQ(worked.bands_of("SM5ABC"), (std::vector<uint16_t>{144, 432}));
  worked.log_changed(LogChange::deleted(2, log[2], std::nullopt));
  EXPECT_EQ(worked.bands_of("SM5ABC"), (std::vector<uint16_t>{144}));
  worked.log_changed(LogChange::deleted(0, log[0], std::nullopt));
  EXPECT_EQ(worked.bands_of("sm5abc"), (std::vector<uint16_t>{144})) << "one QSO left there";
}

}  // namespace
}  // namespace contest
