#pragma once

#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>

#include "geodesy/coordinates.hpp"

namespace geo {

// A point as a reader writes it, to eight significant digits: "17E 59.5N".
inline std::string place_text(Coordinates point) {
  std::ostringstream text;
  text << std::setprecision(8) << std::abs(point.longitude) << (point.longitude < 0 ? "W " : "E ")
       << std::abs(point.latitude) << (point.latitude < 0 ? 'S' : 'N');
  return text.str();
}

}  // namespace geo
