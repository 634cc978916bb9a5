#include "platform/scripted/key_script.hpp"

#include <stdexcept>
#include <string>
#include <utility>

#include "platform/cp437.hpp"
#include "platform/key_codes.hpp"

namespace platform {
namespace {

struct NamedKey {
  std::string_view name;
  std::vector<uint8_t> codes;
};

const std::vector<NamedKey>& named_keys() {
  using namespace key;
  static const std::vector<NamedKey> keys = {
      {"Enter", {enter}},
      {"Esc", {esc}},
      {"BS", {backspace}},
      {"Tab", {tab}},
      {"Ctrl-C", {ctrl_c}},
      {"F1", {extended, f1}},
      {"F2", {extended, f2}},
      {"F3", {extended, f3}},
      {"F4", {extended, f4}},
      {"F5", {extended, f5}},
      {"F6", {extended, f6}},
      {"F7", {extended, f7}},
      {"F8", {extended, f8}},
      {"F9", {extended, f9}},
      {"F10", {extended, f10}},
      {"Up", {extended, up}},
      {"Down", {extended, down}},
      {"Left", {extended, left}},
      {"Right", {extended, right}},
      {"Home", {extended, home}},
      {"End", {extended, end}},
      {"PgUp", {extended, page_up}},
      {"PgDn", {extended, page_down}},
      {"Ins", {extended, ins}},
      {"Del", {extended, del}},
  };
  return keys;
}

std::vector<uint8_t> codes_of(std::string_view name) {
  for (const auto& named : named_keys()) {
    if (named.name == name) return named.codes;
  }
  if (name.size() == 5 && name.substr(0, 4) == "Alt-") {
    if (const uint8_t scan = key::alt_scan_code(name[4])) return {key::extended, scan};
  }
  throw std::invalid_argument("unknown key name <" + std::string(name) + ">");
}

}  // namespace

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
