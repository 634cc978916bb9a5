#include "platform/audio/square_wave.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>

#include "support/fresh_directory.hpp"
#include "support/sound_server.hpp"

namespace platform {
namespace {

using namespace std::chrono_literals;

// A second of silence closes the stream; this leaves room for a loaded machine.
constexpr auto kClosePatience = 10s;

// The sound opened in a child with ALSA's configuration file missing: the
// child's exit status, or -signal when a signal (an abort) ended it.
int open_sound_without_alsa_configuration() {
  const pid_t child = fork();
  if (child == 0) {
    setenv("ALSA_CONFIG_PATH", "/nonexistent", 1);
    SquareWave sound;
    _exit(sound.set_frequency(440) ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

TEST(SquareWave, ABrokenSoundConfigurationMeansNoSound) {
  EXPECT_EQ(open_sound_without_alsa_configuration(), 0);
}

// A square wave in a child whose ALSA default device is the server; the
// child takes one step a letter from the parent and answers each.
class WaveChild {
 public:
  explicit WaveChild(const testing_support::SoundServer& server)
      : home_(testing_support::fresh_directory("zepran-wave-")) {
    server.route_alsa_from(home_);
    int to_child[2];
    int from_child[2];
    if (pipe(to_child) != 0 || pipe(from_child) != 0) throw std::runtime_error("pipe failed");
    pid_ = fork();
    if (pid_ == 0) {
      close(to_child[1]);
      close(from_child[0]);
      setenv("HOME", home_.c_str(), 1);
      for (const std::string& variable : server.client_environment()) {
        const size_t equals = variable.find('=');
        setenv(variable.substr(0, equals).c_str(), variable.substr(equals + 1).c_str(), 1);
      }
      SquareWave wave;
      for (char step = 0; read(to_child[0], &step, 1) == 1;) {
        const char heard = wave.set_frequency(step == 't' ? 440 : 0) ? 'y' : 'n';
        if (write(from_child[1], &heard, 1) != 1) break;
      }
      _exit(0);
    }
    close(to_child[0]);
    close(from_child[1]);
    to_child_ = to_child[1];
    from_child_ = from_child[0];
  }
  ~WaveChild() {
    close(to_child_);
    close(from_child_);
    waitpid(pid_, nullptr, 0);
    std::filesystem::remove_all(home_);
  }

  // 't' a tone, 's' silence: whether the wave says it is heard.
  bool step(char what) const {
    char heard = 0;
    if (write(to_child_, &what, 1) != 1 || read(from_child_, &heard, 1) != 1) {
      throw std::runtime_error("the child with the wave is gone");
    }
    return heard == 'y';
  }

 private:
  std::filesystem::path home_;
  pid_t pid_ = -1;
  int to_child_ = -1;
  int from_child_ = -1;
};

TEST(SquareWave, HoldsAStreamOnTheSoundServerOnlyWhileItSounds) {
  const testing_support::SoundServer server;
  if (!server.running()) GTEST_SKIP() << "no sound server: " << server.why_not();
  const WaveChild child(server);
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(server.streams(), 0) << "a stream before the first tone";
  for (const char* sound : {"the first", "the next"}) {
    SCOPED_TRACE(sound);
    EXPECT_TRUE(child.step('t'));
    EXPECT_EQ(server.streams(), 1) << "no stream once the tone has started";
    std::this_thread::sleep_for(300ms);
    child.step('s');
    EXPECT_TRUE(server.wait_for_streams(0, kClosePatience)) << "the stream stays open";
  }
}

}  // namespace
}  // namespace platform
