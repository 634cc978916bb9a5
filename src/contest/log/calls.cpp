#include "contest/log/calls.hpp"

namespace contest {

std::string_view base_call(std::string_view call) {
  std::string_view longest;
  for (size_t start = 0; start <= call.size();) {
    size_t end = call.find('/', start);
    if (end == std::string_view::npos) end = call.size();
    const std::string_view part = call.substr(start, end - start);
    if (part.size() > longest.size()) longest = part;
    start = end + 1;
  }
  return longest;
}

}  // namespace contest
