#include "platform/scripted_devices.hpp"

#include "platform/key_script.hpp"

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

}  // namespace platform
