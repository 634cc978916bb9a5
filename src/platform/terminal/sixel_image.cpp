#include "platform/terminal/sixel_image.hpp"

#include <sixel.h>

#include <array>
#include <vector>

#include "platform/classic_palette.hpp"

namespace platform {
namespace {

int append_to(char* data, int size, void* bytes) {
  static_cast<std::string*>(bytes)->append(data, static_cast<size_t>(size));
  return 0;
}

}  // namespace

std::string sixel_image(const Raster& raster) {
  std::string bytes;
  sixel_output_t* output = nullptr;
  sixel_dither_t* dither = nullptr;
  if (SIXEL_SUCCEEDED(sixel_output_new(&output, append_to, &bytes, nullptr)) &&
      SIXEL_SUCCEEDED(sixel_dither_new(&dither, kClassicPalette.size(), nullptr))) {
    std::array<unsigned char, kClassicPalette.size() * 3> palette{};
    for (size_t colour = 0; colour < kClassicPalette.size(); ++colour) {
      palette[colour * 3] = kClassicPalette[colour].red;
      palette[colour * 3 + 1] = kClassicPalette[colour].green;
      palette[colour * 3 + 2] = kClassicPalette[colour].blue;
    }
    sixel_dither_set_palette(dither, palette.data());
    sixel_dither_set_pixelformat(dither, SIXEL_PIXELFORMAT_PAL8);
    // The encoder takes its pixels by a non-const pointer.
    std::vector<unsigned char> pixels(raster.pixels().begin(), raster.pixels().end());
    if (SIXEL_FAILED(sixel_encode(pixels.data(), raster.size().width, raster.size().height, 8,
                                  dither, output))) {
      bytes.clear();
    }
  }
  if (dither != nullptr) sixel_dither_unref(dither);
  if (output != nullptr) sixel_output_unref(output);
  return bytes;
}

}  // namespace platform
