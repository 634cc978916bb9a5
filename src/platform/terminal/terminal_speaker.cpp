#include "platform/terminal/terminal_speaker.hpp"

#include <thread>

namespace platform {
namespace {

// A pause that starts this soon after the last one ended takes up its time
// from where that one should have ended: the time a sleep overran, or the
// program spent between them, comes off it, and a tune or a sweep of many
// short pauses keeps its pace.
constexpr std::chrono::milliseconds kInStep{5};

}  // namespace

void TerminalSpeaker::tone(unsigned hertz) {
  if (!sound_.set_frequency(hertz) && hertz_ != 0 && hertz != hertz_ && !rung_) {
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
  const auto now = std::chrono::steady_clock::now();
  const auto start = now - pause_end_ < kInStep ? pause_end_ : now;
  pause_end_ = start + std::chrono::milliseconds(milliseconds);
  terminal_.present();
  // Sleeps again when a signal (a resize, say) cuts it short.
  std::this_thread::sleep_until(pause_end_);
}

}  // namespace platform
