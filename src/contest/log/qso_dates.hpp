#pragma once

// The dates of a log whose records hold a time but no date.

#include <chrono>
#include <optional>
#include <string_view>

namespace contest {

using QsoTime = std::chrono::sys_time<std::chrono::minutes>;

// A date as operators type one: 2026-09-05, 20260905, 260905, 05.09.2026,
// 05/09/26, 5-9-2026 (day first unless the year is); a two-digit year is
// 2000 to 2069 or 1970 to 1999. Nothing when it is no calendar date of the
// years 1930 to 2099.
std::optional<std::chrono::year_month_day> read_date(std::string_view text);

// Minutes after midnight of a record's hours.minutes (12.30 is 750);
// nothing for a time no clock shows.
std::optional<int> minutes_of_day(double time_gmt);

// The date and time of a QSO's hours.minutes stored at that moment: the day
// that puts the time nearest the moment (a QSO at 23.58 stored at 00:01 is
// of the day before).
QsoTime dated_near(int minutes_of_day, std::chrono::sys_seconds stored_at);

// Gives each time of a log, in file order, its date: the first takes the
// first date; a later one falls on the date of the latest date-time reached
// so far, or the day before when it is then at most six hours before it (a
// QSO typed late), or else the day after (a contest over midnight).
class QsoClock {
 public:
  explicit QsoClock(std::chrono::year_month_day first_date) : first_date_(first_date) {}

  QsoTime place(int minutes_of_day);
  // A QSO whose stored moment is known takes its date from it; the QSOs after
  // it without one follow it.
  QsoTime place_stored(int minutes_of_day, std::chrono::sys_seconds stored_at);

 private:
  std::chrono::year_month_day first_date_;
  std::optional<QsoTime> latest_;
};

}  // namespace contest
