#pragma once

#include "platform/speaker.hpp"
#include "platform/terminal.hpp"

namespace platform {

// The loudspeaker of a terminal without audio: a tone starting from silence
// rings the terminal bell once, so a rising sweep of tones is one ring.
// Pauses show the page first, as the program is about to wait.
class BellSpeaker : public Speaker {
 public:
  explicit BellSpeaker(Terminal& terminal) : terminal_(terminal) {}

  void tone(unsigned hertz) override;
  void silence() override { sounding_ = false; }
  void pause(unsigned milliseconds) override;
  void bell() override { terminal_.ring_bell(); }

 private:
  Terminal& terminal_;
  bool sounding_ = false;
};

}  // namespace platform
