#include "platform/audio/tone_timeline.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

namespace platform {
namespace {

using namespace std::chrono_literals;
using Clock = ToneTimeline::Clock;

// 1000 samples a second: sample n stands for millisecond n.
constexpr unsigned kRate = 1000;
const Clock::time_point kStart{};

// A 125 Hz tone from 10 ms, 250 Hz from 49.5 ms (sounding from the sample
// of 50 ms), silence from 90 ms: periods of 8 and 4 samples, whose phase
// steps add up exactly.
const std::vector<ToneChange> kChanges = {
    {kStart + 10ms, 125}, {kStart + 49500us, 250}, {kStart + 90ms, 0}};

// The timeline rendered in blocks of `block` samples, each given the changes
// due before the block's end, as the output's thread takes them.
std::vector<float> rendered(size_t samples, size_t block) {
  ToneTimeline timeline(kRate, kStart);
  std::vector<float> out(samples);
  auto next = kChanges.begin();
  for (size_t at = 0; at < samples; at += block) {
    const size_t length = std::min(block, samples - at);
    const auto end = timeline.time_after(static_cast<int64_t>(length));
    const auto due =
        std::find_if(next, kChanges.end(), [&](const auto& c) { return c.time >= end; });
    timeline.render(std::span(out).subspan(at, length), {next, due});
    next = due;
  }
  return out;
}

// The samples from `from` to `to` that start a period: a rise from low to high.
std::vector<size_t> rises(const std::vector<float>& samples, size_t from, size_t to) {
  std::vector<size_t> at;
  for (size_t i = std::max<size_t>(from, 1); i < to; ++i) {
    if (samples[i - 1] <= 0 && samples[i] > 0) at.push_back(i);
  }
  return at;
}

TEST(ToneTimeline, EachChangeSoundsFromTheSampleOfItsTime) {
  const std::vector<float> samples = rendered(120, 120);
  for (size_t i = 0; i < 10; ++i) EXPECT_EQ(samples[i], 0) << "before the tone, sample " << i;
  EXPECT_GT(samples[10], 0) << "the tone starts high at its time";
  for (size_t i = 90; i < 120; ++i) EXPECT_EQ(samples[i], 0) << "after the tone, sample " << i;
  // Periods of 8 samples, then of 4 from 50 ms on, the phase running on.
  EXPECT_EQ(rises(samples, 11, 90),
            (std::vector<size_t>{18, 26, 34, 42, 50, 54, 58, 62, 66, 70, 74, 78, 82, 86}));
}

TEST(ToneTimeline, BlocksOfAnySizeRenderTheSameSamples) {
  const std::vector<float> whole = rendered(120, 120);
  // Blocks of 10 end between the second change and the sample it sounds
  // from; 7 and 13 end between changes and on them.
  for (const size_t block : {1, 7, 10, 13, 64}) {
    EXPECT_EQ(rendered(120, block), whole) << "blocks of " << block;
  }
}

TEST(ToneTimeline, SilentForCountsFromTheEndOfTheLastTone) {
  ToneTimeline timeline(kRate, kStart);
  EXPECT_TRUE(timeline.silent_for(0ms)) << "silent before any tone";
  std::vector<float> samples(100);
  timeline.render(samples, kChanges);  // up to 100 ms; silent from 90 ms
  EXPECT_TRUE(timeline.silent_for(10ms));
  EXPECT_FALSE(timeline.silent_for(11ms));
  std::vector<float> more(1000);
  timeline.render(more, {});
  EXPECT_TRUE(timeline.silent_for(1010ms));
  EXPECT_FALSE(timeline.silent_for(1011ms));
}

}  // namespace
}  // namespace platform
