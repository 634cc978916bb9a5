#include "platform/half_blocks.hpp"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

constexpr uint8_t kBlue = 1, kRed = 4, kYellow = 14;

// One cell's character and colours as "<code> <foreground> <background>".
std::string shown(const TextPage::Cells& cells, int column, int row) {
  const Cell& cell = cells[(row - 1) * kColumns + column - 1];
  return std::to_string(cell.character) + " " + std::to_string(cell.attribute & 15) + " " +
         std::to_string(cell.attribute >> 4 & 7);
}

// On 640 x 350, a cell covers 8 x 14 pixels, each half 8 x 7.
TEST(HalfBlocks, EachHalfShowsTheColourThatStandsOutInIt) {
  Raster raster(kEgaSize);
  raster.set_fill_colour(kBlue);
  raster.set_colour(kBlue);
  const Point area[] = {{0, 0}, {319, 0}, {319, 174}, {0, 174}};
  raster.fill_polygon(area);
  raster.set_colour(kYellow);
  raster.line({0, 80}, {319, 80});  // one pixel of the 7 in row 6's lower half
  raster.set_colour(kRed);
  raster.line({400, 3}, {407, 3});  // one row of an otherwise black half

  const TextPage::Cells cells = half_block_cells(raster);
  EXPECT_EQ(shown(cells, 1, 1), "32 7 1") << "blue: a blank on blue";
  EXPECT_EQ(shown(cells, 80, 25), "32 7 0") << "black: a blank on black, not the default";
  EXPECT_EQ(shown(cells, 10, 6), "220 14 1") << "yellow below blue: the lower half bright";
  EXPECT_EQ(shown(cells, 51, 1), "223 4 0") << "a thin red line over black";
  EXPECT_EQ(shown(cells, 40, 13), "223 1 0") << "the lower edge of the blue area";
  EXPECT_EQ(shown(cells, 40, 12), "32 7 1");

  raster.set_colour(kYellow);
  raster.set_fill_colour(kYellow);
  const Point bright[] = {{600, 300}, {639, 300}, {639, 349}, {600, 349}};
  raster.fill_polygon(bright);
  EXPECT_EQ(shown(half_block_cells(raster), 80, 25), "219 14 0") << "bright: a full block";
}

}  // namespace
}  // namespace platform
