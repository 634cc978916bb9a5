#include "platform/audio/square_wave.hpp"

#include <vector>

#include "platform/audio/alsa_output.hpp"
#include "platform/device_thread.hpp"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace platform {
namespace {

using namespace std::chrono_literals;

constexpr unsigned kSampleRate = 48000;
// What the device holds: the delay from a change to its sound.
constexpr std::chrono::microseconds kLatency = 20ms;
// Silence this long closes the output.
constexpr auto kHold = 1s;
// How long a starting sound waits for the output to open; a sound server
// that takes longer only makes the sound later.
constexpr auto kOpenPatience = 500ms;

// The sound server plugins that the sound library loads keep memory that
// they lose when unloaded; under the leak checker, what this thread
// allocates is theirs, not ours.
void leaks_not_ours() {
#if defined(__SANITIZE_ADDRESS__)
  __lsan_disable();
#endif
}

}  // namespace

SquareWave::SquareWave() {
  // The thread, and those the sound library starts from it, take no signal:
  // one for the program (a resize, say) must cut its wait for a key short.
  thread_ = start_without_signals([this](std::stop_token stop) { run(stop); });
}

SquareWave::~SquareWave() = default;

bool SquareWave::set_frequency(unsigned hertz) {
  std::unique_lock lock(mutex_);
  if (hertz != 0 && !sounding_ && output_ == Output::closed) {
    output_ = Output::opening;
    wake_.notify_one();
    answered_.wait_for(lock, kOpenPatience, [this] { return output_ != Output::opening; });
  }
  sounding_ = hertz != 0;
  if (output_ == Output::closed) return false;
  changes_.push_back({std::chrono::steady_clock::now(), hertz});
  return true;
}

void SquareWave::run(std::stop_token stop) {
  leaks_not_ours();
  std::unique_lock lock(mutex_);
  while (wake_.wait(lock, stop, [this] { return output_ == Output::opening; })) {
    lock.unlock();
    AlsaOutput output(kSampleRate, kLatency);
    lock.lock();
    output_ = output.is_open() ? Output::open : Output::closed;
    answered_.notify_all();
    if (output.is_open()) play(output, lock, stop);
    output_ = Output::closed;
    changes_.clear();
  }
}

void SquareWave::play(AlsaOutput& output, std::unique_lock<std::mutex>& lock,
                      std::stop_token stop) {
  // The first buffer and period are silence before the first change, so
  // that the device, once it starts, never wants a sample whose changes
  // may still come.
  const auto first_change =
      changes_.empty() ? std::chrono::steady_clock::now() : changes_.front().time;
  const auto lead = std::chrono::microseconds((output.buffer_frames() + output.period_frames()) *
                                              1'000'000LL / kSampleRate);
  ToneTimeline timeline(kSampleRate, first_change - lead);
  std::vector<float> samples(static_cast<size_t>(output.period_frames()));
  std::vector<ToneChange> due;
  while (!(changes_.empty() && timeline.silent_for(kHold))) {
    const auto end = timeline.time_after(output.period_frames());
    due.clear();
    while (!changes_.empty() && changes_.front().time < end) {
      due.push_back(changes_.front());
      changes_.pop_front();
    }
    lock.unlock();
    timeline.render(samples, due);
    const bool written = output.write(samples, stop);
    lock.lock();
    if (!written) return;
  }
}

}  // namespace platform
