#pragma once

// The map as a picture: field borders and their names, square borders where
// squares are wide enough, the worked squares in their bands' colours, home
// marked, the typed locator's square outlined and the path to it; the text of
// map_lines() beneath, each line on the pixels of a page row, so that a page
// drawn in cells can show the same text in its last rows.

#include <optional>

#include "contest/map/map_layout.hpp"
#include "contest/map/map_scene.hpp"
#include "platform/colours.hpp"
#include "platform/raster.hpp"
#include "station/station_settings.hpp"

namespace contest {

// The map's own colours; the bands have others (band_style.hpp).
namespace map_colour {
inline constexpr int square_border = platform::colour::dark_grey,
                     field_border = platform::colour::light_grey,
                     field_name = platform::colour::white, home = platform::colour::white,
                     typed = platform::colour::yellow, text = platform::colour::white;
}  // namespace map_colour

// The page rows beneath the map that hold its text.
int map_text_rows(const MapScene& scene);

// Where the squares lie on a raster of that size; nothing without an extent.
std::optional<MapLayout> picture_layout(platform::RasterSize size, const MapScene& scene);

// Draws the whole raster afresh for a screen of dots of that size: square
// borders only where a square is a few dots wide, field names only where
// every pixel shows.
void draw_map_picture(platform::Raster& raster, const MapScene& scene, station::Language language,
                      platform::RasterSize dot = {1, 1});

}  // namespace contest
