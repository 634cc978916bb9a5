#include "platform/network/cwdaemon_keyer.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cmath>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "contest/keyer/keyer_messages.hpp"
#include "support/private_cwdaemon.hpp"
#include "support/udp_listener.hpp"

namespace platform {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testing_support::PrivateCwdaemon;
using testing_support::UdpListener;

// Waits until the keyer's state is `wanted`; whether it came within the patience.
bool reaches(Keyer& keyer, KeyerState wanted, std::chrono::milliseconds patience = 5s) {
  for (const auto until = Clock::now() + patience; Clock::now() < until;) {
    if (keyer.state() == wanted) return true;
    std::this_thread::sleep_for(2ms);
  }
  return keyer.state() == wanted;
}

// The PARIS units of a text, from the codes of ITU-R M.1677 written out here:
// a dit 1, a dah 3, 1 between the marks of a character, 3 after each
// character, 7 between words.
int paris_units(const std::string& text) {
  static const std::map<char, std::string> codes = {
      {'A', ".-"},    {'B', "-..."},  {'C', "-.-."},  {'D', "-.."},   {'E', "."},
      {'F', "..-."},  {'G', "--."},   {'H', "...."},  {'I', ".."},    {'J', ".---"},
      {'K', "-.-"},   {'L', ".-.."},  {'M', "--"},    {'N', "-."},    {'O', "---"},
      {'P', ".--."},  {'Q', "--.-"},  {'R', ".-."},   {'S', "..."},   {'T', "-"},
      {'U', "..-"},   {'V', "...-"},  {'W', ".--"},   {'X', "-..-"},  {'Y', "-.--"},
      {'Z', "--.."},  {'0', "-----"}, {'1', ".----"}, {'2', "..---"}, {'3', "...--"},
      {'4', "....-"}, {'5', "....."}, {'6', "-...."}, {'7', "--..."}, {'8', "---.."},
      {'9', "----."}, {'/', "-..-."}, {'?', "..--.."}};
  int units = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ') {
      units += 4;  // the character's 3 before it make the word's 7
      continue;
    }
    for (const char mark : codes.at(text[i])) units += (mark == '-' ? 3 : 1) + 1;
    units += 2;  // the last mark's 1 makes the character's 3
  }
  return units;
}

// The messages a contest sends, filled in from a QSO on the form.
const contest::MessageFields kQso = {"SM5XYZ", "DL1ABC", "599109", "CW", "JO62QM", "JO89XL"};

// cwdaemon's Morse matches PARIS timing: within 10 % of the text's units at
// the speed, and 250 ms for the daemon's start and its reply. (Its word gap
// is 10 units rather than 7, which the 10 % holds for these messages.)
TEST(CwdaemonKeyer, EachMessageIsRepliedToAfterItsMorseAtTheSpeedSet) {
  if (!PrivateCwdaemon::installed()) GTEST_SKIP() << "cwdaemon is not installed";
  PrivateCwdaemon daemon;
  CwdaemonKeyer keyer("127.0.0.1", daemon.port());
  ASSERT_TRUE(reaches(keyer, KeyerState::idle));
  const struct {
    const char* pattern;
    bool cut;
    int wpm;
    const char* sent;
  } cases[] = {
      {"CQ TEST {MYCALL}", false, 40, "CQ TEST SM5XYZ"},
      {"{CALL} {RST} {NR}", false, 50, "DL1ABC 599 109"},
      {"{CALL} {RST} {NR}", true, 50, "DL1ABC 599 1TN"},
      {"{LOC} {MYLOC}", false, 50, "JO62QM JO89XL"},
      {"TU {MYCALL}", false, 30, "TU SM5XYZ"},
      {"{RST}", false, 10, "599"},
  };
  for (const auto& c : cases) {
    const contest::FilledMessage filled = contest::fill_message(c.pattern, kQso, c.cut);
    ASSERT_EQ(filled.text, c.sent);
    const double expected_ms = paris_units(filled.text) * 1200.0 / c.wpm;
    const auto start = Clock::now();
    keyer.send(filled.text, c.wpm);
    EXPECT_EQ(keyer.state(), KeyerState::sending);
    ASSERT_TRUE(reaches(keyer, KeyerState::idle, 20s)) << c.sent;
    const double took_ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    EXPECT_NEAR(took_ms, expected_ms, expected_ms * 0.10 + 250)
        << c.sent << " at " << c.wpm << " WPM";
    std::cout << "PARIS " << c.wpm << " WPM \"" << c.sent << "\": " << paris_units(c.sent)
              << " units, " << std::lround(expected_ms) << " ms; replied after "
              << std::lround(took_ms) << " ms\n";
  }
  // A message with an empty field sends nothing.
  contest::MessageFields no_call = kQso;
  no_call.call.clear();
  EXPECT_EQ(contest::fill_message("{CALL} {RST} {NR}", no_call, false).text, "");
}

