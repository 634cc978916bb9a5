#pragma once

// How long a field of the QSO editor waits for a key before it looks at the
// station again: at the pace of the rig and the rotator while the station
// has either, else not before the minute the clock shows changes.

#include <chrono>

namespace contest {

inline constexpr unsigned kDeviceLookMs = 250;

unsigned look_again_after_ms(bool devices_to_follow, std::chrono::sys_seconds now);

}  // namespace contest
