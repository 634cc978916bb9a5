#include "contest/station_log/station_clock.hpp"

namespace contest {
namespace {

constexpr std::chrono::seconds kClocksAgree{2};

}  // namespace

std::optional<std::chrono::milliseconds> clock_off(const platform::ClockReading& reading) {
  if (reading.server >= reading.sent - kClocksAgree &&
      reading.server <= reading.answered + kClocksAgree) {
    return std::nullopt;
  }
  // The server stamped it about halfway through the round trip.
  const auto halfway = reading.sent + (reading.answered - reading.sent) / 2;
  return halfway - reading.server;
}

}  // namespace contest
