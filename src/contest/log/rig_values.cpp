#include "contest/log/rig_values.hpp"

#include <array>
#include <utility>

namespace contest {
namespace {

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

std::optional<std::string> mode_of_rig_mode(std::string_view rig_mode) {
  for (const auto& [hamlib, adif] : kModes) {
    if (hamlib == rig_mode) return std::string(adif);
  }
  return std::nullopt;
}

}  // namespace contest
