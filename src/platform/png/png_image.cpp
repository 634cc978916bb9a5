#include "platform/png/png_image.hpp"

#include <png.h>

#include <array>

#include "platform/classic_palette.hpp"

namespace platform {
namespace {

void append_to(png_structp png, png_bytep data, png_size_t size) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), size);
}

void nothing_to_flush(png_structp) {}

}  // namespace

std::string png_image(const Raster& raster) {
  std::string bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  std::array<png_color, kClassicPalette.size()> palette{};
  for (size_t colour = 0; colour < palette.size(); ++colour) {
    palette[colour] = {kClassicPalette[colour].red, kClassicPalette[colour].green,
                       kClassicPalette[colour].blue};
  }
  const RasterSize size = raster.size();
  png_set_write_fn(png, &bytes, append_to, nothing_to_flush);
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
  return bytes;
}

}  // namespace platform
