#include "tui/number_text.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace tui {
namespace {

struct ReadCase {
  const char* line;
  bool point_allowed;
  NumberFault fault;
  double value;
};

class NumberReading : public testing::TestWithParam<ReadCase> {};

TEST_P(NumberReading, ValueOrRefusal) {
  const auto& c = GetParam();
  const auto reading = read_number(c.line, c.point_allowed);
  EXPECT_EQ(reading.fault, c.fault);
  EXPECT_EQ(reading.value, c.value);  // the double nearest the decimal typed
}

INSTANTIATE_TEST_SUITE_P(Accepted, NumberReading,
                         testing::Values(ReadCase{"12", false, NumberFault::none, 12},
                                         ReadCase{"-7", false, NumberFault::none, -7},
                                         ReadCase{"0012", false, NumberFault::none, 12},
                                         ReadCase{"999", false, NumberFault::none, 999},
                                         ReadCase{"-999", false, NumberFault::none, -999},
                                         ReadCase{"1000", false, NumberFault::none, 1000},
                                         ReadCase{"12345", false, NumberFault::none, 12345},
                                         ReadCase{"-", false, NumberFault::none, 0},
                                         ReadCase{"12.5", true, NumberFault::none, 12.5},
                                         ReadCase{"0.05", true, NumberFault::none, 0.05},
                                         ReadCase{"23.59", true, NumberFault::none, 23.59},
                                         ReadCase{"-.001", true, NumberFault::none, -0.001},
                                         ReadCase{"7.", true, NumberFault::none, 7}));

INSTANTIATE_TEST_SUITE_P(
    Refused, NumberReading,
    testing::Values(ReadCase{"", false, NumberFault::length, 60000},
                    ReadCase{"123456", true, NumberFault::length, 60000},
                    ReadCase{"1.5", false, NumberFault::character, 600000},
                    ReadCase{"+5", false, NumberFault::character, 600000},
                    ReadCase{"5-", false, NumberFault::character, 600000},
                    ReadCase{"--5", false, NumberFault::character, 600000},
                    ReadCase{" 5", false, NumberFault::character, 600000},
                    ReadCase{"\x86", false, NumberFault::character, 600000},
                    // Digits after a point right of the bad character scale the refusal.
                    ReadCase{"1.5.5", true, NumberFault::character, 60000},
                    ReadCase{"a.999", true, NumberFault::character, 600},
                    ReadCase{"5.a", true, NumberFault::character, 600000}));

TEST(NumberReading, MinusOnlyCountsFirstAndZeroHasNoSign) {
  EXPECT_FALSE(std::signbit(read_number("-", false).value));
  EXPECT_FALSE(std::signbit(read_number("-00", false).value));
}

}  // namespace
}  // namespace tui
