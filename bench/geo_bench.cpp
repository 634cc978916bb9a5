// Speed and accuracy of our great-circle distance, side by side with the plain
// spherical formula, Hamlib's spherical qrb() and GeographicLib's exact
// ellipsoidal geodesic, on the same random point pairs in one run. Each
// computes a distance and a bearing. Distances are compared with the
// geodesic; times are taken in interleaved passes, each pass timing every
// method once, since the machine is shared.

#include <hamlib/rig.h>
#include <hamlib/rotator.h>

#include <GeographicLib/Geodesic.hpp>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>
#include <vector>

#include "bench/figures.hpp"
#include "geodesy/great_circle.hpp"

namespace {

constexpr int kPairs = 1'000'000;
constexpr int kPasses = 5;
constexpr double kShortPathKm = 2000;

struct Pair {
  geo::Coordinates home, second;
};

// Points spread evenly over the sphere's area.
std::vector<Pair> random_pairs() {
  std::mt19937_64 generator(20240601);
  std::uniform_real_distribution<double> longitude(-180, 180), sine(-1, 1);
  const auto point = [&] {
    return geo::Coordinates{longitude(generator),
                            std::asin(sine(generator)) * 180 / std::numbers::pi};
  };
  std::vector<Pair> pairs(kPairs);
  for (auto& pair : pairs) pair = {point(), point()};
  return pairs;
}

// What each peer computes: the distance and the bearing at home.
struct Path {
  double km, bearing_deg;
};

Path ours(const Pair& p) {
  const geo::PathResult path = geo::distance_and_bearing(p.home, p.second);
  return {path.distance_km, static_cast<double>(path.bearing_deg)};
}

// The spherical law of cosines on the mean Earth radius, with the initial
// bearing: what a distance costs without the ellipsoid.
Path sphere(const Pair& p) {
  constexpr double kRadians = std::numbers::pi / 180, kMeanRadiusKm = 6371.0088;
  const double phi1 = p.home.latitude * kRadians, phi2 = p.second.latitude * kRadians;
  const double dlambda = (p.second.longitude - p.home.longitude) * kRadians;
  const double s1 = std::sin(phi1), c1 = std::cos(phi1), s2 = std::sin(phi2), c2 = std::cos(phi2);
  const double sd = std::sin(dlambda), cd = std::cos(dlambda);
  const double sigma = std::acos(std::clamp(s1 * s2 + c1 * c2 * cd, -1.0, 1.0));
  const double bearing = std::atan2(sd * c2, c1 * s2 - s1 * c2 * cd) / kRadians;
  return {kMeanRadiusKm * sigma, bearing < 0 ? bearing + 360 : bearing};
}

Path qrb_path(const Pair& p) {
  double km = 0, azimuth = 0;
  qrb(p.home.longitude, p.home.latitude, p.second.longitude, p.second.latitude, &km, &azimuth);
  return {km, azimuth};
}

Path geodesic(const Pair& p) {
  double metres = 0, azimuth = 0, azimuth_at_second = 0;
  GeographicLib::Geodesic::WGS84().Inverse(p.home.latitude, p.home.longitude, p.second.latitude,
                                           p.second.longitude, metres, azimuth, azimuth_at_second);
  return {metres / 1000, azimuth};
}

// Nanoseconds per call over all pairs; both results are summed, so that
// neither is left uncomputed.
template <typename Peer>
double ns_per_call(const std::vector<Pair>& pairs, Peer peer) {
  volatile double sink = 0;
  double sum = 0;
  const double ms = bench::milliseconds_of([&] {
    for (const auto& pair : pairs) {
      const Path path = peer(pair);
      sum += path.km + path.bearing_deg;
    }
  });
  sink = sink + sum;
  return ms * 1e6 / static_cast<double>(pairs.size());
}

struct ErrorStats {
  double max_km = 0, sum_km = 0, max_pct = 0, sum_pct = 0;
  long count = 0;

  void add(double km, double reference_km) {
    const double error = std::abs(km - reference_km);
    const double pct = reference_km > 0 ? 100 * error / reference_km : 0;
    max_km = std::max(max_km, error);
    max_pct = std::max(max_pct, pct);
    sum_km += error;
    sum_pct += pct;
    ++count;
  }

  double mean_pct() const { return sum_pct / count; }

  void print(const char* name) const {
    std::printf("%s_max_error_km: %.6f\n", name, max_km);
    std::printf("%s_mean_error_km: %.6f\n", name, sum_km / count);
    std::printf("%s_max_error_pct: %.6f\n", name, max_pct);
    std::printf("%s_mean_error_pct: %.6f\n", name, mean_pct());
  }
};

}  // namespace

int main() {
  rig_set_debug(RIG_DEBUG_NONE);
  const std::vector<Pair> pairs = random_pairs();

  bench::Figures times;
  for (int pass = 0; pass < kPasses; ++pass) {
    const double ours_ns = ns_per_call(pairs, ours);
    const double sphere_ns = ns_per_call(pairs, sphere);
    times.add("ours_ns_per_call", ours_ns);
    times.add("sphere_ns_per_call", sphere_ns);
    times.add("qrb_ns_per_call", ns_per_call(pairs, qrb_path));
    times.add("inverse_ns_per_call", ns_per_call(pairs, geodesic));
    // The goal is at most 1.5.
    times.add("ours_vs_sphere", ours_ns / sphere_ns);
  }

  ErrorStats ours_error, sphere_error, qrb_error, ours_short, sphere_short, qrb_short;
  for (const auto& pair : pairs) {
    const double reference = geodesic(pair).km;
    const double mine = ours(pair).km, plain = sphere(pair).km, hamlib = qrb_path(pair).km;
    ours_error.add(mine, reference);
    sphere_error.add(plain, reference);
    qrb_error.add(hamlib, reference);
    if (reference < kShortPathKm) {
      ours_short.add(mine, reference);
      sphere_short.add(plain, reference);
      qrb_short.add(hamlib, reference);
    }
  }

  std::printf("pairs: %d\n", kPairs);
  std::printf("short_pairs: %ld\n", ours_short.count);
  times.print();
  ours_error.print("ours");
  sphere_error.print("sphere");
  qrb_error.print("qrb");
  ours_short.print("ours_short");
  sphere_short.print("sphere_short");
  qrb_short.print("qrb_short");
  // Ours over the sphere's and qrb()'s: the goal is at most 0.06 (17 times smaller).
  std::printf("max_error_pct_vs_sphere: %.4f\n", ours_error.max_pct / sphere_error.max_pct);
  std::printf("max_error_pct_vs_qrb: %.4f\n", ours_error.max_pct / qrb_error.max_pct);
  std::printf("mean_error_pct_vs_qrb: %.4f\n", ours_error.mean_pct() / qrb_error.mean_pct());
  std::printf("short_max_error_pct_vs_qrb: %.4f\n", ours_short.max_pct / qrb_short.max_pct);
  return 0;
}