TEST(CwdaemonKeyer, AStopEndsTheMessageAtOnce) {
  if (!PrivateCwdaemon::installed()) GTEST_SKIP() << "cwdaemon is not installed";
  PrivateCwdaemon daemon;
  CwdaemonKeyer keyer("127.0.0.1", daemon.port());
  ASSERT_TRUE(reaches(keyer, KeyerState::idle));
  keyer.send("PARIS PARIS PARIS PARIS PARIS", 20);  // 15 s of Morse
  std::this_thread::sleep_for(500ms);
  keyer.stop();
  EXPECT_EQ(keyer.state(), KeyerState::idle);
  // The daemon keys the next message at once, not after the stopped one.
  const auto start = Clock::now();
  keyer.send("E", 20);
  ASSERT_TRUE(reaches(keyer, KeyerState::idle, 20s));
  EXPECT_LT(Clock::now() - start, 1500ms);
}

TEST(CwdaemonKeyer, ADaemonThatGoesAwayIsShownGone) {
  if (!PrivateCwdaemon::installed()) GTEST_SKIP() << "cwdaemon is not installed";
  auto daemon = std::make_unique<PrivateCwdaemon>();
  const std::string port = daemon->port();
  CwdaemonKeyer keyer("127.0.0.1", port);
  ASSERT_TRUE(reaches(keyer, KeyerState::idle));
  keyer.send("PARIS PARIS", 50);
  daemon->stop();
  EXPECT_TRUE(reaches(keyer, KeyerState::gone, 15s));
  keyer.send("E", 20);  // dropped while gone
  EXPECT_EQ(keyer.state(), KeyerState::gone);
}

// What goes over the wire, heard by a listener of the test's own that answers
// as cwdaemon's README says, "h" and the tag after a text that followed a
// reply request, and as cwdaemon does, "break" to an abort while a reply is
// asked for.
TEST(CwdaemonKeyer, TheRequestsAreTheManualsBytes) {
  UdpListener daemon;
  CwdaemonKeyer keyer("127.0.0.1", std::to_string(daemon.port()));
  // Is it there?
  const std::optional<std::string> question = daemon.receive(3s);
  EXPECT_TRUE(question && question->starts_with("\x1b"
                                                "h"))
      << question.value_or("");
  EXPECT_EQ(daemon.receive(3s),
            "\x1b"
            "4");
  daemon.reply("break\r\n");
  ASSERT_TRUE(reaches(keyer, KeyerState::idle));

  keyer.send("CQ TEST SM5XYZ", 28);
  EXPECT_EQ(daemon.receive(3s),
            "\x1b"
            "228");
  const std::optional<std::string> reply_request = daemon.receive(3s);
  ASSERT_TRUE(reply_request && reply_request->starts_with("\x1b"
                                                          "h"))
      << reply_request.value_or("");
  const std::string tag = reply_request->substr(2);
  EXPECT_EQ(daemon.receive(3s), "CQ TEST SM5XYZ");
  EXPECT_EQ(keyer.state(), KeyerState::sending);
  daemon.reply("hsomething else\r\n");  // not this message's reply
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(keyer.state(), KeyerState::sending);
  daemon.reply("h" + tag + "\r\n");
  EXPECT_TRUE(reaches(keyer, KeyerState::idle));

  keyer.send("TU", 10);
  EXPECT_EQ(daemon.receive(3s),
            "\x1b"
            "210");
  const std::optional<std::string> second = daemon.receive(3s);
  ASSERT_TRUE(second && second->starts_with("\x1b"
                                            "h"));
  EXPECT_NE(second->substr(2), tag);
  EXPECT_EQ(daemon.receive(3s), "TU");
  keyer.stop();
  EXPECT_EQ(keyer.state(), KeyerState::idle);
  EXPECT_EQ(daemon.receive(3s),
            "\x1b"
            "4");
}

// A daemon that takes a message and never replies to it is gone, asked again
// a little later, and back when it answers.
TEST(CwdaemonKeyer, ADaemonThatNeverRepliesIsGoneUntilItAnswersAgain) {
  UdpListener daemon;
  CwdaemonKeyer keyer("127.0.0.1", std::to_string(daemon.port()));
  EXPECT_TRUE(daemon.receive(3s));
  EXPECT_EQ(daemon.receive(3s),
            "\x1b"
            "4");
  daemon.reply("break\r\n");
  ASSERT_TRUE(reaches(keyer, KeyerState::idle));
  keyer.send("E", 50);
  for (int request = 0; request < 3; ++request) EXPECT_TRUE(daemon.receive(3s));
  EXPECT_EQ(keyer.state(), KeyerState::sending);
  EXPECT_TRUE(reaches(keyer, KeyerState::gone, 5s));
  EXPECT_TRUE(daemon.receive(5s));
  EXPECT_EQ(daemon.receive(5s),
            "\x1b"
            "4");
  daemon.reply("break\r\n");
  EXPECT_TRUE(reaches(keyer, KeyerState::idle));
}

}  // namespace
}  // namespace platform
