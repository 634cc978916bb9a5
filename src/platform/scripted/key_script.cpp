#include "platform/scripted/key_script.hpp"

#include <algorithm>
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

// "<<" or a named key at the script's start; the characters it takes.
size_t add_named_key(std::string_view script, std::vector<uint8_t>& codes) {
  if (script.starts_with("<<")) {
    codes.push_back('<');
    return 2;
  }
  const auto close = script.find('>');
  if (close == std::string_view::npos) throw std::invalid_argument("unclosed < in key script");
  const auto named = codes_of(script.substr(1, close - 1));
  codes.insert(codes.end(), named.begin(), named.end());
  return close + 1;
}

// The characters up to the next "<", as code page 437; the bytes they take.
size_t add_characters(std::string_view script, std::vector<uint8_t>& codes) {
  const size_t length = std::min(script.find('<'), script.size());
  const std::string text = cp437::from_utf8(script.substr(0, length));
  codes.insert(codes.end(), text.begin(), text.end());
  return length;
}

}  // namespace

std::vector<uint8_t> parse_key_script(std::string_view script) {
  std::vector<uint8_t> codes;
  while (!script.empty()) {
    script.remove_prefix(script.front() == '<' ? add_named_key(script, codes)
                                               : add_characters(script, codes));
  }
  return codes;
}

}  // namespace platform
