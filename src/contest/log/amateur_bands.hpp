#pragma once

// The bands: the whole MHz a log holds for a frequency, and the amateur band
// of a frequency or of a log's MHz, for the editor, the rig, the operating
// aids and the exchange files alike.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace contest {

struct AmateurBand {
  int lowest_mhz;
  int highest_mhz;
  std::string_view adif_name;           // 160m ... 6mm
  std::string_view cabrillo_frequency;  // HF kHz at the lower edge, else the band designator
  std::string_view cabrillo_category;   // CATEGORY-BAND; empty where Cabrillo has none
  std::string_view edi_name;            // PBand as IARU Region 1 spells it; empty below 50 MHz
};

// Every band, lowest first.
std::span<const AmateurBand> amateur_bands();

// The MHz a log holds, as the editor takes them.
inline constexpr int kLowestLoggedMhz = 2, kHighestLoggedMhz = 49999;

// The log's MHz of a frequency: rounded down (144.300 MHz gives 144, 14.074
// MHz gives 14); nothing for a frequency outside 2 to 49999 MHz.
std::optional<uint16_t> logged_mhz_of_frequency(double frequency_hz);

// The band holding a log's MHz (144 and 145 are both the 2 m band); nothing
// for a value that is no amateur band.
const AmateurBand* band_of(int band_mhz);

// The band a file names, by one rule for every file read: ADIF's name
// (2m, 70CM), EDI's PBand (145 MHz, 1,3 GHz), Cabrillo's designator (50,
// 144, 1.2G, 10G) or its kHz (1800, 7010, 14000), or a frequency with or
// without its unit (432.200 MHz, 10.368 GHz, 24.94, 144,300). A number
// without a unit is kHz from 1800 up, else MHz; nothing for any other text
// and for a frequency on no band of the log.
const AmateurBand* band_named(std::string_view name);

// The bands above the log's MHz that Cabrillo names (75G or 76G, 122G,
// 134G, 241G, LIGHT), as ADIF names them (4mm, 2.5mm, 2mm, 1mm; light has
// no ADIF band and keeps its designator); empty for any other text.
std::string_view band_above_the_log_named(std::string_view name);

// The configuration's band class, whose rig and antenna serve the band:
// 1 HF below 30 MHz, 2 VHF below 300, 3 UHF below 1000, 4 SHF from 1000 up.
int band_class_of(int band_mhz);

// The band a new log of a band class starts on: 14 MHz HF, 144 VHF, 432 UHF,
// 1296 SHF; a class outside 1 to 4 as the nearest of them.
uint16_t default_band_mhz(int band_class);

// Below 50 MHz a contest exchanges no locator.
inline bool is_vhf_and_up(int band_mhz) {
  return band_mhz >= 50;
}

}  // namespace contest
