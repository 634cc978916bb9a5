#include "contest/editor/idle_wait.hpp"

namespace contest {

unsigned look_again_after_ms(bool devices_to_follow, std::chrono::sys_seconds now) {
  if (devices_to_follow) return kDeviceLookMs;
  const auto into_minute = now - std::chrono::floor<std::chrono::minutes>(now);
  return static_cast<unsigned>(
      std::chrono::milliseconds(std::chrono::minutes{1} - into_minute).count());
}

}  // namespace contest
