#include "contest/scoring/report_pages.hpp"

#include <gtest/gtest.h>

namespace contest {
namespace {

TEST(ReportPages, PagePlan) {
  const struct {
    double page_length;
    long contacts, prefixes, squares;
    long lines_per_page, statistics_lines, planned_pages;
    const char* why;
  } cases[] = {
      {62, 100, 20, 30, 59, 19, 3, "the plan's worked example: N = 159"},
      {62, 0, 0, 0, 59, 16, 1, "an empty log"},
      {62, 34, 15, 11, 59, 16, 2, "N = 83, a page and a rest of 24"},
      {30, 0, 0, 0, 27, 16, 2, "N = 42 on pages of 27"},
      {62, 70, 0, 0, 59, 16, 2, "N = 119: a rest of 1 plans no extra page"},
      {62, 72, 0, 0, 59, 16, 2, "N = 121: a rest of 3 neither"},
      {62, 73, 0, 0, 59, 16, 3, "N = 122: a rest of 4 does"},
      {62, 1, 16, 12, 59, 18, 1, "S grows by a line at 16 prefixes and at 12 squares"},
      {3, 0, 0, 0, 59, 16, 1, "3 or less plans as 62"},
      {0, 0, 0, 0, 59, 16, 1, ""},
      {-7, 0, 0, 0, 59, 16, 1, ""},
      {102, 0, 0, 0, 99, 16, 1, "99 lines is the most"},
  };
  for (const auto& c : cases) {
    const auto plan = plan_pages(c.page_length, c.contacts, c.prefixes, c.squares);
    ASSERT_TRUE(plan) << c.why;
    EXPECT_EQ(plan->lines_per_page, c.lines_per_page) << c.why;
    EXPECT_EQ(plan->statistics_lines, c.statistics_lines) << c.why;
    EXPECT_EQ(plan->planned_pages, c.planned_pages) << c.why;
  }
  EXPECT_FALSE(plan_pages(103, 0, 0, 0)) << "100 lines per page abandon the report";
  EXPECT_FALSE(plan_pages(60000, 0, 0, 0)) << "the refusal value of a bad number";
}

TEST(ReportPages, APageIsFullAtItsLinesButNeverBelow51) {
  const PagePlan long_pages{96, 16, 1}, standard{59, 16, 1}, short_pages{27, 16, 2};
  EXPECT_FALSE(page_full(58, standard));
  EXPECT_TRUE(page_full(59, standard));
  EXPECT_FALSE(page_full(95, long_pages));
  EXPECT_TRUE(page_full(96, long_pages));
  EXPECT_FALSE(page_full(50, short_pages));
  EXPECT_TRUE(page_full(51, short_pages));
}

}  // namespace
}  // namespace contest
