#include "support/png_file.hpp"

#include <png.h>

#include <array>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "platform/classic_palette.hpp"

namespace testing_support {

void save_png(const platform::Raster& raster, const std::filesystem::path& path) {
  const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file) throw std::runtime_error("cannot write " + path.string());
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("cannot encode " + path.string());
  }
  std::array<png_color, platform::kClassicPalette.size()> palette{};
  for (size_t colour = 0; colour < palette.size(); ++colour) {
    const platform::Rgb rgb = platform::kClassicPalette[colour];
    palette[colour] = {rgb.red, rgb.green, rgb.blue};
  }
  const platform::RasterSize size = raster.size();
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(size.width),
               static_cast<png_uint_32>(size.height), 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  png_write_info(png, info);
  for (int y = 0; y < size.height; ++y) {
    png_write_row(png, raster.pixels().data() + static_cast<size_t>(y) * size.width);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
}

}  // namespace testing_support
