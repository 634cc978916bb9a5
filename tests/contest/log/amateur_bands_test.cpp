#include "contest/log/amateur_bands.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace contest {
namespace {

// The one band rule, from a rig's frequency or a typed MHz to the band:
// the band plans' edges (IARU Region 1 and the ARRL's, the 2 m band 144 to
// 148 MHz whole), and the editor's range of 2 to 49999 MHz.
TEST(AmateurBands, AFrequencyOrALoggedMhzFallsInOneBand) {
  const struct {
    double hz;
    std::optional<uint16_t> logged_mhz;  // what the editor takes from the rig
    const char* band;                    // ADIF's name; null for no amateur band
  } cases[] = {
      {144.300e6, 144, "2m"},
      {145.500e6, 145, "2m"},
      {147.990e6, 147, "2m"},
      {148.000e6, 148, nullptr},
      {143.900e6, 143, nullptr},
      {14.074e6, 14, "20m"},
      {1296.2e6, 1296, "23cm"},
      {1300e6, 1300, nullptr},
      {432.1e6, 432, "70cm"},
      {449.9e6, 449, "70cm"},
      {450e6, 450, nullptr},
      {50.2e6, 50, "6m"},
      {53.9e6, 53, "6m"},
      {54e6, 54, "5m"},
      {70.2e6, 70, "4m"},
      {3.7e6, 3, "80m"},
      {4.1e6, 4, "80m"},
      {5.3515e6, 5, "60m"},
      {6e6, 6, nullptr},
      {29.6e6, 29, "10m"},
      {30e6, 30, nullptr},
      {45e6, 45, "8m"},
      {100e6, 100, nullptr},
      {222.1e6, 222, "1.25m"},
      {2320.2e6, 2320, "13cm"},
      {3400.1e6, 3400, "9cm"},
      {5760.1e6, 5760, "6cm"},
      {10368.1e6, 10368, "3cm"},
      {24048.2e6, 24048, "1.25cm"},
      {47088e6, 47088, "6mm"},
      {47200e6, 47200, nullptr},
      {2e6, 2, "160m"},
      {49999.9e6, 49999, nullptr},
      {1.85e6, std::nullopt, "160m"},  // below the MHz a log holds
      {50000e6, std::nullopt, nullptr},
      {0, std::nullopt, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hz);
    EXPECT_EQ(logged_mhz_of_frequency(c.hz), c.logged_mhz);
    const int mhz = c.logged_mhz.value_or(static_cast<int>(c.hz / 1e6));
    const AmateurBand* band = band_of(mhz);
    EXPECT_EQ(band == nullptr ? std::string("none") : std::string(band->adif_name),
              c.band == nullptr ? "none" : c.band)
        << mhz << " MHz";
  }
  EXPECT_EQ(band_of(1)->adif_name, "160m");
  EXPECT_EQ(band_of(0), nullptr);
}

TEST(AmateurBands, BandClassesAndTheBandANewLogStartsOn) {
  const struct {
    int mhz, band_class;
  } classes[] = {{2, 1}, {29, 1}, {30, 2}, {50, 2}, {299, 2}, {300, 3}, {999, 3}, {1000, 4}};
  for (const auto& c : classes) EXPECT_EQ(band_class_of(c.mhz), c.band_class) << c.mhz;
  const struct {
    int band_class;
    uint16_t mhz;
  } defaults[] = {{1, 14}, {2, 144}, {3, 432}, {4, 1296}, {0, 14}, {5, 1296}};
  for (const auto& c : defaults) EXPECT_EQ(default_band_mhz(c.band_class), c.mhz) << c.band_class;
}

}  // namespace
}  // namespace contest
