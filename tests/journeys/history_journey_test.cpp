// The real program in a real terminal with a real call history: a known
// call's locator and bearing before its field, the partial-call check while
// the call is typed, a broken history that costs nothing but the
// suggestions, and the keys a 60-QSO contest takes, logged twice.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "contest/history/call_history.hpp"
#include "contest/log/qso_test_records.hpp"
#include "journeys/journey_test.hpp"
#include "journeys/menu_path.hpp"
#include "journeys/tmux_session.hpp"
#include "support/file_bytes.hpp"
#include "support/scripted_machine.hpp"

namespace journeys {
namespace {

using namespace std::chrono;

void write_config(const TmuxSession& session) {
  std::ofstream(session.work_dir() / "ZEPRAN.CNF", std::ios::binary)
      << testing_support::config_image(
             {"", "", "", "JO99AB", "", "", "", "", "", "", "", "", "62", "14", "1", "4", "0"});
}

std::filesystem::path default_history(const TmuxSession& session) {
  return session.home_dir() / ".local/share/zepran/history.sqlite";
}

// Into the VHF editor of a new log.
::testing::AssertionResult open_new_log(TmuxSession& session,
                                        const std::vector<std::string>& arguments = {}) {
  session.start(ZEPRAN_BINARY, arguments);
  if (auto shown = session.wait_for("Welcome"); !shown) return shown;
  session.press({"Enter"});
  if (auto shown = session.wait_for(kMainMenuPrompt); !shown) return shown;
  session.press({"m", "Enter"});
  if (auto shown = session.wait_for(kVhfEntry); !shown) return shown;
  session.press({"v", "Enter"});
  return session.shows(5, 10, "QSO to bee entered, new log");
}

class HistoryJourney : public JourneyTest {};

TEST_F(HistoryJourney, AKnownCallGetsItsLocatorAndPartOfACallItsMatches) {
  write_config(session);
  {
    contest::CallHistory history(default_history(session));
    ASSERT_TRUE(history.learn(
        std::vector<contest::HistoryEntry>{{"SM5ABC", "JO89AB", year(2025) / 6 / 1, "2m"},
                                           {"SM5ABD", "JO89CD", year(2025) / 6 / 1, "2m"},
                                           {"DL5ABX", "JO62QM", year(2024) / 6 / 1, "2m"}},
        contest::HistorySource::edi));
  }
  ASSERT_TRUE(open_new_log(session));
  session.press({"Enter"});
  session.type("sm5");
  ASSERT_TRUE(session.shows(19, 49, "Calls with SM5"));
  EXPECT_TRUE(session.shows(20, 49, "SM5ABC SM5ABD"));
  session.type("a");
  ASSERT_TRUE(session.shows(19, 49, "Calls with SM5A "));
  session.type("bc");
  session.press({"Enter"});
  // Before the locator field: the known locator, its distance and bearing, and the clock's time.
  ASSERT_TRUE(session.shows(19, 49, "SM5ABC known at"));
  EXPECT_TRUE(session.shows(20, 49, "JO89AB 2025-06-01 hist"));
  EXPECT_TRUE(session.shows(7, 49, "Distance "));
  const Screen at_time = session.capture();
  EXPECT_EQ(at_time.foregrounds(10, 25, 29), "77777") << at_time.dump();
  session.press({"Enter", "Enter"});
  session.type("579");
  session.press({"Enter"});
  ASSERT_TRUE(session.shows(13, 25, "JO89AB"));
  EXPECT_EQ(session.capture().foregrounds(13, 25, 30), "777777");
  const auto before = system_clock::now();
  session.press({"Enter", "Enter"});
  ASSERT_TRUE(session.shows(5, 10, "QSO to bee entered (   2)"));
  const auto records = contest::records_in(file("QTHREC.REC"));
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].call_sign, "SM5ABC");
  EXPECT_EQ(records[0].rst_sent, "599001") << "the first serial of a VHF contest";
  EXPECT_EQ(records[0].rst_received, "599579") << "a short number received is its serial";
  EXPECT_EQ(records[0].locator, "JO89AB");
  const auto minute = duration_cast<minutes>(before - floor<days>(before)).count();
  const double time_now = static_cast<double>(minute / 60) + (minute % 60) / 100.0;
  EXPECT_NEAR(records[0].time_gmt, time_now, 0.011) << "the clock's time, hh.mm";
  EXPECT_EQ(contest::CallHistory(default_history(session)).entries_of("SM5ABC").size(), 2u)
      << "the stored QSO learned";
}

