#pragma once

// Entries as a failing test prints them, and the dates the tests write.

#include <chrono>
#include <ostream>

#include "contest/history/history_entry.hpp"
#include "contest/history/history_import.hpp"
#include "contest/log/date_text.hpp"
#include "contest/log/qso_dates.hpp"

namespace contest {

inline std::chrono::year_month_day on(int y, unsigned m, unsigned d) {
  return std::chrono::year(y) / std::chrono::month(m) / std::chrono::day(d);
}

inline void PrintTo(const HistoryEntry& entry, std::ostream* out) {
  *out << entry.call << " " << entry.locator << " " << iso_date(entry.date) << " " << entry.band;
}

inline void PrintTo(const UnreadLine& unread, std::ostream* out) {
  *out << "line " << unread.line << " (" << unread.reason << ")";
}

}  // namespace contest
