#include "contest/log/rig_values.hpp"

#include <cmath>

namespace contest {
namespace {

// The editor's band field takes 2 to 49999 MHz.
constexpr double kLowestBand = 2, kHighestBand = 49999;
constexpr double kHertzPerMhz = 1e6;

}  // namespace

std::optional<uint16_t> band_of_frequency(double frequency_hz) {
  const double mhz = std::floor(frequency_hz / kHertzPerMhz);
  if (!(mhz >= kLowestBand && mhz <= kHighestBand)) return std::nullopt;
  return static_cast<uint16_t>(mhz);
}

}  // namespace contest
