#pragma once

#include <cstdint>

namespace station {

// 0 is English; every other value is Swedish.
using Language = uint8_t;
inline constexpr Language kEnglish = 0;
inline bool is_english(Language language) {
  return language == kEnglish;
}

// The colours and the language every screen draws with, loaded at start-up.
struct StationSettings {
  int16_t text_colour = 14;
  int16_t background_colour = 1;
  int16_t field_colour = 4;
  Language language = 0;
  // Set when the contest menu found no configuration file.
  bool config_missing = false;
};

}  // namespace station