TEST_F(HistoryJourney, ABrokenHistoryCostsNothingButTheSuggestions) {
  write_config(session);
  std::filesystem::create_directories(default_history(session).parent_path());
  std::ofstream(default_history(session), std::ios::binary) << std::string(8192, 'z');
  session.start(ZEPRAN_BINARY);
  ASSERT_TRUE(session.wait_for("Welcome"));
  session.press({"Enter"});
  ASSERT_TRUE(session.wait_for(kMainMenuPrompt));
  session.press({"m", "Enter"});
  ASSERT_TRUE(session.wait_for(kVhfEntry));
  session.press({"v", "Enter"});
  // A note in the call panel, waiting for no key.
  ASSERT_TRUE(session.shows(20, 49, "The call history is damaged:"));
  EXPECT_TRUE(session.shows(21, 49, "logging goes on without it"));
  ASSERT_TRUE(session.shows(5, 10, "QSO to bee entered, new log"));
  enter({"", "sm5abc", "", "", "579", "jo89ab", ""});
  ASSERT_TRUE(session.shows(5, 10, "QSO to bee entered (   2)"));
  EXPECT_EQ(contest::records_in(file("QTHREC.REC")).size(), 1u);
  escape();
  ASSERT_TRUE(session.wait_for("Please answer the questions !"));
  EXPECT_EQ(testing_support::file_bytes(default_history(session)), std::string(8192, 'z'))
      << "the broken file is left as it was";
}

// One QSO of the contest: what the station sends and where it is.
struct ContestQso {
  uint16_t band;
  std::string call;
  std::string received;  // RST and serial
  std::string locator;
};

// 60 QSOs on 144 and 432 MHz: 35 stations on 144, then 25 on 432, of which 20
// were worked on 144 before.
std::vector<ContestQso> sixty_qsos() {
  std::vector<ContestQso> qsos;
  const char* prefixes[] = {"SM5", "SM4", "OH2", "LA1", "OZ1", "DL1", "SM7"};
  const auto call_of = [&](int i) {
    std::string call = prefixes[i % 7];
    call += static_cast<char>('A' + i % 5);
    call += static_cast<char>('B' + i / 5 % 24);
    if (i % 3 != 0) call += static_cast<char>('C' + i % 11);
    return call;
  };
  const auto locator_of = [](int i) {
    std::string locator = "JO";
    locator += static_cast<char>('5' + i % 5);
    locator += static_cast<char>('0' + i % 10);
    locator += static_cast<char>('A' + i % 24);
    locator += static_cast<char>('X' - i % 20);
    return locator;
  };
  char received[8];
  for (int i = 0; i < 35; ++i) {
    std::snprintf(received, sizeof received, "599%03d", 100 + i * 7);
    qsos.push_back({144, call_of(i), received, locator_of(i)});
  }
  for (int i = 0; i < 25; ++i) {
    const int station = i < 20 ? i * 35 / 20 : 35 + i;
    std::snprintf(received, sizeof received, "599%03d", 50 + i * 3);
    qsos.push_back({432, call_of(station), received, locator_of(station)});
  }
  return qsos;
}

// How the operator fills the fields the program could suggest.
enum class Logging { typed_in_full, with_suggestions };

