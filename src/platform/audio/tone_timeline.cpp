#include "platform/audio/tone_timeline.hpp"

namespace platform {
namespace {

constexpr float kAmplitude = 0.25F;

}  // namespace

ToneTimeline::ToneTimeline(unsigned sample_rate, Clock::time_point first_sample)
    : rate_(sample_rate), first_sample_(first_sample), silent_since_(first_sample) {}

void ToneTimeline::render(std::span<float> samples, std::span<const ToneChange> due) {
  auto change = due.begin();
  const auto take_changes_until = [&](Clock::time_point time) {
    for (; change != due.end() && change->time <= time; ++change) {
      if (change->hertz == 0 && hertz_ != 0) silent_since_ = change->time;
      hertz_ = change->hertz;
    }
  };
  for (float& sample : samples) {
    take_changes_until(time_of(next_++));
    if (hertz_ == 0) {
      sample = 0;
      continue;
    }
    sample = phase_ < 0.5 ? kAmplitude : -kAmplitude;
    phase_ += static_cast<double>(hertz_) / rate_;
    if (phase_ >= 1) phase_ -= 1;
  }
  // Those after the last sample sound from the next one on.
  take_changes_until(Clock::time_point::max());
}

bool ToneTimeline::silent_for(Clock::duration quiet) const {
  return hertz_ == 0 && time_of(next_) - silent_since_ >= quiet;
}

ToneTimeline::Clock::time_point ToneTimeline::time_of(int64_t sample) const {
  return first_sample_ +
         std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(
             sample * std::chrono::nanoseconds(std::chrono::seconds(1)).count() / rate_));
}

}  // namespace platform
