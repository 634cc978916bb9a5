#pragma once

#include <alsa/asoundlib.h>

#include <chrono>
#include <span>
#include <stop_token>

namespace platform {

// ALSA's default output device, and no other: on a desktop that is the
// sound server's, else the card's. It takes mono 32-bit float samples at
// the given rate and starts playing once its buffer is full. ALSA writes
// its complaints on standard error.
class AlsaOutput {
 public:
  AlsaOutput(unsigned sample_rate, std::chrono::microseconds latency);
  // Drops what is still queued.
  ~AlsaOutput();
  AlsaOutput(const AlsaOutput&) = delete;
  AlsaOutput& operator=(const AlsaOutput&) = delete;

  // False when there is no default device or it refused the format.
  bool is_open() const { return pcm_ != nullptr; }
  // What the device takes at a time, and what it holds.
  long period_frames() const { return period_frames_; }
  long buffer_frames() const { return buffer_frames_; }

  // Queues the samples, waiting while the device's buffer is full; an
  // underrun is got over. False when the device fails, or as soon as a stop
  // is requested.
  bool write(std::span<const float> samples, std::stop_token stop);
  // Waits until what is queued has sounded: the output's latency.
  void drain();

 private:
  snd_pcm_t* pcm_ = nullptr;
  long period_frames_ = 0;
  long buffer_frames_ = 0;
};

}  // namespace platform
