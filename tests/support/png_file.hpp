#pragma once

#include <filesystem>

#include "platform/raster.hpp"

namespace testing_support {

// Saves the raster as a PNG in the sixteen classic colours, for a person to
// look at; throws when the file cannot be written.
void save_png(const platform::Raster& raster, const std::filesystem::path& path);

}  // namespace testing_support
