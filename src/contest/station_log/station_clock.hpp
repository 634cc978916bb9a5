#pragma once

// Whether this computer's clock keeps the station's time: the QSOs' stored
// moments and times order the station's log on every position alike.

#include <chrono>
#include <optional>

#include "platform/station_link.hpp"

namespace contest {

// How far this computer's clock is ahead of the server's (behind when
// negative), when it is off by more than 2 s for certain: the server's
// stamp falls outside the moments the value was sent and answered, widened
// by 2 s, however long the round trip. Nothing otherwise.
std::optional<std::chrono::milliseconds> clock_off(const platform::ClockReading& reading);

}  // namespace contest
