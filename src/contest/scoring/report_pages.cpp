#include "contest/scoring/report_pages.hpp"

#include <algorithm>
#include <cmath>

namespace contest {
namespace {

constexpr long kLongestLinesPerPage = 99, kShortestPage = 51;

double lines_per_page(double page_length) {
  const double lines = std::trunc(page_length - 2.99999);
  return lines > 0 ? lines : lines_per_page(kDefaultPageLength);
}

}  // namespace

std::optional<PagePlan> plan_pages(double page_length, long contact_count, long prefix_count,
                                   long square_count) {
  const double lines = lines_per_page(page_length);
  if (lines > kLongestLinesPerPage) return std::nullopt;
  PagePlan plan;
  plan.lines_per_page = static_cast<long>(lines);
  const long l = plan.lines_per_page;
  plan.statistics_lines = (prefix_count / 16 + 1) + (square_count / 12 + 1) + 14;
  const long estimate = (plan.statistics_lines + contact_count + 18) / l + 1;
  const long report_lines = 7 * estimate + contact_count + plan.statistics_lines + 19;
  plan.planned_pages = report_lines / l + (report_lines % l > 3 ? 1 : 0);
  return plan;
}

bool page_full(long lines_on_page, const PagePlan& plan) {
  return lines_on_page >= std::max(plan.lines_per_page, kShortestPage);
}

}  // namespace contest
