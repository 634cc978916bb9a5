#include "contest/station_log/station_clock.hpp"

#include <cstdlib>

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

std::string clock_off_text(std::chrono::milliseconds off) {
  // Within the editor's header line of 30 columns.
  const auto seconds = std::abs(std::chrono::round<std::chrono::seconds>(off).count());
  const std::string amount = seconds < 1000   ? std::to_string(seconds) + " s"
                             : seconds < 6000 ? std::to_string(seconds / 60) + " min"
                                              : std::to_string(seconds / 3600) + " h";
  return "Clock " + amount + (off > std::chrono::milliseconds{0} ? " ahead of" : " behind") +
         " server";
}

}  // namespace contest
