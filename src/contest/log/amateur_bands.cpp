#include "contest/log/amateur_bands.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/letter_case.hpp"
#include "platform/trimmed_text.hpp"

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

// Cabrillo's designators of the bands above the log's highest MHz.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kBandsAboveTheLog = {{
    {"75G", "4mm"},
    {"76G", "4mm"},
    {"122G", "2.5mm"},
    {"134G", "2mm"},
    {"241G", "1mm"},
    {"LIGHT", "LIGHT"},
}};

// A unitless number from here up is kHz: the 160 m band's lower edge.
constexpr double kLowestKhzWithoutUnit = 1800;
constexpr double kKhzPerMhz = 1000, kMhzPerGhz = 1000;

constexpr std::array<uint16_t, 4> kDefaultBands = {14, 144, 432, 1296};  // HF, VHF, UHF, SHF
constexpr double kHertzPerMhz = 1e6;

const AmateurBand* band_by_its_names(const std::string& upper) {
  for (const auto& band : kBands) {
    const auto same = [&upper](std::string_view name) {
      return !name.empty() && platform::upper_cased(std::string(name)) == upper;
    };
    // Cabrillo's HF designators are kHz and read as numbers.
    if (same(band.adif_name) || same(band.edi_name) ||
        (band.lowest_mhz >= 50 && same(band.cabrillo_frequency))) {
      return &band;
    }
  }
  return nullptr;
}

// MHz of a number with its unit: GHz, MHz, kHz, G (Cabrillo's 1.2G) or none.
std::optional<double> frequency_mhz(const std::string& upper) {
  std::string number = upper;
  std::replace(number.begin(), number.end(), ',', '.');
  char* end = nullptr;
  const double value = std::strtod(number.c_str(), &end);
  if (end == number.c_str() || !(value > 0) || value > 1e9) return std::nullopt;
  const std::string_view unit = platform::trimmed(end);
  if (unit == "GHZ" || unit == "G") return value * kMhzPerGhz;
  if (unit == "KHZ") return value / kKhzPerMhz;
  if (unit == "MHZ") return value;
  if (!unit.empty()) return std::nullopt;
  return value >= kLowestKhzWithoutUnit ? value / kKhzPerMhz : value;
}

}  // namespace

const AmateurBand* band_named(std::string_view name) {
  const std::string upper = platform::upper_cased(std::string(platform::trimmed(name)));
  if (upper.empty()) return nullptr;
  if (const AmateurBand* band = band_by_its_names(upper)) return band;
  const auto mhz = frequency_mhz(upper);
  // Below the 160 m band's edge the log's whole MHz would still give 160 m.
  if (!mhz || *mhz < kLowestKhzWithoutUnit / kKhzPerMhz || *mhz > kHighestLoggedMhz) return nullptr;
  return band_of(static_cast<int>(std::floor(*mhz)));
}

std::string_view band_above_the_log_named(std::string_view name) {
  const std::string upper = platform::upper_cased(std::string(platform::trimmed(name)));
  for (const auto& [designator, adif_name] : kBandsAboveTheLog) {
    if (designator == upper) return adif_name;
  }
  return {};
}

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
