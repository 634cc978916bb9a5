#pragma once

#include <string>

#include "platform/raster.hpp"

namespace platform {

// The raster as one sixel image in the sixteen classic colours, ready to be
// sent to a terminal; empty if it cannot be encoded.
std::string sixel_image(const Raster& raster);

}  // namespace platform
