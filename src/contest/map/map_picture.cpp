#include "contest/map/map_picture.hpp"

#include <string>
#include <vector>

#include "contest/map/band_style.hpp"
#include "contest/map/map_lines.hpp"
#include "geodesy/locator.hpp"
#include "platform/bitmap_font.hpp"
#include "platform/text_page.hpp"

namespace contest {
namespace {

using platform::Point;
using platform::Raster;

constexpr int kMargin = 2;
// Narrower squares have no border lines of their own, smaller fields no names.
constexpr double kBorderedSquare = 4;
constexpr int kNamedField = 2 * platform::kGlyphSize + 2 * kMargin;
constexpr int kHomeArm = 3;

int row_height(platform::RasterSize size) {
  return size.height / platform::kRows;
}

// Row by row: a map has thousands of squares, a few pixels each.
void fill_box(Raster& raster, const PixelBox& box, int colour) {
  raster.set_colour(colour);
  for (int y = box.top; y <= box.bottom; ++y) raster.line({box.left, y}, {box.right, y});
}

void outline_box(Raster& raster, const PixelBox& box, int colour) {
  raster.set_colour(colour);
  raster.line({box.left, box.top}, {box.right, box.top});
  raster.line({box.right, box.top}, {box.right, box.bottom});
  raster.line({box.right, box.bottom}, {box.left, box.bottom});
  raster.line({box.left, box.bottom}, {box.left, box.top});
}

// Every `step` columns and rows of squares a line, from the map's west and north edges.
void grid_lines(Raster& raster, const MapLayout& layout, int step, int colour) {
  const MapExtent& extent = layout.extent();
  const int top = layout.top_of(0), bottom = layout.top_of(extent.rows);
  const int left = layout.left_of(0), right = layout.left_of(extent.columns);
  raster.set_colour(colour);
  for (int column = 0; column <= extent.columns; column += step) {
    raster.line({layout.left_of(column), top}, {layout.left_of(column), bottom});
  }
  for (int row = 0; row <= extent.rows; row += step) {
    raster.line({left, layout.top_of(row)}, {right, layout.top_of(row)});
  }
}

void field_names(Raster& raster, const MapLayout& layout) {
  const MapExtent& extent = layout.extent();
  if (layout.left_of(kSquaresPerField) - layout.left_of(0) < kNamedField ||
      layout.top_of(kSquaresPerField) - layout.top_of(0) < platform::kGlyphSize + 2 * kMargin) {
    return;
  }
  raster.set_colour(map_colour::field_name);
  for (int column = 0; column < extent.columns; column += kSquaresPerField) {
    for (int row = 0; row < extent.rows; row += kSquaresPerField) {
      const GridSquare south_west{extent.first_column + column, extent.first_row + row};
      const int from_north = extent.rows - row - kSquaresPerField;
      raster.move_to({layout.left_of(column) + kMargin, layout.top_of(from_north) + kMargin});
      raster.write_text(square_name(south_west).substr(0, 2));
    }
  }
}

void home_mark(Raster& raster, Point home) {
  raster.set_colour(map_colour::home);
  raster.line({home.x - kHomeArm, home.y}, {home.x + kHomeArm, home.y});
  raster.line({home.x, home.y - kHomeArm}, {home.x, home.y + kHomeArm});
}

void draw_map(Raster& raster, const MapLayout& layout, const MapScene& scene,
              platform::RasterSize dot) {
  for (const WorkedSquare& worked : shown_squares(scene)) {
    if (const auto box = layout.square_box(worked.square)) {
      fill_box(raster, *box, band_style(worked.band).colour);
    }
  }
  if (layout.square_width() >= kBorderedSquare * dot.width &&
      layout.square_height() >= kBorderedSquare * dot.height) {
    grid_lines(raster, layout, 1, map_colour::square_border);
  }
  grid_lines(raster, layout, kSquaresPerField, map_colour::field_border);
  if (dot.width == 1 && dot.height == 1) field_names(raster, layout);
  const std::optional<geo::Coordinates> home = geo::locator_centre(scene.home_locator);
  const std::optional<GridSquare> typed = grid_square(scene.typed_locator);
  if (typed) {
    if (const auto box = layout.square_box(*typed)) outline_box(raster, *box, map_colour::typed);
    if (home) {
      raster.set_colour(map_colour::typed);
      raster.line(layout.pixel_of(*home),
                  layout.pixel_of(*geo::locator_centre(scene.typed_locator)));
    }
  }
  if (home) home_mark(raster, layout.pixel_of(*home));
}

void draw_text(Raster& raster, const std::vector<std::string>& lines, const MapScene& scene) {
  const int height = row_height(raster.size());
  const int first_row = platform::kRows - static_cast<int>(lines.size());
  fill_box(raster, {0, first_row * height, raster.max_x(), raster.max_y()},
           platform::colour::black);
  const int glyph_top = (height - platform::kGlyphSize) / 2;
  for (size_t i = 0; i < lines.size(); ++i) {
    const int top = (first_row + static_cast<int>(i)) * height + glyph_top;
    raster.set_colour(map_colour::text);
    raster.move_to({0, top});
    raster.write_text(lines[i]);
    // The bands' lines, after the heading, begin with the letter in the band's colour.
    if (i == 0 || i + 2 >= lines.size()) continue;
    const BandStyle style = band_style(scene.bands[i - 1].band);
    raster.set_colour(style.colour);
    raster.move_to({platform::kGlyphSize, top});
    raster.write_text(std::string(1, style.letter));
  }
}

}  // namespace

int map_text_rows(const MapScene& scene) {
  return static_cast<int>(map_lines(scene, 0).size());
}

std::optional<MapLayout> picture_layout(platform::RasterSize size, const MapScene& scene) {
  const std::optional<MapExtent> extent = scene_extent(scene);
  if (!extent) return std::nullopt;
  const int text_top = (platform::kRows - map_text_rows(scene)) * row_height(size);
  return MapLayout(*extent, {kMargin, kMargin, size.width - 1 - kMargin, text_top - 1 - kMargin});
}

void draw_map_picture(Raster& raster, const MapScene& scene, station::Language language,
                      platform::RasterSize dot) {
  raster.clear();
  if (const auto layout = picture_layout(raster.size(), scene)) {
    draw_map(raster, *layout, scene, dot);
  }
  draw_text(raster, map_lines(scene, language), scene);
}

}  // namespace contest
