#include "platform/scripted/scripted_devices.hpp"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/scripted/key_script.hpp"

namespace platform {

void ScriptedKeyboard::type(std::string_view script) {
  for (const uint8_t code : parse_key_script(script)) codes_.push_back(code);
}

void ScriptedKeyboard::type_ahead(std::string_view script) {
  type(script);
  pressed_ = codes_.size();
}

uint8_t ScriptedKeyboard::read_key() {
  if (codes_.empty()) throw ScriptExhausted();
  if (pressed_ == 0) pressed_ = codes_.front() == 0 && codes_.size() > 1 ? 2 : 1;
  const uint8_t code = codes_.front();
  codes_.pop_front();
  --pressed_;
  return code;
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
  open_ = true;
  return &*raster_;
}

}  // namespace platform
