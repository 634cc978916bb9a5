#pragma once

// What a new QSO takes from the rig: its band and its mode.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/rig.hpp"

namespace contest {

// The reading as the editor takes it: nothing unless its frequency is a
// number from 10 kHz to 300 GHz, so that a mode comes only with a frequency
// a rig can be tuned to.
std::optional<platform::RigReading> believable_reading(std::optional<platform::RigReading> reading);

// The band of a frequency in whole MHz (144.300 MHz gives 144, 14.074 MHz
// gives 14); nothing for a frequency outside the bands the editor takes.
std::optional<uint16_t> band_of_frequency(double frequency_hz);

// The mode of a Hamlib mode name as ADIF names it: USB and LSB are SSB, CW
// and CWR are CW, the packet modes PKT; nothing for a mode without one.
std::optional<std::string> mode_of_rig_mode(std::string_view rig_mode);

}  // namespace contest
