#include "platform/audio/alsa_output.hpp"

namespace platform {
namespace {

// How long a wait for room in the buffer lasts before it looks whether a
// stop was requested; only a device that has stopped playing waits this long.
constexpr int kStopCheckMs = 100;

}  // namespace

AlsaOutput::AlsaOutput(unsigned sample_rate, std::chrono::microseconds latency) {
  snd_pcm_t* pcm = nullptr;
  if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, 0) < 0) return;
  snd_pcm_uframes_t buffer = 0;
  snd_pcm_uframes_t period = 0;
  // ALSA converts the format and the rate where the device wants others.
  if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_FLOAT, SND_PCM_ACCESS_RW_INTERLEAVED, 1, sample_rate,
                         1, static_cast<unsigned>(latency.count())) < 0 ||
      snd_pcm_get_params(pcm, &buffer, &period) < 0 || period == 0) {
    snd_pcm_close(pcm);
    return;
  }
  pcm_ = pcm;
  period_frames_ = static_cast<long>(period);
  buffer_frames_ = static_cast<long>(buffer);
}

AlsaOutput::~AlsaOutput() {
  if (pcm_ == nullptr) return;
  snd_pcm_drop(pcm_);
  snd_pcm_close(pcm_);
}

bool AlsaOutput::write(std::span<const float> samples, std::stop_token stop) {
  while (!samples.empty()) {
    if (stop.stop_requested()) return false;
    const int ready = snd_pcm_wait(pcm_, kStopCheckMs);
    if (ready == 0) continue;
    if (ready < 0 && snd_pcm_recover(pcm_, ready, 1) < 0) return false;
    const snd_pcm_sframes_t written = snd_pcm_writei(pcm_, samples.data(), samples.size());
    if (written < 0) {
      if (snd_pcm_recover(pcm_, static_cast<int>(written), 1) < 0) return false;
      continue;
    }
    samples = samples.subspan(static_cast<size_t>(written));
  }
  return true;
}

void AlsaOutput::drain() {
  snd_pcm_drain(pcm_);
}

}  // namespace platform
