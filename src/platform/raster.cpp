#include "platform/raster.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <utility>

#include "platform/bitmap_font.hpp"

namespace platform {
namespace {

constexpr int kFullCircle = 360;

double normalised_degrees(double degrees) {
  const double wrapped = std::fmod(degrees, kFullCircle);
  return wrapped < 0 ? wrapped + kFullCircle : wrapped;
}

// The offsets (dx, dy >= 0) of one quarter of an ellipse's outline: one
// point for every column and one for every row, so that the outline has no
// gaps where it runs steep or flat, and touches (radius, 0) and (0, radius).
std::vector<Point> quarter_ellipse(int x_radius, int y_radius) {
  std::vector<Point> offsets;
  const auto along = [](int step, int radius, int other_radius) {
    const double share = static_cast<double>(step) / radius;
    return static_cast<int>(std::lround(other_radius * std::sqrt(1 - share * share)));
  };
  if (x_radius > 0) {
    for (int dx = 0; dx <= x_radius; ++dx) offsets.push_back({dx, along(dx, x_radius, y_radius)});
  }
  if (y_radius > 0) {
    for (int dy = 0; dy <= y_radius; ++dy) offsets.push_back({along(dy, y_radius, x_radius), dy});
  }
  if (offsets.empty()) offsets.push_back({0, 0});
  return offsets;
}

// The part of an ellipse's outline from one angle of its own parameter to
// another, counter-clockwise; 360 degrees or more is the whole.
class Arc {
 public:
  Arc(int start_degrees, int end_degrees, int x_radius, int y_radius)
      : whole_(end_degrees - start_degrees >= kFullCircle),
        from_(normalised_degrees(start_degrees)),
        span_(normalised_degrees(end_degrees - start_degrees)),
        x_radius_(x_radius),
        y_radius_(y_radius) {}

  // Whether the point at that offset from the centre is on the arc.
  bool holds(int dx, int dy) const {
    if (whole_) return true;
    const double t =
        x_radius_ > 0 && y_radius_ > 0
            ? std::atan2(-dy * static_cast<double>(x_radius_), dx * static_cast<double>(y_radius_))
            : std::atan2(-dy, dx);
    return normalised_degrees(t * 180 / std::numbers::pi - from_) <= span_;
  }

