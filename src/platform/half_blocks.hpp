#pragma once

#include "platform/raster.hpp"
#include "platform/text_page.hpp"

namespace platform {

// The raster as a page of text cells, two pixels a cell: each cell shows the
// colours of the upper and lower half of its block of pixels with the code
// page 437 half-block characters, bright colours in the foreground.
TextPage::Cells half_block_cells(const Raster& raster);

}  // namespace platform
