#include "contest/log/rig_values.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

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

}  // namespace
}  // namespace contest
