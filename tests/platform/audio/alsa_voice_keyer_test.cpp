// The voice keyer on a sound server of the test's own, keying the dummy
// rig's PTT through rigctld: what the server plays is the WAV file's
// samples, and the PTT is on while they play and off after.

#include "platform/audio/alsa_voice_keyer.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "platform/rig/hamlib_rig.hpp"
#include "platform/wav_recording.hpp"
#include "support/fresh_directory.hpp"
#include "support/private_rigctld.hpp"
#include "support/sound_server.hpp"
#include "support/wav_file.hpp"

namespace platform {
namespace {

using namespace std::chrono_literals;
using testing_support::SoundServer;

// Half a second of noise at the server's rate, no stretch of it like another.
std::vector<int16_t> noise() {
  std::vector<int16_t> samples(SoundServer::kSampleRate / 2);
  uint32_t state = 12345;
  for (int16_t& sample : samples) {
    state = state * 1664525U + 1013904223U;  // Numerical Recipes' generator
    sample = static_cast<int16_t>(static_cast<int>(state >> 16) % 16001 - 8000);
  }
  return samples;
}

// The child's steps, told to the parent on a pipe.
constexpr char kPlaying = 'p', kDone = 'd', kFailed = 'f';

TEST(AlsaVoiceKeyer, PlaysTheRecordingWithThePttOnWhileItPlays) {
  if (!testing_support::PrivateRigctld::installed()) GTEST_SKIP() << "no rigctld";
  SoundServer server;
  if (!server.running()) GTEST_SKIP() << "no sound server: " << server.why_not();
  testing_support::PrivateRigctld rigctld;
  rigctld.start();
  const testing_support::TemporaryFolder home("zepran-voice-");
  server.route_alsa_from(home.path());
  const std::vector<int16_t> samples = noise();
  const std::string wav = testing_support::wav_file(samples, SoundServer::kSampleRate);

  int steps[2];
  ASSERT_EQ(pipe(steps), 0);
  server.start_recording();
  const pid_t child = fork();
  if (child == 0) {
    close(steps[0]);
    setenv("HOME", home.path().c_str(), 1);
    for (const std::string& variable : server.client_environment()) {
      const size_t equals = variable.find('=');
      setenv(variable.substr(0, equals).c_str(), variable.substr(equals + 1).c_str(), 1);
    }
    const auto tell = [&](char step) { return write(steps[1], &step, 1) == 1; };
    HamlibRig rig({2, rigctld.address(), 0});
    while (!rig.reading()) std::this_thread::sleep_for(20ms);
    auto recording = parse_wav(std::span(reinterpret_cast<const uint8_t*>(wav.data()), wav.size()));
    if (!recording) _exit(tell(kFailed) ? 1 : 2);
    {
      AlsaVoiceKeyer voice(&rig.push_to_talk());
      voice.play(std::move(*recording));
      tell(kPlaying);
      while (voice.state() == KeyerState::sending) std::this_thread::sleep_for(5ms);
      // The rig's thread lets the PTT go before the keyer is done.
      std::this_thread::sleep_for(300ms);
      tell(voice.state() == KeyerState::idle ? kDone : kFailed);
    }
    _exit(0);
  }
  close(steps[1]);
  char step = 0;
  ASSERT_EQ(read(steps[0], &step, 1), 1);
  ASSERT_EQ(step, kPlaying);
  // On while it plays: half a second, read back within it.
  bool keyed = false;
  for (auto waited = 0ms; !keyed && waited < 400ms; waited += 20ms) {
    keyed = rigctld.ptt() == true;
    if (!keyed) std::this_thread::sleep_for(20ms);
  }
  EXPECT_TRUE(keyed);
  ASSERT_EQ(read(steps[0], &step, 1), 1);
  EXPECT_EQ(step, kDone);
  EXPECT_EQ(rigctld.ptt(), false);
  close(steps[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  const std::vector<short> played = server.stop_recording();
  // The recorder may have joined the server after the first samples; from
  // where it heard the recording on, every sample is the file's, to its end.
  size_t first = 0;
  while (first < played.size() && played[first] == 0) ++first;
  std::optional<size_t> at;
  for (size_t o = 0; o + 1 < samples.size() && !at && first + 1 < played.size(); ++o) {
    if (samples[o] != 0 && samples[o] == played[first] && samples[o + 1] == played[first + 1])
      at = o;
  }
  ASSERT_TRUE(at) << "the recording was not heard; " << played.size() << " samples recorded";
  EXPECT_LT(*at, samples.size() / 2) << "the recorder missed half of it";
  ASSERT_GE(played.size() - first, samples.size() - *at);
  const std::vector<int16_t> heard(
      played.begin() + static_cast<long>(first),
      played.begin() + static_cast<long>(first + samples.size() - *at));
  EXPECT_EQ(heard, std::vector<int16_t>(samples.begin() + static_cast<long>(*at), samples.end()));
}

}  // namespace
}  // namespace platform
