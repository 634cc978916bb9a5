#pragma once

#include <atomic>

namespace platform {

// A square wave on the sound card's default output. The stream is opened
// once and runs, silent between tones, for the object's whole life: a newly
// opened stream may take a second or more before its sound comes through.
// Without a sound device it stays silent and says so. The sound libraries
// write diagnostics on standard error, as it opens and closes the stream and
// from the audio thread: its owner keeps standard error off the screen.
class SquareWave {
 public:
  SquareWave();
  ~SquareWave();
  SquareWave(const SquareWave&) = delete;
  SquareWave& operator=(const SquareWave&) = delete;

  bool has_device() const { return stream_ != nullptr; }
  // 0 is silence. Takes effect within the next buffer of about a millisecond.
  void set_frequency(unsigned hertz) { oscillator_.hertz.store(hertz, std::memory_order_relaxed); }

  // What the audio thread reads and keeps.
  struct Oscillator {
    std::atomic<unsigned> hertz{0};
    double phase = 0;  // 0 to 1 over one period; only the audio thread touches it
  };

 private:
  Oscillator oscillator_;
  void* stream_ = nullptr;
};

}  // namespace platform
