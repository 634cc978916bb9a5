#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <stop_token>
#include <thread>

#include "platform/audio/tone_timeline.hpp"

namespace platform {

class AlsaOutput;

// A square wave on the sound card's default output, sounding only while it
// sounds: the output is opened, on a thread of its own, when a sound starts
// (the first time, that loads the sound library's configuration and its
// plugin for the device), and closed again once the wave has been silent for
// a second, so that between sounds neither the program nor a sound server
// does any work. Each change is stamped with its time and sounds at that
// time after the output's latency, however long the output took to open.
// The sound library writes diagnostics on standard error, from this thread
// and from its own: the owner keeps standard error off the screen.
class SquareWave {
 public:
  SquareWave();
  ~SquareWave();
  SquareWave(const SquareWave&) = delete;
  SquareWave& operator=(const SquareWave&) = delete;

  // The wave from now on, 0 for silence. A sound that starts with the output
  // closed waits for it to open (a fraction of a second at most). False when
  // there is no output for this sound: no device, or it refused.
  bool set_frequency(unsigned hertz);

 private:
  enum class Output { closed, opening, open };
  void run(std::stop_token stop);
  // Plays the changes as they come until the wave has been silent a while,
  // or the device fails, or a stop is requested; called and returns locked.
  void play(AlsaOutput& output, std::unique_lock<std::mutex>& lock, std::stop_token stop);

  std::mutex mutex_;
  std::condition_variable_any wake_;      // the output is wanted
  std::condition_variable_any answered_;  // the output opened, or did not
  Output output_ = Output::closed;
  bool sounding_ = false;           // the program's wave is not silent
  std::deque<ToneChange> changes_;  // for the output, not yet rendered
  std::jthread thread_;             // last: starts when the rest is ready
};

}  // namespace platform
