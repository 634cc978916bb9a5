#include "contest/log/rig_values.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace contest {
namespace {

TEST(RigValues, BandInWholeMhz) {
  const struct {
    double hz;
    std::optional<uint16_t> band;
  } bands[] = {{144.300e6, 144}, {1296.2e6, 1296},   {14.074e6, 14}, {50e6, 50}, {2e6, 2},
               {1.85e6, {}},     {49999.9e6, 49999}, {50000e6, {}},  {0, {}}};
  for (const auto& c : bands) {
    EXPECT_EQ(band_of_frequency(c.hz), c.band) << c.hz;
  }
}

}  // namespace
}  // namespace contest
