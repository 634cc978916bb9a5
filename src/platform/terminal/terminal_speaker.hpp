#pragma once

#include <chrono>

#include "platform/audio/square_wave.hpp"
#include "platform/speaker.hpp"
#include "platform/terminal/terminal.hpp"

namespace platform {

// The loudspeaker of the real machine: tones on the sound card. Without a
// sound device the program runs the same, silent, except that a tone that
// glides while it sounds (the message box's rising beep) rings the terminal
// bell once: a bell cannot play notes, but an alert should be heard.
// Pauses show the screen first, as the program is about to wait, and keep
// time with each other.
class TerminalSpeaker : public Speaker {
 public:
  TerminalSpeaker(Terminal& terminal, SquareWave& sound) : terminal_(terminal), sound_(sound) {}

  void tone(unsigned hertz) override;
  void silence() override;
  void pause(unsigned milliseconds) override;
  void bell() override { terminal_.ring_bell(); }

 private:
  Terminal& terminal_;
  SquareWave& sound_;
  unsigned hertz_ = 0;                               // the tone sounding, 0 for none
  bool rung_ = false;                                // the bell has rung for this tone
  std::chrono::steady_clock::time_point pause_end_;  // when the last pause was to end
};

}  // namespace platform
