#include "platform/wav_recording.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {
namespace {

// Little-endian fields and chunks as RIFF defines them: a four-letter tag,
// the body's size, the body and a pad byte after an odd body.
std::string word(uint32_t value, int bytes) {
  std::string text;
  for (int i = 0; i < bytes; ++i) text += static_cast<char>((value >> (8 * i)) & 0xFF);
  return text;
}

std::string chunk(const std::string& tag, const std::string& body) {
  const std::string pad(body.size() % 2, '\0');
  return tag + word(static_cast<uint32_t>(body.size()), 4) + body + pad;
}

std::string format(uint16_t channels, uint32_t rate, uint16_t bits = 16, uint16_t coding = 1) {
  const uint16_t frame = static_cast<uint16_t>(channels * bits / 8);
  return chunk("fmt ", word(coding, 2) + word(channels, 2) + word(rate, 4) + word(rate * frame, 4) +
                           word(frame, 2) + word(bits, 2));
}

std::string samples(const std::vector<int16_t>& values) {
  std::string data;
  for (const int16_t value : values) data += word(static_cast<uint16_t>(value), 2);
  return data;
}

std::string wave(const std::string& chunks) {
  return "RIFF" + word(static_cast<uint32_t>(4 + chunks.size()), 4) + "WAVE" + chunks;
}

std::optional<Recording> parsed(const std::string& file) {
  return parse_wav(std::span(reinterpret_cast<const uint8_t*>(file.data()), file.size()));
}

TEST(WavRecording, SixteenBitMonoOrStereoIsReadOtherFilesAreRefused) {
  const struct {
    const char* what;
    std::string file;
    std::optional<std::vector<int16_t>> read;  // at 8000 Hz
  } cases[] = {
      {"mono", wave(format(1, 8000) + chunk("data", samples({1, -2, 32767, -32768}))),
       std::vector<int16_t>{1, -2, 32767, -32768}},
      {"stereo, each frame its channels' average",
       wave(format(2, 8000) + chunk("data", samples({100, 300, -5, -7, 32767, 32767}))),
       std::vector<int16_t>{200, -6, 32767}},
      {"an odd chunk before the data, padded",
       wave(format(1, 8000) + chunk("LIST", "abc") + chunk("data", samples({7}))),
       std::vector<int16_t>{7}},
      {"a last frame cut short left out",
       wave(format(2, 8000) + chunk("data", samples({2, 4}) + std::string(2, '\x01'))),
       std::vector<int16_t>{3}},
      {"no samples", wave(format(1, 8000) + chunk("data", "")), std::vector<int16_t>{}},
      {"8 bits", wave(format(1, 8000, 8) + chunk("data", "\x80\x80")), std::nullopt},
      {"floating point", wave(format(1, 8000, 16, 3) + chunk("data", samples({1}))), std::nullopt},
      {"three channels", wave(format(3, 8000) + chunk("data", samples({1, 2, 3}))), std::nullopt},
      {"no rate", wave(format(1, 0) + chunk("data", samples({1}))), std::nullopt},
      {"a format chunk too short",
       wave(chunk("fmt ", word(1, 2) + word(1, 2)) + chunk("data", samples({1}))), std::nullopt},
      {"the data before the format", wave(chunk("data", samples({1})) + format(1, 8000)),
       std::nullopt},
      {"no data", wave(format(1, 8000)), std::nullopt},
      {"a chunk longer than the file", wave(format(1, 8000) + "data" + word(100, 4) + samples({1})),
       std::nullopt},
      {"no WAVE form", "RIFF" + word(4, 4) + "AVI ", std::nullopt},
      {"empty", "", std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<Recording> recording = parsed(c.file);
    ASSERT_EQ(recording.has_value(), c.read.has_value()) << c.what;
    if (!recording) continue;
    EXPECT_EQ(recording->sample_rate, 8000u) << c.what;
    EXPECT_EQ(recording->samples, *c.read) << c.what;
  }
}

}  // namespace
}  // namespace platform
