#pragma once

#include <cstddef>
#include <span>

#include "platform/raster.hpp"
#include "platform/speaker.hpp"

namespace tui {
struct Ui;
}

namespace shell {

// How the title's design coordinates land on the screen. The design screen
// is centred on (319, 174), x to the right and y downward; a horizontal
// design length a becomes h(a) pixels and a vertical one b becomes v(b).
struct TitleScale {
  int cx = 0, cy = 0;     // the screen centre in pixels
  double fx = 1, fy = 1;  // cx / 319 and cy / 174
  int k = 1;              // whole scale factor, 1 or 2, in both directions
  int size = 1;           // text size parameter

  int h(int a) const;
  int v(int b) const;
  // A design point; scale 2 doubles its distance from the centre.
  platform::Point point(platform::Point design) const;
};

// The scale of the first globe on this raster.
TitleScale title_scale(const platform::Raster& raster);

// The design points as a filled polygon, outline and fill in green.
void draw_continent(platform::Raster& raster, const TitleScale& scale,
                    std::span<const platform::Point> design_points);
// The globe centred on the current position, which stays.
void draw_globe(platform::Raster& raster, const TitleScale& scale);
// The next eight tones of the tune from position, which moves on; silent
// waits four tone lengths instead and leaves position alone.
void play_tune(platform::Speaker& speaker, size_t& position, bool silent);
void title_pause(platform::Speaker& speaker);

// The title before the first text screen: two globes, the name and the
// tune, which a key cuts short. Without a graphics adapter it is a short
// pause. A key waiting at its end is read into last_key.
void title_sequence(tui::Ui& ui);

}  // namespace shell
