#include "platform/bell_speaker.hpp"

#include <cerrno>
#include <ctime>

namespace platform {

void BellSpeaker::tone(unsigned /*hertz*/) {
  if (!sounding_) terminal_.ring_bell();
  sounding_ = true;
}

void BellSpeaker::pause(unsigned milliseconds) {
  terminal_.present();
  timespec left{static_cast<time_t>(milliseconds / 1000),
                static_cast<long>(milliseconds % 1000) * 1'000'000L};
  // A signal (a resize, say) must not cut the pause short.
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

}  // namespace platform
