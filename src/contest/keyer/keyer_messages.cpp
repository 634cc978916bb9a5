#include "contest/keyer/keyer_messages.hpp"

#include <algorithm>
#include <optional>
#include <utility>

#include "contest/log/modes.hpp"
#include "contest/log/report_fields.hpp"
#include "platform/trimmed.hpp"

namespace contest {
namespace {

constexpr std::string_view kCutNumbers = "CUT NUMBERS";
constexpr char kComment = ';';
constexpr std::array<std::string_view, kMessageKeys> kKeyNames = {"F3", "F4", "F5", "F6"};

enum class Field { my_call, call, rst, nr, locator, my_locator };
constexpr std::array<std::pair<std::string_view, Field>, 6> kFields = {{
    {"MYCALL", Field::my_call},
    {"CALL", Field::call},
    {"RST", Field::rst},
    {"NR", Field::nr},
    {"LOC", Field::locator},
    {"MYLOC", Field::my_locator},
}};

std::optional<Field> field_named(std::string_view name) {
  for (const auto& [field_name, field] : kFields) {
    if (field_name == name) return field;
  }
  return std::nullopt;
}

// Every brace opens a field there is and is closed, before the next opens.
bool fields_known(std::string_view pattern) {
  for (size_t at = 0; at < pattern.size(); ++at) {
    if (pattern[at] == '}') return false;
    if (pattern[at] != '{') continue;
    const size_t close = pattern.find_first_of("{}", at + 1);
    if (close == std::string_view::npos || pattern[close] == '{') return false;
    if (!field_named(pattern.substr(at + 1, close - at - 1))) return false;
    at = close;
  }
  return true;
}

std::string cut(std::string serial) {
  std::ranges::replace(serial, '9', 'N');
  std::ranges::replace(serial, '0', 'T');
  return serial;
}

// The report's two parts as the report field holds them: 599 and 001.
std::pair<std::string, std::string> report_parts(const MessageFields& fields) {
  const std::string_view report = platform::trimmed(fields.report);
  const SplitReport split = split_report(report, mode_of(fields.mode).report);
  if (!split.serial) return {std::string(report), ""};
  return {split.rst, std::string(platform::trimmed(report.substr(split.rst.size())))};
}

std::string value_of(Field field, const MessageFields& fields, bool cut_numbers) {
  switch (field) {
    case Field::my_call:
      return std::string(platform::trimmed(fields.my_call));
    case Field::call:
      return std::string(platform::trimmed(fields.call));
    case Field::rst:
      return report_parts(fields).first;
    case Field::nr: {
      std::string serial = report_parts(fields).second;
      return cut_numbers ? cut(std::move(serial)) : serial;
    }
    case Field::locator:
      return std::string(platform::trimmed(fields.locator));
    case Field::my_locator:
      return std::string(platform::trimmed(fields.my_locator));
  }
  return {};
}

}  // namespace

KeyerMessages default_messages() {
  return {{"CQ TEST {MYCALL} {MYCALL} TEST", "{CALL} {RST} {NR}", "TU {MYCALL}", "{MYCALL}"},
          false};
}

MessageFile parse_message_file(std::span<const std::string> lines) {
  MessageFile file{default_messages(), {}};
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = platform::trimmed(lines[i]);
    if (line.empty() || line.front() == kComment) continue;
    if (line == kCutNumbers) {
      file.messages.cut_numbers = true;
      continue;
    }
    const auto key = std::ranges::find_if(kKeyNames, [&](std::string_view name) {
      return line.starts_with(name) && (line.size() == name.size() || line[name.size()] == ' ');
    });
    const std::string_view text =
        key == kKeyNames.end() ? "" : platform::trimmed(line.substr(key->size()));
    if (key == kKeyNames.end() || text.size() > kLongestMessage || !fields_known(text)) {
      file.bad_lines.push_back(static_cast<int>(i + 1));
      continue;
    }
    file.messages.texts[static_cast<size_t>(key - kKeyNames.begin())] = std::string(text);
  }
  return file;
}

FilledMessage fill_message(std::string_view pattern, const MessageFields& fields,
                           bool cut_numbers) {
  std::string text;
  size_t at = 0;
  while (at < pattern.size()) {
    const size_t open = pattern.find('{', at);
    const size_t close = open == std::string_view::npos ? open : pattern.find('}', open);
    if (close == std::string_view::npos) {
      text += pattern.substr(at);
      break;
    }
    text += pattern.substr(at, open - at);
    const std::string_view name = pattern.substr(open + 1, close - open - 1);
    if (const auto field = field_named(name)) {
      const std::string value = value_of(*field, fields, cut_numbers);
      if (value.empty()) return {"", std::string(name)};
      text += value;
    } else {
      text += pattern.substr(open, close - open + 1);
    }
    at = close + 1;
  }
  return {sendable_text(text), ""};
}

std::string sendable_text(std::string_view typed) {
  std::string text;
  for (const char c : typed) {
    if (c >= ' ' && c <= '~') text += c;
  }
  return std::string(platform::trimmed(text));
}

}  // namespace contest
