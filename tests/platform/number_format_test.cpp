#include "platform/number_format.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/case_names.hpp"

namespace platform {
namespace {

struct FixedCase {
  double value;
  int width, decimals;
  const char* text;
};

void PrintTo(const FixedCase& c, std::ostream* os) {
  *os << testing_support::shortest(c.value) << " in width " << c.width << " with " << c.decimals
      << " decimals: \"" << c.text << '"';
}

std::string fixed_name(const testing::TestParamInfo<FixedCase>& info) {
  const FixedCase& c = info.param;
  return testing_support::case_name(testing_support::shortest(c.value) + " width " +
                                    std::to_string(c.width) + " decimals " +
                                    std::to_string(c.decimals));
}

class NumberFormatFixed : public testing::TestWithParam<FixedCase> {};

TEST_P(NumberFormatFixed, RoundsTheDecimalShownHalfAwayFromZero) {
  const auto& c = GetParam();
  EXPECT_EQ(format_fixed(c.value, c.width, c.decimals), c.text);
}

INSTANTIATE_TEST_SUITE_P(Halves, NumberFormatFixed,
                         testing::Values(FixedCase{2.5, 0, 0, "3"}, FixedCase{-2.5, 0, 0, "-3"},
                                         FixedCase{57.5, 2, 0, "58"}, FixedCase{-57.5, 3, 0, "-58"},
                                         FixedCase{0.5, 0, 0, "1"}, FixedCase{2.4999, 0, 0, "2"},
                                         // Below the half in binary, a half in the decimal shown.
                                         FixedCase{0.05, 0, 1, "0.1"}, FixedCase{0.15, 0, 1, "0.2"},
                                         FixedCase{0.35, 0, 1, "0.4"},
                                         FixedCase{1.005, 0, 2, "1.01"},
                                         FixedCase{2.675, 0, 2, "2.68"},
                                         FixedCase{-0.15, 0, 1, "-0.2"},
                                         FixedCase{6344.45, 6, 1, "6344.5"}),
                         fixed_name);

INSTANTIATE_TEST_SUITE_P(
    Layout, NumberFormatFixed,
    testing::Values(FixedCase{12, 3, 0, " 12"}, FixedCase{-74, 3, 0, "-74"},
                    FixedCase{-999, 3, 0, "-999"}, FixedCase{0, 3, 0, "  0"},
                    FixedCase{1113.2, 6, 1, "1113.2"}, FixedCase{0.5, 6, 1, "   0.5"},
                    FixedCase{20004.2, 6, 1, "20004.2"}, FixedCase{3, 6, 2, "  3.00"},
                    FixedCase{9.96, 5, 1, " 10.0"}, FixedCase{999.95, 0, 1, "1000.0"},
                    FixedCase{1e-7, 0, 2, "0.00"}, FixedCase{123456789, 3, 0, "123456789"},
                    // A value that rounds to zero shows no sign.
                    FixedCase{-0.4, 3, 0, "  0"}, FixedCase{-0.0, 2, 0, " 0"},
                    FixedCase{-0.04999999999999999, 4, 1, " 0.0"}),
    fixed_name);

// Halves in binary and values the quick way does not take: the shortest
// decimal form decides as everywhere.
INSTANTIATE_TEST_SUITE_P(BeyondTheQuickWay, NumberFormatFixed,
                         testing::Values(FixedCase{0.125, 0, 2, "0.13"},
                                         FixedCase{-1234567.25, 0, 1, "-1234567.3"},
                                         FixedCase{1e17, 0, 0, "100000000000000000"},
                                         FixedCase{2.5, 0, 10, "2.5000000000"},
                                         // A time as the log's six-byte real holds 12.30.
                                         FixedCase{12.299999999999997, 5, 2, "12.30"}),
                         fixed_name);

struct IntegerCase {
  long value;
  int width;
  const char* text;
};

void PrintTo(const IntegerCase& c, std::ostream* os) {
  *os << c.value << " in width " << c.width << ": \"" << c.text << '"';
}

class NumberFormatInteger : public testing::TestWithParam<IntegerCase> {};

TEST_P(NumberFormatInteger, PadsOnTheLeftAndNeverCuts) {
  EXPECT_EQ(format_integer(GetParam().value, GetParam().width), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, NumberFormatInteger,
                         testing::Values(IntegerCase{6345, 5, " 6345"}, IntegerCase{37, 3, " 37"},
                                         IntegerCase{-5, 4, "  -5"}, IntegerCase{0, 0, "0"},
                                         IntegerCase{123456, 3, "123456"}),
                         [](const testing::TestParamInfo<IntegerCase>& test) {
                           return testing_support::case_name(std::to_string(test.param.value) +
                                                             " width " +
                                                             std::to_string(test.param.width));
                         });

}  // namespace
}  // namespace platform
