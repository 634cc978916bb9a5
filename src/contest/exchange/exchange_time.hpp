#pragma once

// A QSO's date and time as the exchange files write them.

#include <string>

#include "contest/log/qso_dates.hpp"

namespace contest {

std::string date_digits(QsoTime time);  // YYYYMMDD
std::string iso_date(QsoTime time);     // YYYY-MM-DD
std::string hhmm(QsoTime time);         // HHMM

}  // namespace contest
