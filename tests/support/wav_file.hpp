#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

// A WAV file of 16-bit mono samples at the rate, written by the format's
// definition: RIFF's WAVE form, a "fmt " chunk of PCM and a "data" chunk.
inline std::string wav_file(const std::vector<int16_t>& samples, uint32_t rate) {
  const auto word = [](uint32_t value, int bytes) {
    std::string text;
    for (int i = 0; i < bytes; ++i) text += static_cast<char>((value >> (8 * i)) & 0xFF);
    return text;
  };
  std::string data;
  for (const int16_t sample : samples) data += word(static_cast<uint16_t>(sample), 2);
  const std::string format =
      word(1, 2) + word(1, 2) + word(rate, 4) + word(rate * 2, 4) + word(2, 2) + word(16, 2);
  const std::string body = "WAVE" + std::string("fmt ") + word(16, 4) + format + "data" +
                           word(static_cast<uint32_t>(data.size()), 4) + data;
  return "RIFF" + word(static_cast<uint32_t>(body.size()), 4) + body;
}

}  // namespace testing_support
