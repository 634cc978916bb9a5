// The real program in a real terminal with a real call history: a known
// call's locator and bearing before its field, the partial-call check while
// the call is typed, a broken history that costs nothing but the
// suggestions.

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
  ASSERT_TRUE(open_new_vhf_log(session));
  session.press({"Enter"});
  session.type("sm5");
  ASSERT_TRUE(session.shows(19, 49, "Calls with SM5"));
  EXPECT_TRUE(session.shows(20, 49, "SM5ABC SM5ABD"));
  session.type("a");
  ASSERT_TRUE(session.shows(19, 49, "Calls with SM5A "));
  session.type("bc");
  session.press({"Enter"});
  // Enter passes over the time and the sent report to the received report;
  // the known locator, its distance and bearing wait beside it.
  ASSERT_TRUE(session.shows(19, 49, "SM5ABC known at"));
  EXPECT_TRUE(session.shows(20, 49, "JO89AB 2025-06-01 hist"));
  EXPECT_TRUE(session.shows(7, 49, "Distance "));
  EXPECT_TRUE(session.shows(13, 25, "JO89AB"));
  const Screen at_received = session.capture();
  EXPECT_EQ(at_received.foregrounds(12, 25, 27), "777") << at_received.dump();
  EXPECT_EQ(at_received.foregrounds(13, 25, 30), "777777") << "the locator waits as a suggestion";
  const auto before = system_clock::now();
  session.type("579");
  session.press({"Enter"});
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
  // The history learns on a thread of its own, after the store.
  EXPECT_TRUE(eventually("the stored QSO learned", [&] {
    return contest::CallHistory(default_history(session)).entries_of("SM5ABC").size() == 2u;
  }));
}

TEST_F(HistoryJourney, ABrokenHistoryCostsNothingButTheSuggestions) {
  write_config(session);
  std::filesystem::create_directories(default_history(session).parent_path());
  std::ofstream(default_history(session), std::ios::binary) << std::string(8192, 'z');
  open_vhf_editor(session);
  // A note in the call panel, waiting for no key.
  ASSERT_TRUE(session.shows(20, 49, "The call history is damaged:"));
  EXPECT_TRUE(session.shows(21, 49, "logging goes on without it"));
  ASSERT_TRUE(session.shows(5, 10, "QSO to bee entered, new log"));
  enter({"", "sm5abc", "579", "jo89ab"});
  ASSERT_TRUE(session.shows(5, 10, "QSO to bee entered (   2)"));
  EXPECT_EQ(contest::records_in(file("QTHREC.REC")).size(), 1u);
  escape();
  ASSERT_TRUE(session.wait_for("Please answer the questions !"));
  EXPECT_EQ(testing_support::file_bytes(default_history(session)), std::string(8192, 'z'))
      << "the broken file is left as it was";
}

}  // namespace
}  // namespace journeys
