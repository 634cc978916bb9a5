#pragma once

#include <optional>
#include <string>

#include "platform/hamlib_choice.hpp"

namespace platform {

// Which transceiver (model 2: rigctld at HOST:PORT).
using RigChoice = HamlibChoice;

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
  // Whether the station has a rig, reachable or not.
  virtual bool present() const { return true; }
};

// The station without a rig to read.
class NoRig final : public Rig {
 public:
  std::optional<RigReading> reading() override { return std::nullopt; }
  bool present() const override { return false; }
};

}  // namespace platform
