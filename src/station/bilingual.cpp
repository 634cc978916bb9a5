#include "station/bilingual.hpp"

#include "platform/cp437.hpp"

namespace station {

std::string in_language(station::Language language, const Bilingual& text) {
  return platform::cp437::from_utf8(station::is_english(language) ? text.english : text.swedish);
}

}  // namespace station
