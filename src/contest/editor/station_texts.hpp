#pragma once

// The station log's news and panel rows worded in the screen's language, in
// code page 437: the header lines within the header's 30 columns, the panel
// rows within the panel's 29.

#include <chrono>
#include <string>

#include "contest/station_log/station_qsos.hpp"
#include "contest/station_log/station_told.hpp"
#include "station/station_settings.hpp"

namespace contest {

// "SM5ABE corrected on A too", "Clock 5 s ahead of server"...
std::string station_told_text(const StationTold& told, station::Language language);

// "Clock 5 s ahead of server", "Clock 12 min behind server", "Clock 3 h ahead of server"
std::string clock_off_text(std::chrono::milliseconds off, station::Language language);

// "Station: A 144 B 432 · 3 waiting", "Station: no server", "Station: refused"
std::string station_panel_text(const StationPanel& panel, station::Language language);

// "also worked on B hh.mm"
std::string also_worked_text(const AlsoWorked& worked, station::Language language);

}  // namespace contest
