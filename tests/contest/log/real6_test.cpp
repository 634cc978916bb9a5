#include "contest/log/real6.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

namespace contest {
namespace {

std::string hex(const Real6& real) {
  std::string text;
  for (const uint8_t byte : real) {
    char digits[4];
    std::snprintf(digits, sizeof digits, "%02X ", byte);
    text += digits;
  }
  text.pop_back();
  return text;
}

Real6 from_hex(const std::string& text) {
  Real6 real{};
  for (size_t n = 0; n < real.size(); ++n) real[n] = std::stoi(text.substr(3 * n, 2), nullptr, 16);
  return real;
}

// Byte 0 is the exponent + 129; bytes 1-5 the mantissa m (39 bits, low byte
// first) with the sign in the top bit of byte 5: value = 2^(e-129) * (1 + m/2^39).
TEST(Real6, ExactValuesConvertBothWays) {
  const struct {
    double value;
    const char* bytes;
  } cases[] = {
      {0.0, "00 00 00 00 00 00"},
      {1.0, "81 00 00 00 00 00"},   // e = 129, m = 0
      {0.5, "80 00 00 00 00 00"},   // 2^-1
      {-1.0, "81 00 00 00 00 80"},  // the sign bit alone
      {2.0, "82 00 00 00 00 00"},
      {1.5, "81 00 00 00 00 40"},    // m = 2^38: bit 6 of byte 5
      {-12.5, "84 00 00 00 00 C8"},  // 1.5625 * 2^3: m = 0x4800000000, sign set
      {1.0 + std::ldexp(1.0, -39), "81 01 00 00 00 00"},                   // the last mantissa bit
      {std::ldexp(1.0, -128), "01 00 00 00 00 00"},                        // smallest
      {std::ldexp(2.0 - std::ldexp(1.0, -39), 126), "FF FF FF FF FF 7F"},  // largest
      {-std::ldexp(2.0 - std::ldexp(1.0, -39), 126), "FF FF FF FF FF FF"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(hex(real6_from_double(c.value)), c.bytes) << c.value;
    EXPECT_EQ(real6_to_double(from_hex(c.bytes)), c.value) << c.bytes;
  }
}

TEST(Real6, RoundsToNearestTiesToEvenAndSaturates) {
  const double big = std::ldexp(1.0, 126);
  const double tiny = std::ldexp(1.0, -129);
  const struct {
    double value;
    const char* bytes;
  } cases[] = {
      // 12.3 = 1.5375 * 2^3; 0.5375 * 2^39 = 0x44CCCCCCCC.CC.. rounds up to ..CD.
      {12.3, "84 CD CC CC CC 44"},
      // 9.05 = 1.13125 * 2^3; 0.13125 * 2^39 = 0x10CCCCCCCC.CC.. rounds up.
      {9.05, "84 CD CC CC CC 10"},
      // 0.1 = 1.6 * 2^-4; 0.6 * 2^39 = 0x4CCCCCCCCC.CC.. rounds up.
      {0.1, "7D CD CC CC CC 4C"},
      {1.0 + std::ldexp(1.0, -40), "81 00 00 00 00 00"},      // m = 0.5: tie, to even 0
      {1.0 + 3 * std::ldexp(1.0, -40), "81 02 00 00 00 00"},  // m = 1.5: tie, to even 2
      {1.0 + std::ldexp(1.0, -40) + std::ldexp(1.0, -52), "81 01 00 00 00 00"},  // above half
      {-0.0, "00 00 00 00 00 00"},
      {std::numeric_limits<double>::quiet_NaN(), "00 00 00 00 00 00"},
      // Too large: the largest of the same sign.
      {2 * big, "FF FF FF FF FF 7F"},
      {(2.0 - std::ldexp(1.0, -41)) * big, "FF FF FF FF FF 7F"},  // rounds up past the top
      {-std::numeric_limits<double>::infinity(), "FF FF FF FF FF FF"},
      // Too small: zero, unless rounding reaches the smallest.
      {tiny, "00 00 00 00 00 00"},
      {-tiny, "00 00 00 00 00 00"},
      {(2.0 - std::ldexp(1.0, -41)) * tiny, "01 00 00 00 00 00"},
  };
  for (const auto& c : cases) EXPECT_EQ(hex(real6_from_double(c.value)), c.bytes) << c.value;
}

TEST(Real6, InexactTimeReadsBackAsTheStoredValue) {
  // What the log holds for 12.3 is (2^39 + 0x44CCCCCCCD) * 2^-36, a little above 12.3.
  const Real6 stored = real6_from_double(12.3);
  const double back = real6_to_double(stored);
  EXPECT_EQ(back, std::ldexp(double(0xC4CCCCCCCDull), 3 - 39));
  EXPECT_NE(back, 12.3);
  EXPECT_LT(std::fabs(back - 12.3), std::ldexp(1.0, -35));
  EXPECT_EQ(real6_from_double(back), stored);
}

TEST(Real6, EveryStoredValueRoundTripsAndZeroExponentIsZero) {
  std::mt19937 random(61);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int n = 0; n < 10000; ++n) {
    Real6 real{};
    for (auto& b : real) b = static_cast<uint8_t>(byte(random));
    if (real[0] == 0) {
      EXPECT_EQ(real6_to_double(real), 0.0) << hex(real);
    } else {
      EXPECT_EQ(real6_from_double(real6_to_double(real)), real) << hex(real);
    }
  }
}

}  // namespace
}  // namespace contest
