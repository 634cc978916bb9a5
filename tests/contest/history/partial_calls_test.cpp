#include "contest/history/partial_calls.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace contest {
namespace {

std::vector<std::string> as_strings(const std::vector<std::string_view>& views) {
  return {views.begin(), views.end()};
}

TEST(PartialCalls, BeginningsFirstThenTheRestAlphabetically) {
  const PartialCalls calls({"SM5ABC", "DL5ABC", "SM5ABD", "OH2ABC", "SM5ABC", "SM5ABC/P", "G4ABC"});
  EXPECT_EQ(as_strings(calls.matches("abc", 10)),
            (std::vector<std::string>{"DL5ABC", "G4ABC", "OH2ABC", "SM5ABC", "SM5ABC/P"}));
  EXPECT_EQ(as_strings(calls.matches("SM5AB", 10)),
            (std::vector<std::string>{"SM5ABC", "SM5ABC/P", "SM5ABD"}));
  EXPECT_EQ(as_strings(calls.matches("5AB", 2)), (std::vector<std::string>{"DL5ABC", "SM5ABC"}));
  EXPECT_EQ(as_strings(calls.matches("C/P", 10)), (std::vector<std::string>{"SM5ABC/P"}));
  EXPECT_TRUE(calls.matches("S", 10).empty()) << "from the second character";
  EXPECT_TRUE(calls.matches("XYZ", 10).empty());
  EXPECT_EQ(calls.size(), 6u);
}

// The index against a plain scan of every call, on calls and texts drawn at random.
TEST(PartialCalls, FindsWhatAPlainScanFinds) {
  std::mt19937 random(20);
  const std::string symbols = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/";
  const auto drawn = [&](size_t length) {
    std::string text;
    for (size_t i = 0; i < length; ++i) {
      text += symbols[std::uniform_int_distribution<size_t>(0, symbols.size() - 1)(random) % 11 +
                      (i % 3 == 2 ? 26 : 0)];
    }
    return text;
  };
  std::vector<std::string> all;
  for (int i = 0; i < 3000; ++i) all.push_back(drawn(3 + i % 8));
  const PartialCalls calls(all);
  std::sort(all.begin(), all.end());
  all.erase(std::unique(all.begin(), all.end()), all.end());
  for (int i = 0; i < 400; ++i) {
    const std::string text = drawn(2 + i % 4);
    const size_t limit = 1 + i % 30;
    std::vector<std::string> expected;
    for (const auto& call : all) {
      if (call.find(text) != std::string::npos) expected.push_back(call);
    }
    std::stable_sort(expected.begin(), expected.end(), [&](const auto& a, const auto& b) {
      return a.starts_with(text) && !b.starts_with(text);
    });
    expected.resize(std::min(expected.size(), limit));
    ASSERT_EQ(as_strings(calls.matches(text, limit)), expected) << text << " " << limit;
  }
}

}  // namespace
}  // namespace contest
