#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace platform {

// A pixel position: x grows to the right, y downward, (0, 0) top left.
struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

struct RasterSize {
  int width = 0;
  int height = 0;
};

// The resolutions of the classic graphics adapters.
inline constexpr RasterSize kEgaSize{640, 350};
inline constexpr RasterSize kVgaSize{640, 480};
inline constexpr RasterSize kCgaSize{640, 200};
inline constexpr RasterSize kHerculesSize{720, 348};

// A graphics screen in memory, each pixel a colour number 0-15, with the
// drawing operations of a classic graphics adapter. Drawing outside the
// screen is clipped. A new raster is black, draws and fills in white (15),
// writes text in size 1 and stands at (0, 0).
class Raster {
 public:
  explicit Raster(RasterSize size);

  RasterSize size() const { return size_; }
  int max_x() const { return size_.width - 1; }
  int max_y() const { return size_.height - 1; }

  void move_to(Point p) { position_ = p; }
  Point position() const { return position_; }
  // Colour numbers keep their low four bits.
  void set_colour(int colour) { colour_ = static_cast<uint8_t>(colour & 15); }
  void set_fill_colour(int colour) { fill_colour_ = static_cast<uint8_t>(colour & 15); }
  // Size s draws each character 8 * s pixels wide and high.
  void set_text_size(int size) { text_size_ = size; }

  // The outline of an ellipse, or the arc of it from start_degrees to
  // end_degrees, counter-clockwise from 3 o'clock (0 to 360 is the whole).
  // An angle is the ellipse's own parameter: the point at angle t is
  // (x_radius cos t, -y_radius sin t) from the centre.
  void ellipse(Point centre, int start_degrees, int end_degrees, int x_radius, int y_radius);
  void line(Point from, Point to);
  // Fills the polygon (even-odd rule, pixel centres) in the fill colour, then
  // draws its closed outline in the drawing colour.
  void fill_polygon(std::span<const Point> corners);
  // Fills, in the fill colour, the pixels reached from seed (up, down, left,
  // right) without crossing the border colour.
  void flood_fill(Point seed, int border_colour);
  // The text with its top-left corner at the current position, which stays.
  void write_text(std::string_view text);
  // All black, at (0, 0).
  void clear();

  // 0 outside the screen.
  uint8_t pixel(Point p) const;
  // Row after row, width * height colour numbers.
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  // Changes whenever a drawing operation ran.
  unsigned long version() const { return version_; }

 private:
  bool inside(int x, int y) const;
  void plot(int x, int y, uint8_t colour);
  void fill_row(int y, int from_x, int to_x, uint8_t colour);

  RasterSize size_;
  std::vector<uint8_t> pixels_;
  Point position_;
  uint8_t colour_ = 15;
  uint8_t fill_colour_ = 15;
  int text_size_ = 1;
  unsigned long version_ = 0;
};

}  // namespace platform
