#pragma once

// Calls as the contest rules count them.

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "contest/log/qso_record.hpp"

namespace contest {

// The call that contest rules count: without portable or country additions
// (SM5ABC/P, SM5ABC/M and OH/SM5ABC are SM5ABC), the longest part between
// the strokes.
std::string_view base_call(std::string_view call);

// A logged call as the rules and the exchange files read it: 7-bit letters in
// capitals, without blanks (a typed one, or a control code folded to one).
std::string plain_call(std::string_view call_sign);

inline constexpr size_t kShortestCall = 3, kLongestCall = 15;

// Whether a plain call (7-bit, capitals) is a call, by one rule for the
// history and every file read: 3 to 15 letters, digits and strokes, at
// least one letter and one digit, a stroke only between two parts
// (SM5ABC/P, OH/SM5ABC; not SM5ABC/, W1//P or CALL).
bool is_well_formed_call(std::string_view plain);

// The key packed into two numbers, equal exactly when the keys are: what a
// sort of many keys compares.
struct PackedDupeKey {
  uint64_t head = 0;
  uint32_t tail = 0;
  auto operator<=>(const PackedDupeKey&) const = default;
};

// What makes a QSO a dupe of an earlier one: a station counts once a band.
// Every rule that finds dupes (the operating aids, the exchange files, the
// station log) compares these keys, so a key of another shape (by mode, say)
// is a change here alone.
struct DupeKey {
  // The base call in 7-bit upper case, as the exchange files write it
  // (sm5abc/p is SM5ABC); zeros after it.
  std::array<char, kCallCapacity> letters{};
  uint16_t band = 0;  // dupe_band()

  std::string_view base_call() const;
  PackedDupeKey packed() const;
  auto operator<=>(const DupeKey&) const = default;
};

// The band of a dupe key: the lowest MHz of the amateur band (145 is 144);
// off the bands the MHz itself.
uint16_t dupe_band(uint16_t band_mhz);

// Nothing for a call sign that is empty once folded to 7 bits.
std::optional<DupeKey> dupe_key(std::string_view call_sign, uint16_t band_mhz);

}  // namespace contest

template <>
struct std::hash<contest::DupeKey> {
  size_t operator()(const contest::DupeKey& key) const noexcept {
    return std::hash<std::string_view>{}(key.base_call()) ^ key.band;
  }
};
