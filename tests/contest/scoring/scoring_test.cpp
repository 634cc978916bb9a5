#include "contest/scoring/scoring.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace contest {
namespace {

ContestSetup with(std::string_view letters, double bonus = 1) {
  ContestSetup setup;
  for (const char letter : letters) setup.scoring_choices[choice_index(letter)] = true;
  setup.bonus_factor = bonus;
  return setup;
}

TEST(Scoring, BandFactors) {
  const struct {
    const char* rules;
    int band;
    double factor;
  } cases[] = {
      {"H", 50, 1},    {"H", 100, 1},     {"H", 144, 1},  {"H", 432, 4},  {"H", 1296, 12},
      {"H", 2304, 23}, {"H", 10368, 103}, {"I", 1296, 1}, {"I", 2304, 2}, {"I", 10368, 10},
      {"I", 1000, 1},  {"HI", 2304, 46},  {"", 10368, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(apply_band_factors(10, c.band, with(c.rules)), 10 * c.factor)
        << c.rules << " on " << c.band;
  }
}

TEST(Scoring, ContactPointsRunOneValueThroughTheRules) {
  const struct {
    const char* rules;
    double whole_km;
    int band;
    double points;
    const char* why;
  } cases[] = {
      {"", 0, 144, 1, "under 0.1 km earns 1 with no rule"},
      {"BFH", 0, 432, 1, "under 0.1 km earns 1 with any rule"},
      {"A", 1, 144, 1, "0.3 km is 1 whole km and nothing extra"},
      {"", 250, 144, 0, "no distance rule, no points"},
      {"A", 250, 144, 250, "one per km"},
      {"AH", 250, 432, 1000, "A with the band factor"},
      {"B", 2500, 144, 2000, "capped"},
      {"BH", 2500, 432, 8000, "capped before the band factor"},
      {"C", 2000, 144, 200, "one per 10 km"},
      {"C", 15, 144, 2, "halves go up"},
      {"C", 14, 144, 1, "rounded down"},
      {"C", 5, 144, 1, "a half"},
      {"C", 4, 144, 0, "rounded to nothing, not under 0.1 km"},
      {"ACH", 100, 432, 560, "A adds 4x, C a tenth of 16x: the factors compound"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(contact_points(c.whole_km, c.band, with(c.rules)), c.points) << c.why;
  }
}

TEST(Scoring, BaseTotalIsAtLeastOne) {
  EXPECT_EQ(base_total(0), 1);
  EXPECT_EQ(base_total(3456), 3456);
}

TEST(Scoring, ContestTotal) {
  const struct {
    const char* rules;
    double bonus;
    double base;
    long squares;
    long prefixes;
    double total;
  } cases[] = {
      {"D", 1, 3456, 12, 5, 41472}, {"F", 1, 3456, 12, 5, 3468}, {"DE", 2, 100, 12, 8, 38400},
      {"D", 1, 1, 0, 0, 0},         {"G", 500, 10, 3, 4, 2010},  {"BF", 500, 4000, 7, 2, 7500},
      {"", 9, 77, 12, 8, 77},       {"DG", 2, 10, 3, 4, 68},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(contest_total(c.base, c.squares, c.prefixes, with(c.rules, c.bonus)), c.total)
        << c.rules;
  }
}

}  // namespace
}  // namespace contest
