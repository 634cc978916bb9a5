#pragma once

#include "platform/raster.hpp"

namespace platform {

// The graphics adapter, found and switched on by open().
class Graphics {
 public:
  virtual ~Graphics() = default;
  // Graphics mode in the adapter's highest resolution, on a fresh raster
  // (black, see Raster), or null when there is no graphics adapter.
  virtual Raster* open() = 0;
  // Until the next open(), an adapter that shows the picture in text cells
  // shows the text page's rows from this one (1-based) on in its place: for
  // text the picture draws there too, legible only as text.
  virtual void show_page_below(int row) = 0;
  // The pixels one dot on the screen shows: 1 x 1 where the terminal shows
  // every pixel, a block of them in text cells. A picture leaves out what
  // a dot cannot show.
  virtual RasterSize dot() const = 0;
  // Back to text mode: the text page shows exactly as it was before open().
  virtual void close() = 0;
};

}  // namespace platform
