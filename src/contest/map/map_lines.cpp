#include "contest/map/map_lines.hpp"

#include <algorithm>

#include "contest/map/band_style.hpp"
#include "geodesy/great_circle.hpp"
#include "geodesy/locator.hpp"
#include "platform/number_format.hpp"
#include "station/bilingual.hpp"

namespace contest {
namespace {

using platform::format_integer;
using station::Bilingual;

constexpr Bilingual kQsos = {"QSOs", "QSO"};
constexpr Bilingual kSquares = {"Squares", "Rutor"};
constexpr Bilingual kPoints = {"Points", "Poäng"};
constexpr Bilingual kPath = {"Path ", "Väg "};
constexpr Bilingual kTo = {" to ", " till "};
constexpr Bilingual kHome = {"Home ", "Hem "};
constexpr Bilingual kNoHome = {"No home locator", "Ingen hemlokator"};
constexpr Bilingual kAllBands = {"All bands", "Alla band"};
constexpr Bilingual kKeys = {"   Tab: next band   Esc: back", "   Tab: nästa band   Esc: tillbaka"};
// The most bands the lines list, and the widest band name (1.25cm).
constexpr size_t kMostBands = 8;
constexpr size_t kBandName = 6;

std::string padded(std::string text, size_t width) {
  text.resize(std::max(text.size(), width), ' ');
  return text;
}

std::string right(const std::string& text, size_t width) {
  return std::string(width - std::min(width, text.size()), ' ') + text;
}

// The columns of band_line().
std::string heading(station::Language language) {
  return "   " + padded("Band", kBandName) + right(station::in_language(language, kQsos), 5) +
         right(station::in_language(language, kSquares), 8) +
         right(station::in_language(language, kPoints), 9) + "  " + padded("ODX", 24) +
         right("60 min", 7) + right("10 min", 7);
}

std::string band_line(const BandWork& work, bool shown) {
  std::string line = shown ? ">" : " ";
  const BandStyle style = band_style(work.band);
  line += style.letter;
  line += ' ';
  line += padded(style.name, kBandName) + format_integer(work.qsos, 5) +
          format_integer(static_cast<long>(work.squares.size()), 8) +
          format_integer(static_cast<long>(work.points), 9) + "  ";
  if (work.odx) {
    line += padded(work.odx->call_sign, 10) + " " + work.odx->square +
            format_integer(work.odx->km, 6) + " km";
  } else {
    line += padded("", 24);
  }
  return line + format_integer(work.last_hour, 7) + format_integer(work.last_ten_minutes, 7);
}

std::string path_line(const MapScene& scene, station::Language language) {
  const std::optional<geo::Coordinates> home = geo::locator_centre(scene.home_locator);
  if (!home) return station::in_language(language, kNoHome);
  const std::optional<geo::Coordinates> typed = geo::locator_centre(scene.typed_locator);
  if (!typed || scene.typed_locator.size() < 4) {
    return station::in_language(language, kHome) + scene.home_locator;
  }
  const geo::PathResult path = geo::distance_and_bearing(*home, *typed);
  return station::in_language(language, kPath) + scene.home_locator +
         station::in_language(language, kTo) + scene.typed_locator + ": " +
         std::to_string(path.bearing_deg) + "\xF8 " +
         std::to_string(static_cast<long>(path.distance_whole_km)) + " km";
}

std::string shown_band(const MapScene& scene, station::Language language) {
  if (!scene.shown_band) return station::in_language(language, kAllBands);
  const BandStyle style = band_style(*scene.shown_band);
  return std::string(1, style.letter) + " " + style.name;
}

}  // namespace

std::vector<std::string> map_lines(const MapScene& scene, station::Language language) {
  std::vector<std::string> lines{heading(language)};
  for (size_t i = 0; i < scene.bands.size() && i < kMostBands; ++i) {
    const BandWork& work = scene.bands[i];
    lines.push_back(band_line(work, !scene.shown_band || *scene.shown_band == work.band));
  }
  lines.push_back(path_line(scene, language));
  lines.push_back(shown_band(scene, language) + station::in_language(language, kKeys));
  return lines;
}

}  // namespace contest
