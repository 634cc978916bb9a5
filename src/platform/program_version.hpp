#pragma once

#include <string_view>

namespace platform {

// The project's version, from the build.
inline constexpr std::string_view kProgramVersion = ZEPRAN_VERSION;

}  // namespace platform
