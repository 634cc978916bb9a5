#pragma once

#include <string>
#include <string_view>

#include "station/station_settings.hpp"

namespace station {

// A screen text in both languages, written in UTF-8 in the source.
struct Bilingual {
  std::string_view english;
  std::string_view swedish;
};

// The text of the language, as code page 437.
std::string in_language(station::Language language, const Bilingual& text);

// A screen's texts, in code page 437, in the language it started with.
class ScreenTexts {
 public:
  explicit ScreenTexts(station::Language language) : language_(language) {}
  std::string operator()(const Bilingual& text) const { return in_language(language_, text); }

 private:
  station::Language language_;
};

}  // namespace station
