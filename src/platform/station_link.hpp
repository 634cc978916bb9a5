#pragma once

// The station's key-value bucket on its server, reached in the background:
// writing never blocks, and what the server says comes back as events.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// One write, safe to repeat: with revision 0 a create-if-absent, else a
// compare-and-set on that revision.
struct StationWrite {
  uint64_t tag = 0;  // the caller's, given back with the outcome
  std::string key = {};
  std::string value = {};
  uint64_t revision = 0;
};

// The server's clock beside this computer's: the moment the server gave a
// value put, and this computer's just before it was sent and just after the
// server's answer.
struct ClockReading {
  using Moment = std::chrono::sys_time<std::chrono::milliseconds>;
  Moment sent{};
  Moment answered{};
  Moment server{};
  bool operator==(const ClockReading&) const = default;
};

struct StationEvent {
  enum class Kind {
    connected,  // the bucket is reached; its values follow, then caught_up
    lost,       // the server is gone; writes wait
    value,      // a value of the bucket (key, value, revision)
    caught_up,  // every value the bucket held at the connect was given
    written,    // write `tag` is on the server (revision)
    refused,    // write `tag` found another value (key, value, revision: the one held)
    failed,     // write `tag` is not known to be on the server: send it again later
    clock,      // a value put, and the clocks when it was (clock)
  };
  Kind kind = Kind::lost;
  uint64_t tag = 0;
  std::string key = {};
  std::string value = {};
  uint64_t revision = 0;
  uint64_t last_sequence = 0;  // connected: the bucket's last sequence
  ClockReading clock = {};
  bool operator==(const StationEvent&) const = default;
};

class StationLink {
 public:
  virtual ~StationLink() = default;
  virtual void write(StationWrite write) = 0;
  // A value put whatever was there (a position's presence, who holds a band),
  // and the clocks read as it was.
  virtual void put(std::string key, std::string value) = 0;
  // The events since the last call, in order; never blocks.
  virtual std::vector<StationEvent> take_events() = 0;
};

}  // namespace platform
