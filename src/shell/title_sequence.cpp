#include "shell/title_sequence.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/colours.hpp"
#include "tui/ui.hpp"

namespace shell {
namespace {

using platform::Point;
using platform::Raster;

constexpr Point kDesignCentre{319, 174};
constexpr const char* kName = "ZEPRAN";

// The continents as closed polygons of design points.
constexpr Point kContinent1[] = {{275, 115}, {235, 145}, {247, 160}, {247, 172}, {285, 150}};
constexpr Point kContinent2[] = {{247, 172}, {240, 185}, {235, 190},
                                 {256, 220}, {278, 190}, {255, 180}};
constexpr Point kContinent3[] = {{350, 115}, {340, 145}, {325, 168},
                                 {360, 160}, {397, 135}, {370, 115}};
constexpr Point kContinent4[] = {{397, 135}, {412, 165}, {414, 175}, {405, 190}, {360, 160}};
constexpr Point kContinent5[] = {{325, 172}, {390, 172}, {370, 220},
                                 {350, 230}, {340, 190}, {325, 172}};
constexpr std::array<std::span<const Point>, 5> kContinents = {
    kContinent1, kContinent2, kContinent3, kContinent4, kContinent5};

constexpr std::array<unsigned, 16> kTune = {340, 340, 400, 380, 380, 440, 400, 400,
                                            460, 440, 500, 500, 340, 440, 440, 660};
constexpr int kTonesPerCall = 8;
constexpr int kSilentSteps = 4;
constexpr unsigned kTick = 17;  // ms; a tone sounds for 16 ticks, the silent wait takes 15
constexpr int kTicksHeard = 15;

// The first globe and the small name, then the second globe, the big name
// and the tune (steps 3 to 11 of the title).
void show_title(Raster& raster, platform::Speaker& speaker, platform::Keyboard& keyboard) {
  TitleScale scale = title_scale(raster);
  const int cx = scale.cx;
  const int cy = scale.cy;
  raster.move_to({cx, cy});
  draw_globe(raster, scale);
  title_pause(speaker);

  raster.move_to({cx, cy});
  raster.set_text_size(scale.size - 1);
  raster.set_colour(platform::colour::red);
  raster.move_to({cx - 10 * scale.size, cy - 2 * scale.size});
  raster.write_text(kName);
  title_pause(speaker);
  title_pause(speaker);
  raster.clear();

  raster.move_to({cx, cy});
  if (cx == kDesignCentre.x) {  // 640 pixels wide: the second globe twice as large
    scale.k = 2;
    scale.size = 4;
  }
  draw_globe(raster, scale);
  size_t tune_position = 0;
  play_tune(speaker, tune_position, true);
  raster.set_text_size(scale.size + 1);
  raster.move_to({cx - 91, cy - 14 * scale.k});
  raster.set_colour(platform::colour::black);
  raster.write_text(kName);
  raster.move_to({cx - 94, cy - 14 * scale.k});
  raster.set_colour(platform::colour::red);
  raster.write_text(kName);
  tune_position = 0;

  if (keyboard.key_waiting()) return;
  play_tune(speaker, tune_position, false);
  if (keyboard.key_waiting()) return;
  play_tune(speaker, tune_position, false);
  speaker.silence();
  title_pause(speaker);
}

}  // namespace

int TitleScale::h(int a) const {
  return k * static_cast<int>(std::trunc(fx * a));
}

int TitleScale::v(int b) const {
  return k * static_cast<int>(std::trunc(fy * b));
}

Point TitleScale::point(Point design) const {
  return {h(design.x) - (k - 1) * cx, v(design.y) - (k - 1) * cy};
}

TitleScale title_scale(const Raster& raster) {
  TitleScale scale;
  scale.cx = raster.max_x() / 2;
  scale.cy = raster.max_y() / 2;
  const bool wide = scale.cx > 320;
  scale.k = wide ? 2 : 1;
  scale.size = (wide ? 1 : 0) + (raster.max_x() > 320 ? 3 : 1);
  scale.fx = static_cast<double>(scale.cx) / kDesignCentre.x;
  scale.fy = static_cast<double>(scale.cy) / kDesignCentre.y;
  return scale;
}

void draw_continent(Raster& raster, const TitleScale& scale, std::span<const Point> design_points) {
  std::array<Point, 8> corners{};
  const size_t n = std::min(design_points.size(), corners.size());
  for (size_t i = 0; i < n; ++i) corners[i] = scale.point(design_points[i]);
  raster.set_colour(platform::colour::green);
  raster.set_fill_colour(platform::colour::green);
  raster.fill_polygon(std::span(corners.data(), n));
}

void draw_globe(Raster& raster, const TitleScale& scale) {
  const Point centre = raster.position();
  const auto outline = [&] {
    raster.set_colour(platform::colour::blue);
    raster.ellipse(centre, 0, 360, scale.h(95), scale.v(70));
  };
  outline();
  raster.set_fill_colour(platform::colour::blue);
  raster.flood_fill(centre, platform::colour::blue);
  for (const auto& continent : kContinents) draw_continent(raster, scale, continent);

  raster.set_colour(platform::colour::yellow);
  raster.ellipse(centre, 2, 358, scale.h(60), scale.v(70));
  raster.ellipse(centre, 0, 360, scale.h(95), scale.v(50));
  raster.ellipse(centre, 2, 358, scale.h(30), scale.v(70));
  raster.ellipse(centre, 0, 360, scale.h(95), scale.v(25));
  raster.line({centre.x - scale.h(95), centre.y}, {centre.x + scale.h(95), centre.y});
  // The outline again, blue over the ends of the yellow lines.
  outline();
}

void play_tune(platform::Speaker& speaker, size_t& position, bool silent) {
  const int steps = silent ? kSilentSteps : kTonesPerCall;
  for (int step = 0; step < steps; ++step) {
    if (!silent) speaker.tone(kTune[position]);
    for (int tick = 0; tick < kTicksHeard; ++tick) speaker.pause(kTick);
    if (!silent) {
      speaker.pause(kTick);
      speaker.silence();
      position = (position + 1) % kTune.size();
    }
  }
}

void title_pause(platform::Speaker& speaker) {
  speaker.pause(500);
  speaker.pause(20);
}

void title_sequence(tui::Ui& ui) {
  auto& speaker = ui.machine.speaker;
  if (Raster* raster = ui.machine.graphics.open()) {
    show_title(*raster, speaker, ui.machine.keyboard);
  }
  title_pause(speaker);
  ui.machine.graphics.close();
  if (ui.machine.keyboard.key_waiting()) tui::read_key(ui);
}

}  // namespace shell
