#pragma once

namespace platform {

// The loudspeaker and the clock: tones are started and stopped by the program,
// and every timed wait of the program is a pause.
class Speaker {
 public:
  virtual ~Speaker() = default;
  virtual void tone(unsigned hertz) = 0;
  virtual void silence() = 0;
  virtual void pause(unsigned milliseconds) = 0;
  // The console bell (code 7 written to the screen).
  virtual void bell() = 0;
};

}  // namespace platform
