#include "contest/log/amateur_bands.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace contest {
namespace {

constexpr std::array<AmateurBand, 25> kBands = {{
    {1, 2, "160m", "1800", "160M", ""},
    {3, 4, "80m", "3500", "80M", ""},
    {5, 5, "60m", "5351", "", ""},
    {7, 7, "40m", "7000", "40M", ""},
    {10, 10, "30m", "10100", "", ""},
    {14, 14, "20m", "14000", "20M", ""},
    {18, 18, "17m", "18068", "", ""},
    {21, 21, "15m", "21000", "15M", ""},
    {24, 24, "12m", "24890", "", ""},
    {28, 29, "10m", "28000", "10M", ""},
    {40, 45, "8m", "40000", "", ""},
    {50, 53, "6m", "50", "6M", "50 MHz"},
    {54, 69, "5m", "54000", "", ""},
    {70, 70, "4m", "70", "4M", "70 MHz"},
    {144, 147, "2m", "144", "2M", "145 MHz"},
    {222, 224, "1.25m", "222", "222", ""},
    {420, 449, "70cm", "432", "432", "435 MHz"},
    {902, 927, "33cm", "902", "902", ""},
    {1240, 1299, "23cm", "1.2G", "1.2G", "1,3 GHz"},
    {2300, 2449, "13cm", "2.3G", "2.3G", "2,3 GHz"},
    {3300, 3499, "9cm", "3.4G", "3.4G", "3,4 GHz"},
    {5650, 5924, "6cm", "5.7G", "5.7G", "5,7 GHz"},
    {10000, 10499, "3cm", "10G", "10G", "10 GHz"},
    {24000, 24249, "1.25cm", "24G", "24G", "24 GHz"},
    {47000, 47199, "6mm", "47G", "47G", "47 GHz"},
}};

constexpr std::array<uint16_t, 4> kDefaultBands = {14, 144, 432, 1296};  // HF, VHF, UHF, SHF
constexpr double kHertzPerMhz = 1e6;

}  // namespace

std::span<const AmateurBand> amateur_bands() {
  return kBands;
}

std::optional<uint16_t> logged_mhz_of_frequency(double frequency_hz) {
  const double mhz = std::floor(frequency_hz / kHertzPerMhz);
  if (!(mhz >= kLowestLoggedMhz && mhz <= kHighestLoggedMhz)) return std::nullopt;
  return static_cast<uint16_t>(mhz);
}

const AmateurBand* band_of(int band_mhz) {
  for (const auto& band : kBands) {
    if (band_mhz >= band.lowest_mhz && band_mhz <= band.highest_mhz) return &band;
  }
  return nullptr;
}

int band_class_of(int band_mhz) {
  if (band_mhz < 30) return 1;
  if (band_mhz < 300) return 2;
  if (band_mhz < 1000) return 3;
  return 4;
}

uint16_t default_band_mhz(int band_class) {
  return kDefaultBands.at(std::clamp(band_class, 1, static_cast<int>(kDefaultBands.size())) - 1);
}

}  // namespace contest
