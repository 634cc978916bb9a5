#include "contest/log/rig_values.hpp"

namespace contest {
namespace {

// Below the longest waves any rig receives, and above the highest amateur band.
constexpr double kLowestRigHz = 10e3, kHighestRigHz = 300e9;

}  // namespace

std::optional<platform::RigReading> believable_reading(
    std::optional<platform::RigReading> reading) {
  if (reading &&
      !(reading->frequency_hz >= kLowestRigHz && reading->frequency_hz <= kHighestRigHz)) {
    return std::nullopt;
  }
  return reading;
}

}  // namespace contest
