#include "contest/history/known_locators.hpp"

#include <algorithm>
#include <tuple>

namespace contest {

bool is_portable(std::string_view call) {
  for (size_t stroke = call.find('/'); stroke != std::string_view::npos;
       stroke = call.find('/', stroke + 1)) {
    const std::string_view rest = call.substr(stroke + 1);
    if (rest == "P" || rest.starts_with("P/")) return true;
  }
  return false;
}

KnownLocators known_locators(std::string_view call, std::span<const LocatorSighting> sightings,
                             std::chrono::year_month_day today, size_t most_shown) {
  const bool portable = is_portable(call);
  std::vector<const LocatorSighting*> ranked;
  ranked.reserve(sightings.size());
  for (const auto& sighting : sightings) ranked.push_back(&sighting);
  const auto rank = [portable](const LocatorSighting* s) {
    return std::make_tuple(is_portable(s->call) == portable, std::chrono::sys_days(s->date),
                           s->order);
  };
  std::stable_sort(ranked.begin(), ranked.end(),
                   [&rank](const auto* a, const auto* b) { return rank(a) > rank(b); });

  KnownLocators known;
  std::vector<std::string_view> seen;
  // Five years before 29 February is 28 February.
  const std::chrono::year_month_day limit = today - kSuggestedAge;
  const auto limit_days =
      std::chrono::sys_days(limit.ok() ? limit : limit.year() / limit.month() / std::chrono::last);
  for (const auto* sighting : ranked) {
    if (std::ranges::find(seen, sighting->locator) != seen.end()) continue;
    seen.push_back(sighting->locator);
    const bool suggestible = std::chrono::sys_days(sighting->date) >= limit_days;
    if (suggestible && !known.suggested) known.suggested = std::string(sighting->locator);
    if (known.shown.size() < most_shown) {
      known.shown.push_back({std::string(sighting->locator), sighting->date, suggestible});
    }
  }
  return known;
}

}  // namespace contest
