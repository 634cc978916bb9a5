#pragma once

#include <cstdint>

namespace platform {

// One 8-bit code per read; an extended key reads as 0 and then its second code.
class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // Blocks until a code is available.
  virtual uint8_t read_key() = 0;
  // Never blocks.
  virtual bool key_waiting() = 0;
  // Waits at most this long for a key; true when one is waiting.
  virtual bool wait_for_key(unsigned milliseconds) = 0;
};

}  // namespace platform
