#include "platform/terminal/terminal_graphics.hpp"

namespace platform {

Raster* TerminalGraphics::open() {
  if (terminal_.pictures() == Terminal::Pictures::none || terminal_.page_fit() != PageFit::fits)
    return nullptr;
  raster_.emplace(kEgaSize);
  terminal_.show_picture(*raster_);
  return &*raster_;
}

RasterSize TerminalGraphics::dot() const {
  if (terminal_.pictures() == Terminal::Pictures::sixel) return {1, 1};
  // Half blocks: two a cell.
  return {kEgaSize.width / kColumns, kEgaSize.height / (2 * kRows)};
}

}  // namespace platform
