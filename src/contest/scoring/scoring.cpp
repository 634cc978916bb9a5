#include "contest/scoring/scoring.hpp"

#include <algorithm>
#include <cmath>

namespace contest {

double apply_band_factors(double v, int band_mhz, const ContestSetup& setup) {
  if (setup.chosen('H') && band_mhz > 100) v *= std::trunc(band_mhz / 100.0);
  if (setup.chosen('I') && band_mhz > 1000) v *= std::trunc(band_mhz / 1000.0);
  return v;
}

double contact_points(double whole_km, int band_mhz, const ContestSetup& setup) {
  double v = whole_km;
  double p = 0;
  if (setup.chosen('A')) {
    v = apply_band_factors(v, band_mhz, setup);
    p += v;
  }
  if (setup.chosen('B')) {
    v = apply_band_factors(std::min(v, 2000.0), band_mhz, setup);
    p += v;
  }
  if (setup.chosen('C')) {
    v = apply_band_factors(v, band_mhz, setup);
    p += std::round((v + 0.01) / 10.0);
  }
  if (v < 0.1) p += 1;
  return p;
}

double base_total(double sum_of_contact_points) {
  return sum_of_contact_points == 0 ? 1 : sum_of_contact_points;
}

double contest_total(double base, long square_count, long prefix_count, const ContestSetup& setup) {
  const double bonus = setup.bonus_factor;
  double t = base;
  if (setup.chosen('D')) t = static_cast<double>(square_count) * t * bonus;
  if (setup.chosen('E')) t = static_cast<double>(prefix_count) * t * bonus;
  if (setup.chosen('F')) t += static_cast<double>(square_count) * bonus;
  if (setup.chosen('G')) t += static_cast<double>(prefix_count) * bonus;
  return t;
}

}  // namespace contest
