#pragma once

#include <string>
#include <string_view>

#include "station/station_settings.hpp"

namespace tui {

// A screen text in both languages, written in UTF-8 in the source.
struct Bilingual {
  std::string_view english;
  std::string_view swedish;
};

// The text of the language, as code page 437.
std::string in_language(station::Language language, const Bilingual& text);

}  // namespace tui
