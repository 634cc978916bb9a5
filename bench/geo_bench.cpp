// Speed and accuracy of our great-circle distance, side by side with Hamlib's
// spherical qrb() and GeographicLib's exact ellipsoidal geodesic, on the same
// random point pairs in one run. Distances are compared with the geodesic;
// times are the best of a few passes, since the machine is shared.

#include <hamlib/rig.h>
#include <hamlib/rotator.h>

#include <GeographicLib/Geodesic.hpp>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>
#include <vector>

#include "geo/great_circle.hpp"

namespace {

constexpr int kPairs = 1'000'000;
constexpr int kPasses = 3;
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

double ours_km(const Pair& p) {
  return geo::distance_and_bearing(p.home, p.second).distance_km;
}

double qrb_km(const Pair& p) {
  double km = 0, azimuth = 0;
  qrb(p.home.longitude, p.home.latitude, p.second.longitude, p.second.latitude, &km, &azimuth);
  return km;
}

double geodesic_km(const Pair& p) {
  double metres = 0;
  GeographicLib::Geodesic::WGS84().Inverse(p.home.latitude, p.home.longitude, p.second.latitude,
                                           p.second.longitude, metres);
  return metres / 1000;
}

// Nanoseconds per call, the best of kPasses passes over all pairs.
template <typename Distance>
double ns_per_call(const std::vector<Pair>& pairs, Distance distance) {
  double best = INFINITY;
  volatile double sink = 0;
  for (int pass = 0; pass < kPasses; ++pass) {
    double sum = 0;
    const auto start = std::chrono::steady_clock::now();
    for (const auto& pair : pairs) sum += distance(pair);
    const std::chrono::duration<double, std::nano> elapsed =
        std::chrono::steady_clock::now() - start;
    sink = sink + sum;
    best = std::min(best, elapsed.count() / pairs.size());
  }
  return best;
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

  const double ours_ns = ns_per_call(pairs, ours_km);
  const double qrb_ns = ns_per_call(pairs, qrb_km);
  const double inverse_ns = ns_per_call(pairs, geodesic_km);

  ErrorStats ours, theirs, ours_short, theirs_short;
  for (const auto& pair : pairs) {
    const double reference = geodesic_km(pair);
    const double mine = ours_km(pair), spherical = qrb_km(pair);
    ours.add(mine, reference);
    theirs.add(spherical, reference);
    if (reference < kShortPathKm) {
      ours_short.add(mine, reference);
      theirs_short.add(spherical, reference);
    }
  }

  std::printf("pairs: %d\n", kPairs);
  std::printf("short_pairs: %ld\n", ours_short.count);
  std::printf("ours_ns_per_call: %.1f\n", ours_ns);
  std::printf("qrb_ns_per_call: %.1f\n", qrb_ns);
  std::printf("inverse_ns_per_call: %.1f\n", inverse_ns);
  std::printf("speedup_vs_faster_peer: %.2f\n", std::min(qrb_ns, inverse_ns) / ours_ns);
  ours.print("ours");
  theirs.print("qrb");
  ours_short.print("ours_short");
  theirs_short.print("qrb_short");
  // Ours over qrb(): the goal is at most 0.05.
  std::printf("max_error_pct_ratio: %.4f\n", ours.max_pct / theirs.max_pct);
  std::printf("mean_error_pct_ratio: %.4f\n", ours.mean_pct() / theirs.mean_pct());
  std::printf("short_max_error_pct_ratio: %.4f\n", ours_short.max_pct / theirs_short.max_pct);
  return 0;
}
