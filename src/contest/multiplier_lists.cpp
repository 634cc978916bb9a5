#include "contest/multiplier_lists.hpp"

#include "geo/locator.hpp"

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

std::string square_at(size_t index) {
  const size_t field = index / MultiplierLists::kSquaresPerField;
  const size_t digits = index % MultiplierLists::kSquaresPerField;
  std::string square = {static_cast<char>('A' + field / kFieldLetters),
                        static_cast<char>('A' + field % kFieldLetters)};
  if (digits > 0) {
    square += static_cast<char>('0' + (digits - 1) / 10);
    square += static_cast<char>('0' + (digits - 1) % 10);
  }
  return square;
}

// Sets the flag; true when it was not set.
template <size_t N>
bool add_new(std::bitset<N>& flags, size_t index) {
  if (flags.test(index)) return false;
  flags.set(index);
  return true;
}

std::vector<std::string> listing(std::string_view heading, const std::vector<std::string>& entries,
                                 size_t per_line) {
  std::vector<std::string> lines{std::string(heading)};
  lines.reserve(2 + (entries.size() + per_line - 1) / per_line);
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i % per_line == 0) {
      lines.emplace_back().reserve(kListingIndent + per_line * kLongestEntry);
      lines.back().append(kListingIndent, ' ');
    }
    lines.back().append(entries[i]).push_back(' ');
  }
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
  std::string text(locator);
  if (geo::check_locator(text).fault != geo::LocatorFault::none) return std::nullopt;
  return std::string(square_of_accepted(text));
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

std::vector<std::string> MultiplierLists::prefixes() const {
  std::vector<std::string> entries;
  entries.reserve(prefix_count_);
  for (size_t i = 0; i < kPrefixes; ++i) {
    if (prefixes_.test(i))
      entries.push_back({static_cast<char>(i / 256), static_cast<char>(i % 256)});
  }
  return entries;
}

std::vector<std::string> MultiplierLists::squares() const {
  std::vector<std::string> entries;
  entries.reserve(square_count_);
  for (size_t i = 0; i < kSquares; ++i) {
    if (squares_.test(i)) entries.push_back(square_at(i));
  }
  return entries;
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
  return listing("      Worked Call-prefix", lists.prefixes(), kPrefixesPerLine);
}

std::vector<std::string> square_listing(const MultiplierLists& lists) {
  return listing("      Worked QTH Squares", lists.squares(), kSquaresPerLine);
}

}  // namespace contest
