#include "contest/editor/log_suggestions.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace contest {
namespace {

using namespace std::chrono;

constexpr year_month_day kToday = 2026y / 9 / 5;

QsoRecord qso(uint16_t band, const std::string& call, const std::string& sent,
              const std::string& locator) {
  return {band, call, 12.0, sent, "59", locator, "SSB", ""};
}

// The suggestions of a log built QSO by QSO, some then deleted again.
struct Log {
  std::deque<QsoRecord> records;  // the views point into them
  LogSuggestions suggestions;

  void add(const QsoRecord& record) {
    records.push_back(record);
    suggestions.add(view_of(records.back()));
  }
  void remove(size_t i) { suggestions.remove(view_of(records[i])); }
};

std::vector<std::string> shown(const KnownLocators& known) {
  std::vector<std::string> locators;
  for (const auto& locator : known.shown) locators.push_back(locator.locator);
  return locators;
}

TEST(LogSuggestions, TheOnlyQsoWithASerialDeletedLeavesNoSerialToOffer) {
  Log log;
  log.add(qso(144, "SM5ABC", "59", "JO89"));
  log.add(qso(144, "SM6XYZ", "59012", "JO57"));
  EXPECT_EQ(log.suggestions.next_serial(144), 13);
  log.remove(1);
  EXPECT_EQ(log.suggestions.next_serial(144), std::nullopt);
}

TEST(LogSuggestions, ALocatorIsShownOnceAndOfOneDaysTheLastLoggedIsSuggested) {
  Log log;
  log.add(qso(144, "SM5ABC", "59", "JO89AB"));
  log.add(qso(432, "SM5ABC", "59", "JO89AB"));
  EXPECT_EQ(shown(log.suggestions.known_locators("SM5ABC", kToday)),
            (std::vector<std::string>{"JO89AB"}));
  // A rover moved on: where it was heard last is where it is.
  log.add(qso(1296, "SM5ABC", "59", "JO99CD"));
  const KnownLocators known = log.suggestions.known_locators("SM5ABC", kToday);
  EXPECT_EQ(known.suggested, "JO99CD");
  EXPECT_EQ(shown(known), (std::vector<std::string>{"JO99CD", "JO89AB"}));
}

}  // namespace
}  // namespace contest