 private:
  bool whole_;
  double from_;
  double span_;
  int x_radius_;
  int y_radius_;
};

// How far the open pixels run left and right of p along its row.
template <typename Open>
std::pair<int, int> open_run(Point p, const Open& open) {
  int left = p.x;
  while (open(left - 1, p.y)) --left;
  int right = p.x;
  while (open(right + 1, p.y)) ++right;
  return {left, right};
}

// A seed at the start of each run of open pixels in row y from left to right.
template <typename Open>
void add_run_starts(std::vector<Point>& seeds, int y, int left, int right, const Open& open) {
  for (int x = left; x <= right; ++x) {
    if (open(x, y) && (x == left || !open(x - 1, y))) seeds.push_back({x, y});
  }
}

}  // namespace

Raster::Raster(RasterSize size)
    : size_(size), pixels_(static_cast<size_t>(size.width) * size.height, 0) {}

bool Raster::inside(int x, int y) const {
  return x >= 0 && y >= 0 && x < size_.width && y < size_.height;
}

uint8_t Raster::pixel(Point p) const {
  return inside(p.x, p.y) ? pixels_[static_cast<size_t>(p.y) * size_.width + p.x] : 0;
}

void Raster::plot(int x, int y, uint8_t colour) {
  if (inside(x, y)) pixels_[static_cast<size_t>(y) * size_.width + x] = colour;
}

void Raster::fill_row(int y, int from_x, int to_x, uint8_t colour) {
  if (y < 0 || y >= size_.height) return;
  from_x = std::max(from_x, 0);
  to_x = std::min(to_x, max_x());
  for (int x = from_x; x <= to_x; ++x) plot(x, y, colour);
}

void Raster::ellipse(Point centre, int start_degrees, int end_degrees, int x_radius, int y_radius) {
  ++version_;
  const Arc arc(start_degrees, end_degrees, std::abs(x_radius), std::abs(y_radius));
  for (const Point offset : quarter_ellipse(std::abs(x_radius), std::abs(y_radius))) {
    for (const int sx : {1, -1}) {
      for (const int sy : {1, -1}) {
        const int dx = sx * offset.x;
        const int dy = sy * offset.y;
        if (arc.holds(dx, dy)) plot(centre.x + dx, centre.y + dy, colour_);
      }
    }
  }
}

void Raster::line(Point from, Point to) {
  ++version_;
  const int dx = std::abs(to.x - from.x);
  const int dy = -std::abs(to.y - from.y);
  const int step_x = from.x < to.x ? 1 : -1;
  const int step_y = from.y < to.y ? 1 : -1;
  int error = dx + dy;
  for (Point p = from;;) {
    plot(p.x, p.y, colour_);
    if (p == to) return;
    const int doubled = 2 * error;
    if (doubled >= dy) {
      error += dy;
      p.x += step_x;
    }
    if (doubled <= dx) {
      error += dx;
      p.y += step_y;
    }
  }
}

void Raster::fill_polygon(std::span<const Point> corners) {
  if (corners.empty()) return;
  ++version_;
  const auto [lowest, highest] = std::minmax_element(corners.begin(), corners.end(),
                                                     [](Point a, Point b) { return a.y < b.y; });
  std::vector<double> crossings;
  for (int y = lowest->y; y <= highest->y; ++y) {
    crossings.clear();
    for (size_t i = 0; i < corners.size(); ++i) {
      const Point a = corners[i];
      const Point b = corners[(i + 1) % corners.size()];
      // Each edge counts from its upper end to just above its lower one.
      if ((a.y <= y && y < b.y) || (b.y <= y && y < a.y)) {
        crossings.push_back(a.x + static_cast<double>(y - a.y) * (b.x - a.x) / (b.y - a.y));
      }
    }
    std::sort(crossings.begin(), crossings.end());
    for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
      fill_row(y, static_cast<int>(std::ceil(crossings[i])),
               static_cast<int>(std::floor(crossings[i + 1])), fill_colour_);
    }
  }
  for (size_t i = 0; i < corners.size(); ++i) line(corners[i], corners[(i + 1) % corners.size()]);
}

void Raster::flood_fill(Point seed, int border_colour) {
  ++version_;
  const auto border = static_cast<uint8_t>(border_colour & 15);
  std::vector<bool> reached(pixels_.size(), false);
  const auto open = [&](int x, int y) {
    return inside(x, y) && !reached[static_cast<size_t>(y) * size_.width + x] &&
           pixel({x, y}) != border;
  };
  std::vector<Point> seeds{seed};
  while (!seeds.empty()) {
    const Point p = seeds.back();
    seeds.pop_back();
    if (!open(p.x, p.y)) continue;
    const auto [left, right] = open_run(p, open);
    for (int x = left; x <= right; ++x) {
      reached[static_cast<size_t>(p.y) * size_.width + x] = true;
      plot(x, p.y, fill_colour_);
    }
    for (const int y : {p.y - 1, p.y + 1}) add_run_starts(seeds, y, left, right, open);
  }
}

void Raster::write_text(std::string_view text) {
  ++version_;
  const int scale = text_size_;
  for (size_t i = 0; i < text.size(); ++i) {
    const int left = position_.x + static_cast<int>(i) * kGlyphSize * scale;
    for (int row = 0; row < kGlyphSize; ++row) {
      const uint8_t bits = glyph_row(text[i], row);
      for (int column = 0; column < kGlyphSize; ++column) {
        if ((bits & (0x80 >> column)) == 0) continue;
        const int x = left + column * scale;
        for (int y = position_.y + row * scale; y < position_.y + (row + 1) * scale; ++y) {
          fill_row(y, x, x + scale - 1, colour_);
        }
      }
    }
  }
}

void Raster::clear() {
  ++version_;
  std::fill(pixels_.begin(), pixels_.end(), 0);
  position_ = {};
}

}  // namespace platform
