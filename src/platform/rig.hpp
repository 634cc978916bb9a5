#pragma once

#include <optional>
#include <string>

namespace platform {

// Which transceiver, as Hamlib numbers and reaches it: a model number and a
// port (a serial device, or HOST:PORT for model 2, the network rig that
// rigctld serves); speed 0 keeps the model's own serial speed.
struct RigChoice {
  int model = 0;
  std::string port;
  int speed = 0;
  bool operator==(const RigChoice&) const = default;
};

// What the transceiver is tuned to.
struct RigReading {
  double frequency_hz = 0;
  std::string mode;  // as Hamlib names it: USB, CW, PKTUSB...
  bool operator==(const RigReading&) const = default;
};

// The transceiver, read in the background: asking never blocks.
class Rig {
 public:
  virtual ~Rig() = default;
  // The latest reading, or nothing while the rig cannot be reached.
  virtual std::optional<RigReading> reading() = 0;
};

// The station without a rig to read.
class NoRig final : public Rig {
 public:
  std::optional<RigReading> reading() override { return std::nullopt; }
};

}  // namespace platform
