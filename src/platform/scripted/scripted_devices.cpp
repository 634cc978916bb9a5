#include "platform/scripted/scripted_devices.hpp"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/scripted/key_script.hpp"

namespace platform {

void ScriptedKeyboard::type(std::string_view script) {
  for (const uint8_t code : parse_key_script(script)) strokes_.push_back({code, nullptr});
}

void ScriptedKeyboard::type_ahead(std::string_view script) {
  type(script);
  pressed_ = strokes_.size();
}

void ScriptedKeyboard::pause(std::function<void()> action) {
  strokes_.push_back({0, std::move(action)});
}

size_t ScriptedKeyboard::codes_left() const {
  return static_cast<size_t>(
      std::count_if(strokes_.begin(), strokes_.end(), [](const Stroke& s) { return !s.pause; }));
}

bool ScriptedKeyboard::take_pauses() {
  if (pressed_ > 0) return false;
  bool paused = false;
  while (!strokes_.empty() && strokes_.front().pause) {
    const auto action = std::move(strokes_.front().pause);
    strokes_.pop_front();
    action();
    paused = true;
  }
  return paused;
}

uint8_t ScriptedKeyboard::read_key() {
  take_pauses();
  if (strokes_.empty()) throw ScriptExhausted();
  if (pressed_ == 0) {
    pressed_ = strokes_.front().code == 0 && strokes_.size() > 1 && !strokes_[1].pause ? 2 : 1;
  }
  const uint8_t code = strokes_.front().code;
  strokes_.pop_front();
  --pressed_;
  return code;
}

bool ScriptedKeyboard::wait_for_key(unsigned milliseconds) {
  waits_.push_back(milliseconds);
  if (take_pauses()) return false;
  if (strokes_.empty()) throw ScriptExhausted();
  return true;
}

void ScriptedSpeaker::pause(unsigned milliseconds) {
  now_ms_ += milliseconds;
  const auto due = std::stable_partition(
      alarms_.begin(), alarms_.end(), [this](const Alarm& alarm) { return alarm.at_ms > now_ms_; });
  std::vector<Alarm> ringing(std::make_move_iterator(due), std::make_move_iterator(alarms_.end()));
  alarms_.erase(due, alarms_.end());
  for (const Alarm& alarm : ringing) alarm.action();
}

void ScriptedSpeaker::at(unsigned long at_ms, std::function<void()> action) {
  alarms_.push_back({at_ms, std::move(action)});
}

Raster* ScriptedGraphics::open() {
  if (!adapter_) return nullptr;
  raster_.emplace(*adapter_);
  page_below_.reset();
  open_ = true;
  return &*raster_;
}

}  // namespace platform
