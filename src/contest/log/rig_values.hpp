#pragma once

// What a new QSO takes from the rig: its mode (its band is the log's MHz of
// the rig's frequency, amateur_bands.hpp).

#include <optional>
#include <string>
#include <string_view>

namespace contest {

// The mode of a Hamlib mode name as ADIF names it: USB and LSB are SSB, CW
// and CWR are CW, the packet modes PKT; nothing for a mode without one.
std::optional<std::string> mode_of_rig_mode(std::string_view rig_mode);

}  // namespace contest
