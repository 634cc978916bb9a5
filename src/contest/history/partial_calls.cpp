#include "contest/history/partial_calls.hpp"

#include <algorithm>
#include <array>
#include <span>

#include "platform/letter_case.hpp"

namespace contest {
namespace {

// Letters, digits, the stroke, and one symbol for anything else.
constexpr uint32_t kSymbols = 38;
constexpr uint32_t kBigrams = kSymbols * kSymbols;
constexpr uint32_t kGrams = kBigrams + kBigrams * kSymbols;
// Characters of a call looked at for its grams: longer than any call the history keeps.
constexpr size_t kLongestIndexed = 16;

uint32_t symbol(char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<uint32_t>(c - 'A');
  if (c >= '0' && c <= '9') return 26 + static_cast<uint32_t>(c - '0');
  return c == '/' ? 36 : 37;
}

uint32_t bigram(std::string_view text, size_t at) {
  return symbol(text[at]) * kSymbols + symbol(text[at + 1]);
}

uint32_t trigram(std::string_view text, size_t at) {
  return kBigrams + bigram(text, at) * kSymbols + symbol(text[at + 2]);
}

// The grams of a call, each once.
template <typename Each>
void for_each_gram(std::string_view call, Each each) {
  call = call.substr(0, kLongestIndexed);
  std::array<uint32_t, 2 * kLongestIndexed> grams{};
  size_t count = 0;
  for (size_t at = 0; at + 1 < call.size(); ++at) {
    grams[count++] = bigram(call, at);
    if (at + 2 < call.size()) grams[count++] = trigram(call, at);
  }
  std::sort(grams.begin(), grams.begin() + static_cast<std::ptrdiff_t>(count));
  for (size_t i = 0; i < count; ++i) {
    if (i == 0 || grams[i] != grams[i - 1]) each(grams[i]);
  }
}

}  // namespace

std::vector<uint32_t> grams_of(std::string_view call) {
  std::vector<uint32_t> grams;
  for_each_gram(call, [&grams](uint32_t gram) { grams.push_back(gram); });
  return grams;
}

std::vector<uint32_t> grams_needed(std::string_view text) {
  if (text.size() < kPartialFrom) return {};
  if (text.size() == 2) return {bigram(text, 0)};
  std::vector<uint32_t> grams;
  for (size_t at = 0; at + 2 < text.size(); ++at) grams.push_back(trigram(text, at));
  return grams;
}

PartialCalls::PartialCalls(std::vector<std::string> calls) : calls_(std::move(calls)) {
  if (!std::is_sorted(calls_.begin(), calls_.end())) std::sort(calls_.begin(), calls_.end());
  calls_.erase(std::unique(calls_.begin(), calls_.end()), calls_.end());
  first_.assign(kGrams + 1, 0);
  for (const auto& call : calls_)
    for_each_gram(call, [this](uint32_t gram) { ++first_[gram + 1]; });
  for (uint32_t gram = 0; gram < kGrams; ++gram) first_[gram + 1] += first_[gram];
  holders_.resize(first_[kGrams]);
  std::vector<uint32_t> next(first_.begin(), first_.end() - 1);
  for (uint32_t index = 0; index < calls_.size(); ++index) {
    for_each_gram(calls_[index], [&](uint32_t gram) { holders_[next[gram]++] = index; });
  }
}

std::span<const uint32_t> PartialCalls::holders(uint32_t gram) const {
  return std::span(holders_).subspan(first_[gram], first_[gram + 1] - first_[gram]);
}

std::vector<std::string_view> PartialCalls::matches(std::string_view typed, size_t limit) const {
  std::vector<std::string_view> found;
  const std::string text = platform::upper_cased(std::string(typed));
  if (text.size() < kPartialFrom || calls_.empty()) return found;
  // Those that begin with the text stand together in the sorted calls.
  for (auto it = std::lower_bound(calls_.begin(), calls_.end(), text);
       it != calls_.end() && it->starts_with(text) && found.size() < limit; ++it) {
    found.push_back(*it);
  }
  if (found.size() >= limit) return found;
  // The others hold every gram of the text: walk the shortest list of holders.
  std::span<const uint32_t> shortest;
  bool first = true;
  for (const uint32_t gram : grams_needed(text)) {
    const auto list = holders(gram);
    if (first || list.size() < shortest.size()) shortest = list;
    first = false;
  }
  for (const uint32_t index : shortest) {
    const std::string_view call = calls_[index];
    if (call.starts_with(text) || call.find(text) == std::string_view::npos) continue;
    found.push_back(call);
    if (found.size() >= limit) break;
  }
  return found;
}

}  // namespace contest
