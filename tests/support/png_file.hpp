#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/raster.hpp"

namespace testing_support {

// Saves the raster as a PNG in the sixteen classic colours, for a person to
// look at; throws when the file cannot be written.
void save_png(const platform::Raster& raster, const std::filesystem::path& path);

// A PNG file as a reader of the tests' own sees it: every pixel as red,
// green and blue, row after row, whatever the file's colour type.
struct PngPixels {
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;  // 0xRRGGBB
};
// Throws on anything libpng does not read as a whole PNG.
PngPixels read_png(const std::string& bytes);

}  // namespace testing_support
