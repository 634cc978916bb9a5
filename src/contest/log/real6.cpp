#include "contest/log/real6.hpp"

#include <bit>
#include <cmath>

namespace contest {
namespace {

constexpr int kBias = 129;
constexpr int kMantissaBits = 39;
constexpr uint64_t kImplicitOne = uint64_t{1} << kMantissaBits;
constexpr uint64_t kMantissaMask = kImplicitOne - 1;
constexpr uint8_t kSignBit = 0x80;
constexpr int kDoubleBias = 1023;
constexpr int kDoubleMantissaBits = 52;

Real6 pack(int exponent, uint64_t mantissa, bool negative) {
  Real6 real{};
  real[0] = static_cast<uint8_t>(exponent);
  for (int n = 1; n <= 5; ++n) real[n] = static_cast<uint8_t>(mantissa >> (8 * (n - 1)));
  if (negative) real[5] |= kSignBit;
  return real;
}

}  // namespace

double real6_to_double(const Real6& real) {
  if (real[0] == 0) return 0.0;
  uint64_t mantissa = 0;
  for (int n = 5; n >= 1; --n) mantissa = (mantissa << 8) | real[n];
  mantissa &= kMantissaMask;
  // Every Real6 is a normal double: the same bits, the mantissa's 13 places
  // further up and the exponent biased anew.
  const uint64_t sign = (real[5] & kSignBit) ? uint64_t{1} << 63 : 0;
  const auto exponent = static_cast<uint64_t>(real[0] - kBias + kDoubleBias);
  return std::bit_cast<double>(sign | exponent << kDoubleMantissaBits |
                               mantissa << (kDoubleMantissaBits - kMantissaBits));
}

Real6 real6_from_double(double value) {
  if (value == 0.0 || std::isnan(value)) return Real6{};
  const bool negative = std::signbit(value);
  if (std::isinf(value)) return pack(255, kMantissaMask, negative);

  // |value| = fraction * 2^binary_exponent with fraction in [0.5, 1): its 53
  // bits as an integer, then rounded to the 40 bits of 1 + m / 2^39.
  int binary_exponent = 0;
  const double fraction = std::frexp(std::fabs(value), &binary_exponent);
  const auto bits53 = static_cast<uint64_t>(std::ldexp(fraction, 53));
  constexpr int kDropped = 53 - (kMantissaBits + 1);
  constexpr uint64_t kHalf = uint64_t{1} << (kDropped - 1);
  uint64_t bits40 = bits53 >> kDropped;
  const uint64_t rest = bits53 & ((uint64_t{1} << kDropped) - 1);
  if (rest > kHalf || (rest == kHalf && (bits40 & 1))) ++bits40;
  if (bits40 == kImplicitOne << 1) {  // rounded up to the next power of two
    bits40 = kImplicitOne;
    ++binary_exponent;
  }

  const int exponent = binary_exponent - 1 + kBias;
  if (exponent > 255) return pack(255, kMantissaMask, negative);
  if (exponent < 1) return Real6{};
  return pack(exponent, bits40 & kMantissaMask, negative);
}

}  // namespace contest
