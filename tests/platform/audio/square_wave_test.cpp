#include "platform/audio/square_wave.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace platform {
namespace {

// The sound opened in a child with ALSA's configuration file missing: the
// child's exit status, or -signal when a signal (an abort) ended it.
int open_sound_without_alsa_configuration() {
  const pid_t child = fork();
  if (child == 0) {
    setenv("ALSA_CONFIG_PATH", "/nonexistent", 1);
    const SquareWave sound;
    _exit(sound.has_device() ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

TEST(SquareWave, ABrokenSoundConfigurationMeansNoSound) {
  EXPECT_EQ(open_sound_without_alsa_configuration(), 0);
}

}  // namespace
}  // namespace platform
