#include "journeys/tone_track.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace journeys {
namespace {

constexpr double kLowestHertz = 100;  // a longer gap between crossings is silence
constexpr double kSteady = 0.02;
// A gap this short inside one tone is the sound chain dropping out under
// load, not the program.
constexpr double kBridgedGapMs = 40;
constexpr int kFewestPeriods = 3;

}  // namespace

ToneTrack::ToneTrack(const std::vector<short>& samples, int sample_rate) {
  int peak = 0;
  for (const short s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  const int threshold = peak / 3;
  bool low = false;
  for (size_t i = 0; i < samples.size(); ++i) {
    if (samples[i] < -threshold) {
      low = true;
    } else if (samples[i] > threshold && low) {
      low = false;
      crossings_ms_.push_back(1000.0 * static_cast<double>(i) / sample_rate);
    }
  }
}

std::vector<Tone> ToneTrack::sounds() const {
  std::vector<Tone> sounds;
  size_t first = 0;
  for (size_t i = 0; i < crossings_ms_.size(); ++i) {
    const bool ends = i + 1 == crossings_ms_.size() ||
                      1000 / (crossings_ms_[i + 1] - crossings_ms_[i]) < kLowestHertz;
    if (!ends) continue;
    if (i > first) {
      const double length = crossings_ms_[i] - crossings_ms_[first];
      sounds.push_back(
          {crossings_ms_[first], length, 1000.0 * static_cast<double>(i - first) / length});
    }
    first = i + 1;
  }
  return sounds;
}

std::vector<Tone> ToneTrack::steady_tones(double min_ms) const {
  struct Run {
    double start, end;
    int periods;
    double hertz() const { return 1000.0 * periods / (end - start); }
  };
  const auto steady = [](double hertz, const Run& run) {
    return std::abs(hertz - run.hertz()) <= kSteady * run.hertz();
  };
  std::vector<Run> runs;
  bool in_run = false;
  for (size_t i = 0; i + 1 < crossings_ms_.size(); ++i) {
    const double start = crossings_ms_[i];
    const double end = crossings_ms_[i + 1];
    const double hertz = 1000 / (end - start);
    if (hertz < kLowestHertz) {
      in_run = false;
      continue;
    }
    if (in_run && steady(hertz, runs.back())) {
      runs.back().end = end;
      ++runs.back().periods;
      continue;
    }
    // A few odd periods are the edge of a dropout.
    if (!runs.empty() && runs.back().periods < kFewestPeriods) runs.pop_back();
    if (!runs.empty() && start - runs.back().end <= kBridgedGapMs && steady(hertz, runs.back())) {
      runs.back().end = end;  // the same tone again after a dropout
      ++runs.back().periods;
      in_run = true;
    } else {
      runs.push_back({start, end, 1});
      in_run = true;
    }
  }
  std::vector<Tone> tones;
  for (const Run& run : runs) {
    if (run.end - run.start >= min_ms)
      tones.push_back({run.start, run.end - run.start, run.hertz()});
  }
  return tones;
}

std::vector<double> ToneTrack::frequencies(double from_ms, double to_ms, double window_ms) const {
  std::vector<double> hertz;
  for (double window = from_ms; window < to_ms; window += window_ms) {
    int periods = 0;
    double length = 0;
    for (size_t i = 0; i + 1 < crossings_ms_.size(); ++i) {
      const double period = crossings_ms_[i + 1] - crossings_ms_[i];
      if (crossings_ms_[i] < window || crossings_ms_[i] >= window + window_ms ||
          1000 / period < kLowestHertz) {
        continue;
      }
      ++periods;
      length += period;
    }
    hertz.push_back(periods == 0 ? 0 : 1000.0 * periods / length);
  }
  return hertz;
}

Tone ToneTrack::span_above(double hertz, double from_ms) const {
  Tone span{0, 0, 0};
  int periods = 0;
  for (size_t i = 0; i + 1 < crossings_ms_.size(); ++i) {
    const double period = crossings_ms_[i + 1] - crossings_ms_[i];
    if (crossings_ms_[i] < from_ms) continue;
    if (1000 / period <= hertz) {
      if (periods > 0) break;
      continue;
    }
    if (periods == 0) span.start_ms = crossings_ms_[i];
    ++periods;
    span.length_ms = crossings_ms_[i + 1] - span.start_ms;
  }
  if (periods > 0) span.hertz = 1000.0 * periods / span.length_ms;
  return span;
}

}  // namespace journeys
