#include "contest/log/rig_values.hpp"

#include <array>
#include <cmath>
#include <utility>

namespace contest {
namespace {

// The editor's band field takes 2 to 49999 MHz.
constexpr double kLowestBand = 2, kHighestBand = 49999;
constexpr double kHertzPerMhz = 1e6;
// Below the longest waves any rig receives, and above the highest amateur band.
constexpr double kLowestRigHz = 10e3, kHighestRigHz = 300e9;

constexpr std::array<std::pair<std::string_view, std::string_view>, 16> kModes = {{
    {"USB", "SSB"},
    {"LSB", "SSB"},
    {"CW", "CW"},
    {"CWR", "CW"},
    {"FM", "FM"},
    {"FMN", "FM"},
    {"WFM", "FM"},
    {"AM", "AM"},
    {"AMN", "AM"},
    {"RTTY", "RTTY"},
    {"RTTYR", "RTTY"},
    {"PKTUSB", "PKT"},
    {"PKTLSB", "PKT"},
    {"PKTFM", "PKT"},
    {"PKTFMN", "PKT"},
    {"PKTAM", "PKT"},
}};

}  // namespace

std::optional<platform::RigReading> believable_reading(
    std::optional<platform::RigReading> reading) {
  if (reading &&
      !(reading->frequency_hz >= kLowestRigHz && reading->frequency_hz <= kHighestRigHz)) {
    return std::nullopt;
  }
  return reading;
}

std::optional<uint16_t> band_of_frequency(double frequency_hz) {
  const double mhz = std::floor(frequency_hz / kHertzPerMhz);
  if (!(mhz >= kLowestBand && mhz <= kHighestBand)) return std::nullopt;
  return static_cast<uint16_t>(mhz);
}

std::optional<std::string> mode_of_rig_mode(std::string_view rig_mode) {
  for (const auto& [hamlib, adif] : kModes) {
    if (hamlib == rig_mode) return std::string(adif);
  }
  return std::nullopt;
}

}  // namespace contest
