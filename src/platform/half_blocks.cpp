#include "platform/half_blocks.hpp"

#include <array>

namespace platform {
namespace {

constexpr uint8_t kUpperHalf = 223, kLowerHalf = 220, kFullBlock = 219;
constexpr int kColours = 16;
constexpr int kBright = 8;
constexpr uint8_t kGrey = 7;  // the foreground of a blank, never seen

using Counts = std::array<long, kColours>;

Counts colour_counts(const Raster& raster, int left, int top, int right, int bottom) {
  Counts counts{};
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) ++counts[raster.pixel({x, y})];
  }
  return counts;
}

// The colour that stands out most in a block: its share of the block weighed
// against its share of the whole picture, so that thin lines and small
// letters stay visible over the areas they cross.
uint8_t standing_out(const Counts& block, const Counts& picture) {
  uint8_t best = 0;
  double best_weight = -1;
  for (int colour = 0; colour < kColours; ++colour) {
    if (block[colour] == 0) continue;
    const double weight = static_cast<double>(block[colour]) / picture[colour];
    if (weight > best_weight) {
      best = static_cast<uint8_t>(colour);
      best_weight = weight;
    }
  }
  return best;
}

// Backgrounds have the eight dark colours only, so a bright half is drawn
// as the foreground. A dark cell is a blank on its background: black on
// black would be the terminal's own default colours.
Cell half_block_cell(uint8_t upper, uint8_t lower) {
  if (upper == lower) {
    return upper < kBright ? Cell{' ', static_cast<uint8_t>(upper << 4 | kGrey)}
                           : Cell{kFullBlock, upper};
  }
  if (lower >= kBright && upper < kBright) {
    return {kLowerHalf, static_cast<uint8_t>(lower | upper << 4)};
  }
  return {kUpperHalf, static_cast<uint8_t>(upper | (lower & 7) << 4)};
}

}  // namespace

TextPage::Cells half_block_cells(const Raster& raster) {
  const RasterSize size = raster.size();
  const Counts picture = colour_counts(raster, 0, 0, size.width, size.height);
  const auto block_colour = [&](int column, int half_row) {
    return standing_out(
        colour_counts(raster, column * size.width / kColumns, half_row * size.height / (2 * kRows),
                      (column + 1) * size.width / kColumns,
                      (half_row + 1) * size.height / (2 * kRows)),
        picture);
  };
  TextPage::Cells cells{};
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      cells[row * kColumns + column] =
          half_block_cell(block_colour(column, 2 * row), block_colour(column, 2 * row + 1));
    }
  }
  return cells;
}

}  // namespace platform
