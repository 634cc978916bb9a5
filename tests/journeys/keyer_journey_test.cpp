// The real program with a keyer: a listener of the test's own answers as
// cwdaemon does, F4 during a QSO sends the typed call and the suggested
// report with its serial, and Esc stops it and keeps the QSO.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "contest/log/qso_test_records.hpp"
#include "journeys/journey_test.hpp"
#include "journeys/menu_path.hpp"
#include "journeys/tmux_session.hpp"
#include "support/scripted_machine.hpp"
#include "support/trimmed.hpp"
#include "support/udp_listener.hpp"

namespace journeys {
namespace {

using namespace std::chrono_literals;
using testing_support::trimmed;

constexpr std::string_view kQuestion =
    "\x1b"
    "hzepran";  // the keyer's: are you there?

// A listener that answers as cwdaemon does, on a thread of its own: the
// question whether it is there at once, everything else kept in order.
class FakeCwdaemon {
 public:
  FakeCwdaemon()
      : thread_([this](std::stop_token stop) {
          while (!stop.stop_requested()) {
            auto request = listener_.receive(50ms);
            if (!request) continue;
            if (*request == kQuestion) {
              if (listener_.receive(5s) ==
                  "\x1b"
                  "4")
                listener_.reply("break\r\n");
              ++questions_;
              continue;
            }
            const std::lock_guard lock(mutex_);
            requests_.push_back(std::move(*request));
          }
        }) {}

  int port() const { return listener_.port(); }
  int questions() const { return questions_; }
  // The next request not a question, within a while; nothing when none comes.
  std::optional<std::string> next_request() {
    for (auto waited = 0ms; waited < 10s; waited += 10ms) {
      {
        const std::lock_guard lock(mutex_);
        if (!requests_.empty()) {
          std::string request = std::move(requests_.front());
          requests_.pop_front();
          return request;
        }
      }
      std::this_thread::sleep_for(10ms);
    }
    return std::nullopt;
  }

 private:
  testing_support::UdpListener listener_;
  std::mutex mutex_;
  std::deque<std::string> requests_;
  std::atomic<int> questions_ = 0;
  std::jthread thread_;  // last: starts when the rest is ready
};

class KeyerJourney : public JourneyTest {
 protected:
  void SetUp() override {
    std::ofstream(session.work_dir() / "ZEPRAN.CNF", std::ios::binary)
        << testing_support::config_image({"", "SM5XYZ", "", "JO89XL", "", "", "", "", "", "", "",
                                          "", "62", "14", "1", "4", "0"});
    // One QSO on 2 m already, its serial 001.
    std::ofstream(session.work_dir() / "QTHREC.REC", std::ios::binary)
        << contest::log_of({{144, "OZ1ABC", 9.05, "599001", "599003", "JO65", "CW", ""}});
  }

  ::testing::AssertionResult keyer_line(const std::string& text) {
    return session.wait_until("the keyer's line \"" + text + "\"",
                              [&](const Screen& s) { return trimmed(s.text(11, 49, 78)) == text; });
  }

  FakeCwdaemon cwdaemon;
};

TEST_F(KeyerJourney, F4SendsTheCallAndTheSuggestedReportAndEscStopsIt) {
  open_vhf_editor(session, {"--cw", "cwdaemon:127.0.0.1:" + std::to_string(cwdaemon.port())});
  ASSERT_TRUE(session.wait_for("( Y or N )"));
  session.press({"n"});
  ASSERT_TRUE(keyer_line("CW 26 WPM"));
  EXPECT_GE(cwdaemon.questions(), 1);

  enter({"", "dl1abc"});
  // On the received report; the sent one passed over suggests 599 and the next serial.
  ASSERT_TRUE(session.wait_until("the report suggested", [](const Screen& s) {
    return trimmed(s.text(11, 25, 32)) == "599002";
  }));
  session.press({"F4"});
  ASSERT_TRUE(keyer_line("CW 26 WPM, sending"));
  EXPECT_EQ(cwdaemon.next_request(),
            "\x1b"
            "226");
  const auto reply_request = cwdaemon.next_request();
  ASSERT_TRUE(reply_request && reply_request->starts_with("\x1b"
                                                          "h"));
  EXPECT_EQ(cwdaemon.next_request(), "DL1ABC 599 002");
  ASSERT_TRUE(keyer_line("CW 26 WPM, sending"));

  escape();
  EXPECT_EQ(cwdaemon.next_request(),
            "\x1b"
            "4");
  ASSERT_TRUE(keyer_line("CW 26 WPM"));
  // The QSO is still on the form: the serial received, the locator, and it is stored.
  enter({"579", "jo62qm"});
  ASSERT_TRUE(session.wait_until("the QSO stored", [&](const Screen&) {
    return contest::records_in(file("QTHREC.REC")).size() == 2;
  }));
  const auto records = contest::records_in(file("QTHREC.REC"));
  EXPECT_EQ(records[1].call_sign, "DL1ABC");
  EXPECT_EQ(trimmed(records[1].rst_sent), "599002");
  EXPECT_EQ(file("ZEPRAN.CW"),
            "cw cwdaemon:127.0.0.1:" + std::to_string(cwdaemon.port()) + "\r\nptt vox\r\n");
}

}  // namespace
}  // namespace journeys
