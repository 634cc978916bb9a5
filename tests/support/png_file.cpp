#include "support/png_file.hpp"

#include <png.h>

#include <cstring>
#include <fstream>
#include <stdexcept>

#include "platform/png/png_image.hpp"

namespace testing_support {

void save_png(const platform::Raster& raster, const std::filesystem::path& path) {
  const std::string bytes = platform::png_image(raster);
  std::ofstream file(path, std::ios::binary);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (bytes.empty() || !file.flush()) throw std::runtime_error("cannot write " + path.string());
}

namespace {

struct Source {
  const std::string& bytes;
  size_t at = 0;
};

void read_from(png_structp png, png_bytep data, png_size_t size) {
  auto& source = *static_cast<Source*>(png_get_io_ptr(png));
  if (source.bytes.size() - source.at < size) png_error(png, "the file ends early");
  std::memcpy(data, source.bytes.data() + source.at, size);
  source.at += size;
}

}  // namespace

PngPixels read_png(const std::string& bytes) {
  if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8)) {
    throw std::runtime_error("no PNG signature");
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  Source source{bytes};
  PngPixels pixels;
  std::vector<png_byte> row;
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    throw std::runtime_error("not a PNG libpng reads");
  }
  png_set_read_fn(png, &source, read_from);
  png_read_info(png, info);
  // Whatever the file holds, 8-bit red, green and blue.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_strip_alpha(png);
  png_set_gray_to_rgb(png);
  png_read_update_info(png, info);
  pixels.width = static_cast<int>(png_get_image_width(png, info));
  pixels.height = static_cast<int>(png_get_image_height(png, info));
  row.resize(png_get_rowbytes(png, info));
  for (int y = 0; y < pixels.height; ++y) {
    png_read_row(png, row.data(), nullptr);
    for (int x = 0; x < pixels.width; ++x) {
      const png_byte* p = &row[static_cast<size_t>(x) * 3];
      pixels.rgb.push_back(static_cast<uint32_t>(p[0] << 16 | p[1] << 8 | p[2]));
    }
  }
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return pixels;
}

}  // namespace testing_support
