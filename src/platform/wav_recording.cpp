#include "platform/wav_recording.hpp"

#include <string_view>
#include <vector>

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

struct Format {
  unsigned channels = 0;
  unsigned sample_rate = 0;
};

// A "fmt " chunk's body: integer PCM of 16 bits, mono or stereo, at a rate.
std::optional<Format> read_format(std::span<const uint8_t> body) {
  if (body.size() < kFormatSize || little_endian(body, 0, 2) != kPcm ||
      little_endian(body, 14, 2) != kBitsPerSample) {
    return std::nullopt;
  }
  const Format format{little_endian(body, 2, 2), little_endian(body, 4, 4)};
  if (format.channels != 1 && format.channels != 2) return std::nullopt;
  if (format.sample_rate == 0) return std::nullopt;
  return format;
}

// A "data" chunk's frames, each the average of its channels; a last frame
// cut short is left out.
std::vector<int16_t> read_samples(std::span<const uint8_t> body, unsigned channels) {
  const size_t frame = 2 * channels;
  std::vector<int16_t> samples;
  samples.reserve(body.size() / frame);
  for (size_t f = 0; f + frame <= body.size(); f += frame) {
    int sum = 0;
    for (size_t c = 0; c < channels; ++c) {
      sum += static_cast<int16_t>(little_endian(body, f + 2 * c, 2));
    }
    samples.push_back(static_cast<int16_t>(sum / static_cast<int>(channels)));
  }
  return samples;
}

}  // namespace

std::optional<Recording> parse_wav(std::span<const uint8_t> bytes) {
  if (!has_tag(bytes, 0, "RIFF") || !has_tag(bytes, 8, "WAVE")) return std::nullopt;
  std::optional<Format> format;
  for (size_t at = 12; at + kChunkHeader <= bytes.size();) {
    const size_t size = little_endian(bytes, at + 4, 4);
    const size_t body = at + kChunkHeader;
    if (size > bytes.size() - body) return std::nullopt;
    if (has_tag(bytes, at, "fmt ")) {
      format = read_format(bytes.subspan(body, size));
      if (!format) return std::nullopt;
    } else if (has_tag(bytes, at, "data")) {
      if (!format) return std::nullopt;
      return Recording{format->sample_rate,
                       read_samples(bytes.subspan(body, size), format->channels)};
    }
    at = body + size + (size & 1);  // chunks are padded to even sizes
  }
  return std::nullopt;
}

}  // namespace platform
