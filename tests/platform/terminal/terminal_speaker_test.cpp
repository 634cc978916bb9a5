#include "platform/terminal/terminal_speaker.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include "platform/terminal/terminal_machine.hpp"
#include "support/pty_child.hpp"

namespace platform {
namespace {

constexpr int kPatienceMs = 20000;

// Without a sound device, a tone that glides while it sounds (the message
// box's beep) rings the terminal bell once; a steady tone (a note of the
// tune) rings none, and the next glide rings again.
TEST(TerminalSpeaker, WithoutSoundAGlidingToneRingsTheBellOnce) {
  testing_support::PtyChild child([](int /*report*/) {
    setenv("ALSA_CONFIG_PATH", "/nonexistent", 1);
    setenv("TERM", "vt100", 1);  // no question to the terminal, none to answer
    try {
      TerminalMachine machine{std::filesystem::temp_directory_path()};
      Speaker& speaker = machine.speaker;
      for (unsigned hertz = 740; hertz < 1500; hertz += 5) speaker.tone(hertz);
      speaker.silence();
      speaker.tone(440);
      speaker.tone(440);
      speaker.silence();
      speaker.tone(740);
      speaker.tone(745);
      speaker.silence();
      machine.terminal.present();
    } catch (const std::exception&) {
      return 1;
    }
    return 0;
  });
  const std::string shown = child.drain(kPatienceMs);
  ASSERT_EQ(child.finish(), 0);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), '\a'), 2) << "bells rung";
}

}  // namespace
}  // namespace platform
