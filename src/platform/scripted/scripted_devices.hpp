#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/datagram_sender.hpp"
#include "platform/display.hpp"
#include "platform/graphics.hpp"
#include "platform/keyboard.hpp"
#include "platform/keyer.hpp"
#include "platform/rig.hpp"
#include "platform/rotator.hpp"
#include "platform/speaker.hpp"
#include "platform/wall_clock.hpp"

namespace platform {

// Thrown when the program waits for a key and the script has none left.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted()
      : std::runtime_error("the program waits for a key; the key script is used up") {}
};

// Keys typed with type() are pressed one at a time, each when the program
// waits for a key (an operator answering the screen); keys typed with
// type_ahead() are pressed at once, so the program sees them waiting. A
// pause() between them is an operator who waits: the program's next timed
// wait for a key ends without one, after the pause's action has run.
class ScriptedKeyboard : public Keyboard {
 public:
  void type(std::string_view script);
  void type_ahead(std::string_view script);
  void pause(std::function<void()> action = [] {});
  uint8_t read_key() override;
  bool key_waiting() override { return pressed_ > 0; }
  bool wait_for_key(unsigned milliseconds) override;
  size_t codes_left() const;
  // How long each wait for a key was asked to last, in order.
  const std::vector<unsigned>& waits() const { return waits_; }

 private:
  struct Stroke {
    uint8_t code = 0;
    std::function<void()> pause;  // set: no code, the operator waits
  };
  // Runs the pauses at the front; true when there was one.
  bool take_pauses();

  std::deque<Stroke> strokes_;
  size_t pressed_ = 0;  // codes at the front that have been pressed
  std::vector<unsigned> waits_;
};

// A transceiver that reads as the test tunes it, or as unreachable.
class ScriptedRig : public Rig {
 public:
  void tune(double frequency_hz, std::string_view mode) {
    reading_ = RigReading{frequency_hz, std::string(mode)};
  }
  void go_away() { reading_.reset(); }
  // The station without a rig.
  void remove() {
    go_away();
    present_ = false;
  }
  std::optional<RigReading> reading() override { return reading_; }
  bool present() const override { return present_; }

 private:
  std::optional<RigReading> reading_;
  bool present_ = true;
};

// A rotator that reads as the test points it, or as unreachable, and keeps
// every turn asked for.
class ScriptedRotator : public Rotator {
 public:
  void point(double azimuth_deg, std::optional<double> target_deg = std::nullopt) {
    reading_ = RotatorReading{azimuth_deg, target_deg};
  }
  void go_away() { reading_.reset(); }
  // The station without a rotator.
  void remove() {
    go_away();
    present_ = false;
  }
  std::optional<RotatorReading> reading() override { return reading_; }
  void turn_to(double azimuth_deg) override { turns_.push_back(azimuth_deg); }
  bool present() const override { return present_; }
  const std::vector<double>& turns() const { return turns_; }

 private:
  std::optional<RotatorReading> reading_;
  std::vector<double> turns_;
  bool present_ = true;
};

// A network that keeps every datagram sent, or fails the next ones.
class ScriptedSender : public DatagramSender {
 public:
  bool sends() const override { return true; }
  void send(std::string payload) override {
    if (failing_ > 0) {
      --failing_;
      ++failures_;
      return;
    }
    sent_.push_back(std::move(payload));
  }
  unsigned long failures() const override { return failures_; }
  void fail_next(int count) { failing_ = count; }
  const std::vector<std::string>& sent() const { return sent_; }
  void clear() { sent_.clear(); }

 private:
  std::vector<std::string> sent_;
  int failing_ = 0;
  unsigned long failures_ = 0;
};

// A keyer that keeps every message sent and is done when the test says so;
// the station has none until the test connects one.
class ScriptedKeyer : public Keyer {
 public:
  struct Sent {
    std::string text;
    int wpm;
    bool operator==(const Sent&) const = default;
  };

  void connect(std::string name) {
    name_ = std::move(name);
    state_ = KeyerState::idle;
  }
  void go_away() { state_ = KeyerState::gone; }
  // The message under way has been sent.
  void finish() { state_ = KeyerState::idle; }

