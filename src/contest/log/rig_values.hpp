#pragma once

// What a new QSO takes from the rig: its band (its mode is in modes.hpp).

#include <cstdint>
#include <optional>

namespace contest {

// The band of a frequency in whole MHz (144.300 MHz gives 144, 14.074 MHz
// gives 14); nothing for a frequency outside the bands the editor takes.
std::optional<uint16_t> band_of_frequency(double frequency_hz);

}  // namespace contest
