#pragma once

// The station's keyers: Morse sent by a device (cwdaemon, the rig's own
// keyer) and recorded voice played with the transmitter keyed. Neither
// sending nor stopping ever blocks; the state follows the device.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class KeyerState : uint8_t {
  idle,
  sending,
  gone,  // the device cannot be reached or does not answer; tried again quietly
};

class Keyer {
 public:
  virtual ~Keyer() = default;
  // The device as the panel names it ("cwdaemon", "rig"); empty when the
  // station has no keyer.
  virtual std::string_view name() const = 0;
  virtual KeyerState state() = 0;
  // Sends the text (printable ASCII) at the speed, after any message still
  // under way.
  virtual void send(std::string text, int wpm) = 0;
  // Stops what is being sent, at once; the state is idle when this returns.
  virtual void stop() = 0;
};

// The station without a keyer.
class NoKeyer final : public Keyer {
 public:
  std::string_view name() const override { return {}; }
  KeyerState state() override { return KeyerState::idle; }
  void send(std::string, int) override {}
  void stop() override {}
};

// A recorded message: mono 16-bit samples at a rate.
struct Recording {
  unsigned sample_rate = 0;
  std::vector<int16_t> samples;
};

// Voice messages played through the sound output with the transmitter keyed
// (by PTT, or by the transmitter's VOX) while they play.
class VoiceKeyer {
 public:
  virtual ~VoiceKeyer() = default;
  // False when there is no sound output to play on.
  virtual bool plays() const = 0;
  virtual KeyerState state() = 0;
  // Plays the recording, replacing any still playing.
  virtual void play(Recording recording) = 0;
  // Stops the playing at once and lets the transmitter go.
  virtual void stop() = 0;
};

class NoVoiceKeyer final : public VoiceKeyer {
 public:
  bool plays() const override { return false; }
  KeyerState state() override { return KeyerState::idle; }
  void play(Recording) override {}
  void stop() override {}
};

// The transmitter's push-to-talk, switched in the background: never blocks.
class PushToTalk {
 public:
  virtual ~PushToTalk() = default;
  virtual void key(bool on) = 0;
};

}  // namespace platform
