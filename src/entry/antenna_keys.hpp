#pragma once

// The keys that turn the antenna to a bearing shown: F7 the short path, F8
// the long path (the bearing + 180 degrees).

#include <functional>
#include <optional>

#include "platform/rotator.hpp"
#include "tui/line_input.hpp"

namespace entry {

// The in-line keys F7 and F8 of a line being typed: they turn the rotator to
// the bearing (0 to 359 degrees) the screen shows, and do nothing while it
// shows none; the line goes on as typed.
tui::InLineKeys antenna_keys(platform::Rotator& rotator,
                             std::function<std::optional<int>()> shown_bearing);

}  // namespace entry
