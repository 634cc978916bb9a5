#include "platform/terminal/device_attributes.hpp"

#include <algorithm>
#include <cctype>

namespace platform {
namespace {

constexpr std::string_view kAnswerStart = "\x1b[?";
constexpr int kSixelAttribute = 4;
constexpr int kLargestParameter = 99999;  // longer numbers stay at this

}  // namespace

DeviceAttributes read_device_attributes(std::string_view input) {
  DeviceAttributes result;
  size_t from = 0;
  for (size_t start; (start = input.find(kAnswerStart, from)) != std::string_view::npos;) {
    size_t end = start + kAnswerStart.size();
    while (end < input.size() &&
           (std::isdigit(static_cast<unsigned char>(input[end])) || input[end] == ';')) {
      ++end;
    }
    if (end < input.size() && input[end] != 'c') {  // some other sequence: typed keys
      from = start + 1;
      continue;
    }
    if (end == input.size()) {  // the rest is on its way
      result.typed = std::string(input.substr(0, start));
      return result;
    }
    // The first parameter is the terminal's class; the attributes follow it.
    int parameter = 0;
    bool first = true;
    for (size_t i = start + kAnswerStart.size(); i <= end; ++i) {
      if (std::isdigit(static_cast<unsigned char>(input[i]))) {
        parameter = std::min(parameter * 10 + (input[i] - '0'), kLargestParameter);
        continue;
      }
      if (!first && parameter == kSixelAttribute) result.sixel = true;
      first = false;
      parameter = 0;
    }
    result.answered = true;
    result.typed = std::string(input.substr(0, start)) + std::string(input.substr(end + 1));
    return result;
  }
  result.typed = std::string(input);
  return result;
}

}  // namespace platform
