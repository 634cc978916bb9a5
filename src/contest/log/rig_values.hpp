#pragma once

// What a new QSO takes from the rig: a reading the editor can believe (its
// band is the log's MHz of the frequency, amateur_bands.hpp; its mode the
// logged name of the rig's, modes.hpp).

#include <optional>

#include "platform/rig.hpp"

namespace contest {

// The reading as the editor takes it: nothing unless its frequency is a
// number from 10 kHz to 300 GHz, so that a mode comes only with a frequency
// a rig can be tuned to.
std::optional<platform::RigReading> believable_reading(std::optional<platform::RigReading> reading);

}  // namespace contest
