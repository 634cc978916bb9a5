// The call history: its calls loaded into the partial-call matcher at start
// (300,000 calls, beside an empty history in the same run), the partial-call
// check of every key as calls are typed and the look-up of a call (500,000
// calls, the check with the log's own calls of a full log), and the import
// of a 100,000-line call list and of a 32,767-QSO ADIF file. Figures are
// printed, never judged.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_log.hpp"
#include "bench/figures.hpp"
#include "contest/editor/worked_calls.hpp"
#include "contest/history/call_history.hpp"
#include "contest/history/history_import.hpp"
#include "contest/history/known_locators.hpp"
#include "contest/history/partial_calls.hpp"
#include "contest/log/qso_log.hpp"
#include "contest/log/qso_test_records.hpp"
#include "contest/scoring/aids_index.hpp"
#include "platform/files/posix_file_system.hpp"
#include "support/fresh_directory.hpp"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

constexpr size_t kLoadCalls = 300000;
constexpr size_t kCheckCalls = 500000;
constexpr size_t kListLines = 100000;
constexpr int kLookups = 5000;
const year_month_day kDay = year(2025) / 6 / 1;

// Calls as contesters meet them: a prefix of one or two letters (or a digit
// and a letter), a digit, a suffix of one to three letters, now and then /P.
std::string random_call(std::mt19937& generator) {
  const auto pick = [&](char first, int count) {
    return static_cast<char>(first + std::uniform_int_distribution<int>(0, count - 1)(generator));
  };
  std::string call;
  if (generator() % 10 == 0) {
    call += pick('2', 8);
  } else {
    call += pick('A', 26);
  }
  if (generator() % 3 != 0) call += pick('A', 26);
  call += pick('0', 10);
  const int suffix = 1 + static_cast<int>(generator() % 3);
  for (int i = 0; i < suffix; ++i) call += pick('A', 26);
  if (generator() % 20 == 0) call += "/P";
  return call;
}

std::string random_locator(std::mt19937& generator) {
  const auto pick = [&](char first, int count) {
    return static_cast<char>(first + std::uniform_int_distribution<int>(0, count - 1)(generator));
  };
  return {pick('A', 18), pick('A', 18), pick('0', 10), pick('0', 10), pick('A', 24), pick('A', 24)};
}

std::vector<std::string> distinct_calls(std::mt19937& generator, size_t count) {
  std::vector<std::string> calls;
  calls.reserve(count * 11 / 10);
  while (calls.size() < count) {
    for (size_t i = calls.size(); i < count * 11 / 10; ++i) calls.push_back(random_call(generator));
    std::sort(calls.begin(), calls.end());
    calls.erase(std::unique(calls.begin(), calls.end()), calls.end());
  }
  std::shuffle(calls.begin(), calls.end(), generator);
  calls.resize(count);
  return calls;
}

// A history file holding the calls, one entry each.
fs::path history_of(const fs::path& folder, const char* name, const std::vector<std::string>& calls,
                    std::mt19937& generator) {
  const fs::path file = folder / name;
  contest::CallHistory history(file);
  std::vector<contest::HistoryEntry> entries;
  entries.reserve(calls.size());
  for (const auto& call : calls) entries.push_back({call, random_locator(generator), kDay, "2m"});
  history.learn(entries, contest::HistorySource::call_list);
  return file;
}

constexpr int kPasses = 5, kImportPasses = 3;

// The time of loading a history's calls into the matcher, as the program
// does at start.
double load_ms(const fs::path& file) {
  return bench::milliseconds_of([&] {
    contest::CallHistory history(file);
    const contest::PartialCalls calls(history.calls());
    if (calls.size() == 0 && history.made() && fs::file_size(file) > 100000) std::puts("?");
  });
}

double percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  return values[static_cast<size_t>(p * static_cast<double>(values.size() - 1))];
}

template <typename Each>
double each_us(Each each) {
  const auto start = steady_clock::now();
  each();
  return duration<double, std::micro>(steady_clock::now() - start).count();
}

}  // namespace

