#include "platform/terminal/device_attributes.hpp"

#include <algorithm>
#include <cctype>

namespace platform {
namespace {

constexpr std::string_view kAnswerStart = "\x1b[?";
constexpr int kSixelAttribute = 4;
constexpr int kLargestParameter = 99999;  // longer numbers stay at this

// Past the answer's digits and semicolons, from its start.
size_t after_parameters(std::string_view input, size_t start) {
  size_t end = start + kAnswerStart.size();
  while (end < input.size() &&
         (std::isdigit(static_cast<unsigned char>(input[end])) || input[end] == ';')) {
    ++end;
  }
  return end;
}

// The first parameter is the terminal's class; the attributes follow it.
bool has_sixel(std::string_view parameters) {
  int parameter = 0;
  bool first = true;
  for (const char c : parameters) {
    if (std::isdigit(static_cast<unsigned char>(c))) {
      parameter = std::min(parameter * 10 + (c - '0'), kLargestParameter);
      continue;
    }
    if (!first && parameter == kSixelAttribute) return true;
    first = false;
    parameter = 0;
  }
  return false;
}

}  // namespace

DeviceAttributes read_device_attributes(std::string_view input) {
  DeviceAttributes result;
  size_t from = 0;
  for (size_t start; (start = input.find(kAnswerStart, from)) != std::string_view::npos;) {
    const size_t end = after_parameters(input, start);
    if (end < input.size() && input[end] != 'c') {  // some other sequence: typed keys
      from = start + 1;
      continue;
    }
    if (end == input.size()) {  // the rest is on its way
      result.typed = std::string(input.substr(0, start));
      return result;
    }
    const size_t first = start + kAnswerStart.size();
    result.sixel = has_sixel(input.substr(first, end + 1 - first));
    result.answered = true;
    result.typed = std::string(input.substr(0, start)) + std::string(input.substr(end + 1));
    return result;
  }
  result.typed = std::string(input);
  return result;
}

}  // namespace platform
