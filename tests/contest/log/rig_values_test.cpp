#include "contest/log/rig_values.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace contest {
namespace {

TEST(RigValues, ModeAsAdifNamesIt) {
  const struct {
    const char* rig;
    std::optional<std::string> adif;
  } modes[] = {{"USB", "SSB"},    {"LSB", "SSB"},    {"CW", "CW"},     {"CWR", "CW"},
               {"FM", "FM"},      {"AM", "AM"},      {"RTTY", "RTTY"}, {"RTTYR", "RTTY"},
               {"PKTUSB", "PKT"}, {"PKTLSB", "PKT"}, {"PKTFM", "PKT"}, {"", std::nullopt},
               {"DSB", {}},       {"usb", {}}};
  for (const auto& c : modes) {
    EXPECT_EQ(mode_of_rig_mode(c.rig), c.adif) << c.rig;
  }
}

}  // namespace
}  // namespace contest
