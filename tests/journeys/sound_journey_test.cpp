// The real program's sound through a real-time sound server: the tune of the
// title and the rising beep of the message box, recorded and measured, and
// the program's stream on the server only while it sounds.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "journeys/tmux_session.hpp"
#include "journeys/tone_track.hpp"
#include "support/sound_server.hpp"

namespace journeys {
namespace {

using namespace std::chrono_literals;
using testing_support::SoundServer;

constexpr double kToneLengthMs = 272;

// The tune as the recording hears it: equal notes in a row sound as one.
struct Note {
  double hertz;
  int tones;
};
constexpr Note kTune[] = {{340, 2}, {400, 1}, {380, 2}, {440, 1}, {400, 2}, {460, 1},
                          {440, 1}, {500, 2}, {340, 1}, {440, 2}, {660, 1}};

// A stream closes a second after its sound; the server's null sink, idle,
// may take two seconds more to start playing a new one.
constexpr auto kStreamPatience = 10s;

// A loaded machine can break up real-time sound: a run whose recording does
// not pass is run again, this many times at most.
constexpr int kAttempts = 3;

// One run of the real program, recorded: the whole title with its tune,
// then message 3 on a one-letter locator, with its rising beep.
void record_run(SoundServer& server, std::vector<short>& recording) {
  TmuxSession session;
  server.route_alsa_from(session.home_dir());
  for (const std::string& variable : server.client_environment()) {
    session.add_environment(variable);
  }
  server.start_recording();
  session.start(ZEPRAN_BINARY);
  ASSERT_TRUE(session.wait_for("PRESS ANY KEY TO CONTINUE"));
  EXPECT_TRUE(server.wait_for_streams(0, kStreamPatience)) << "the tune's stream stays open";
  session.press({"Enter"});
  ASSERT_TRUE(session.wait_for(" Please enter your choice !"));
  session.press({"c", "Enter"});
  ASSERT_TRUE(session.wait_for(" Direction and distance from QTH"));
  session.type("a");
  session.press({"Enter"});
  ASSERT_TRUE(session.wait_for("Illegal QTH locator. Number of character"));
  // The box is drawn once the beep's stream is open; it closes after the beep.
  EXPECT_GT(server.streams(), 0) << "the beep has no stream";
  EXPECT_TRUE(server.wait_for_streams(0, kStreamPatience)) << "the beep's stream stays open";
  std::this_thread::sleep_for(500ms);  // what the server still holds
  recording = server.stop_recording();
  EXPECT_EQ(session.program_errors(), "") << "nothing on stderr before or after the screen";
}

void check_sound(const ToneTrack& track) {
  ASSERT_EQ(track.sounds().size(), 2u) << "two sounds, the tune and the beep, each unbroken";
  const std::vector<Tone> tones = track.steady_tones(100);
  ASSERT_GE(tones.size(), std::size(kTune)) << "the tune is not in the recording";
  for (size_t i = 0; i < std::size(kTune); ++i) {
    SCOPED_TRACE(testing::Message() << "note " << i + 1 << " at " << tones[i].start_ms << " ms");
    EXPECT_NEAR(tones[i].hertz, kTune[i].hertz, kTune[i].hertz * 0.02);
    const double length = kTune[i].tones * kToneLengthMs;
    EXPECT_NEAR(tones[i].length_ms, length, length * 0.05);
  }

  const Tone& last_note = tones[std::size(kTune) - 1];
  const Tone beep = track.span_above(700, last_note.start_ms + last_note.length_ms);
  ASSERT_GT(beep.length_ms, 0) << "no beep after the tune";
  EXPECT_NEAR(beep.length_ms, 152, 152 * 0.1);
  const std::vector<double> rising =
      track.frequencies(beep.start_ms, beep.start_ms + beep.length_ms, 10);
  ASSERT_GE(rising.size(), 10u);
  EXPECT_NEAR(rising.front(), 765, 765 * 0.05) << "from 740 Hz, 5 Hz a millisecond";
  EXPECT_NEAR(rising[rising.size() - 2], 1450, 1450 * 0.05) << "up to 1495 Hz";
  for (size_t i = 1; i + 1 < rising.size(); ++i) {
    EXPECT_GT(rising[i], rising[i - 1]) << "window " << i << " of the beep";
  }
}

TEST(SoundJourney, TuneAndRisingBeepSoundAtTheirFrequenciesAndLengths) {
  SoundServer server;
  if (!server.running()) GTEST_SKIP() << "no sound server to record from: " << server.why_not();
  for (int attempt = 1; attempt <= kAttempts; ++attempt) {
    RecordProperty("attempts", attempt);
    std::vector<short> recording;
    record_run(server, recording);
    if (HasFatalFailure()) return;  // the screens, unlike the sound, are not tried again
    testing::TestPartResultArray failures;
    {
      const testing::ScopedFakeTestPartResultReporter measuring(
          testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
      check_sound(ToneTrack(recording, SoundServer::kSampleRate));
    }
    for (int i = 0; i < failures.size(); ++i) {
      const testing::TestPartResult& failure = failures.GetTestPartResult(i);
      if (attempt < kAttempts) {
        std::cout << "attempt " << attempt << ", tried again: " << failure.message() << '\n';
      } else {
        ADD_FAILURE_AT(failure.file_name(), failure.line_number())
            << "attempt " << attempt << ": " << failure.message();
      }
    }
    if (failures.size() == 0) return;
  }
}

}  // namespace
}  // namespace journeys
