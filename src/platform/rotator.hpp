#pragma once

#include <optional>

#include "platform/hamlib_choice.hpp"

namespace platform {

// Which rotator (model 2: rotctld at HOST:PORT).
using RotatorChoice = HamlibChoice;

// Where the antenna points, as the rotator reads it, and where it is being
// turned while a turn asked for is on its way.
struct RotatorReading {
  double azimuth_deg = 0;
  std::optional<double> target_deg;
  bool operator==(const RotatorReading&) const = default;
};

// The antenna rotator, read and driven in the background: neither asking nor
// turning ever blocks.
class Rotator {
 public:
  virtual ~Rotator() = default;
  // The latest reading, or nothing while the rotator cannot be reached.
  virtual std::optional<RotatorReading> reading() = 0;
  // Turns the antenna to the azimuth (degrees from north, 0 to 360); the
  // latest turn asked for wins.
  virtual void turn_to(double azimuth_deg) = 0;
  // Whether the station has a rotator, reachable or not.
  virtual bool present() const { return true; }
};

// The station without a rotator.
class NoRotator final : public Rotator {
 public:
  std::optional<RotatorReading> reading() override { return std::nullopt; }
  void turn_to(double) override {}
  bool present() const override { return false; }
};

}  // namespace platform
