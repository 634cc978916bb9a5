#include "platform/terminal/terminal_locale.hpp"

#include <cctype>
#include <clocale>
#include <cstdlib>
#include <string_view>

namespace platform {
namespace {

constexpr const char* kUtf8Locale = "C.UTF-8";

// The locale the environment asks for character types, as setlocale reads it.
std::string asked_for() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return "C";
}

bool is_plain(std::string_view locale) {
  return locale == "C" || locale == "POSIX";
}

// Whether the name gives a character set other than UTF-8 ("sv_SE.ISO-8859-1");
// a name without one ("sv_SE") is taken to want UTF-8, as systems now do.
bool names_other_character_set(std::string_view locale) {
  const size_t dot = locale.find('.');
  if (dot == std::string_view::npos) return false;
  std::string set;
  for (const char c : locale.substr(dot + 1, locale.find('@', dot) - dot - 1)) {
    if (c != '-' && c != '_')
      set.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return set != "utf8";
}

}  // namespace

std::string choose_terminal_locale() {
  const std::string asked = asked_for();
  const char* found = std::setlocale(LC_CTYPE, "");
  if (found != nullptr && !is_plain(found)) return {};
  if (!names_other_character_set(asked) && std::setlocale(LC_CTYPE, kUtf8Locale) != nullptr) {
    return {};
  }
  std::setlocale(LC_CTYPE, "C");
  std::string why;
  if (found != nullptr) {
    why = std::string(kUtf8Locale) + " is not installed";
  } else if (names_other_character_set(asked)) {
    why = "the locale " + asked + " is not installed";
  } else {
    why = "neither the locale " + asked + " nor " + kUtf8Locale + " is installed";
  }
  return why + ", so the screen was in plain ASCII (locale -a lists the installed ones)";
}

}  // namespace platform
