#pragma once

#include <chrono>

namespace platform {

// The date and time of day, UTC, to the second: when a file is made.
class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual std::chrono::sys_seconds now() = 0;
};

// The system's clock.
class SystemClock final : public WallClock {
 public:
  std::chrono::sys_seconds now() override {
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  }
};

}  // namespace platform
