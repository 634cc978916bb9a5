#include "contest/history/known_locators.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "contest/history/history_printing.hpp"

namespace contest {
namespace {

using std::chrono::year_month_day;

const year_month_day kToday = on(2026, 6, 1);

TEST(KnownLocators, TheCallItselfFirstThenNewestTwoShownOldOnesNotSuggested) {
  const struct {
    const char* name;
    const char* call;
    std::vector<LocatorSighting> sightings;
    year_month_day today;
    KnownLocators expected;
  } cases[] = {
      {"newest first, two shown",
       "SM5ABC",
       {{"SM5ABC", "JO89AA", on(2020, 5, 1), 1},
        {"SM5ABC", "JO89BB", on(2025, 5, 1), 2},
        {"SM5ABC", "JO89CC", on(2023, 5, 1), 3}},
       kToday,
       {{{"JO89BB", on(2025, 5, 1), true}, {"JO89CC", on(2023, 5, 1), true}}, "JO89BB"}},
      {"a portable call is suggested what was heard from it, the home locator is shown as such",
       "SM5ABC/P",
       {{"SM5ABC", "JO89AA", on(2025, 5, 1), 1}, {"SM5ABC/P", "JO99BB", on(2021, 7, 1), 2}},
       kToday,
       {{{"JO99BB", on(2021, 7, 1), true}, {"JO89AA", on(2025, 5, 1), true, true}}, "JO99BB"}},
      {"a portable call is never suggested the home locator",
       "SM4GHI/P",
       {{"SM4GHI", "JO79LB", on(2025, 5, 1), 1}},
       kToday,
       {{{"JO79LB", on(2025, 5, 1), true, true}}, std::nullopt}},
      {"every suffix and a prefix stroke is a call of its own",
       "SM4GHI/M",
       {{"SM4GHI/P", "JO79MA", on(2025, 5, 2), 1},
        {"OH/SM4GHI", "KP20AA", on(2025, 5, 3), 2},
        {"SM4GHI/M", "JO79NN", on(2024, 5, 1), 3}},
       kToday,
       {{{"JO79NN", on(2024, 5, 1), true}, {"KP20AA", on(2025, 5, 3), true}}, "JO79NN"}},
      {"a prefix stroke is suggested only what was heard from it",
       "OH/SM4GHI",
       {{"SM4GHI/P", "JO79MA", on(2025, 5, 2), 1}},
       kToday,
       {{{"JO79MA", on(2025, 5, 2), true}}, std::nullopt}},
      {"a home call prefers what was heard at home",
       "SM5ABC",
       {{"SM5ABC/P", "JO99BB", on(2025, 5, 1), 1}, {"SM5ABC", "JO89AA", on(2021, 7, 1), 2}},
       kToday,
       {{{"JO89AA", on(2021, 7, 1), true}, {"JO99BB", on(2025, 5, 1), true}}, "JO89AA"}},
      {"one locator heard twice is shown once, with its newest date",
       "SM5ABC",
       {{"SM5ABC", "JO89AA", on(2019, 5, 1), 1},
        {"SM5ABC", "JO89AA", on(2024, 5, 1), 2},
        {"SM5ABC", "JO89BB", on(2022, 5, 1), 3}},
       kToday,
       {{{"JO89AA", on(2024, 5, 1), true}, {"JO89BB", on(2022, 5, 1), true}}, "JO89AA"}},
      {"on one day the one learned later is newer",
       "SM5ABC",
       {{"SM5ABC", "JO89AB", on(2025, 5, 1), 7}, {"SM5ABC", "JO89AA", on(2025, 5, 1), 3}},
       kToday,
       {{{"JO89AB", on(2025, 5, 1), true}, {"JO89AA", on(2025, 5, 1), true}}, "JO89AB"}},
      {"exactly five years is suggested, a day more is not",
       "SM5ABC",
       {{"SM5ABC", "JO89AA", on(2021, 5, 31), 1}, {"SM5ABC", "JO89BB", on(2021, 6, 1), 2}},
       kToday,
       {{{"JO89BB", on(2021, 6, 1), true}, {"JO89AA", on(2021, 5, 31), false}}, "JO89BB"}},
      {"a portable locator too old does not give way to the home one",
       "SM5ABC/P",
       {{"SM5ABC/P", "JO99BB", on(2019, 1, 1), 1}, {"SM5ABC", "JO89AA", on(2025, 1, 1), 2}},
       kToday,
       {{{"JO99BB", on(2019, 1, 1), false}, {"JO89AA", on(2025, 1, 1), true, true}}, std::nullopt}},
      {"only old ones: shown, nothing suggested",
       "SM5ABC",
       {{"SM5ABC", "JO89AA", on(2010, 1, 1), 1}},
       kToday,
       {{{"JO89AA", on(2010, 1, 1), false}}, std::nullopt}},
      {"five years before 29 February is 28 February",
       "SM5ABC",
       {{"SM5ABC", "JO89AA", on(2023, 2, 28), 1}},
       on(2028, 2, 29),
       {{{"JO89AA", on(2023, 2, 28), true}}, "JO89AA"}},
      {"nothing known", "SM5ABC", {}, kToday, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(known_locators(c.call, c.sightings, c.today), c.expected);
  }
}

TEST(KnownLocators, AStrokeAnywhereMakesACallAway) {
  for (const char* call : {"SM5ABC/P", "SM5ABC/M", "SM5ABC/MM", "SM5ABC/A", "PA/SM5ABC"}) {
    EXPECT_TRUE(has_stroke(call)) << call;
  }
  EXPECT_FALSE(has_stroke("SM5ABC"));
}

}  // namespace
}  // namespace contest
