#pragma once

// Recordings as WAV files hold them: RIFF's WAVE form with a "fmt " chunk of
// integer PCM and a "data" chunk.

#include <cstdint>
#include <optional>
#include <span>

#include "platform/keyer.hpp"

namespace platform {

// The largest recording read, in bytes: minutes of speech.
inline constexpr long kLargestRecording = 32L * 1024 * 1024;

// The samples of a 16-bit PCM file, mono or stereo (its channels averaged);
// nothing for any other file.
std::optional<Recording> parse_wav(std::span<const uint8_t> bytes);

}  // namespace platform
