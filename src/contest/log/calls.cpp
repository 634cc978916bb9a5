#include "contest/log/calls.hpp"

#include <algorithm>
#include <cstring>
#include <string>

#include "contest/log/amateur_bands.hpp"
#include "platform/letter_case.hpp"
#include "platform/seven_bit.hpp"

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

std::string plain_call(std::string_view call_sign) {
  std::string call = platform::upper_cased(platform::ascii_text(call_sign));
  std::erase(call, ' ');
  return call;
}

bool is_well_formed_call(std::string_view call) {
  if (call.size() < kShortestCall || call.size() > kLongestCall) return false;
  if (call.front() == '/' || call.back() == '/' || call.find("//") != std::string_view::npos) {
    return false;
  }
  const auto letter = [](char c) { return c >= 'A' && c <= 'Z'; };
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  const bool known_characters =
      std::ranges::all_of(call, [&](char c) { return letter(c) || digit(c) || c == '/'; });
  return known_characters && std::ranges::any_of(call, letter) && std::ranges::any_of(call, digit);
}

std::string_view DupeKey::base_call() const {
  return {letters.data(), static_cast<size_t>(std::ranges::find(letters, '\0') - letters.begin())};
}

PackedDupeKey DupeKey::packed() const {
  static_assert(sizeof letters == 10 && sizeof band == 2,
                "the packing holds every byte of the key");
  PackedDupeKey key;
  std::memcpy(&key.head, letters.data(), sizeof key.head);
  std::memcpy(&key.tail, letters.data() + sizeof key.head, 2);
  key.tail |= static_cast<uint32_t>(band) << 16;
  return key;
}

std::optional<DupeKey> dupe_key(std::string_view call_sign, uint16_t band_mhz) {
  const std::string call = plain_call(call_sign);
  if (call.empty()) return std::nullopt;
  DupeKey key;
  const std::string_view base = contest::base_call(call);
  base.copy(key.letters.data(), std::min(base.size(), key.letters.size()));
  key.band = dupe_band(band_mhz);
  return key;
}

uint16_t dupe_band(uint16_t band_mhz) {
  const AmateurBand* band = band_of(band_mhz);
  return band != nullptr ? static_cast<uint16_t>(band->lowest_mhz) : band_mhz;
}

}  // namespace contest
