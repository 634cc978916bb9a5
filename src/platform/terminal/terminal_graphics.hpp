#pragma once

#include <optional>

#include "platform/graphics.hpp"
#include "platform/raster.hpp"
#include "platform/terminal/terminal.hpp"

namespace platform {

// The graphics adapter of the real machine: a 640 x 350 raster shown on the
// terminal (see Terminal) while graphics mode lasts. A terminal without
// colours, or smaller than the page, has no graphics adapter.
class TerminalGraphics : public Graphics {
 public:
  explicit TerminalGraphics(Terminal& terminal) : terminal_(terminal) {}

  Raster* open() override;
  void show_page_below(int row) override { terminal_.show_page_below(row); }
  RasterSize dot() const override;
  void close() override { terminal_.show_page(); }

 private:
  Terminal& terminal_;
  std::optional<Raster> raster_;
};

}  // namespace platform
