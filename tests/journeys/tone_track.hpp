#pragma once

#include <vector>

namespace journeys {

// A stretch of a recording at one frequency.
struct Tone {
  double start_ms;
  double length_ms;
  double hertz;
};

// A recording of square waves, measured by its zero crossings: each period
// runs from one rising crossing to the next (with hysteresis, so that the
// ringing of a resampled edge does not count).
class ToneTrack {
 public:
  ToneTrack(const std::vector<short>& samples, int sample_rate);

  // The stretches of sound between silences, in order, each with its mean
  // frequency.
  std::vector<Tone> sounds() const;
  // Stretches at least min_ms long whose periods stay within 2 per cent of
  // their mean, in order; a short dropout inside one does not end it.
  std::vector<Tone> steady_tones(double min_ms) const;
  // The mean frequency of the periods starting in each window_ms from
  // from_ms to to_ms; 0 for a window without any.
  std::vector<double> frequencies(double from_ms, double to_ms, double window_ms) const;
  // From the first to the end of the last period after from_ms that is
  // higher than hertz; length 0 when there is none.
  Tone span_above(double hertz, double from_ms) const;

 private:
  std::vector<double> crossings_ms_;  // rising, at most one silent gap apart
};

}  // namespace journeys
