#pragma once

// The partial-call check: the calls that contain a typed text, from a list
// of hundreds of thousands, in well under a millisecond. Calls beginning
// with the text come first, then the others, each in alphabetical order.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace contest {

// Checked from the second typed character on.
inline constexpr size_t kPartialFrom = 2;

// The grams of a call: each pair and each triple of characters next to one
// another, each once; what the matchers find the calls of a text by.
std::vector<uint32_t> grams_of(std::string_view call);

// The text's own gram a call must hold to contain it (its first pair for two
// characters, each triple for more), for the matchers to pick the rarest of.
std::vector<uint32_t> grams_needed(std::string_view text);

class PartialCalls {
 public:
  PartialCalls() = default;
  // The calls, upper case; duplicates count once.
  explicit PartialCalls(std::vector<std::string> calls);

  size_t size() const { return calls_.size(); }
  // At most `limit` calls containing the text (upper-cased); none for a text
  // shorter than kPartialFrom.
  std::vector<std::string_view> matches(std::string_view text, size_t limit) const;

 private:
  // Each call holds a gram (two or three characters) at most once in its list.
  std::span<const uint32_t> holders(uint32_t gram) const;

  std::vector<std::string> calls_;  // sorted
  std::vector<uint32_t> first_;     // gram -> where its holders begin in holders_
  std::vector<uint32_t> holders_;   // indexes into calls_, ascending for each gram
};

}  // namespace contest
