#include "bench/figures.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace bench {
namespace {

// Three significant digits, without an exponent: 1153, 31.2, 0.0412.
std::string three_digits(double value) {
  const double size = value == 0 ? 0 : std::floor(std::log10(std::abs(value)));
  const int decimals = std::max(0, 2 - static_cast<int>(size));
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

}  // namespace

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void Figures::add(const std::string& name, double value) {
  const auto figure = std::find_if(figures_.begin(), figures_.end(),
                                   [&](const auto& entry) { return entry.first == name; });
  if (figure == figures_.end()) {
    figures_.emplace_back(name, std::vector<double>{value});
  } else {
    figure->second.push_back(value);
  }
}

void Figures::print() const {
  for (const auto& [name, values] : figures_) {
    const auto [least, most] = std::minmax_element(values.begin(), values.end());
    std::printf("%s: %s (%s-%s over %zu passes, first %s)\n", name.c_str(),
                three_digits(median(values)).c_str(), three_digits(*least).c_str(),
                three_digits(*most).c_str(), values.size(), three_digits(values.front()).c_str());
  }
  std::fflush(stdout);
}

void print_value(const std::string& name, double value) {
  std::printf("%s: %s\n", name.c_str(), three_digits(value).c_str());
}

double milliseconds_of(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

}  // namespace bench
