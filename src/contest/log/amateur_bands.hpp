#pragma once

// The amateur bands of the exchange files, by the whole MHz the log holds
// (the band's frequency rounded down, as the editor stores it).

#include <optional>
#include <span>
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

// The band holding a log's MHz; nothing for a value that is no amateur band.
const AmateurBand* band_of(int band_mhz);

// The configuration's band class, whose rig and antenna serve the band:
// 1 HF below 30 MHz, 2 VHF below 300, 3 UHF below 1000, 4 SHF from 1000 up.
int band_class_of(int band_mhz);

// Below 50 MHz a contest exchanges no locator.
inline bool is_vhf_and_up(int band_mhz) {
  return band_mhz >= 50;
}

}  // namespace contest
