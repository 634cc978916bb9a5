#include "contest/scoring/multiplier_lists.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace contest {
namespace {

using Lines = std::vector<std::string>;

MultiplierLists collected(const std::vector<std::pair<std::string, std::string>>& contacts) {
  MultiplierLists lists;
  for (const auto& [call, locator] : contacts) {
    collect_multipliers(lists, call, square_of(locator));
  }
  return lists;
}

std::string line(const std::string& entries) {
  return std::string(14, ' ') + entries;
}

TEST(MultiplierLists, CallPrefix) {
  const struct {
    const char* call;
    std::optional<std::string> prefix;
  } cases[] = {
      {"QA1XYZ", "QA"}, {"Q3XYZ", "Q "}, {"4X4AB", "4X"},    {"QB/QA1XYZ", "QB"},
      {"Q/ABC", "Q "},  {"Q", "Q "},     {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(call_prefix_of(c.call), c.prefix) << c.call;
}

TEST(MultiplierLists, SquareOfADecodableLocator) {
  const struct {
    const char* locator;
    std::optional<std::string> square;
  } cases[] = {
      {"JO89XJ", "JO89"}, {"JO89", "JO89"},      {"JO", "JO"},         {"jo89ab", "JO89"},
      {"", std::nullopt}, {"JO8", std::nullopt}, {"SA", std::nullopt}, {"JO89XY", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(square_of(c.locator), c.square) << c.locator;
  EXPECT_EQ(square_of_accepted("JO89XJ"), "JO89");
  EXPECT_EQ(square_of_accepted("JO89"), "JO89");
  EXPECT_EQ(square_of_accepted("JO"), "JO");
}

TEST(MultiplierLists, DistinctEntriesListedSorted) {
  const MultiplierLists lists = collected({{"QB3XY", "JO99"},
                                           {"QA1XYZ", "JO89XJ"},
                                           {"QA2XYZ", "JO89AB"},
                                           {"Q4XYZ", "JO"},
                                           {"Q0XYZ", "AA00AA"},
                                           {"", "JO99"},
                                           {"QC1AA", ""}});
  EXPECT_EQ(prefix_count(lists), 4);
  EXPECT_EQ(square_count(lists), 4) << "no square from the empty locator";
  EXPECT_EQ(prefix_listing(lists), (Lines{"      Worked Call-prefix", line("Q  QA QB QC "), ""}));
  EXPECT_EQ(square_listing(lists),
            (Lines{"      Worked QTH Squares", line("AA00 JO JO89 JO99 "), ""}))
      << "a two-character square before the squares it starts";
}

TEST(MultiplierLists, ListingsRunOnPastAFullLine) {
  std::vector<std::pair<std::string, std::string>> contacts;
  for (char c = 'A'; c <= 'Q'; ++c) contacts.push_back({std::string("S") + c + "1X", ""});
  for (char c = '0'; c <= '9'; ++c) contacts.push_back({"", std::string("JO") + c + "0"});
  contacts.push_back({"", "KO00"});
  contacts.push_back({"", "KO01"});
  contacts.push_back({"", "KO02"});
  const MultiplierLists lists = collected(contacts);
  EXPECT_EQ(prefix_listing(lists),
            (Lines{"      Worked Call-prefix",
                   line("SA SB SC SD SE SF SG SH SI SJ SK SL SM SN SO SP "), line("SQ "), ""}));
  EXPECT_EQ(square_listing(lists),
            (Lines{"      Worked QTH Squares",
                   line("JO00 JO10 JO20 JO30 JO40 JO50 JO60 JO70 JO80 JO90 KO00 KO01 "),
                   line("KO02 "), ""}));
}

TEST(MultiplierLists, KeepsEveryDistinctEntry) {
  // Far beyond the 59 prefixes and 129 squares of a fixed table.
  std::vector<std::pair<std::string, std::string>> contacts;
  for (char first = 'A'; first <= 'R'; ++first) {
    for (char second = 'A'; second <= 'R'; ++second) {
      for (char digit = '0'; digit <= '9'; ++digit) {
        contacts.push_back(
            {std::string{first, second, '1'}, std::string{first, second, digit, '5'}});
      }
    }
  }
  const MultiplierLists lists = collected(contacts);
  EXPECT_EQ(prefix_count(lists), 18 * 18);
  EXPECT_EQ(square_count(lists), 18 * 18 * 10);
  EXPECT_EQ(square_listing(lists).size(), 1 + (3240 + 11) / 12 + 1);
  EXPECT_EQ(square_listing(lists)[1].substr(14, 10), "AA05 AA15 ");
}

TEST(MultiplierLists, SquaresOfSwappedLettersOrDigitsAreFourSquares) {
  const MultiplierLists lists = collected(
      {{"SM1", "JO89"}, {"SM2", "KE89"}, {"SM3", "IN89"}, {"SM4", "JD89"}, {"SM5", "JO98"}});
  EXPECT_EQ(square_count(lists), 5);
}

TEST(MultiplierLists, ClearedForTheNextReport) {
  MultiplierLists lists = collected({{"QA1XYZ", "JO89"}});
  clear_lists(lists);
  EXPECT_EQ(prefix_count(lists), 0);
  EXPECT_EQ(square_count(lists), 0);
  EXPECT_EQ(prefix_listing(lists), (Lines{"      Worked Call-prefix", ""}));
  EXPECT_EQ(square_listing(lists), (Lines{"      Worked QTH Squares", ""}));
}

TEST(MultiplierLists, SortedByCharacterCodes) {
  // Code page 437 letters (Ä is 142) come after Z, as their codes do.
  const MultiplierLists lists = collected({{"\x8E"
                                            "A1",
                                            ""},
                                           {"ZA1", ""},
                                           {"AZ1", ""},
                                           {"9A1", ""}});
  EXPECT_EQ(prefix_listing(lists)[1], line("9A AZ ZA \x8E"
                                           "A "));
}

}  // namespace
}  // namespace contest
