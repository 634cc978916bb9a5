#include "contest/log/rig_values.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace contest {
namespace {

TEST(RigValues, AReadingCountsOnlyWithAFrequencyFrom10KhzTo300Ghz) {
  const struct {
    double hz;
    bool counts;
  } cases[] = {{0, false},      {4, false},     {9999, false},         {10e3, true},
               {144.3e6, true}, {300e9, true},  {300.1e9, false},      {1e15, false},
               {1e300, false},  {-14e6, false}, {std::nan(""), false}, {HUGE_VAL, false}};
  for (const auto& c : cases) {
    const platform::RigReading reading{c.hz, "USB"};
    EXPECT_EQ(believable_reading(reading), c.counts ? std::optional(reading) : std::nullopt)
        << c.hz;
  }
  EXPECT_EQ(believable_reading(std::nullopt), std::nullopt);
}

TEST(RigValues, BandInWholeMhzAndModeAsAdifNamesIt) {
  const struct {
    double hz;
    std::optional<uint16_t> band;
  } bands[] = {{144.300e6, 144}, {1296.2e6, 1296},   {14.074e6, 14}, {50e6, 50}, {2e6, 2},
               {1.85e6, {}},     {49999.9e6, 49999}, {50000e6, {}},  {0, {}}};
  for (const auto& c : bands) {
    EXPECT_EQ(band_of_frequency(c.hz), c.band) << c.hz;
  }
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
