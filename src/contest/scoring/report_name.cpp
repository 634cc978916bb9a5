#include "contest/scoring/report_name.hpp"

#include <algorithm>

namespace contest {
namespace {

constexpr size_t kDateCharacters = 7;
// The name the packet dialog also gives an empty answer.
constexpr std::string_view kEmptyName = "Z";

std::string_view class_letter(int band_class) {
  constexpr std::string_view kLetters = "HVUS";
  return band_class >= 1 && band_class <= 4 ? kLetters.substr(band_class - 1, 1) : "";
}

bool fits_file_name(unsigned char c) {
  return c >= ' ' && c != 127 && c != '/' && c != '\\';
}

}  // namespace

std::string report_name(int band_class, std::string_view test_date) {
  if (test_date.size() > kDateCharacters)
    test_date.remove_prefix(test_date.size() - kDateCharacters);
  std::string name = std::string(class_letter(band_class)) + std::string(test_date);
  std::replace_if(
      name.begin(), name.end(), [](unsigned char c) { return !fits_file_name(c); }, '-');
  return name.empty() ? std::string(kEmptyName) : name;
}

}  // namespace contest
