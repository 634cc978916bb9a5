#include "platform/scripted_devices.hpp"

#include "platform/key_script.hpp"

namespace platform {

void ScriptedKeyboard::type(std::string_view script) {
  for (const uint8_t code : parse_key_script(script)) codes_.push_back(code);
}

uint8_t ScriptedKeyboard::read_key() {
  if (codes_.empty()) throw ScriptExhausted();
  const uint8_t code = codes_.front();
  codes_.pop_front();
  return code;
}

}  // namespace platform