int main() {
  std::mt19937 generator(20250601);
  const fs::path folder = testing_support::fresh_directory("zepran-history-bench-");

  // Start-up: the calls of 300,000 beside an empty history, which is not
  // made until something is learned.
  const fs::path loaded =
      history_of(folder, "load.sqlite", distinct_calls(generator, kLoadCalls), generator);
  const fs::path empty = folder / "empty.sqlite";
  bench::Figures loads;
  for (int pass = 0; pass < kPasses; ++pass) {
    loads.add("history_load_ms", load_ms(loaded));
    loads.add("empty_history_load_ms", load_ms(empty));
  }
  loads.print();

  // Every key as 2000 calls of the history are typed, on 500,000 calls and a full log.
  const std::vector<std::string> calls = distinct_calls(generator, kCheckCalls);
  const fs::path checked = history_of(folder, "check.sqlite", calls, generator);
  contest::CallHistory history(checked);
  const contest::PartialCalls matcher(history.calls());
  platform::PosixFileSystem file_system;
  contest::WorkedCalls log(file_system);
  for (int i = 0; i < contest::kMaxLogRecords; ++i) {
    const contest::QsoRecord qso = bench::random_qso(generator);
    log.log_changed(contest::LogChange::stored(i, qso, std::nullopt));
  }
  std::vector<double> partial, with_log, lookup;
  for (int n = 0; n < 2000; ++n) {
    const std::string& call = calls[generator() % calls.size()];
    for (size_t typed = contest::kPartialFrom; typed <= call.size(); ++typed) {
      const std::string text = call.substr(0, typed);
      size_t found = 0;
      partial.push_back(each_us([&] { found += matcher.matches(text, 30).size(); }));
      with_log.push_back(partial.back() + each_us([&] { found += log.partial(text, 30).size(); }));
      if (found == 0) std::puts("?");
    }
  }
  for (int n = 0; n < kLookups; ++n) {
    const std::string& call = calls[generator() % calls.size()];
    lookup.push_back(each_us([&] {
      const auto stored = history.entries_of(call);
      std::vector<contest::LocatorSighting> sightings;
      for (const auto& s : stored)
        sightings.push_back({s.entry.call, s.entry.locator, s.entry.date, s.order});
      if (!contest::known_locators(call, sightings, kDay).suggested) std::puts("?");
    }));
  }
  bench::print_value("partial_us_p50", percentile(partial, 0.5));
  bench::print_value("partial_us_p99", percentile(partial, 0.99));
  bench::print_value("partial_with_full_log_us_p99", percentile(with_log, 0.99));
  bench::print_value("lookup_us_p50", percentile(lookup, 0.5));
  bench::print_value("lookup_us_p99", percentile(lookup, 0.99));

  // Imports, each into a history of its own, reading and learning.
  std::string list;
  for (size_t i = 0; i < kListLines; ++i) {
    list += random_call(generator) + " " + random_locator(generator) + " 20240612 BE\n";
  }
  std::string adif = "made for the benchmark\n<ADIF_VER:5>3.1.4 <EOH>\n";
  for (int i = 0; i < contest::kMaxLogRecords; ++i) {
    const std::string call = random_call(generator), grid = random_locator(generator);
    adif += "<CALL:" + std::to_string(call.size()) + ">" + call +
            " <QSO_DATE:8>20250601 <TIME_ON:4>1200 <BAND:2>2m <MODE:2>CW <RST_SENT:6>599001"
            " <GRIDSQUARE:6>" +
            grid + " <EOR>\n";
  }
  int imported = 0;
  const auto import_ms = [&](const std::string& text) {
    return bench::milliseconds_of([&] {
      contest::CallHistory target(folder / ("import" + std::to_string(imported++) + ".sqlite"));
      const auto file = contest::read_history_text(text, kDay);
      target.learn(file.entries, file.source);
    });
  };
  bench::Figures imports;
  for (int pass = 0; pass < kImportPasses; ++pass) {
    imports.add("import_ms_call_list_100000_lines", import_ms(list));
    imports.add("import_ms_adif_32767_qsos", import_ms(adif));
  }
  imports.print();
  fs::remove_all(folder);
  return 0;
}
