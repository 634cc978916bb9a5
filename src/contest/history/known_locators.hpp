#pragma once

// Which locator a call is suggested, and which are shown: one rule for the
// log and for the call history.

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace contest {

// One time a call was heard from a locator.
struct LocatorSighting {
  std::string_view call;  // as logged: SM5ABC/P
  std::string_view locator;
  std::chrono::year_month_day date;
  int64_t order = 0;  // of learning: of two on one day, the later counts as newer
};

struct KnownLocator {
  std::string locator;
  std::chrono::year_month_day date;  // of its newest sighting
  bool suggestible = false;          // not older than five years
  bool home = false;                 // heard from the home call of a call with a suffix
  bool operator==(const KnownLocator&) const = default;
};

struct KnownLocators {
  std::vector<KnownLocator> shown;       // the best first
  std::optional<std::string> suggested;  // the best that is not too old
  bool operator==(const KnownLocators&) const = default;
};

inline constexpr size_t kKnownLocatorsShown = 2;
inline constexpr std::chrono::years kSuggestedAge{5};

// A call with a suffix or a prefix stroke: SM5ABC/P, SM5ABC/MM, OH/SM5ABC.
bool has_stroke(std::string_view call);

// The locators of the sightings for `call` (all of its base call): those
// heard from the call itself come first, then the newest. A locator heard
// more than five years before `today` is shown but not suggested. A call
// with a stroke is somewhere else than at home: only what was heard from
// that very call is suggested, and what the home call was heard from is
// shown as the home locator.
KnownLocators known_locators(std::string_view call, std::span<const LocatorSighting> sightings,
                             std::chrono::year_month_day today,
                             size_t most_shown = kKnownLocatorsShown);

}  // namespace contest
