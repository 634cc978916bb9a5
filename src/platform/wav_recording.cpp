#include "platform/wav_recording.hpp"

#include <string_view>

namespace platform {
namespace {

constexpr uint16_t kPcm = 1;
constexpr uint16_t kBitsPerSample = 16;
constexpr size_t kChunkHeader = 8;
constexpr size_t kFormatSize = 16;

uint32_t little_endian(std::span<const uint8_t> bytes, size_t at, size_t width) {
  uint32_t value = 0;
  for (size_t i = width; i-- > 0;) value = (value << 8) | bytes[at + i];
  return value;
}

bool has_tag(std::span<const uint8_t> bytes, size_t at, std::string_view tag) {
  if (at + tag.size() > bytes.size()) return false;
  for (size_t i = 0; i < tag.size(); ++i) {
    if (bytes[at + i] != static_cast<uint8_t>(tag[i])) return false;
  }
  return true;
}

}  // namespace

std::optional<Recording> parse_wav(std::span<const uint8_t> bytes) {
  if (!has_tag(bytes, 0, "RIFF") || !has_tag(bytes, 8, "WAVE")) return std::nullopt;
  std::optional<Recording> recording;
  unsigned channels = 0;
  for (size_t at = 12; at + kChunkHeader <= bytes.size();) {
    const size_t size = little_endian(bytes, at + 4, 4);
    const size_t body = at + kChunkHeader;
    if (size > bytes.size() - body) return std::nullopt;
    if (has_tag(bytes, at, "fmt ")) {
      if (size < kFormatSize || little_endian(bytes, body, 2) != kPcm ||
          little_endian(bytes, body + 14, 2) != kBitsPerSample) {
        return std::nullopt;
      }
      channels = little_endian(bytes, body + 2, 2);
      if (channels != 1 && channels != 2) return std::nullopt;
      recording = Recording{little_endian(bytes, body + 4, 4), {}};
      if (recording->sample_rate == 0) return std::nullopt;
    } else if (has_tag(bytes, at, "data")) {
      if (!recording) return std::nullopt;
      const size_t frame = 2 * channels;
      recording->samples.reserve(size / frame);
      for (size_t f = body; f + frame <= body + size; f += frame) {
        int sum = 0;
        for (size_t c = 0; c < channels; ++c) {
          sum += static_cast<int16_t>(little_endian(bytes, f + 2 * c, 2));
        }
        recording->samples.push_back(static_cast<int16_t>(sum / static_cast<int>(channels)));
      }
      return recording;
    }
    at = body + size + (size & 1);  // chunks are padded to even sizes
  }
  return std::nullopt;
}

}  // namespace platform