// Logs the contest in a new log: typing every field, or with Enter on every
// field whose suggestion is right, where `known` says whether the program
// knows the locator of each QSO. The keys of each QSO.
std::vector<int> log_contest(TmuxSession& session, const std::vector<ContestQso>& qsos,
                             Logging logging, const std::vector<bool>& known = {}) {
  const bool suggested = logging == Logging::with_suggestions;
  std::vector<int> keys;
  uint16_t band = 144;
  int serials[2] = {0, 0};
  for (size_t i = 0; i < qsos.size(); ++i) {
    const ContestQso& qso = qsos[i];
    char sent[16];
    std::snprintf(sent, sizeof sent, "599%03d", ++serials[qso.band == 432]);
    std::vector<std::string> texts;
    texts.push_back(qso.band == band ? "" : std::to_string(qso.band));
    band = qso.band;
    texts.push_back(qso.call);
    texts.push_back(suggested ? "" : "1200");  // else the time of the clock
    // No serial in the log before the first: 599 is suggested, the serial typed.
    texts.push_back(suggested && i > 0 ? "" : sent);
    texts.push_back(qso.received);
    texts.push_back(suggested && known[i] ? "" : qso.locator);
    texts.push_back("");  // the mode, CW
    int count = 0;
    for (const auto& text : texts) {
      if (!text.empty()) session.type(text);
      session.press({"Enter"});
      count += static_cast<int>(text.size()) + 1;
    }
    keys.push_back(count);
    char header[32];
    std::snprintf(header, sizeof header, "QSO to bee entered (%4zu)", i + 2);
    EXPECT_TRUE(session.shows(5, 10, header, std::chrono::milliseconds(30000)));
  }
  return keys;
}

void expect_logged(const std::string& log, const std::vector<ContestQso>& qsos) {
  const auto records = contest::records_in(log);
  ASSERT_EQ(records.size(), qsos.size());
  int serials[2] = {0, 0};
  for (size_t i = 0; i < qsos.size(); ++i) {
    char sent[16];
    std::snprintf(sent, sizeof sent, "599%03d", ++serials[qsos[i].band == 432]);
    EXPECT_EQ(records[i].band_mhz, qsos[i].band) << i;
    EXPECT_EQ(records[i].call_sign, qsos[i].call) << i;
    EXPECT_EQ(records[i].rst_sent, sent) << i;
    EXPECT_EQ(records[i].rst_received, qsos[i].received) << i;
    EXPECT_EQ(records[i].locator, qsos[i].locator) << i;
    EXPECT_EQ(records[i].mode, "CW") << i;
    EXPECT_GT(records[i].time_gmt + 1, 0.5) << "a time was taken";
  }
}

int median(std::vector<int> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The figure of the issue, not a timed test: the keys per QSO are printed.
TEST_F(HistoryJourney, KeysPerQsoOfTheSameContestLoggedTwice) {
  const std::vector<ContestQso> qsos = sixty_qsos();
  const std::filesystem::path history = session.home_dir() / "shared-history.sqlite";
  std::vector<bool> first_known, again_known(qsos.size(), true);
  std::vector<std::string> seen;
  for (const auto& qso : qsos) {
    first_known.push_back(std::ranges::find(seen, qso.call) != seen.end());
    seen.push_back(qso.call);
  }
  // As the editor is without suggestions: every field typed.
  TmuxSession by_hand;
  write_config(by_hand);
  std::ofstream(by_hand.work_dir() / "ZEPRAN.SUG", std::ios::binary) << "suggestions off\r\n";
  ASSERT_TRUE(open_new_log(by_hand, {"--history", (by_hand.home_dir() / "h.sqlite").string()}));
  const std::vector<int> typed = log_contest(by_hand, qsos, Logging::typed_in_full);
  expect_logged(testing_support::file_bytes(by_hand.work_dir() / "QTHREC.REC"), qsos);
  EXPECT_EQ(by_hand.sanitizer_report(), "");

  write_config(session);
  ASSERT_TRUE(open_new_log(session, {"--history", history.string()}));
  const std::vector<int> first = log_contest(session, qsos, Logging::with_suggestions, first_known);
  expect_logged(file("QTHREC.REC"), qsos);

  TmuxSession again;
  write_config(again);
  ASSERT_TRUE(open_new_log(again, {"--history", history.string()}));
  const std::vector<int> second = log_contest(again, qsos, Logging::with_suggestions, again_known);
  expect_logged(testing_support::file_bytes(again.work_dir() / "QTHREC.REC"), qsos);
  EXPECT_EQ(again.sanitizer_report(), "");

  std::cout << "keys per QSO, median of " << qsos.size() << ": " << median(typed)
            << " typed in full, " << median(first) << " with suggestions and no history, "
            << median(second) << " with the history of that first run\n";
  RecordProperty("keys_per_qso_typed", median(typed));
  RecordProperty("keys_per_qso_first", median(first));
  RecordProperty("keys_per_qso_second", median(second));
}

}  // namespace
}  // namespace journeys