  std::string_view name() const override { return name_; }
  KeyerState state() override { return state_; }
  void send(std::string text, int wpm) override {
    sent_.push_back({std::move(text), wpm});
    state_ = KeyerState::sending;
  }
  void stop() override {
    ++stops_;
    if (state_ == KeyerState::sending) state_ = KeyerState::idle;
  }

  const std::vector<Sent>& sent() const { return sent_; }
  int stops() const { return stops_; }

 private:
  std::string name_;
  KeyerState state_ = KeyerState::idle;
  std::vector<Sent> sent_;
  int stops_ = 0;
};

// A voice keyer that keeps every recording played and is done when the test
// says so; there is no sound output until the test gives one.
class ScriptedVoiceKeyer : public VoiceKeyer {
 public:
  void give_output() { plays_ = true; }
  void finish() { state_ = KeyerState::idle; }

  bool plays() const override { return plays_; }
  KeyerState state() override { return state_; }
  void play(Recording recording) override {
    played_.push_back(std::move(recording));
    state_ = KeyerState::sending;
  }
  void stop() override {
    ++stops_;
    state_ = KeyerState::idle;
  }

  const std::vector<Recording>& played() const { return played_; }
  int stops() const { return stops_; }

 private:
  bool plays_ = false;
  KeyerState state_ = KeyerState::idle;
  std::vector<Recording> played_;
  int stops_ = 0;
};

// A loudspeaker on a virtual clock: pauses cost no real time, and every tone
// started or stopped is logged with its moment.
class ScriptedSpeaker : public Speaker {
 public:
  struct Event {
    enum class Kind { tone, silence, bell } kind;
    unsigned hertz;
    unsigned long at_ms;
    bool operator==(const Event&) const = default;
  };

  void tone(unsigned hertz) override { events_.push_back({Event::Kind::tone, hertz, now_ms_}); }
  void silence() override { events_.push_back({Event::Kind::silence, 0, now_ms_}); }
  void pause(unsigned milliseconds) override;
  void bell() override { events_.push_back({Event::Kind::bell, 0, now_ms_}); }

  // Runs action when a pause brings the clock to at_ms: a key pressed at
  // that moment, say.
  void at(unsigned long at_ms, std::function<void()> action);

  unsigned long now_ms() const { return now_ms_; }
  const std::vector<Event>& events() const { return events_; }
  void clear_events() { events_.clear(); }

 private:
  struct Alarm {
    unsigned long at_ms;
    std::function<void()> action;
  };

  unsigned long now_ms_ = 0;
  std::vector<Event> events_;
  std::vector<Alarm> alarms_;
};

// A wall clock that shows the time the test sets, from the epoch on.
class ScriptedWallClock : public WallClock {
 public:
  void set(std::chrono::sys_seconds time) { time_ = time; }
  std::chrono::sys_seconds now() override { return time_; }

 private:
  std::chrono::sys_seconds time_{};
};

class ScriptedDisplay : public Display {
 public:
  explicit ScriptedDisplay(PageFit fit = PageFit::fits) : fit_(fit) {}
  PageFit page_fit() const override { return fit_; }

 private:
  PageFit fit_;
};

// A graphics adapter of a chosen size, or none; its raster stays readable
// after close().
class ScriptedGraphics : public Graphics {
 public:
  void fit_adapter(RasterSize size) { adapter_ = size; }

  Raster* open() override;
  void show_page_below(int row) override { page_below_ = row; }
  RasterSize dot() const override { return dot_; }
  void set_dot(RasterSize dot) { dot_ = dot; }
  void close() override { open_ = false; }

  bool is_open() const { return open_; }
  // The row given by show_page_below() since the last open(); nothing for none.
  std::optional<int> page_below() const { return page_below_; }
  // The picture as last drawn; null until the adapter was opened.
  const Raster* raster() const { return raster_ ? &*raster_ : nullptr; }

 private:
  std::optional<RasterSize> adapter_;
  std::optional<Raster> raster_;
  std::optional<int> page_below_;
  RasterSize dot_{1, 1};
  bool open_ = false;
};

}  // namespace platform
