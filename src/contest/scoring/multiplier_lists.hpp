#pragma once

// The multipliers of a contest: the distinct call prefixes and locator
// squares worked, counted for the scoring and listed, sorted, in the report.

#include <bitset>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace contest {

// The first two characters of a call sign, the second a blank when its code
// is below that of "A" (Q3XYZ gives "Q "); a call of one character gives it
// and a blank; an empty call gives nothing.
std::optional<std::string> call_prefix_of(std::string_view call_sign);

// The square of a locator that the codec accepts, upper case: its first four
// characters, or both of a two-character locator (JO89XJ gives JO89, JO gives
// JO); nothing for a locator that does not decode.
std::optional<std::string> square_of(std::string_view locator);
// The same for a locator in upper case that check_locator has already
// accepted, without checking it again.
std::string_view square_of_accepted(std::string_view locator);

// Every distinct entry once, however many there are, sorted by character
// codes, first character most significant; where one entry is the start of
// another, the shorter comes first (JO before JO89). Each list is a set of
// flags, one per possible entry in that order, so adding is a lookup and the
// listing needs no sort.
class MultiplierLists {
 public:
  // Two characters of any code.
  static constexpr size_t kPrefixes = 256 * 256;
  // Per field of 18 x 18: the field alone, then its 100 squares.
  static constexpr size_t kSquaresPerField = 101, kSquares = 18 * 18 * kSquaresPerField;

  void clear();
  void add_prefix(std::string_view prefix);
  // A square as square_of gives it.
  void add_square(std::string_view square);

  long prefix_count() const { return prefix_count_; }
  long square_count() const { return square_count_; }
  // Each entry in the listing's order.
  void for_each_prefix(const std::function<void(std::string_view)>& visit) const;
  void for_each_square(const std::function<void(std::string_view)>& visit) const;

 private:
  std::bitset<kPrefixes> prefixes_;
  std::bitset<kSquares> squares_;
  long prefix_count_ = 0;
  long square_count_ = 0;
};

void clear_lists(MultiplierLists& lists);
// Adds the prefix of the contact's call sign and the square of its locator
// (as one of the two functions above gives it; nothing when the locator does
// not decode), each when it is new.
void collect_multipliers(MultiplierLists& lists, std::string_view call_sign,
                         std::optional<std::string_view> square);
long prefix_count(const MultiplierLists& lists);
long square_count(const MultiplierLists& lists);

// The report's listings, line by line: the heading, the entries 16 (prefixes)
// or 12 (squares) to a line after 14 blanks, each followed by a blank, and
// one empty line.
std::vector<std::string> prefix_listing(const MultiplierLists& lists);
std::vector<std::string> square_listing(const MultiplierLists& lists);

}  // namespace contest
