#include "contest/history/known_locators.hpp"

#include <algorithm>
#include <tuple>

namespace contest {

bool has_stroke(std::string_view call) {
  return call.find('/') != std::string_view::npos;
}

KnownLocators known_locators(std::string_view call, std::span<const LocatorSighting> sightings,
                             std::chrono::year_month_day today, size_t most_shown) {
  const bool away = has_stroke(call);
  std::vector<const LocatorSighting*> ranked;
  ranked.reserve(sightings.size());
  for (const auto& sighting : sightings) ranked.push_back(&sighting);
  const auto rank = [call](const LocatorSighting* s) {
    return std::make_tuple(s->call == call, std::chrono::sys_days(s->date), s->order);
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
    const bool home = away && !has_stroke(sighting->call);
    if (suggestible && !known.suggested && (!away || sighting->call == call)) {
      known.suggested = std::string(sighting->locator);
    }
    if (known.shown.size() < most_shown) {
      known.shown.push_back({std::string(sighting->locator), sighting->date, suggestible, home});
    }
  }
  return known;
}

}  // namespace contest
