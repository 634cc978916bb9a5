#pragma once

// Calls as the contest rules count them.

#include <string_view>

namespace contest {

// The call that contest rules count: without portable or country additions
// (SM5ABC/P, SM5ABC/M and OH/SM5ABC are SM5ABC), the longest part between
// the strokes.
std::string_view base_call(std::string_view call);

}  // namespace contest
