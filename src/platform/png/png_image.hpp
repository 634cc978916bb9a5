#pragma once

#include <string>

#include "platform/raster.hpp"

namespace platform {

// The raster as the bytes of a PNG file: 8-bit indexed colour in the sixteen
// classic colours; empty if it cannot be encoded.
std::string png_image(const Raster& raster);

}  // namespace platform
