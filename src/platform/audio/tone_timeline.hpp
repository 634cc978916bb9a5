#pragma once

#include <chrono>
#include <cstdint>
#include <span>

namespace platform {

// A change of a square wave's frequency, stamped when the program made it.
struct ToneChange {
  std::chrono::steady_clock::time_point time;
  unsigned hertz;  // 0 is silence
};

// A square wave rendered from its changes at a fixed sample rate, on a clock
// of its own: sample n stands for the time first_sample + n / rate, and a
// change sounds from the sample of its time on, however late the samples are
// rendered. A sound that waits for its output to open, or stalls on the way
// to the loudspeaker, thus comes out whole, only later. The phase runs on
// across changes, so that a sweep does not click.
class ToneTimeline {
 public:
  using Clock = std::chrono::steady_clock;

  ToneTimeline(unsigned sample_rate, Clock::time_point first_sample);

  // The time the sample `frames` after the next one stands for.
  Clock::time_point time_after(int64_t frames) const { return time_of(next_ + frames); }
  // Renders the next samples. `due` holds, oldest first, the changes not yet
  // rendered whose time comes before time_after(samples.size()).
  void render(std::span<float> samples, std::span<const ToneChange> due);
  // Silent, and for at least `quiet` of this clock.
  bool silent_for(Clock::duration quiet) const;

 private:
  Clock::time_point time_of(int64_t sample) const;

  unsigned rate_;
  Clock::time_point first_sample_;
  int64_t next_ = 0;  // the sample rendered next
  unsigned hertz_ = 0;
  double phase_ = 0;  // 0 to 1 over one period
  Clock::time_point silent_since_;
};

}  // namespace platform
