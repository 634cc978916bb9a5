#include "contest/scoring/multiplier_lists.hpp"

#include "geodesy/locator.hpp"
#include "platform/letter_case.hpp"

namespace contest {
namespace {

constexpr size_t kPrefixesPerLine = 16, kSquaresPerLine = 12;
// Blanks before the entries of a line; an entry is a square of 4 at most and a blank.
constexpr size_t kListingIndent = 14, kLongestEntry = 5;
constexpr int kFieldLetters = 18;

size_t prefix_index(std::string_view prefix) {
  return static_cast<unsigned char>(prefix[0]) * 256 + static_cast<unsigned char>(prefix[1]);
}

// The field's letters, then 0 for the field alone or 1 + the square's digits.
size_t square_index(std::string_view square) {
  const size_t field = (square[0] - 'A') * kFieldLetters + (square[1] - 'A');
  const size_t digits = square.size() < 4 ? 0 : 1 + (square[2] - '0') * 10 + (square[3] - '0');
  return field * MultiplierLists::kSquaresPerField + digits;
}

// Writes the square of a flag's index into text and gives its length.
size_t square_at(size_t index, char (&text)[4]) {
  const size_t field = index / MultiplierLists::kSquaresPerField;
  const size_t digits = index % MultiplierLists::kSquaresPerField;
  text[0] = static_cast<char>('A' + field / kFieldLetters);
  text[1] = static_cast<char>('A' + field % kFieldLetters);
  if (digits == 0) return 2;
  text[2] = static_cast<char>('0' + (digits - 1) / 10);
  text[3] = static_cast<char>('0' + (digits - 1) % 10);
  return 4;
}

// Sets the flag; true when it was not set.
template <size_t N>
bool add_new(std::bitset<N>& flags, size_t index) {
  if (flags.test(index)) return false;
  flags.set(index);
  return true;
}

// for_each_entry calls its argument with each entry in order.
template <typename ForEach>
std::vector<std::string> listing(std::string_view heading, long count, size_t per_line,
                                 const ForEach& for_each_entry) {
  std::vector<std::string> lines{std::string(heading)};
  lines.reserve(2 + (static_cast<size_t>(count) + per_line - 1) / per_line);
  size_t on_line = per_line;
  for_each_entry([&](std::string_view entry) {
    if (on_line == per_line) {
      lines.emplace_back().reserve(kListingIndent + per_line * kLongestEntry);
      lines.back().append(kListingIndent, ' ');
      on_line = 0;
    }
    lines.back().append(entry).push_back(' ');
    ++on_line;
  });
  lines.emplace_back();
  return lines;
}

}  // namespace

std::optional<std::string> call_prefix_of(std::string_view call_sign) {
  if (call_sign.empty()) return std::nullopt;
  std::string prefix(call_sign.substr(0, 2));
  prefix.resize(2, ' ');
  if (static_cast<unsigned char>(prefix[1]) < 'A') prefix[1] = ' ';
  return prefix;
}

std::optional<std::string> square_of(std::string_view locator) {
  if (geo::check_locator(locator).fault != geo::LocatorFault::none) return std::nullopt;
  return platform::upper_cased(std::string(square_of_accepted(locator)));
}

std::string_view square_of_accepted(std::string_view locator) {
  return locator.substr(0, 4);
}

void MultiplierLists::clear() {
  prefixes_.reset();
  squares_.reset();
  prefix_count_ = square_count_ = 0;
}

void MultiplierLists::add_prefix(std::string_view prefix) {
  if (add_new(prefixes_, prefix_index(prefix))) ++prefix_count_;
}

void MultiplierLists::add_square(std::string_view square) {
  if (add_new(squares_, square_index(square))) ++square_count_;
}

void MultiplierLists::for_each_prefix(const std::function<void(std::string_view)>& visit) const {
  for (size_t i = 0; i < kPrefixes; ++i) {
    if (!prefixes_.test(i)) continue;
    const char prefix[] = {static_cast<char>(i / 256), static_cast<char>(i % 256)};
    visit({prefix, 2});
  }
}

void MultiplierLists::for_each_square(const std::function<void(std::string_view)>& visit) const {
  char square[4];
  for (size_t i = 0; i < kSquares; ++i) {
    if (squares_.test(i)) visit({square, square_at(i, square)});
  }
}

void clear_lists(MultiplierLists& lists) {
  lists.clear();
}

void collect_multipliers(MultiplierLists& lists, std::string_view call_sign,
                         std::optional<std::string_view> square) {
  if (const auto prefix = call_prefix_of(call_sign)) lists.add_prefix(*prefix);
  if (square) lists.add_square(*square);
}

long prefix_count(const MultiplierLists& lists) {
  return lists.prefix_count();
}

long square_count(const MultiplierLists& lists) {
  return lists.square_count();
}

std::vector<std::string> prefix_listing(const MultiplierLists& lists) {
  return listing("      Worked Call-prefix", lists.prefix_count(), kPrefixesPerLine,
                 [&](const auto& add) { lists.for_each_prefix(add); });
}

std::vector<std::string> square_listing(const MultiplierLists& lists) {
  return listing("      Worked QTH Squares", lists.square_count(), kSquaresPerLine,
                 [&](const auto& add) { lists.for_each_square(add); });
}

}  // namespace contest
