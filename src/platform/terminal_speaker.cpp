#include "platform/terminal_speaker.hpp"

#include <cerrno>
#include <ctime>

namespace platform {

void TerminalSpeaker::tone(unsigned hertz) {
  if (sound_.has_device()) {
    sound_.set_frequency(hertz);
  } else if (hertz_ != 0 && hertz != hertz_ && !rung_) {
    terminal_.ring_bell();
    rung_ = true;
  }
  hertz_ = hertz;
}

void TerminalSpeaker::silence() {
  sound_.set_frequency(0);
  hertz_ = 0;
  rung_ = false;
}

void TerminalSpeaker::pause(unsigned milliseconds) {
  terminal_.present();
  timespec left{static_cast<time_t>(milliseconds / 1000),
                static_cast<long>(milliseconds % 1000) * 1'000'000L};
  // A signal (a resize, say) must not cut the pause short.
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

}  // namespace platform
