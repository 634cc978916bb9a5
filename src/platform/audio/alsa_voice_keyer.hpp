#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

#include "platform/keyer.hpp"

namespace platform {

// Recordings played on the sound card's default output, the output the
// loudspeaker uses, by a thread of its own: the transmitter is keyed by the
// PTT before the first sample and let go after the last has sounded; without
// a PTT the transmitter's VOX keys it. A recording that cannot be played (no
// device, or it refused) leaves the keyer gone until one plays.
class AlsaVoiceKeyer : public VoiceKeyer {
 public:
  // ptt: null for VOX.
  explicit AlsaVoiceKeyer(PushToTalk* ptt);
  // Stops what plays and lets the transmitter go.
  ~AlsaVoiceKeyer() override;
  AlsaVoiceKeyer(const AlsaVoiceKeyer&) = delete;
  AlsaVoiceKeyer& operator=(const AlsaVoiceKeyer&) = delete;

  bool plays() const override { return true; }
  KeyerState state() override;
  void play(Recording recording) override;
  void stop() override;

 private:
  void run(std::stop_token stop);
  // False when the output could not be opened or failed; returns locked.
  bool sound(const Recording& recording, std::unique_lock<std::mutex>& lock,
             const std::stop_token& stop);
  void stop_playing();

  PushToTalk* ptt_;
  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::optional<Recording> next_;  // to play
  std::stop_source playing_;       // stops the recording playing
  KeyerState state_ = KeyerState::idle;
  std::jthread thread_;  // last: starts when the rest is ready
};

}  // namespace platform
