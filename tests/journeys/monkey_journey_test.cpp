// The real program fed a seeded random stream of keys and raw bytes in a
// screen that only Esc and Ctrl-C leave: neither is in the stream, so the
// screen must still be there, and the program must still answer.

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "journeys/menu_path.hpp"
#include "journeys/tmux_session.hpp"
#include "support/scripted_machine.hpp"

namespace journeys {
namespace {

using namespace std::chrono_literals;

constexpr int kKeystrokes = 300;
// The contest menu asks as the main menu does; this entry is the main menu's own.
constexpr const char* kMainMenuEntry = " Calculate direction and distance from qth-locator";

// What terminals send: named keys in both forms, sequences no key of ours
// has, Alt with anything, text in UTF-8 and not, control codes and 8-bit
// bytes. Never a lone Esc or a Ctrl-C.
std::vector<std::string> random_stream(unsigned seed) {
  static const std::vector<std::string> kNamed = {
      "\x1b[A",   "\x1bOB",   "\x1b[C",    "\x1bOD",    "\x1b[H",    "\x1b[F",   "\x1b[5~",
      "\x1b[6~",  "\x1b[2~",  "\x1b[3~",   "\x1bOP",    "\x1bOQ",    "\x1b[15~", "\x1b[20~",
      "\x1b[21~", "\x1b[24~", "\x1b[1;5A", "\x1b[200~", "\x1b[201~", "\x1b[99z", "\x1bO"};
  static const std::vector<std::string> kText = {
      "\xc3\xa4", "\xc3\xa5", "\xc3\xb6", "\xe2\x82\xac", "\xe2\x99\xa5", "\r", "\x7f", "\t"};
  std::mt19937 generator(seed);
  const auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(generator);
  };
  const auto any_byte_but_esc_and_ctrl_c = [&] {
    for (;;) {
      const auto byte = static_cast<char>(pick(1, 255));
      if (byte != '\x1b' && byte != '\x03') return byte;
    }
  };
  std::vector<std::string> stream;
  for (int i = 0; i < kKeystrokes; ++i) {
    switch (pick(0, 5)) {
      case 0:
        stream.push_back(kNamed[static_cast<size_t>(pick(0, static_cast<int>(kNamed.size()) - 1))]);
        break;
      case 1:
        stream.push_back(kText[static_cast<size_t>(pick(0, static_cast<int>(kText.size()) - 1))]);
        break;
      case 2:
        stream.push_back(std::string("\x1b") + any_byte_but_esc_and_ctrl_c());
        break;
      case 3: {
        std::string bytes;
        for (int n = pick(1, 3); n > 0; --n) bytes += static_cast<char>(pick(0x80, 0xFF));
        stream.push_back(bytes);
        break;
      }
      case 4:
        stream.push_back(std::string(1, any_byte_but_esc_and_ctrl_c()));
        break;
      default:
        stream.push_back(std::string(1, static_cast<char>(pick(' ', '~'))));
        break;
    }
  }
  return stream;
}

struct StartScreen {
  const char* name;
  const char* menu_letter;
  const char* shown;  // a text of the screen
  unsigned seed;
};

void PrintTo(const StartScreen& screen, std::ostream* out) {
  *out << screen.name << ", seed " << screen.seed;
}

class MonkeyJourney : public ::testing::TestWithParam<StartScreen> {
 protected:
  void TearDown() override { EXPECT_EQ(session.sanitizer_report(), ""); }

  // Until two captures half a second apart are the same.
  void wait_until_still() {
    std::string before;
    for (int tries = 0; tries < 120; ++tries) {
      const std::string now = session.capture().dump();
      if (now == before) return;
      before = now;
      std::this_thread::sleep_for(500ms);
    }
  }

  TmuxSession session;
};

TEST_P(MonkeyJourney, RandomKeysAndBytesNeitherLeaveTheScreenNorEndTheProgram) {
  const StartScreen& start = GetParam();
  std::ofstream(session.work_dir() / "ZEPRAN.CNF", std::ios::binary)
      << testing_support::config_image(
             {"", "", "", "JO99AB", "", "", "", "", "", "", "", "", "62", "14", "1", "4", "0"});
  if (std::string(start.menu_letter) == "m") {
    ASSERT_NO_FATAL_FAILURE(open_vhf_editor(session));
  } else {
    session.start(ZEPRAN_BINARY);
    ASSERT_TRUE(session.wait_for("Welcome"));
    session.press({"Enter"});
    ASSERT_TRUE(session.wait_for(kMainMenuPrompt));
    session.press({start.menu_letter, "Enter"});
  }
  ASSERT_TRUE(session.wait_for(start.shown));

  for (const std::string& keystroke : random_stream(start.seed)) session.send_bytes(keystroke);
  wait_until_still();
  ASSERT_EQ(session.wait_for_exit(0ms), "still running") << "seed " << start.seed;
  const Screen after = session.capture();
  EXPECT_TRUE(after.contains(start.shown)) << "seed " << start.seed << "\n" << after.dump();
  EXPECT_FALSE(after.contains(kMainMenuEntry)) << "seed " << start.seed << "\n" << after.dump();

  // Still answering: Esc by Esc back to the main menu, and out.
  for (int presses = 0; presses < 12 && !session.capture().contains(kMainMenuEntry); ++presses) {
    session.press({"Escape"});
    std::this_thread::sleep_for(500ms);  // an Esc followed at once by a key reads as an Alt key
  }
  ASSERT_TRUE(session.wait_for(kMainMenuEntry));
  session.press({"x", "Enter"});
  EXPECT_EQ(session.wait_for_exit(), "exited 0");
}

INSTANTIATE_TEST_SUITE_P(Screens, MonkeyJourney,
                         testing::Values(StartScreen{"LocatorPath", "c", "home  QTH-locator:", 1},
                                         StartScreen{"CoordinatePath", "d", "home longitude:", 2},
                                         StartScreen{"QsoEditor", "m",
                                                     " Please enter your data for the QSO", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace journeys
