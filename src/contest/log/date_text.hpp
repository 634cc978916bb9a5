#pragma once

// Dates and times as the exchange files, their remembered answers, the call
// history and the network's packets write them: fixed-width digits with
// leading zeros, in UTC.

#include <chrono>
#include <string>

#include "contest/log/qso_dates.hpp"

namespace contest {

std::string iso_date(std::chrono::year_month_day date);  // YYYY-MM-DD
std::string iso_date(QsoTime time);                      // YYYY-MM-DD
std::string date_digits(QsoTime time);                   // YYYYMMDD
std::string hhmm(QsoTime time);                          // HHMM
std::string timestamp(std::chrono::sys_seconds time);    // YYYYMMDD HHMMSS
std::string iso_date_time(QsoTime time);                 // YYYY-MM-DD HH:MM:SS

}  // namespace contest
