#include "contest/log/qso_dates.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "contest/log/date_text.hpp"

namespace contest {
namespace {

using namespace std::chrono;

struct DateCase {
  const char* what;
  std::vector<int> hhmm;            // the log's times in file order
  std::vector<std::string> placed;  // their dates and times
};

const DateCase kDateCases[] = {
    {"over midnight", {2350, 5, 130}, {"20260905 2350", "20260906 0005", "20260906 0130"}},
    {"two midnights",
     {2200, 600, 1800, 2359, 10},
     {"20260905 2200", "20260906 0600", "20260906 1800", "20260906 2359", "20260907 0010"}},
    {"a late insert", {1200, 1300, 1130}, {"20260905 1200", "20260905 1300", "20260905 1130"}},
    {"a late insert across midnight",
     {2340, 10, 2355, 20},
     {"20260905 2340", "20260906 0010", "20260905 2355", "20260906 0020"}},
    {"six hours back is late, more is the next day",
     {1200, 600, 559},
     {"20260905 1200", "20260905 0600", "20260906 0559"}},
};

TEST(QsoDates, EachTimeFallsOnTheDateOfTheLatestReachedSoFar) {
  for (const auto& c : kDateCases) {
    QsoClock clock(2026y / 9 / 5);
    std::vector<std::string> placed;
    for (const int t : c.hhmm) {
      const QsoTime time = clock.place(t / 100 * 60 + t % 100);
      placed.push_back(date_digits(time) + " " + hhmm(time));
    }
    EXPECT_EQ(placed, c.placed) << c.what;
  }
}

TEST(QsoDates, AStoredQsoFallsOnTheDayThatPutsItsTimeNearestTheMomentItWasStored) {
  const struct {
    int hhmm;
    sys_seconds stored;
    const char* placed;
  } cases[] = {
      {1230, sys_days{2026y / 9 / 5} + 12h + 31min, "20260905 1230"},
      {2358, sys_days{2026y / 9 / 6} + 1min, "20260905 2358"},
      {1, sys_days{2026y / 9 / 5} + 23h + 58min, "20260906 0001"},
      {1200, sys_days{2026y / 9 / 6} + 23h + 59min, "20260906 1200"},
      {1159, sys_days{2026y / 9 / 6} + 23h + 59min + 30s, "20260907 1159"},
  };
  for (const auto& c : cases) {
    const QsoTime time = dated_near(c.hhmm / 100 * 60 + c.hhmm % 100, c.stored);
    EXPECT_EQ(date_digits(time) + " " + hhmm(time), c.placed) << c.hhmm;
  }
}

TEST(QsoDates, DatesReadAsOperatorsTypeThem) {
  const std::pair<const char*, const char*> kDates[] = {
      {"2026-09-05", "2026-09-05"}, {"05.09.2026", "2026-09-05"}, {"05/09/26", "2026-09-05"},
      {"260905", "2026-09-05"},     {"20260905", "2026-09-05"},   {"5-9-1993", "1993-09-05"},
      {"1993-06-12", "1993-06-12"}, {"31.12.99", "1999-12-31"},   {"691231", "2069-12-31"},
      {"700101", "1970-01-01"},     {"1930-01-01", "1930-01-01"}, {"31.12.2099", "2099-12-31"},
  };
  for (const auto& [typed, date] : kDates) {
    const auto read = read_date(typed);
    ASSERT_TRUE(read) << typed;
    EXPECT_EQ(iso_date(*read), date) << typed;
  }
  for (const char* no_date : {"", "JUN93", "2026-02-30", "13/13/26", "2605", "26-09", "1.2.3.4",
                              "5.9.6", "00000101", "99991231", "1929-12-31", "01.01.2100"}) {
    EXPECT_FALSE(read_date(no_date)) << no_date;
  }
}

TEST(QsoDates, RecordTimesAreHoursAndMinutes) {
  EXPECT_EQ(minutes_of_day(12.30), 750);
  EXPECT_EQ(minutes_of_day(9.05), 545);
  EXPECT_EQ(minutes_of_day(23.59), 1439);
  EXPECT_FALSE(minutes_of_day(12.60)) << "no clock shows 12:60";
  EXPECT_FALSE(minutes_of_day(24.00));
}

}  // namespace
}  // namespace contest
