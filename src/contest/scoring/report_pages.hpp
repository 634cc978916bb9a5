#pragma once

// How a contest log report is paged: its page plan and where the contact
// table continues on a new page.

#include <optional>

namespace contest {

struct PagePlan {
  long lines_per_page = 0;    // L
  long statistics_lines = 0;  // S: the statistics, the listings and the closing lines
  long planned_pages = 0;     // what the page line shows after "of"
};

// A page length of 3 or less leaves no lines for a page; it plans as this.
inline constexpr double kDefaultPageLength = 62;
// Lines on a page once its head and the table header are written.
inline constexpr long kFirstPageHeadLines = 25, kContinuationHeadLines = 7;

// L = trunc(page length - 2.99999); S = (prefixes div 16 + 1) + (squares div
// 12 + 1) + 14; a first estimate of the pages P = (S + contacts + 18) div L + 1
// gives the report lines N = 7 P + contacts + S + 19, and the planned pages
// are N div L, one more when N mod L is above 3. Nothing when L is above 99.
std::optional<PagePlan> plan_pages(double page_length, long contact_count, long prefix_count,
                                   long square_count);

// The page is full, so the next contact line goes on a new page. A page holds
// the L lines the plan counts with, but never fewer than 51, so that a short
// page length does not break the table every few lines.
bool page_full(long lines_on_page, const PagePlan& plan);

}  // namespace contest
