#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// Figures measured over interleaved passes: each pass measures every figure
// once, side by side, so that the moods of a shared machine fall on all of
// them alike. Each is printed as its median over the passes, the first pass
// counted like the others, with its spread and that first pass:
//   name: median (least-most over n passes, first f)
class Figures {
 public:
  // One pass's value of the figure.
  void add(const std::string& name, double value);
  // Every figure, in the order first added, on standard output.
  void print() const;

 private:
  std::vector<std::pair<std::string, std::vector<double>>> figures_;
};

// The middle value, or the mean of the two in the middle.
double median(std::vector<double> values);

// A figure given once, not measured over passes: `name: value`.
void print_value(const std::string& name, double value);

// The wall time of `work` in milliseconds.
double milliseconds_of(const std::function<void()>& work);

}  // namespace bench
