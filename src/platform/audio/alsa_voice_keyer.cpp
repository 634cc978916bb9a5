#include "platform/audio/alsa_voice_keyer.hpp"

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

#include "platform/audio/alsa_output.hpp"
#include "platform/device_thread.hpp"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace platform {
namespace {

// Enough that a busy machine does not leave gaps in the speech.
constexpr std::chrono::microseconds kLatency = std::chrono::milliseconds(250);
constexpr float kFullScale = 32768.0F;

}  // namespace

AlsaVoiceKeyer::AlsaVoiceKeyer(PushToTalk* ptt)
    : ptt_(ptt), thread_(start_without_signals([this](std::stop_token stop) { run(stop); })) {}

AlsaVoiceKeyer::~AlsaVoiceKeyer() {
  stop();
  thread_.request_stop();
  thread_.join();
}

KeyerState AlsaVoiceKeyer::state() {
  const std::lock_guard lock(mutex_);
  return state_;
}

void AlsaVoiceKeyer::play(Recording recording) {
  const std::lock_guard lock(mutex_);
  playing_.request_stop();
  next_ = std::move(recording);
  state_ = KeyerState::sending;
  wake_.notify_all();
}

void AlsaVoiceKeyer::stop() {
  const std::lock_guard lock(mutex_);
  playing_.request_stop();
  next_.reset();
  if (state_ == KeyerState::sending) state_ = KeyerState::idle;
  wake_.notify_all();
}

void AlsaVoiceKeyer::run(std::stop_token stop) {
#if defined(__SANITIZE_ADDRESS__)
  // What the sound library's plugins keep is theirs, not ours.
  __lsan_disable();
#endif
  std::unique_lock lock(mutex_);
  while (wake_.wait(lock, stop, [this] { return next_.has_value(); })) {
    const Recording recording = std::move(*next_);
    next_.reset();
    playing_ = std::stop_source();
    const bool sounded = sound(recording, lock, stop);
    // A recording asked for meanwhile is what the state tells.
    if (!next_) state_ = sounded ? KeyerState::idle : KeyerState::gone;
  }
}

bool AlsaVoiceKeyer::sound(const Recording& recording, std::unique_lock<std::mutex>& lock,
                           const std::stop_token& stop) {
  // A stop, a new recording or the keyer's end cuts this one short.
  const std::stop_callback ending(stop, [this] { stop_playing(); });
  const std::stop_token cut = playing_.get_token();
  lock.unlock();
  std::vector<float> samples(recording.samples.size());
  std::ranges::transform(recording.samples, samples.begin(),
                         [](int16_t sample) { return static_cast<float>(sample) / kFullScale; });
  bool sounded = false;
  bool keyed = false;
  {
    AlsaOutput output(recording.sample_rate, kLatency);
    if (output.is_open()) {
      keyed = ptt_ != nullptr;
      if (keyed) ptt_->key(true);
      sounded = output.write(samples, cut);
      // The last sample sounds before the transmitter goes.
      if (sounded && !cut.stop_requested()) output.drain();
    }
  }
  if (keyed) ptt_->key(false);
  lock.lock();
  return sounded || cut.stop_requested();
}

void AlsaVoiceKeyer::stop_playing() {
  const std::lock_guard lock(mutex_);
  playing_.request_stop();
}

}  // namespace platform
