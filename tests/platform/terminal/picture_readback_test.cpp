// A small map as the terminal gets it, in sixel and in half blocks, read back
// by readers of the tests' own to the raster's pixels.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "contest/map/map_picture.hpp"
#include "platform/classic_palette.hpp"
#include "platform/half_blocks.hpp"
#include "platform/terminal/sixel_image.hpp"

namespace platform {
namespace {

// A log with two 2 m squares, home JO89SJ and KP20 typed.
contest::MapScene small_scene() {
  contest::MapScene scene{"JO89SJ", {}, 144, "KP20LE"};
  scene.bands.resize(1);
  scene.bands[0].band = 144;
  scene.bands[0].squares = {{"JO89", 1}, {"JO79", 2}};
  return scene;
}

Raster small_map() {
  Raster raster(kEgaSize);
  contest::draw_map_picture(raster, small_scene(), 0);
  return raster;
}

// The classic colour nearest a sixel colour given in percent.
uint8_t nearest_colour(int red, int green, int blue) {
  uint8_t best = 0;
  long best_distance = std::numeric_limits<long>::max();
  for (size_t colour = 0; colour < kClassicPalette.size(); ++colour) {
    const Rgb c = kClassicPalette[colour];
    const auto d = [](int percent, int value) {
      const long difference = percent * 255L / 100 - value;
      return difference * difference;
    };
    const long distance = d(red, c.red) + d(green, c.green) + d(blue, c.blue);
    if (distance < best_distance) {
      best = static_cast<uint8_t>(colour);
      best_distance = distance;
    }
  }
  return best;
}

// A sixel image (DEC's format: "#n;2;r;g;b" defines a colour in percent,
// "#n" chooses it, "!count" repeats the next character, "$" goes back to the
// left edge, "-" six pixels down, '?' to '~' six pixels of a column, the
// lowest bit topmost) as classic colour numbers, row after row.
std::vector<uint8_t> read_sixel(const std::string& image, int width, int height) {
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height, 0);
  std::vector<uint8_t> colours(256, 0);
  size_t at = image.find('q');
  EXPECT_NE(at, std::string::npos) << "no sixel data";
  const auto number = [&]() {
    int value = 0;
    while (at < image.size() && image[at] >= '0' && image[at] <= '9')
      value = value * 10 + (image[at++] - '0');
    return value;
  };
  int x = 0, band = 0, colour = 0;
  for (++at; at < image.size();) {
    const char c = image[at];
    if (c == '"') {  // the raster's size
      ++at;
      for (int i = 0; i < 4; ++i) {
        number();
        if (at < image.size() && image[at] == ';') ++at;
      }
    } else if (c == '#') {
      ++at;
      const int n = number();
      if (at < image.size() && image[at] == ';') {
        ++at;
        number();  // 2: RGB
        ++at;
        const int r = number();
        ++at;
        const int g = number();
        ++at;
        const int b = number();
        colours[static_cast<size_t>(n)] = nearest_colour(r, g, b);
      }
      colour = n;
    } else if (c == '$') {
      x = 0;
      ++at;
    } else if (c == '-') {
      x = 0;
      ++band;
      ++at;
    } else if (c == '!' || (c >= '?' && c <= '~')) {
      int count = 1;
      if (c == '!') {
        ++at;
        count = number();
      }
      const int bits = image[at++] - '?';
      for (int i = 0; i < count; ++i, ++x) {
        for (int bit = 0; bit < 6; ++bit) {
          const int y = band * 6 + bit;
          if ((bits >> bit & 1) != 0 && x < width && y < height) {
            pixels[static_cast<size_t>(y) * width + x] = colours[static_cast<size_t>(colour)];
          }
        }
      }
    } else {
      ++at;  // the string terminator
    }
  }
  return pixels;
}

TEST(PictureReadback, TheMapInSixelReadsBackToEveryPixel) {
  const Raster raster = small_map();
  const std::string image = sixel_image(raster);
  ASSERT_TRUE(image.starts_with("\x1bP")) << "a device control string";
  EXPECT_TRUE(image.ends_with("\x1b\\"));
  EXPECT_EQ(read_sixel(image, 640, 350), raster.pixels());
}

// Half blocks: each cell's upper and lower colour as its character and
// colours say (a blank: the background twice; a full block: the foreground
// twice; an upper or lower half: the foreground there, the background in
// the other half).
std::pair<uint8_t, uint8_t> halves(const Cell& cell) {
  const auto foreground = static_cast<uint8_t>(cell.attribute & 15);
  const auto background = static_cast<uint8_t>(cell.attribute >> 4 & 7);
  switch (cell.character) {
    case 219:
      return {foreground, foreground};
    case 223:
      return {foreground, background};
    case 220:
      return {background, foreground};
    default:
      return {background, background};
  }
}

TEST(PictureReadback, TheMapInHalfBlocksReadsBackToEveryBlockOfOneColour) {
  const Raster raster = small_map();
  const TextPage::Cells cells = half_block_cells(raster);
  int uniform = 0;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const auto [upper, lower] = halves(cells[static_cast<size_t>(row * kColumns + column)]);
      for (int half = 0; half < 2; ++half) {
        // A block of 8 x 7 pixels in one colour is shown in it.
        const int top = row * 14 + half * 7, left = column * 8;
        const uint8_t first = raster.pixel({left, top});
        bool one_colour = true;
        for (int y = top; y < top + 7; ++y) {
          for (int x = left; x < left + 8; ++x) one_colour &= raster.pixel({x, y}) == first;
        }
        if (!one_colour) continue;
        ++uniform;
        EXPECT_EQ(half == 0 ? upper : lower, first) << "cell " << column + 1 << ", " << row + 1;
      }
    }
  }
  EXPECT_GT(uniform, 1000);
  // A worked square, a little wider than a cell, shows its colour in the
  // cell under its middle.
  const auto layout = contest::picture_layout(kEgaSize, small_scene());
  const contest::PixelBox box = *layout->square_box(*contest::grid_square("JO79"));
  const int column = (box.left + box.right) / 2 / 8, row = (box.top + box.bottom) / 2 / 14;
  const auto [upper, lower] = halves(cells[static_cast<size_t>(row * kColumns + column)]);
  EXPECT_TRUE(upper == raster.pixel({box.right, box.bottom}) ||
              lower == raster.pixel({box.right, box.bottom}));
}

}  // namespace
}  // namespace platform
