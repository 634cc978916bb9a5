#pragma once

// What the benchmarks of a full log share: its QSOs and the timing of a pass.

#include <algorithm>
#include <chrono>
#include <functional>
#include <random>
#include <string>

#include "contest/log/qso_record.hpp"

namespace bench {

// A contact anywhere on the grid, with a call sign of six random characters,
// so that the lists and indexes of a log grow to thousands of entries.
inline contest::QsoRecord random_qso(std::mt19937& generator) {
  const auto pick = [&](char first, int count) {
    return static_cast<char>(first + std::uniform_int_distribution<int>(0, count - 1)(generator));
  };
  const uint16_t bands[] = {144, 432, 1296, 2304, 10368};
  const std::string call = {pick('A', 26), pick('A', 26), pick('0', 10),
                            pick('A', 26), pick('A', 26), pick('A', 26)};
  const std::string locator = {pick('A', 18), pick('A', 18), pick('0', 10),
                               pick('0', 10), pick('A', 24), pick('A', 24)};
  return {bands[generator() % 5], call, 12.3, "599   ", "579   ", locator, "CW", "001"};
}

// The best of a few passes in milliseconds, since the machine is shared.
inline double best_ms(const std::function<void()>& pass, int passes = 5) {
  double best = 1e300;
  for (int n = 0; n < passes; ++n) {
    const auto start = std::chrono::steady_clock::now();
    pass();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count());
  }
  return best;
}

}  // namespace bench
