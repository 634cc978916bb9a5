#include "platform/word_lines.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

TEST(WordLines, BreakBetweenWordsAndCutOnlyAWordLongerThanALine) {
  const struct {
    const char* text;
    size_t width;
    std::vector<std::string> lines;
  } cases[] = {
      {"ab cd ef", 5, {"ab cd", "ef"}},
      {"ab cd", 5, {"ab cd"}},
      {"abc  de   f", 4, {"abc", "de f"}},
      {"incomplete, score 5881", 12, {"incomplete,", "score 5881"}},
      {"abcdefghij k", 4, {"abcd", "efgh", "ij k"}},
      {"x abcdefgh", 4, {"x", "abcd", "efgh"}},
      {"   ", 4, {}},
      {"", 4, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(word_lines(c.text, c.width), c.lines) << c.text;
  }
}

}  // namespace
}  // namespace platform
