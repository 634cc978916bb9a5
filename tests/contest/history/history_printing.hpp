#pragma once

// Entries as a failing test prints them.

#include <ostream>

#include "contest/history/history_entry.hpp"
#include "contest/log/date_text.hpp"
#include "contest/log/qso_dates.hpp"

namespace contest {

inline void PrintTo(const HistoryEntry& entry, std::ostream* out) {
  *out << entry.call << " " << entry.locator << " " << iso_date(entry.date) << " " << entry.band;
}

}  // namespace contest
