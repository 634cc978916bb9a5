#include "contest/map/band_style.hpp"

#include <array>

#include "contest/log/amateur_bands.hpp"
#include "platform/colours.hpp"

namespace contest {
namespace {

namespace colour = platform::colour;

// From 6 m up, the bands of VHF contests first, the bright colours first.
constexpr std::array kColours = {colour::light_red,     colour::light_green, colour::light_blue,
                                 colour::light_magenta, colour::light_cyan,  colour::brown,
                                 colour::red,           colour::green,       colour::blue,
                                 colour::magenta,       colour::cyan};

}  // namespace

BandStyle band_style(uint16_t band) {
  const auto bands = amateur_bands();
  const AmateurBand* found = band_of(band);
  if (found == nullptr) return {colour::dark_grey, '?', std::to_string(band) + " MHz"};
  const auto place = static_cast<int>(found - bands.data());
  const auto six_metres = static_cast<int>(band_of(50) - bands.data());
  const int from_six_metres =
      (place - six_metres + static_cast<int>(bands.size())) % static_cast<int>(bands.size());
  return {kColours[static_cast<size_t>(from_six_metres) % kColours.size()],
          static_cast<char>('A' + place), std::string(found->adif_name)};
}

}  // namespace contest
