#include "platform/key_script.hpp"

#include <array>
#include <cctype>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/cp437.hpp"

namespace platform {
namespace {

struct NamedKey {
  std::string_view name;
  std::vector<uint8_t> codes;
};

const std::vector<NamedKey>& named_keys() {
  static const std::vector<NamedKey> keys = {
      {"Enter", {13}},  {"Esc", {27}},     {"BS", {8}},       {"Tab", {9}},       {"Ctrl-C", {3}},
      {"F1", {0, 59}},  {"F2", {0, 60}},   {"F3", {0, 61}},   {"F4", {0, 62}},    {"F5", {0, 63}},
      {"F6", {0, 64}},  {"F7", {0, 65}},   {"F8", {0, 66}},   {"F9", {0, 67}},    {"F10", {0, 68}},
      {"Up", {0, 72}},  {"Down", {0, 80}}, {"Left", {0, 75}}, {"Right", {0, 77}}, {"Home", {0, 71}},
      {"End", {0, 79}}, {"PgUp", {0, 73}}, {"PgDn", {0, 81}}, {"Ins", {0, 82}},   {"Del", {0, 83}},
  };
  return keys;
}

std::vector<uint8_t> codes_of(std::string_view name) {
  for (const auto& key : named_keys()) {
    if (key.name == name) return key.codes;
  }
  if (name.size() == 5 && name.substr(0, 4) == "Alt-") {
    if (const uint8_t scan = alt_scan_code(name[4])) return {0, scan};
  }
  throw std::invalid_argument("unknown key name <" + std::string(name) + ">");
}

}  // namespace

uint8_t alt_scan_code(char letter) {
  // Scan codes of the letter keys, row by row of the keyboard.
  static constexpr std::array<std::pair<std::string_view, uint8_t>, 3> kRows = {{
      {"QWERTYUIOP", 16},
      {"ASDFGHJKL", 30},
      {"ZXCVBNM", 44},
  }};
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  for (const auto& [letters, first] : kRows) {
    if (const auto at = letters.find(upper); at != std::string_view::npos) {
      return static_cast<uint8_t>(first + at);
    }
  }
  return 0;
}

std::vector<uint8_t> parse_key_script(std::string_view script) {
  std::vector<uint8_t> codes;
  size_t i = 0;
  while (i < script.size()) {
    if (script[i] == '<') {
      if (i + 1 < script.size() && script[i + 1] == '<') {
        codes.push_back('<');
        i += 2;
        continue;
      }
      const auto close = script.find('>', i);
      if (close == std::string_view::npos) throw std::invalid_argument("unclosed < in key script");
      const auto named = codes_of(script.substr(i + 1, close - i - 1));
      codes.insert(codes.end(), named.begin(), named.end());
      i = close + 1;
      continue;
    }
    // One UTF-8 character.
    size_t length = 1;
    const auto lead = static_cast<unsigned char>(script[i]);
    if (lead >= 0xF0)
      length = 4;
    else if (lead >= 0xE0)
      length = 3;
    else if (lead >= 0xC0)
      length = 2;
    for (const char c : cp437::from_utf8(script.substr(i, length))) {
      codes.push_back(static_cast<uint8_t>(c));
    }
    i += length;
  }
  return codes;
}

}  // namespace platform
